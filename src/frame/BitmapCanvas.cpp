#include "frame/BitmapCanvas.h"
#include "frame/PolygonBox.h"

#include "frame/FontEngine.h"
#include "quenzo/frame/Exception.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <type_traits>
#include <vector>

namespace quenzo {
namespace {

// Products of two coordinate differences need more than 64 bits.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

using std::int64_t;

i128 floorDiv(i128 num, i128 den) // den > 0
{
    i128 q = num / den;
    if (num % den != 0 && num < 0)
        --q;
    return q;
}

TColor blend(TColor under, TColor over, unsigned coverage)
{
    if (coverage >= 255)
        return over;
    const unsigned rest = 255 - coverage;
    auto channel = [&](int shift) {
        const unsigned o = (over >> shift) & 0xFF;
        const unsigned u = (under >> shift) & 0xFF;
        return ((o * coverage + u * rest + 127) / 255) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

std::uint8_t blendGrey(std::uint8_t under, std::uint8_t over, unsigned coverage)
{
    if (coverage >= 255)
        return over;
    return static_cast<std::uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
}

// `count` pixels from `p` on: bars are mostly a few pixels wide, too few for
// a call to memset.
template <class Pixel>
void fillNarrow(Pixel* p, int64_t count, Pixel value)
{
    if (count > 16) {
        std::fill_n(p, count, value);
        return;
    }
    for (int64_t i = 0; i < count; ++i)
        p[i] = value;
}

// What a pixel of either format holds for a colour.
template <class Pixel>
Pixel stored(TColor c)
{
    if constexpr (sizeof(Pixel) == 1)
        return greyLevel(c);
    else
        return c;
}

// The pixels of row `y` inside an ellipse of bounding box [l, r) x [t, b)
// (w = r - l, h = b - t, both positive): [lo, hi], empty when lo > hi.
struct Span {
    int64_t lo = 1;
    int64_t hi = 0;
    bool empty() const { return lo > hi; }
};

Span ellipseRow(int64_t l, int64_t t, int64_t r, int64_t b, int64_t y)
{
    if (y < t || y >= b)
        return {};
    const int64_t w = r - l;
    const int64_t h = b - t;
    // With doubled coordinates the pixel centre is a = 2x + 1 - (l + r),
    // c = 2y + 1 - (t + b) from the centre, and it is inside when
    // a^2 h^2 + c^2 w^2 <= w^2 h^2, that is a^2 h^2 <= w^2 (h^2 - c^2).
    const int64_t c = 2 * y + 1 - (t + b);
    const u128 hh = static_cast<u128>(h) * static_cast<u128>(h);
    const u128 limit = static_cast<u128>(w) * static_cast<u128>(w) *
                       (hh - static_cast<u128>(static_cast<i128>(c) * c));
    auto fits = [&](int64_t a) { return static_cast<u128>(a) * static_cast<u128>(a) * hh <= limit; };
    // A first guess, corrected exactly below; double precision is enough for it.
    auto guess = static_cast<int64_t>(std::sqrt(static_cast<double>(limit)) / static_cast<double>(h));
    int64_t a = std::clamp<int64_t>(guess, 0, w);
    while (a < w && fits(a + 1))
        ++a;
    while (a > 0 && !fits(a))
        --a;
    // |2x + 1 - (l + r)| <= a
    const int64_t s = l + r - 1;
    Span span{static_cast<int64_t>(-floorDiv(a - s, 2)), static_cast<int64_t>(floorDiv(a + s, 2))};
    span.lo = std::max(span.lo, l);
    span.hi = std::min(span.hi, r - 1);
    return span;
}

} // namespace

void TBitmapCanvas::fillBox(int64_t left, int64_t top, int64_t right, int64_t bottom, TColor color)
{
    const int64_t w = FBitmap.Width();
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, w - 1);
    bottom = std::min<int64_t>(bottom, FBitmap.Height() - 1);
    if (left > right || top > bottom)
        return;
    if (const auto uniform = FBitmap.uniformColor()) {
        // An image still all one colour: filling it with that colour changes
        // nothing, and filling all of it just changes the colour.
        if (*uniform == (FBitmap.isGrey() ? greyColor(greyLevel(color)) : color))
            return;
        if (left == 0 && top == 0 && right == w - 1 && bottom == FBitmap.Height() - 1) {
            FBitmap.fill(color);
            return;
        }
    }
    if (FBitmap.isGrey())
        fillRows(FBitmap.greyPixels().data(), left, top, right, bottom, greyLevel(color));
    else
        fillRows(FBitmap.pixels().data(), left, top, right, bottom, color);
}

template <class Pixel>
void TBitmapCanvas::fillRows(Pixel* pixels, int64_t left, int64_t top, int64_t right, int64_t bottom, Pixel color)
{
    const int64_t w = FBitmap.Width();
    Pixel* row = pixels + top * w;
    for (int64_t y = top; y <= bottom; ++y, row += w)
        std::fill(row + left, row + right + 1, color);
}

void TBitmapCanvas::line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, TColor color, bool withEnd)
{
    if (FBitmap.isGrey())
        drawLine(FBitmap.greyPixels().data(), x0, y0, x1, y1, greyLevel(color), withEnd);
    else
        drawLine(FBitmap.pixels().data(), x0, y0, x1, y1, color, withEnd);
}

template <class Pixel>
void TBitmapCanvas::drawLine(Pixel* pixels, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Pixel color, bool withEnd)
{
    const int64_t width = FBitmap.Width();
    const int64_t height = FBitmap.Height();
    const int64_t dx = x1 - x0;
    const int64_t dy = y1 - y0;
    const int64_t adx = dx < 0 ? -dx : dx;
    const int64_t ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0) {
        if (withEnd && x0 >= 0 && y0 >= 0 && x0 < width && y0 < height)
            pixels[y0 * width + x0] = color;
        return;
    }
    // Step along the longer axis; the other coordinate is the exact one
    // rounded (halves up), which is what Bresenham's algorithm draws.
    const bool alongX = adx >= ady;
    const int64_t steps = alongX ? adx : ady;
    const int64_t major0 = alongX ? x0 : y0;
    const int64_t minor0 = alongX ? y0 : x0;
    const int64_t majorStep = (alongX ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorDelta = alongX ? dy : dx;
    const int64_t majorSize = alongX ? width : height;
    const int64_t minorSize = alongX ? height : width;
    // Only the steps whose major coordinate lies inside the image.
    int64_t first = 0;
    int64_t last = withEnd ? steps : steps - 1;
    if (majorStep > 0) {
        first = std::max(first, -major0);
        last = std::min(last, majorSize - 1 - major0);
    } else {
        first = std::max(first, major0 - (majorSize - 1));
        last = std::min(last, major0);
    }
    for (int64_t t = first; t <= last; ++t) {
        const int64_t major = major0 + majorStep * t;
        const int64_t minor =
            minor0 + static_cast<int64_t>(floorDiv(2 * static_cast<i128>(t) * minorDelta + steps, 2 * static_cast<i128>(steps)));
        if (minor < 0 || minor >= minorSize)
            continue;
        const int64_t x = alongX ? major : minor;
        const int64_t y = alongX ? minor : major;
        pixels[y * width + x] = color;
    }
}

void TBitmapCanvas::rectangle(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    const bool solid = Brush.Style == TBrushStyle::bsSolid;
    if (solid && Brush.Color == Pen.Color) {
        fillBox(left, top, right, bottom, Pen.Color);
        return;
    }
    if (solid)
        fillBox(left + 1, top + 1, right - 1, bottom - 1, Brush.Color);
    fillBox(left, top, right, top, Pen.Color);
    fillBox(left, bottom, right, bottom, Pen.Color);
    fillBox(left, top, left, bottom, Pen.Color);
    fillBox(right, top, right, bottom, Pen.Color);
}

void TBitmapCanvas::scanFill(std::span<const TPoint> points, int64_t top, int64_t bottom)
{
    // Each row is sampled on its pixel centres' line: an edge counts from its
    // upper end to just before its lower end, and runs between alternate
    // crossings are filled (even-odd rule) from the first pixel at or right
    // of one crossing to the last pixel at or left of the next.
    struct Crossing {
        int64_t x;     // floor of the exact crossing
        bool fraction; // whether the crossing lies strictly right of x
        bool operator<(const Crossing& o) const { return x != o.x ? x < o.x : fraction < o.fraction; }
    };
    std::vector<Crossing> crossings;
    crossings.reserve(points.size());
    const std::size_t n = points.size();
    top = std::max<int64_t>(top, 0);
    bottom = std::min<int64_t>(bottom, FBitmap.Height() - 1);
    for (int64_t y = top; y <= bottom; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            TPoint a = points[i];
            TPoint b = points[(i + 1) % n];
            if (a.y == b.y)
                continue;
            if (a.y > b.y)
                std::swap(a, b);
            if (y < a.y || y >= b.y)
                continue;
            const i128 num = static_cast<i128>(y - a.y) * (int64_t{b.x} - a.x);
            const int64_t den = int64_t{b.y} - a.y;
            const i128 q = floorDiv(num, den);
            crossings.push_back({a.x + static_cast<int64_t>(q), q * den != num});
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int64_t from = crossings[k].x + (crossings[k].fraction ? 1 : 0);
            fillBox(from, y, crossings[k + 1].x, y, Brush.Color);
        }
    }
}

void TBitmapCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    const auto [left, top, right, bottom, isBox] = polygonBox(points);
    if (isBox) {
        rectangle(left, top, right, bottom);
        return;
    }
    if (left >= FBitmap.Width() || top >= FBitmap.Height() || right < 0 || bottom < 0)
        return;
    if (points.size() >= 3 && Brush.Style == TBrushStyle::bsSolid)
        scanFill(points, top, bottom);
    const std::size_t n = points.size();
    const std::size_t edges = n == 2 ? 1 : n;
    for (std::size_t i = 0; i < edges; ++i) {
        const TPoint a = points[i];
        const TPoint b = points[(i + 1) % n];
        line(a.x, a.y, b.x, b.y, Pen.Color, true);
    }
}

void TBitmapCanvas::solidBand(std::span<const Columns> boxes, int64_t top, int64_t bottom)
{
    if (Brush.Style != TBrushStyle::bsSolid || Brush.Color != Pen.Color) {
        for (const Columns& c : boxes)
            rectangle(c.left, std::min(top, bottom), c.right, std::max(top, bottom));
        return;
    }
    const int64_t width = FBitmap.Width();
    const int64_t first = std::max<int64_t>(std::min(top, bottom), 0);
    const int64_t last = std::min<int64_t>(std::max(top, bottom), FBitmap.Height() - 1);
    if (boxes.empty() || first > last)
        return;
    // A mask over the columns the boxes span (clipped to the image): all ones
    // where a box is. Each row then takes the colour under the mask and keeps
    // its own pixels elsewhere, in one pass the compiler vectorises.
    int64_t spanLeft = width;
    int64_t spanRight = -1;
    for (const Columns& c : boxes) {
        spanLeft = std::min(spanLeft, std::max<int64_t>(c.left, 0));
        spanRight = std::max(spanRight, std::min(c.right, width - 1));
    }
    if (spanLeft > spanRight)
        return;
    // Writes `value` into the columns of the boxes of `line`, which starts at column `origin`.
    const auto marks = [&](auto* line, int64_t origin, auto value) {
        for (const Columns& c : boxes) {
            const int64_t left = std::max(c.left, spanLeft);
            const int64_t right = std::min(c.right, spanRight);
            if (left <= right)
                fillNarrow(line + (left - origin), right - left + 1, value);
        }
    };
    if (FBitmap.isGrey())
        bandRows(marks, first, last, spanLeft, spanRight, greyLevel(Pen.Color), FGreyBandMask, FGreyBandRow);
    else
        bandRows(marks, first, last, spanLeft, spanRight, Pen.Color, FBandMask, FBandRow);
}

