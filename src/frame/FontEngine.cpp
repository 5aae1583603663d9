/*
 * Measures and rasterises text for a font by matching its name to a font file with fontconfig and
 * opening that file with FreeType. One process-wide Engine holds the caches behind a single mutex:
 * names to faces, faces to sizes per em, sizes to glyph metrics per character, and glyph coverage
 * images. Each public function locks, resolves the face, and picks the em with emFor. Then size()
 * activates that size, which must happen before glyph() or image(), because FreeType loads glyphs
 * into the face's active size. Every cache is bounded by emptying it whole once a limit is
 * reached.
 */
#include "frame/FontEngine.h"

#include "quenzo/frame/Exception.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

namespace quenzo::fontengine {
namespace {

// Sizes beyond this are rendered at this size, which keeps the work bounded.
constexpr int MaxEm = 2000;
// The size used when a font's height is zero (8 points at 96 dpi).
constexpr int DefaultEm = 11;
// Rendered glyph images kept at most, in bytes, before the cache is emptied.
constexpr std::size_t MaxImageBytes = std::size_t{64} << 20;
// Characters remembered per face size before that size's cache is emptied.
constexpr std::size_t MaxGlyphsPerSize = 8192;
// Distinct font names remembered before the name cache is emptied.
constexpr std::size_t MaxNames = 1024;

// Rounds half up, turning 26.6 values into pixels, for example roundDiv(704 + 20, 64) = (724 + 32)
// / 64 = 11.
std::int64_t roundDiv(std::int64_t num, std::int64_t den) // den > 0, num >= 0
{
    return (num + den / 2) / den;
}

// FreeType positions are 26.6 fixed point, with 64 units per pixel. For a negative v this floors
// rather than truncating: -1 gives -((1 + 63) / 64) = -1. ceil64 mirrors it, so 65 gives 2.
std::int64_t floor64(FT_Pos v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }
std::int64_t ceil64(FT_Pos v) { return -floor64(-v); }

// A blank Glyph with advance zero is what remains when FreeType cannot load the character, and it
// is then cached like any other glyph.
struct Glyph {
    FT_UInt index = 0;
    bool blank = true;
    int advance = 0;
    // Box around the ink relative to the pen position on the baseline,
    // y growing downwards, rounded outwards with a pixel to spare.
    int inkLeft = 0;
    int inkTop = 0;
    int inkRight = 0;
    int inkBottom = 0;
    // The rendered image and the position of its top-left pixel relative to
    // the pen position on the baseline.
    std::shared_ptr<const GlyphImage> image;
    int imageLeft = 0;
    int imageTop = 0;
};

// One FreeType size object per em, so switching between ems costs an activation instead of a
// rescale. ascent and descent are in whole pixels.
struct SizeData {
    FT_Size size = nullptr;
    int ascent = 0;
    int descent = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// Several font names that match the same file and index share one FaceData, and so share its sizes
// and glyphs.
struct FaceData {
    FT_Face face = nullptr;
    std::string family;
    std::string file; // the font file and the face's index in it
    int index = 0;
    // Line metrics in font units (zero for faces without an outline).
    int unitsPerEm = 0;
    int lineAscent = 0;
    int lineDescent = 0;
    std::unordered_map<int, std::unique_ptr<SizeData>> sizes;
};

class Engine {
public:
    // A failed FreeType start leaves FLibrary null, so face() throws for every name; a null
    // FConfig makes match() fail the same way.
    Engine()
    {
        if (FT_Init_FreeType(&FLibrary) != 0)
            FLibrary = nullptr;
        FConfig = FcInitLoadConfigAndFonts();
    }

    ~Engine()
    {
        // Faces are released before the library that owns them.
        for (auto& entry : FFaces)
            FT_Done_Face(entry.second->face); // also frees its sizes
        if (FLibrary)
            FT_Done_FreeType(FLibrary);
        if (FConfig)
            FcConfigDestroy(FConfig);
    }

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Each public function below holds this for its whole call, since the caches and each face's
    // active size are shared by all callers.
    std::mutex mutex;

