/*
 * Records drawing calls as an SVG document in pixel units, where pixel (x, y) is the unit square
 * centred at (x + 0.5, y + 0.5). Solid fills collect in FPath as relative rectangle subpaths. A
 * fill that continues the previous one is merged into it, and the path is written into FBody as
 * one <path> when the colour changes or any other element comes, because body() flushes it first;
 * the elements therefore appear in call order. In compact mode, a fill covering the whole canvas
 * sets the background, FTouched marks the pixels drawn over since, and a later fill in the
 * background colour over unmarked pixels is dropped. document() wraps everything in the <svg>
 * element.
 */
#include "quenzo/frame/SvgCanvas.h"
#include "frame/PolygonBox.h"

#include "frame/FontEngine.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace quenzo {
namespace {

using std::int64_t;

void appendNumber(std::string& out, int64_t v)
{
    out += std::to_string(v);
}

// Appends half of `twice`: "3", "3.5", "-0.5".
void appendHalf(std::string& out, int64_t twice)
{
    // Integer division truncates toward zero, so for an odd negative value the sign is written by
    // hand: -1 gives "-0.5" and -7 gives "-3.5".
    if (twice % 2 == 0) {
        out += std::to_string(twice / 2);
        return;
    }
    if (twice < 0)
        out += '-';
    const int64_t magnitude = twice < 0 ? -twice : twice;
    out += std::to_string(magnitude / 2);
    out += ".5";
}

void appendColor(std::string& out, TColor c)
{
    char text[8];
    // Lower-case "#rrggbb": seven characters plus the terminator fill text[8].
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    out += text;
}

void appendAttr(std::string& out, const char* name, int64_t v)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendNumber(out, v);
    out += '"';
}

// name="12.7mm": pixels at dotsPerInch, to a tenth of a micrometre and just
// below the exact value, so that a renderer that rounds a size up (or to the
// nearest) whole pixel at the same resolution makes exactly `pixels`.
void appendMillimetres(std::string& out, const char* name, int64_t pixels, double dotsPerInch)
{
    char text[40];
    // Scaled to tenths of a micrometre and floored after taking off a thousandth, so a size that
    // is already exact still ends below itself. At 96 dpi, 96 pixels are 25.4 mm and are written
    // as "25.3999mm".
    const double exact = static_cast<double>(pixels) * 25.4 / dotsPerInch;
    std::snprintf(text, sizeof text, "%.4f", std::floor(exact * 1e4 - 1e-3) / 1e4);
    std::string mm = text;
    // "%.4f" always writes a point, so trimming trailing zeros stops there: "12.5000" becomes
    // "12.5" and "3.0000" becomes "3".
    while (mm.back() == '0')
        mm.pop_back();
    if (mm.back() == '.')
        mm.pop_back();
    out += ' ';
    out += name;
    out += "=\"";
    out += mm;
    out += "mm\"";
}

void appendColorAttr(std::string& out, const char* name, TColor c)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendColor(out, c);
    out += '"';
}

// Text as XML character data or attribute value; characters XML cannot
// carry become U+FFFD.
void appendEscaped(std::string& out, std::u16string_view text)
{
    // nextCodePoint advances i past the code point it returns, so the loop has no increment of its
    // own.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = fontengine::nextCodePoint(text, i);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // Tab, line feed and carriage return are written as character references so that
        // attribute-value normalisation does not turn them into spaces.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            appendUtf8(out, c < 0x20 || c == 0xFFFE || c == 0xFFFF ? char32_t{0xFFFD} : c);
            break;
        }
    }
}

// A font family name for a quoted CSS string inside an attribute; quotes,
// backslashes and control characters are left out.
void appendFamily(std::string& out, const std::string& utf8)
{
    // Works byte by byte on UTF-8. Bytes from 0x80 up pass unchanged, so multi-byte characters
    // stay whole, and dropping quotes and backslashes keeps the name from closing the CSS string
    // or the attribute.
    for (char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
        case '\'':
        case '\\': break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20)
                out += c;
            break;
        }
    }
}

// A one-pixel outline around the pixels from (left, top) to (right, bottom)
// inclusive, right > left and bottom > top.
void appendOutlineRect(std::string& out, int64_t left, int64_t top, int64_t right, int64_t bottom, TColor stroke)
{
    // A 1-pixel stroke is centred on its path, so the rectangle runs through the centres of the
    // edge pixels. With left 2 and right 5, x is "2.5" and the width 3, and the stroke covers
    // columns 2 to 5.
    out += "<rect x=\"";
    appendHalf(out, 2 * left + 1);
    out += "\" y=\"";
    appendHalf(out, 2 * top + 1);
    out += '"';
    appendAttr(out, "width", right - left);
    appendAttr(out, "height", bottom - top);
    out += " fill=\"none\"";
    appendColorAttr(out, "stroke", stroke);
    out += " stroke-width=\"1\"/>\n";
}