void TBitmapCanvas::cellBand(const std::uint8_t* cells, int count, int cellWidth, int64_t left, int64_t top,
                             int64_t bottom)
{
    const int64_t width = FBitmap.Width();
    const int64_t first = std::max<int64_t>(std::min(top, bottom), 0);
    const int64_t last = std::min<int64_t>(std::max(top, bottom), FBitmap.Height() - 1);
    // The columns of the dark cells, clipped: from the first dark cell to the last.
    int from = 0;
    int to = count - 1;
    while (from < count && !cells[from])
        ++from;
    while (to >= from && !cells[to])
        --to;
    if (from > to || first > last)
        return;
    const int64_t spanLeft = std::max<int64_t>(left + int64_t{from} * cellWidth, 0);
    const int64_t spanRight = std::min<int64_t>(left + int64_t{to + 1} * cellWidth - 1, width - 1);
    if (spanLeft > spanRight)
        return;
    const auto marks = [&](auto* line, int64_t origin, auto value) {
        using Pixel = std::remove_reference_t<decltype(*line)>;
        if (cellWidth == 1 && left >= 0 && left + count <= width) {
            // One column a cell, all inside: a select per pixel, vectorised.
            Pixel* out = line + (left + from - origin);
            const std::uint8_t* in = cells + from;
            for (int i = 0; i <= to - from; ++i)
                out[i] = in[i] ? value : out[i];
            return;
        }
        for (int i = from; i <= to; ++i) {
            if (!cells[i])
                continue;
            const int64_t l = std::max(left + int64_t{i} * cellWidth, spanLeft);
            const int64_t r = std::min(left + int64_t{i + 1} * cellWidth - 1, spanRight);
            if (l <= r)
                std::fill(line + (l - origin), line + (r - origin) + 1, value);
        }
    };
    if (FBitmap.isGrey())
        bandRows(marks, first, last, spanLeft, spanRight, greyLevel(Pen.Color), FGreyBandMask, FGreyBandRow);
    else
        bandRows(marks, first, last, spanLeft, spanRight, Pen.Color, FBandMask, FBandRow);
}