    // Failures throw and cache nothing for the name, so the next call with that name matches
    // again. The returned reference stays valid for the engine's life, because FFaces never drops
    // a face.
    FaceData& face(const std::string& name)
    {
        if (auto it = FByName.find(name); it != FByName.end())
            return *it->second;
        std::string file;
        int index = 0;
        std::string family;
        if (!FLibrary || !match(name, file, index, family))
            throw Exception("Font: no font file found for \"" + name + "\"");
        auto key = std::make_pair(file, index);
        auto it = FFaces.find(key);
        if (it == FFaces.end()) {
            auto data = std::make_unique<FaceData>();
            if (FT_New_Face(FLibrary, file.c_str(), index, &data->face) != 0)
                throw Exception("Font: cannot open \"" + file + "\" for \"" + name + "\"");
            FT_Face ft = data->face;
            data->file = file;
            data->index = index;
            // fontconfig's family name is preferred; FreeType's is the fallback, and an empty
            // string is used when neither exists.
            data->family = !family.empty() ? family : ft->family_name ? ft->family_name : "";
            if (FT_IS_SCALABLE(ft) && ft->units_per_EM > 0) {
                data->unitsPerEm = ft->units_per_EM;
                // Like Windows, the line is the OS/2 "win" ascent and descent
                // when the face has them, else the horizontal header's.
                auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
                if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
                    data->lineAscent = os2->usWinAscent;
                    data->lineDescent = os2->usWinDescent;
                } else {
                    // FreeType gives the descender as a negative number, so it is negated here to
                    // keep lineDescent a positive distance below the baseline.
                    data->lineAscent = ft->ascender;
                    data->lineDescent = -ft->descender;
                }
            }
            it = FFaces.emplace(key, std::move(data)).first;
        }
        // Emptying the name cache drops only pointers: the faces stay owned by FFaces, so
        // references already returned remain valid.
        if (FByName.size() >= MaxNames)
            FByName.clear();
        FByName.emplace(name, it->second.get());
        return *it->second;
    }

    // A negative height is the em itself. For a positive cell of 20 with unitsPerEm 2048 and a
    // line of 1854 + 434 = 2288, the em is (40960 + 1144) / 2288 = 18. Without line metrics, 85%
    // of the cell is used instead: roundDiv(1700, 100) = 17. The result is kept between 1 and
    // MaxEm.
    static int emFor(const TFont& font, const FaceData& face)
    {
        const std::int64_t h = font.Height();
        std::int64_t em;
        if (h < 0)
            em = -h;
        else if (h == 0)
            em = DefaultEm;
        else if (face.lineAscent + face.lineDescent > 0)
            // A positive height is the cell: find the em whose line fills it.
            em = roundDiv(h * face.unitsPerEm, face.lineAscent + face.lineDescent);
        else
            em = roundDiv(h * 85, 100);
        return static_cast<int>(std::clamp<std::int64_t>(em, 1, MaxEm));
    }

    // The face at the given size, made the face's active size.
    SizeData& size(FaceData& face, int em)
    {
        // A cached size must be activated again, because another em may have been activated since
        // it was made.
        if (auto it = face.sizes.find(em); it != face.sizes.end()) {
            FT_Activate_Size(it->second->size);
            return *it->second;
        }
        auto data = std::make_unique<SizeData>();
        if (FT_New_Size(face.face, &data->size) != 0)
            throw Exception("Font: cannot size \"" + face.family + "\"");
        FT_Activate_Size(data->size);
        FT_Face ft = face.face;
        // For bitmap-only faces, setting an arbitrary pixel size fails, so the strike whose height
        // is nearest to em is selected; on a tie, the first strike wins.
        if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(em)) != 0 && ft->num_fixed_sizes > 0) {
            int best = 0;
            for (int i = 1; i < ft->num_fixed_sizes; ++i) {
                if (std::abs(ft->available_sizes[i].height - em) < std::abs(ft->available_sizes[best].height - em))
                    best = i;
            }
            FT_Select_Size(ft, best);
        }
        // Scaling the font-unit line by the em gives the cell back: 1854 × 18 / 2048 rounds to 16,
        // and 434 × 18 / 2048 rounds to 4, so the height is 20.
        if (face.unitsPerEm > 0 && face.lineAscent + face.lineDescent > 0) {
            data->ascent = static_cast<int>(roundDiv(std::int64_t{face.lineAscent} * em, face.unitsPerEm));
            data->descent = static_cast<int>(roundDiv(std::int64_t{face.lineDescent} * em, face.unitsPerEm));
        } else {
            // Without outline line metrics, the active size's own 26.6 ascender and descender are
            // used, clamped to be non-negative.
            data->ascent = static_cast<int>(roundDiv(std::max<FT_Pos>(ft->size->metrics.ascender, 0), 64));
            data->descent = static_cast<int>(roundDiv(std::max<FT_Pos>(-ft->size->metrics.descender, 0), 64));
        }
        return *face.sizes.emplace(em, std::move(data)).first->second;
    }