// points="..." through the centres of the pixels.
void appendPoints(std::string& out, std::span<const TPoint> points)
{
    out += " points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i)
            out += ' ';
        appendHalf(out, 2 * int64_t{points[i].x} + 1);
        out += ',';
        appendHalf(out, 2 * int64_t{points[i].y} + 1);
    }
    out += '"';
}

} // namespace

// Negative sizes are clamped to an empty canvas.
TSvgCanvas::TSvgCanvas(int width, int height) : FWidth(std::max(width, 0)), FHeight(std::max(height, 0)) {}

void TSvgCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    const auto [left, top, right, bottom, isBox] = polygonBox(points);
    const bool solid = Brush.Style == TBrushStyle::bsSolid;
    // A single point is the box of one pixel.
    const bool rectangle = isBox || points.size() == 1;
    // Shapes that fillRect does not draw in full mark their box first, which also stops fillRect
    // from dropping their fill as background over untouched pixels. A solid box in one colour is
    // left to fillRect alone.
    if (!rectangle || !solid || Brush.Color != Pen.Color)
        touch(left, top, right + 1, bottom + 1);

    if (rectangle) {
        // Every pixel of a box one pixel thin or narrow lies on the outline.
        const bool allOutline = right - left < 2 || bottom - top < 2;
        // The brush fills the whole box when the box is plain or has an inside. A differing pen
        // then draws over it, as a fill when every pixel is outline and as a stroked rectangle
        // otherwise.
        if (solid && (Brush.Color == Pen.Color || !allOutline))
            fillRect(left, top, right + 1, bottom + 1, Brush.Color);
        if (!solid || Brush.Color != Pen.Color) {
            if (allOutline)
                fillRect(left, top, right + 1, bottom + 1, Pen.Color);
            else
                appendOutlineRect(body(), left, top, right, bottom, Pen.Color);
        }
        return;
    }
    // Two points that are not a box form a slanted line. Square caps stretch the stroke half a
    // pixel past each end, so both end pixels are covered.
    if (points.size() == 2) {
        body() += "<polyline";
        appendPoints(body(), points);
        body() += " fill=\"none\"";
        appendColorAttr(body(), "stroke", Pen.Color);
        body() += " stroke-width=\"1\" stroke-linecap=\"square\"/>\n";
        return;
    }
    body() += "<polygon";
    appendPoints(body(), points);
    if (solid)
        appendColorAttr(body(), "fill", Brush.Color);
    else
        body() += " fill=\"none\"";
    // evenodd decides which areas of a self-crossing outline count as inside.
    body() += " fill-rule=\"evenodd\"";
    appendColorAttr(body(), "stroke", Pen.Color);
    body() += " stroke-width=\"1\"/>\n";
}