template <class Pixel, class Marks>
void TBitmapCanvas::bandRows(const Marks& marks, int64_t first, int64_t last, int64_t spanLeft, int64_t spanRight,
                             Pixel color, std::vector<Pixel>& bandMask, std::vector<Pixel>& bandRow)
{
    const int64_t width = FBitmap.Width();
    if (const auto uniform = FBitmap.uniformColor()) {
        // Every row of the band comes out the same: write each pixel of the
        // image once, band rows from one prepared row, the others plain.
        const Pixel back = stored<Pixel>(*uniform);
        bandRow.assign(static_cast<std::size_t>(width), back);
        marks(bandRow.data(), 0, color);
        Pixel* out;
        if constexpr (sizeof(Pixel) == 1)
            out = FBitmap.greyPixelsForOverwrite().data();
        else
            out = FBitmap.pixelsForOverwrite().data();
        // Rows above the band, the band, rows below: each part is its first
        // row repeated, copied in doubling blocks (few calls for many short rows).
        const auto repeat = [&](Pixel* rows, int64_t count) {
            for (int64_t done = 1; done < count; done *= 2)
                std::copy_n(rows, std::min(done, count - done) * width, rows + done * width);
        };
        const int64_t height = FBitmap.Height();
        if (first > 0) {
            std::fill(out, out + width, back);
            repeat(out, first);
        }
        std::copy(bandRow.begin(), bandRow.end(), out + first * width);
        repeat(out + first * width, last - first + 1);
        if (last + 1 < height) {
            Pixel* below = out + (last + 1) * width;
            std::fill(below, below + width, back);
            repeat(below, height - last - 1);
        }
        return;
    }
    const auto span = static_cast<std::size_t>(spanRight - spanLeft + 1);
    bandMask.assign(span, 0);
    marks(bandMask.data(), spanLeft, static_cast<Pixel>(~Pixel{0}));
    const Pixel* mask = bandMask.data();
    Pixel* pixels;
    if constexpr (sizeof(Pixel) == 1)
        pixels = FBitmap.greyPixels().data();
    else
        pixels = FBitmap.pixels().data();
    Pixel* row = pixels + first * width + spanLeft;
    for (int64_t y = first; y <= last; ++y, row += width)
        for (std::size_t i = 0; i < span; ++i)
            row[i] = static_cast<Pixel>((row[i] & ~mask[i]) | (color & mask[i]));
}