    // The glyph of a character; the size must be the face's active one.
    Glyph& glyph(FaceData& face, SizeData& size, char32_t c)
    {
        // Do not hold a returned Glyph across another glyph() call on the same size, since
        // reaching MaxGlyphsPerSize clears the whole map.
        if (auto it = size.glyphs.find(c); it != size.glyphs.end())
            return it->second;
        if (size.glyphs.size() >= MaxGlyphsPerSize)
            size.glyphs.clear();
        // operator[] inserts the default Glyph before loading it, so a character that fails to
        // load stays cached as blank and is not tried again.
        Glyph& g = size.glyphs[c];
        g.index = FT_Get_Char_Index(face.face, c);
        if (FT_Load_Glyph(face.face, g.index, FT_LOAD_DEFAULT) == 0) {
            const FT_GlyphSlot slot = face.face->glyph;
            g.advance = static_cast<int>(roundDiv(std::max<FT_Pos>(slot->advance.x, 0), 64));
            const FT_Glyph_Metrics& m = slot->metrics;
            g.blank = m.width == 0 || m.height == 0;
            // The ink box is rounded outwards with one extra pixel on each side. A bearing of -70
            // units floors to -2 and becomes inkLeft -3. A horiBearingY of 640 gives inkTop -11.
            // With a height of 768, (640 - 768) floors to -2, giving inkBottom 3.
            g.inkLeft = static_cast<int>(floor64(m.horiBearingX)) - 1;
            g.inkRight = static_cast<int>(ceil64(m.horiBearingX + m.width)) + 1;
            g.inkTop = static_cast<int>(-ceil64(m.horiBearingY)) - 1;
            g.inkBottom = static_cast<int>(-floor64(m.horiBearingY - m.height)) + 1;
        }
        return g;
    }

    // The glyph's rendered image, null when it has no ink.
    std::shared_ptr<const GlyphImage> image(FaceData& face, Glyph& g)
    {
        // The glyph is loaded again because the slot holds whichever glyph was loaded last. The
        // face's active size must be the glyph's own size, as it is in layoutText.
        if (g.image || g.blank)
            return g.image;
        if (FT_Load_Glyph(face.face, g.index, FT_LOAD_DEFAULT) != 0)
            return nullptr;
        const FT_GlyphSlot slot = face.face->glyph;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
            return nullptr;
        const FT_Bitmap& bm = slot->bitmap;
        auto im = std::make_shared<GlyphImage>();
        im->width = static_cast<int>(bm.width);
        im->rows = static_cast<int>(bm.rows);
        im->coverage.resize(static_cast<std::size_t>(im->width) * im->rows);
        for (int r = 0; r < im->rows; ++r) {
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
            std::uint8_t* dst = im->coverage.data() + static_cast<std::size_t>(r) * im->width;
            for (int c = 0; c < im->width; ++c) {
                // Every pixel becomes an 8-bit coverage value. A mono pixel takes bit c of byte c
                // >> 3, most significant bit first. BGRA uses its alpha byte. Gray with 16 levels
                // scales, so 8 becomes 8 × 255 / 15 = 136. Any other mode maps nonzero to 255.
                switch (bm.pixel_mode) {
                case FT_PIXEL_MODE_MONO:
                    dst[c] = (src[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
                    break;
                case FT_PIXEL_MODE_BGRA:
                    dst[c] = src[c * 4 + 3];
                    break;
                case FT_PIXEL_MODE_GRAY:
                    dst[c] = bm.num_grays == 256 || bm.num_grays < 2
                                 ? src[c]
                                 : static_cast<std::uint8_t>(src[c] * 255 / (bm.num_grays - 1));
                    break;
                default:
                    dst[c] = src[c] ? 255 : 0;
                    break;
                }
            }
        }
        // Going past the 64 MiB budget drops every cached image, not just the oldest ones. Images
        // that callers already hold stay alive through their shared_ptr.
        const std::size_t bytes = im->coverage.size();
        if (FImageBytes + bytes > MaxImageBytes)
            dropImages();
        FImageBytes += bytes;
        g.imageLeft = slot->bitmap_left;
        // FreeType's bitmap_top counts upwards from the baseline, while positions here grow
        // downwards.
        g.imageTop = -slot->bitmap_top;
        g.image = std::move(im);
        return g.image;
    }

private:
    // Succeeds only when the match names a file. The face index defaults to 0, and the family is
    // filled in only when fontconfig gives one.
    bool match(const std::string& name, std::string& file, int& index, std::string& family)
    {
        if (!FConfig)
            return false;
        FcPattern* pattern = FcPatternCreate();
        if (!pattern)
            return false;
        // The name is added as a family rather than parsed, so that characters
        // such as '-' and ':' in it are taken literally.
        if (!name.empty())
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        // Requesting scalable fonts favours outline faces. Both substitution steps must run before
        // FcFontMatch, which then returns its best match, possibly from another family.
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(FConfig, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(FConfig, pattern, &result);
        FcPatternDestroy(pattern);
        if (!found)
            return false;
        bool ok = false;
        FcChar8* value = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &value) == FcResultMatch && value && *value) {
            file = reinterpret_cast<const char*>(value);
            ok = true;
        }
        int i = 0;
        index = FcPatternGetInteger(found, FC_INDEX, 0, &i) == FcResultMatch ? i : 0;
        if (FcPatternGetString(found, FC_FAMILY, 0, &value) == FcResultMatch && value)
            family = reinterpret_cast<const char*>(value);
        FcPatternDestroy(found);
        return ok;
    }

    // Releases the engine's share of every image and restarts the byte count from zero.
    void dropImages()
    {
        for (auto& f : FFaces) {
            for (auto& s : f.second->sizes) {
                for (auto& g : s.second->glyphs)
                    g.second.image.reset();
            }
        }
        FImageBytes = 0;
    }

    FT_Library FLibrary = nullptr;
    FcConfig* FConfig = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<FaceData>> FFaces;
    std::unordered_map<std::string, FaceData*> FByName;
    std::size_t FImageBytes = 0;
};

// Created on first use, which the language makes safe across threads, and destroyed at exit.
Engine& engine()
{
    static Engine instance;
    return instance;
}

} // namespace