void TSvgCanvas::FillRect(const TRect& rect)
{
    // Right and Bottom are exclusive; an empty rectangle or a non-solid brush draws nothing.
    if (Brush.Style != TBrushStyle::bsSolid || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    fillRect(rect.Left, rect.Top, rect.Right, rect.Bottom, Brush.Color);
}

void TSvgCanvas::Polyline(std::span<const TPoint> points)
{
    if (points.size() < 2)
        return;
    // In compact mode, a horizontal or vertical two-point line becomes the fill of the pixels the
    // raster canvas would set: the start pixel is included, the end pixel left out. (3,1)-(3,4)
    // fills rows 1 to 3 of column 3, (3,4)-(3,1) fills rows 2 to 4, and two equal points fill
    // nothing.
    if (FCompact && points.size() == 2 && (points[0].x == points[1].x || points[0].y == points[1].y)) {
        // The raster canvas's pixels: from the first point up to the last, which is left out.
        const TPoint a = points[0], b = points[1];
        if (a.x == b.x && a.y < b.y)
            fillRect(a.x, a.y, int64_t{a.x} + 1, b.y, Pen.Color);
        else if (a.x == b.x && a.y > b.y)
            fillRect(a.x, int64_t{b.y} + 1, int64_t{a.x} + 1, int64_t{a.y} + 1, Pen.Color);
        else if (a.x < b.x)
            fillRect(a.x, a.y, b.x, int64_t{a.y} + 1, Pen.Color);
        else if (a.x > b.x)
            fillRect(int64_t{b.x} + 1, a.y, int64_t{a.x} + 1, int64_t{a.y} + 1, Pen.Color);
        return;
    }
    // The bounding box of every point, only for marking touched pixels.
    int64_t l = points[0].x, r = l, t = points[0].y, b = t;
    for (const TPoint& p : points) {
        l = std::min<int64_t>(l, p.x);
        r = std::max<int64_t>(r, p.x);
        t = std::min<int64_t>(t, p.y);
        b = std::max<int64_t>(b, p.y);
    }
    touch(l, t, r + 1, b + 1);
    std::string& out = body();
    out += "<polyline";
    appendPoints(out, points);
    out += " fill=\"none\"";
    appendColorAttr(out, "stroke", Pen.Color);
    out += " stroke-width=\"1\"/>\n";
}

void TSvgCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const int64_t l = std::min(x1, x2);
    const int64_t r = std::max(x1, x2);
    const int64_t t = std::min(y1, y2);
    const int64_t b = std::max(y1, y2);
    // The box's right and bottom edges are exclusive; a zero width or height draws nothing.
    if (l == r || t == b)
        return;
    const bool solid = Brush.Style == TBrushStyle::bsSolid;
    // At most two pixels across, every pixel belongs to the rim, so it becomes a pen-coloured fill
    // of the box.
    if (r - l < 2 || b - t < 2) {
        // Too thin for an inside: the rim is all of it.
        fillRect(l, t, r, b, Pen.Color);
        return;
    }
    const bool plain = solid && Brush.Color == Pen.Color;
    touch(l, t, r, b);
    std::string& out = body();
    out += "<ellipse cx=\"";
    appendHalf(out, l + r);
    out += "\" cy=\"";
    appendHalf(out, t + b);
    // The rim is a stroke one pixel wide just inside the bounding box.
    out += "\" rx=\"";
    // Without a stroke the radii are half the box. With a stroke they are half a pixel smaller, so
    // the outer edge of the stroke meets the box: a 10-pixel box gives rx 5 plain and 4.5 stroked.
    appendHalf(out, plain ? r - l : r - l - 1);
    out += "\" ry=\"";
    appendHalf(out, plain ? b - t : b - t - 1);
    out += '"';
    if (solid)
        appendColorAttr(out, "fill", Brush.Color);
    else
        out += " fill=\"none\"";
    if (!plain) {
        appendColorAttr(out, "stroke", Pen.Color);
        out += " stroke-width=\"1\"";
    }
    out += "/>\n";
}

int TSvgCanvas::TextWidth(const std::u16string& text)
{
    return fontengine::textWidth(Font, text);
}

int TSvgCanvas::TextHeight(const std::u16string&)
{
    return fontengine::textHeight(Font);
}

void TSvgCanvas::TextOut(int x, int y, const std::u16string& text)
{
    // The text's background is the font engine's line box at (x, y), filled first so that the
    // glyphs lie above it.
    if (Brush.Style == TBrushStyle::bsSolid) {
        const int64_t w = fontengine::textWidth(Font, text);
        const int64_t h = fontengine::textHeight(Font);
        if (w > 0 && h > 0)
            fillRect(x, y, x + w, y + h, Brush.Color);
    }
    if (text.empty())
        return;
    {
        // Glyphs may reach beyond the line's box.
        const int64_t w = fontengine::textWidth(Font, text);
        const int64_t h = fontengine::textHeight(Font);
        // The marked area reaches one line height past the line box on every side; the bottom is
        // at y + 2h, because the box itself ends at y + h.
        touch(int64_t{x} - h, int64_t{y} - h, int64_t{x} + w + h, int64_t{y} + 2 * h);
    }
    const std::string family = fontengine::familyName(Font);
    std::string& out = body();
    out += "<text";
    appendAttr(out, "x", x);
    // The caller gives the top of the line, while SVG places text by its baseline, so the ascent
    // is added.
    appendAttr(out, "y", int64_t{y} + fontengine::ascent(Font));
    out += " font-family=\"'";
    appendFamily(out, family);
    out += '\'';
    // The requested name follows as a second choice when the font engine resolved another family,
    // and sans-serif comes last.
    if (Font.Name != family && !Font.Name.empty()) {
        out += ", '";
        appendFamily(out, Font.Name);
        out += '\'';
    }
    out += ", sans-serif\" font-size=\"";
    appendNumber(out, Font.emPixels());
    out += "px\"";
    appendColorAttr(out, "fill", Font.Color);
    out += " xml:space=\"preserve\">";
    appendEscaped(out, std::u16string_view(text));
    out += "</text>\n";
}

void TSvgCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    // Only a canvas that belongs to a bitmap can be copied from; anything else throws.
    const TBitmap* src = source.bitmap();
    if (!src)
        throw Exception("CopyRect: the source canvas is not a bitmap's canvas");
    const int64_t dw = int64_t{dest.Right} - dest.Left;
    const int64_t dh = int64_t{dest.Bottom} - dest.Top;
    const int64_t sw = int64_t{sourceRect.Right} - sourceRect.Left;
    const int64_t sh = int64_t{sourceRect.Bottom} - sourceRect.Top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    // Only the part of the destination that lies on this canvas is drawn.
    const int64_t x0 = std::max<int64_t>(dest.Left, 0);
    const int64_t x1 = std::min<int64_t>(dest.Right, FWidth);
    const int64_t y0 = std::max<int64_t>(dest.Top, 0);
    const int64_t y1 = std::min<int64_t>(dest.Bottom, FHeight);
    if (x0 >= x1 || y0 >= y1)
        return;
    // The same nearest-pixel mapping as the raster canvas's; destination rows
    // that show the same source row are drawn together.
    __extension__ typedef __int128 i128;
    // The source row is dest row offset × sh / dh, truncated; the offset is never negative, so
    // this is the floor. The product is taken in 128 bits so it cannot overflow. With 10
    // destination rows from 4 source rows, rows 0-2 show source row 0, 3-4 row 1, 5-7 row 2 and
    // 8-9 row 3.
    auto sourceRow = [&](int64_t y) {
        return sourceRect.Top + static_cast<int64_t>(static_cast<i128>(y - dest.Top) * sh / dh);
    };
    std::vector<TColor> colors(static_cast<std::size_t>(x1 - x0));
    for (int64_t y = y0; y < y1;) {
        const int64_t sy = sourceRow(y);
        int64_t next = y + 1;
        while (next < y1 && sourceRow(next) == sy)
            ++next;
        for (int64_t x = x0; x < x1; ++x) {
            const int64_t sx = sourceRect.Left + static_cast<int64_t>(static_cast<i128>(x - dest.Left) * sw / dw);
            // Pixels that map outside the source bitmap are taken as white.
            const bool inside = sx >= 0 && sy >= 0 && sx < src->Width() && sy < src->Height();
            colors[x - x0] = inside ? src->pixel(static_cast<int>(sx), static_cast<int>(sy)) : clWhite;
        }
        // Each run of equal colours in the row becomes one rectangle covering the whole band of
        // rows.
        for (int64_t x = x0; x < x1;) {
            int64_t end = x + 1;
            while (end < x1 && colors[end - x0] == colors[x - x0])
                ++end;
            fillRect(x, y, end, next, colors[x - x0]);
            x = end;
        }
        y = next;
    }
}

void TSvgCanvas::touch(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    // Nothing is tracked until a fill has covered the whole canvas; until then FTouched is not
    // sized.
    if (!FBackgroundKnown)
        return;
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, FWidth);
    bottom = std::min<int64_t>(bottom, FHeight);
    for (int64_t y = top; y < bottom; ++y)
        if (left < right)
            std::fill_n(FTouched.begin() + y * FWidth + left, right - left, std::uint8_t{1});
}

// Returns false at the first marked pixel in the clipped area; an area wholly off the canvas
// counts as untouched.
bool TSvgCanvas::untouched(int64_t left, int64_t top, int64_t right, int64_t bottom) const
{
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, FWidth);
    bottom = std::min<int64_t>(bottom, FHeight);
    for (int64_t y = top; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x)
            if (FTouched[static_cast<std::size_t>(y * FWidth + x)])
                return false;
    return true;
}

