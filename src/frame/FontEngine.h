#pragma once
// Text measuring and rasterising for the canvases, built on FreeType with the
// font files that fontconfig picks for a TFont's name.
//
// All positions are relative to the top-left corner of the text: the top is
// the top of the line, the baseline lies ascent() pixels below it. Widths are
// the sum of each character's advance rounded to whole pixels (no kerning),
// and the line height is the rounded ascent plus the rounded descent, so the
// raster and the SVG canvas lay text out identically.
//
// Faces, sizes and rendered glyphs are cached for the life of the process; the
// functions are safe to call from several threads.
#include "quenzo/frame/Font.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo::fontengine {

// The coverage of one rendered glyph, `rows` rows of `width` bytes, each
// from 0 (untouched) to 255 (fully covered).
struct GlyphImage {
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
};

// A glyph image placed on the text: (x, y) is the image's top-left pixel.
struct PlacedGlyph {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::shared_ptr<const GlyphImage> image;
};

// A region of interest relative to the text's top-left corner, right and
// bottom excluded. Glyphs entirely outside it are not rendered.
struct Region {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

// Width of the text in pixels (saturates at INT_MAX).
int textWidth(const TFont& font, std::u16string_view text);
// Height of a line in pixels: the font's ascent plus descent.
int textHeight(const TFont& font);
// Distance in pixels from the top of the line to the baseline.
int ascent(const TFont& font);
// The em size in pixels the font is rendered at (see TFont::emPixels).
int emPixels(const TFont& font);
// The family name of the face actually used for the font.
std::string familyName(const TFont& font);
// The file of that face and the face's index in it, for painting the same
// glyphs with another renderer.
struct FontFile {
    std::string path;
    int index = 0;
};
FontFile fontFile(const TFont& font);

// Rasterises the text. With `visible`, glyphs that do not reach that region
// are skipped.
std::vector<PlacedGlyph> layoutText(const TFont& font, std::u16string_view text,
                                    const Region* visible = nullptr);

// Calls cover(x, y, coverage) for each pixel of the text with a coverage
// above zero, x and y relative to the text's top-left corner.
template <class Cover>
void renderText(const TFont& font, std::u16string_view text, Cover&& cover,
                const Region* visible = nullptr)
{
    for (const PlacedGlyph& g : layoutText(font, text, visible)) {
        const GlyphImage& im = *g.image;
        for (int r = 0; r < im.rows; ++r) {
            const std::uint8_t* row = im.coverage.data() + static_cast<std::size_t>(r) * im.width;
            for (int c = 0; c < im.width; ++c) {
                if (row[c] != 0)
                    cover(g.x + c, g.y + r, static_cast<unsigned>(row[c]));
            }
        }
    }
}

// Reads the code point at text[i] and moves i past it; a surrogate pair
// gives one code point, a lone surrogate U+FFFD.
inline char32_t nextCodePoint(std::u16string_view text, std::size_t& i)
{
    const char32_t c = text[i++];
    if (c >= 0xD800 && c <= 0xDBFF) {
        if (i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
            const char32_t low = text[i++];
            return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        return 0xFFFD;
    }
    if (c >= 0xDC00 && c <= 0xDFFF)
        return 0xFFFD;
    return c;
}

} // namespace quenzo::fontengine