void TBitmapCanvas::FillRect(const TRect& rect)
{
    if (Brush.Style != TBrushStyle::bsSolid)
        return;
    fillBox(rect.Left, rect.Top, int64_t{rect.Right} - 1, int64_t{rect.Bottom} - 1, Brush.Color);
}

void TBitmapCanvas::Polyline(std::span<const TPoint> points)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, Pen.Color, false);
}

void TBitmapCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const int64_t l = std::min(x1, x2);
    const int64_t r = std::max(x1, x2);
    const int64_t t = std::min(y1, y2);
    const int64_t b = std::max(y1, y2);
    if (l == r || t == b)
        return;
    const bool solid = Brush.Style == TBrushStyle::bsSolid;
    const int64_t first = std::max<int64_t>(t, 0);
    const int64_t last = std::min<int64_t>(b, FBitmap.Height()) - 1;
    for (int64_t y = first; y <= last; ++y) {
        const Span row = ellipseRow(l, t, r, b, y);
        if (row.empty())
            continue;
        if (solid && Brush.Color == Pen.Color) { // rim and inside alike: no need to find the rim
            fillBox(row.lo, y, row.hi, y, Pen.Color);
            continue;
        }
        // The rim: pixels of the row with a 4-neighbour outside the ellipse.
        const Span above = ellipseRow(l, t, r, b, y - 1);
        const Span below = ellipseRow(l, t, r, b, y + 1);
        const Span inner{std::max({row.lo + 1, above.lo, below.lo}), std::min({row.hi - 1, above.hi, below.hi})};
        if (inner.empty()) {
            fillBox(row.lo, y, row.hi, y, Pen.Color);
        } else {
            fillBox(row.lo, y, inner.lo - 1, y, Pen.Color);
            fillBox(inner.hi + 1, y, row.hi, y, Pen.Color);
            if (solid)
                fillBox(inner.lo, y, inner.hi, y, Brush.Color);
        }
    }
}

int TBitmapCanvas::TextWidth(const std::u16string& text)
{
    return fontengine::textWidth(Font, text);
}

int TBitmapCanvas::TextHeight(const std::u16string&)
{
    return fontengine::textHeight(Font);
}

void TBitmapCanvas::TextOut(int x, int y, const std::u16string& text)
{
    if (Brush.Style == TBrushStyle::bsSolid) {
        const int64_t w = fontengine::textWidth(Font, text);
        const int64_t h = fontengine::textHeight(Font);
        fillBox(x, y, x + w - 1, y + h - 1, Brush.Color);
    }
    if (FBitmap.isGrey())
        drawText(FBitmap.greyPixels().data(), x, y, text);
    else
        drawText(FBitmap.pixels().data(), x, y, text);
}

template <class Pixel>
void TBitmapCanvas::drawText(Pixel* pixels, int x, int y, const std::u16string& text)
{
    const int64_t width = FBitmap.Width();
    const int64_t height = FBitmap.Height();
    const fontengine::Region visible{-int64_t{x}, -int64_t{y}, width - x, height - y};
    const Pixel color = stored<Pixel>(Font.Color);
    for (const fontengine::PlacedGlyph& g : fontengine::layoutText(Font, text, &visible)) {
        const fontengine::GlyphImage& im = *g.image;
        const int64_t gx = x + g.x;
        const int64_t gy = y + g.y;
        const int64_t c0 = std::max<int64_t>(0, -gx);
        const int64_t c1 = std::min<int64_t>(im.width, width - gx);
        const int64_t r0 = std::max<int64_t>(0, -gy);
        const int64_t r1 = std::min<int64_t>(im.rows, height - gy);
        for (int64_t r = r0; r < r1; ++r) {
            const std::uint8_t* cover = im.coverage.data() + r * im.width;
            Pixel* row = pixels + (gy + r) * width + gx;
            for (int64_t c = c0; c < c1; ++c) {
                if (cover[c] == 0)
                    continue;
                if constexpr (sizeof(Pixel) == 1)
                    row[c] = blendGrey(row[c], color, cover[c]);
                else
                    row[c] = blend(row[c], color, cover[c]);
            }
        }
    }
}

void TBitmapCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    const TBitmap* src = source.bitmap();
    if (!src)
        throw Exception("CopyRect: the source canvas is not a bitmap's canvas");
    const int64_t dw = int64_t{dest.Right} - dest.Left;
    const int64_t dh = int64_t{dest.Bottom} - dest.Top;
    const int64_t sw = int64_t{sourceRect.Right} - sourceRect.Left;
    const int64_t sh = int64_t{sourceRect.Bottom} - sourceRect.Top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    const int64_t width = FBitmap.Width();
    const int64_t x0 = std::max<int64_t>(dest.Left, 0);
    const int64_t x1 = std::min<int64_t>(dest.Right, width);
    const int64_t y0 = std::max<int64_t>(dest.Top, 0);
    const int64_t y1 = std::min<int64_t>(dest.Bottom, FBitmap.Height());
    if (x0 >= x1 || y0 >= y1)
        return;

    // Source column of each destination column, and source row of each row.
    std::vector<int64_t> columns(static_cast<std::size_t>(x1 - x0));
    for (int64_t x = x0; x < x1; ++x)
        columns[x - x0] = sourceRect.Left + static_cast<int64_t>(static_cast<i128>(x - dest.Left) * sw / dw);
    auto sourceRow = [&](int64_t y) {
        return sourceRect.Top + static_cast<int64_t>(static_cast<i128>(y - dest.Top) * sh / dh);
    };

    if (src->isGrey() || FBitmap.isGrey()) {
        // A grey image on either side: every pixel read first (the source
        // may be this image), then written in this image's format.
        std::vector<TColor> read;
        read.reserve(static_cast<std::size_t>((x1 - x0) * (y1 - y0)));
        for (int64_t y = y0; y < y1; ++y) {
            const int64_t sy = sourceRow(y);
            for (int64_t x = x0; x < x1; ++x) {
                const int64_t sx = columns[x - x0];
                const bool inside = sx >= 0 && sy >= 0 && sx < src->Width() && sy < src->Height();
                read.push_back(inside ? src->pixel(static_cast<int>(sx), static_cast<int>(sy)) : clWhite);
            }
        }
        const TColor* in = read.data();
        for (int64_t y = y0; y < y1; ++y)
            for (int64_t x = x0; x < x1; ++x)
                FBitmap.setPixel(static_cast<int>(x), static_cast<int>(y), *in++);
        return;
    }

    // The readable source: the whole bitmap, or, when copying within one
    // bitmap, a snapshot of the part that is read.
    const TColor* data = src->pixels().data();
    int64_t stride = src->Width();
    int64_t ox = 0, oy = 0;
    int64_t vx0 = 0, vy0 = 0, vx1 = src->Width(), vy1 = src->Height();
    std::vector<TColor> snapshot;
    if (src == &FBitmap) {
        vx0 = std::max<int64_t>(columns.front(), 0);
        vx1 = std::min<int64_t>(columns.back() + 1, src->Width());
        vy0 = std::max<int64_t>(sourceRow(y0), 0);
        vy1 = std::min<int64_t>(sourceRow(y1 - 1) + 1, src->Height());
        if (vx0 < vx1 && vy0 < vy1) {
            snapshot.resize(static_cast<std::size_t>((vx1 - vx0) * (vy1 - vy0)));
            for (int64_t y = vy0; y < vy1; ++y)
                std::copy(data + y * stride + vx0, data + y * stride + vx1, snapshot.data() + (y - vy0) * (vx1 - vx0));
        } else {
            vx1 = vx0; // nothing readable: every pixel reads white
            vy1 = vy0;
        }
        data = snapshot.data();
        stride = vx1 - vx0;
        ox = vx0;
        oy = vy0;
    }

    TColor* out = FBitmap.pixels().data();
    for (int64_t y = y0; y < y1; ++y) {
        TColor* row = out + y * width;
        const int64_t sy = sourceRow(y);
        if (sy < vy0 || sy >= vy1) {
            std::fill(row + x0, row + x1, clWhite);
            continue;
        }
        const TColor* in = data + (sy - oy) * stride;
        for (int64_t x = x0; x < x1; ++x) {
            const int64_t sx = columns[x - x0];
            row[x] = sx >= vx0 && sx < vx1 ? in[sx - ox] : clWhite;
        }
    }
}

} // namespace quenzo