void TSvgCanvas::fillRect(int64_t left, int64_t top, int64_t right, int64_t bottom, TColor colour)
{
    if (FCompact) {
        // A fill over the whole canvas covers everything drawn before, so it becomes the
        // background and all marks are cleared.
        if (left <= 0 && top <= 0 && right >= FWidth && bottom >= FHeight) {
            FBackgroundKnown = true;
            FBackground = colour;
            FTouched.assign(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), 0);
        } else if (FBackgroundKnown && colour == FBackground) {
            if (untouched(left, top, right, bottom))
                return; // it shows the background already
        } else {
            touch(left, top, right, bottom);
        }
    }
    // A new colour ends the current path: body() writes it out and empties FPath.
    if (!FPath.empty() && colour != FPathColour)
        body();
    if (!FPath.empty()) {
        // A rectangle that continues the last one (below it, or right of it,
        // with the same extent across) widens that one instead.
        const Box& last = FLast;
        // Directly below the last rectangle with the same columns: the last subpath is replaced by
        // one covering both, so (0,0)-(4,2) and then (0,2)-(4,5) become (0,0)-(4,5). The case for
        // the same rows just right of it works the same way.
        if (left == last.left && right == last.right && top == last.bottom) {
            // Cutting back to FLastAt removes the text of the last subpath. FBefore is unchanged,
            // so the relative move in front of the replacement stays right.
            FPath.resize(FLastAt);
            appendRectangle(last.left, last.top, right, bottom);
            return;
        }
        if (top == last.top && bottom == last.bottom && left == last.right) {
            FPath.resize(FLastAt);
            appendRectangle(last.left, top, right, bottom);
            return;
        }
        // After 'z' the current point returns to the start of the closed subpath, so that start
        // becomes the base of the next relative move.
        FBefore = {last.left, last.top};
    }
    if (FPath.empty())
        FPathColour = colour;
    appendRectangle(left, top, right, bottom);
}

void TSvgCanvas::appendRectangle(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    FLastAt = FPath.size();
    // The first subpath starts with an absolute M; later ones move relative to FBefore.
    if (FLastAt == 0) {
        FPath += 'M';
        appendNumber(FPath, left);
        FPath += ' ';
        appendNumber(FPath, top);
    } else {
        // After "z" the pen is back where the rectangle before started.
        FPath += 'm';
        appendNumber(FPath, left - FBefore.x);
        FPath += ' ';
        appendNumber(FPath, top - FBefore.y);
    }
    // The top edge, the right edge and the bottom edge, with z closing the left edge: (2,3)-(5,7)
    // gives "M2 3h3v4h-3z".
    FPath += 'h';
    appendNumber(FPath, right - left);
    FPath += 'v';
    appendNumber(FPath, bottom - top);
    FPath += 'h';
    appendNumber(FPath, left - right);
    FPath += 'z';
    FLast = {left, top, right, bottom};
}

void TSvgCanvas::appendPath(std::string& out, TColor colour, const std::string& data)
{
    out += "<path";
    appendColorAttr(out, "fill", colour);
    out += " d=\"";
    out += data;
    out += "\"/>\n";
}

std::string& TSvgCanvas::body()
{
    if (!FPath.empty()) {
        appendPath(FBody, FPathColour, FPath);
        FPath.clear();
    }
    return FBody;
}

std::string TSvgCanvas::document() const
{
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    // With a resolution the outer size is given in millimetres, while the viewBox keeps the
    // drawing in pixels.
    if (FDotsPerInch > 0) {
        appendMillimetres(out, "width", FWidth, FDotsPerInch);
        appendMillimetres(out, "height", FHeight, FDotsPerInch);
    } else {
        appendAttr(out, "width", FWidth);
        appendAttr(out, "height", FHeight);
    }
    out += " viewBox=\"0 0 " + std::to_string(FWidth) + ' ' + std::to_string(FHeight) + '"';
    // crispEdges asks viewers not to antialias, so whole-pixel shapes keep hard edges.
    out += " shape-rendering=\"crispEdges\">\n";
    out += FBody;
    // document() is const, so any pending path is appended to the output copy instead of being
    // flushed into FBody.
    if (!FPath.empty())
        appendPath(out, FPathColour, FPath);
    out += "</svg>\n";
    return out;
}

void TSvgCanvas::SaveToFile(const std::string& fileName) const
{
    const std::string text = document();
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f)
        throw Exception("Cannot write " + quoteUtf8(fileName) + ": " + std::strerror(errno));
    // errno is cleared before writing and saved before fclose, so the fwrite error is reported
    // even if fclose changes errno. A failure at close also counts, and "write error" is used when
    // neither call set errno.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    const int error = errno;
    if (std::fclose(f) != 0 || !written) {
        const int reason = error != 0 ? error : errno;
        throw Exception("Cannot write " + quoteUtf8(fileName) + ": " + (reason != 0 ? std::strerror(reason) : "write error"));
    }
}

// The caller keeps the stream open: it is flushed instead of closed, and fileName is used only in
// the message.
void TSvgCanvas::SaveToFile(std::FILE* file, const std::string& fileName) const
{
    const std::string text = document();
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int error = errno;
    if (std::fflush(file) != 0 || !written) {
        const int reason = error != 0 ? error : errno;
        throw Exception("Cannot write " + quoteUtf8(fileName) + ": " + (reason != 0 ? std::strerror(reason) : "write error"));
    }
}

} // namespace quenzo