// Sums each character's rounded advance; nextCodePoint moves i past each character. The sum
// saturates at INT_MAX.
int textWidth(const TFont& font, std::u16string_view text)
{
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    FaceData& face = e.face(font.Name);
    SizeData& size = e.size(face, Engine::emFor(font, face));
    std::int64_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        width += e.glyph(face, size, nextCodePoint(text, i)).advance;
        if (width >= INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(width);
}

// Depends only on the font, not on any text: it is the size's ascent plus descent.
int textHeight(const TFont& font)
{
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    FaceData& face = e.face(font.Name);
    const SizeData& size = e.size(face, Engine::emFor(font, face));
    return size.ascent + size.descent;
}

int ascent(const TFont& font)
{
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    FaceData& face = e.face(font.Name);
    return e.size(face, Engine::emFor(font, face)).ascent;
}

int emPixels(const TFont& font)
{
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    return Engine::emFor(font, e.face(font.Name));
}

// The file and face index behind the name, so that another renderer can open the very file used
// for measuring.
FontFile fontFile(const TFont& font)
{
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    const FaceData& face = e.face(font.Name);
    return {face.file, face.index};
}

std::string familyName(const TFont& font)
{
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    return e.face(font.Name).family;
}

// Positions are relative to the top-left of the text cell: x = pen + imageLeft and y = ascent +
// imageTop. With a visible region, glyphs whose ink box misses it are skipped but still advance
// the pen. The loop stops once the pen passes right plus two ems: with em 18 and right 100, that
// is a pen above 136.
std::vector<PlacedGlyph> layoutText(const TFont& font, std::u16string_view text, const Region* visible)
{
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    FaceData& face = e.face(font.Name);
    const int em = Engine::emFor(font, face);
    SizeData& size = e.size(face, em);
    std::vector<PlacedGlyph> placed;
    std::int64_t pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        // No glyph reaches back more than a couple of ems from its pen position.
        if (visible && pen - 2 * std::int64_t{em} > visible->right)
            break;
        Glyph& g = e.glyph(face, size, nextCodePoint(text, i));
        const bool wanted = !visible || (pen + g.inkRight > visible->left && pen + g.inkLeft < visible->right &&
                                         size.ascent + g.inkBottom > visible->top &&
                                         size.ascent + g.inkTop < visible->bottom);
        if (!g.blank && wanted) {
            // Glyphs whose rendered image is empty are left out.
            if (auto im = e.image(face, g); im && im->width > 0 && im->rows > 0)
                placed.push_back({pen + g.imageLeft, std::int64_t{size.ascent} + g.imageTop, std::move(im)});
        }
        pen += g.advance;
    }
    return placed;
}

} // namespace quenzo::fontengine
