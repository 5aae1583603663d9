// The raster canvas of TBitmap: pixel coverage, clipping, text and copying.
#include "frame/FontEngine.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/SvgCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace quenzo {
namespace {

// Colours the tests need besides clWhite and clBlack; each has its own letter in symbolOf and
// colorOf, so pictures can tell pen, brush and font colours apart.
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clYellow = RGB(255, 255, 0);

char symbolOf(TColor c)
{
    // Any colour outside these six becomes '?', for example a blended text edge, so an unexpected
    // shade shows up in a failed picture instead of looking like a neighbouring symbol.
    switch (c) {
    case clWhite: return '.';
    case clBlack: return '#';
    case clRed: return 'R';
    case clBlue: return 'B';
    case clGreen: return 'G';
    case clYellow: return 'Y';
    default: return '?';
    }
}

TColor colorOf(char c)
{
    // Reverses symbolOf for painting; '.' and any unknown character both give white.
    switch (c) {
    case '#': return clBlack;
    case 'R': return clRed;
    case 'B': return clBlue;
    case 'G': return clGreen;
    case 'Y': return clYellow;
    default: return clWhite;
    }
}

// The image as rows of symbols, one line per row.
std::string picture(const TBitmap& b)
{
    // Every row ends in a newline, the same layout lines() builds, so a whole picture compares as
    // one string and a failure prints as a grid.
    std::string out;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x)
            out += symbolOf(b.pixel(x, y));
        out += '\n';
    }
    return out;
}

std::string lines(std::initializer_list<const char*> rows)
{
    // Appends a newline after every row, so lines({}) is empty and lines({"#."}) is "#.\n", which
    // is what picture() gives for a 2 x 1 bitmap with a black left pixel.
    std::string out;
    for (const char* r : rows)
        out += std::string(r) + '\n';
    return out;
}

void paint(TBitmap& b, std::initializer_list<const char*> rows)
{
    // Row r of the list goes to y = r and character x to column x, stopping at each row's
    // terminating zero; rows may differ in length, and callers keep them within the bitmap.
    int y = 0;
    for (const char* r : rows) {
        for (int x = 0; r[x]; ++x)
            b.setPixel(x, y, colorOf(r[x]));
        ++y;
    }
}

void usePen(TCanvas& c, TColor pen, TColor brush, TBrushStyle style = TBrushStyle::bsSolid)
{
    // Sets all three so that no drawing depends on canvas state left by an earlier step; the brush
    // style defaults to solid, and the tests pass bsClear to ask for an unfilled shape.
    c.Pen.Color = pen;
    c.Brush.Color = brush;
    c.Brush.Style = style;
}

int countColor(const TBitmap& b, TColor c)
{
    // The comparison adds 0 or 1 for each pixel.
    int n = 0;
    for (TColor p : b.pixels())
        n += p == c;
    return n;
}

// ---------------------------------------------------------------- bitmap

TEST(Bitmap, StartsWhiteAndResizingDiscardsThePicture)
{
    // A new bitmap is all white.
    TBitmap b(3, 2);
    EXPECT_EQ(picture(b), lines({"...", "..."}));
    b.setPixel(1, 1, clBlack);
    // Resizing clears rather than crops: the black pixel at (1, 1) is gone and the one remaining
    // row is white.
    b.setSize(4, 1);
    EXPECT_EQ(picture(b), lines({"...."}));
    b.setSize(4, 1);
    b.setPixel(0, 0, clRed);
    // Changing only the height still discards the red pixel painted at (0, 0).
    b.setHeight(2);
    EXPECT_EQ(picture(b), lines({"....", "...."}));
    // Zero by zero is accepted and leaves no pixel storage.
    b.setSize(0, 0);
    EXPECT_TRUE(b.pixels().empty());
}

TEST(Bitmap, RefusesNegativeAndAbsurdSizesAndKeepsTheImage)
{
    struct Case {
        int width, height;
        const char* message;
    };
    // Negative sides are reported as passed, INT_MIN included. A side above MaxSide (65536, as the
    // end of the test shows) is too large. 20000 x 20000 is refused even though each side is
    // within the limit, so the area is bounded as well.
    const Case cases[] = {
        {-1, 5, "Bitmap: size -1 x 5 is negative"},
        {5, INT_MIN, "Bitmap: size 5 x -2147483648 is negative"},
        {70000, 10, "Bitmap: size 70000 x 10 is too large"},
        {10, 65537, "Bitmap: size 10 x 65537 is too large"},
        {20000, 20000, "Bitmap: size 20000 x 20000 is too large"},
        {INT_MAX, INT_MAX, "Bitmap: size 2147483647 x 2147483647 is too large"},
    };
    TBitmap b(2, 1);
    b.setPixel(0, 0, clBlack);
    // Each refused size must throw with exactly this message; ADD_FAILURE runs only if setSize
    // returns normally.
    for (const Case& c : cases) {
        try {
            b.setSize(c.width, c.height);
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // A refused resize leaves the earlier image as it was, unlike an accepted one, which
        // clears it.
        EXPECT_EQ(picture(b), lines({"#."}));
    }
    // The constructor checks sizes the same way.
    EXPECT_THROW(TBitmap(-3, 1), Exception);
    b.setSize(TBitmap::MaxSide, 1); // a long side alone is fine
    // The side limit is inclusive: a width of exactly MaxSide is kept.
    EXPECT_EQ(b.Width(), 65536);
}

// ---------------------------------------------------------------- polygons

TEST(Polygon, RectangleCoversItsCornersInAnyCornerOrder)
{
    // The same corners (1,1) to (4,2), given clockwise, counter-clockwise and from different
    // starts. The expected picture fills columns 1 to 4 and rows 1 to 2 inclusive, so a polygon
    // covers its right and bottom corners, unlike FillRect.
    const std::vector<std::vector<TPoint>> orders = {
        {{1, 1}, {4, 1}, {4, 2}, {1, 2}},
        {{1, 1}, {1, 2}, {4, 2}, {4, 1}},
        {{4, 2}, {1, 2}, {1, 1}, {4, 1}},
        {{4, 1}, {4, 2}, {1, 2}, {1, 1}},
    };
    for (const auto& points : orders) {
        TBitmap b(6, 4);
        usePen(b.Canvas(), clBlack, clBlack);
        b.Canvas().Polygon(points);
        EXPECT_EQ(picture(b), lines({"......", ".####.", ".####.", "......"}));
    }
}

TEST(Polygon, RectangleOutlineTakesThePenAndInsideTheBrush)
{
    TBitmap b(6, 5);
    const TPoint box[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    usePen(b.Canvas(), clRed, clBlue);
    // The pen outline lies on the corner coordinates themselves, rows 0 and 3 and columns 0 and 4;
    // only pixels strictly inside take the brush.
    b.Canvas().Polygon(box);
    EXPECT_EQ(picture(b), lines({"RRRRR.", "RBBBR.", "RBBBR.", "RRRRR.", "......"}));

    // Resizing to the same size clears the bitmap to white before the second drawing.
    b.setSize(6, 5);
    usePen(b.Canvas(), clRed, clBlue, TBrushStyle::bsClear);
    b.Canvas().Polygon(box);
    // With bsClear only the outline is drawn, and the interior stays white.
    EXPECT_EQ(picture(b), lines({"RRRRR.", "R...R.", "R...R.", "RRRRR.", "......"}));
}

TEST(Polygon, DegenerateShapesDrawTheirOutline)
{
    struct Case {
        std::vector<TPoint> points;
        std::string expected;
    };
    // No points draws nothing. One point is a single pen pixel. Two points draw a segment that
    // includes both ends (x 0 to 3). Shapes that fold back along one line, or meet at a repeated
    // vertex, enclose no area and show only their edges.
    const Case cases[] = {
        {{}, lines({".....", ".....", "....."})},
        {{{2, 1}}, lines({".....", "..#..", "....."})},
        {{{0, 1}, {3, 1}}, lines({".....", "####.", "....."})},
        {{{1, 0}, {1, 2}, {1, 1}, {1, 0}}, lines({".#...", ".#...", ".#..."})},
        {{{0, 0}, {2, 2}, {4, 0}, {2, 2}}, lines({"#...#", ".#.#.", "..#.."})},
        {{{0, 0}, {2, 0}, {2, 2}, {2, 0}}, lines({"###..", "..#..", "..#.."})},
    };
    for (const Case& c : cases) {
        TBitmap b(5, 3);
        usePen(b.Canvas(), clBlack, clBlack);
        b.Canvas().Polygon(c.points);
        EXPECT_EQ(picture(b), c.expected) << c.points.size() << " points";
    }
}

TEST(Polygon, FillsDiamondsAndConcaveShapes)
{
    TBitmap b(7, 7);
    const TPoint diamond[] = {{3, 0}, {6, 3}, {3, 6}, {0, 3}};
    usePen(b.Canvas(), clRed, clBlue);
    // The diamond has a rim one pen pixel wide on each side of each row, with brush between; rows
    // 0 and 6 are the lone vertices.
    b.Canvas().Polygon(diamond);
    EXPECT_EQ(picture(b), lines({"...R...", "..RBR..", ".RBBBR.", "RBBBBBR", ".RBBBR.", "..RBR..", "...R..."}));

    // A notch from the top: the rows above its floor are two runs.
    b.setSize(9, 8);
    // The shape covers columns 0 to 7 and rows 0 to 6. The notch runs between x 2 and x 5 down to
    // y 3, and the edges at x 2 and x 5 are drawn, so in rows 0 to 2 only columns 3 and 4 stay
    // white.
    const TPoint notched[] = {{0, 0}, {2, 0}, {2, 3}, {5, 3}, {5, 0}, {7, 0}, {7, 6}, {0, 6}};
    usePen(b.Canvas(), clBlack, clBlack);
    b.Canvas().Polygon(notched);
    EXPECT_EQ(picture(b), lines({"###..###.", "###..###.", "###..###.", "########.", "########.", "########.",
                                 "########.", "........."}));
}

// Whether (px, py) is within half a pixel (in both axes) of the segment a-b.
bool nearSegment(TPoint a, TPoint b, int px, int py)
{
    // [lo, hi] is the range of the segment parameter t (0 at a, 1 at b) still within half a pixel
    // of the point; each axis narrows it, and setting lo to 2 empties it. For a = (0,0), b =
    // (4,2), p = (2,1): x keeps [0.375, 0.625], y keeps [0.25, 0.75], the range is not empty, so
    // the point is near.
    double lo = 0, hi = 1;
    auto limit = [&](double from, double delta, double p) {
        // A segment parallel to this axis keeps its whole range if it is within half a pixel of p
        // on this axis, and loses all of it otherwise.
        if (delta == 0) {
            if (std::abs(from - p) > 0.5)
                lo = 2;
            return;
        }
        double t0 = (p - 0.5 - from) / delta, t1 = (p + 0.5 - from) / delta;
        // A negative delta reverses the two bounds.
        if (t0 > t1)
            std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    };
    limit(a.x, b.x - a.x, px);
    limit(a.y, b.y - a.y, py);
    // The small slack accepts a segment that just touches the pixel square, where rounding could
    // make lo exceed hi by a hair.
    return lo <= hi + 1e-9;
}

// Whether (px, py) lies inside or on the polygon (even-odd rule).
bool insideOrOn(const std::vector<TPoint>& poly, int px, int py)
{
    // Walks each edge from vertex j to vertex i; j starts at the last vertex, so the closing edge
    // is included.
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const TPoint a = poly[j], b = poly[i];
        // A zero cross product inside the edge's bounding box means the point lies on the edge,
        // which counts as inside at once.
        const long long cross = 1LL * (b.x - a.x) * (py - a.y) - 1LL * (b.y - a.y) * (px - a.x);
        if (cross == 0 && std::min(a.x, b.x) <= px && px <= std::max(a.x, b.x) && std::min(a.y, b.y) <= py &&
            py <= std::max(a.y, b.y))
            return true;
        // Counts crossings of a ray going right from the point. The test on y > py is half-open,
        // so a vertex shared by two edges counts once. For the square (0,0),(4,0),(4,4),(0,4) and
        // p = (2,2), only the edge at x = 4 is to the right: one crossing, so inside.
        if ((a.y > py) != (b.y > py)) {
            const double x = a.x + double(py - a.y) * (b.x - a.x) / (b.y - a.y);
            if (px < x)
                inside = !inside;
        }
    }
    return inside;
}

TEST(Polygon, CoversTheShapeAndNothingFartherThanHalfAPixel)
{
    // Convex, concave, zigzag and self-crossing shapes in an 18 x 17 bitmap; for the bow tie, the
    // even-odd rule of insideOrOn decides what counts as inside.
    const std::vector<std::vector<TPoint>> shapes = {
        {{6, 1}, {12, 1}, {15, 7}, {12, 13}, {6, 13}, {3, 7}}, // hexagon
        {{0, 0}, {17, 3}, {5, 14}},
        {{2, 15}, {9, 0}, {16, 15}, {9, 9}},             // arrow head, concave
        {{1, 1}, {16, 4}, {3, 8}, {15, 13}, {1, 15}},    // zigzag
        {{0, 0}, {16, 16}, {16, 0}, {0, 16}},            // bow tie, self-crossing
    };
    for (const auto& shape : shapes) {
        TBitmap b(18, 17);
        usePen(b.Canvas(), clRed, clBlue);
        b.Canvas().Polygon(shape);
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                bool onOutline = false;
                for (std::size_t i = 0; i < shape.size(); ++i)
                    onOutline = onOutline || nearSegment(shape[i], shape[(i + 1) % shape.size()], x, y);
                const TColor c = b.pixel(x, y);
                const bool inside = insideOrOn(shape, x, y);
                // Three one-way rules: white never inside, pen only near the outline, brush only
                // inside or on it. An inside pixel may still be pen, so the rim's thickness is
                // left free.
                EXPECT_TRUE(c != clWhite || !inside) << x << "," << y << "\n" << picture(b);
                EXPECT_TRUE(c != clRed || onOutline) << x << "," << y << "\n" << picture(b);
                EXPECT_TRUE(c != clBlue || inside) << x << "," << y << "\n" << picture(b);
            }
        }
        for (const TPoint& p : shape)
            EXPECT_EQ(b.pixel(std::min(p.x, 17), std::min(p.y, 16)), clRed);
    }
}

TEST(Polygon, ClipsHugeCoordinatesWithoutWalkingThem)
{
    struct Case {
        std::vector<TPoint> points;
        std::string expected;
    };
    // big + 5 still fits in an int, so the far-right box below is valid input.
    const int big = 2000000000;
    // Shapes reaching to plus or minus 2e9 must be clipped to the 4 x 3 image. The band fills rows
    // 1 and 2, the far-right box draws nothing, and the square spanning the whole int range fills
    // everything. The last case, with edges across the whole int range, is only drawn and not
    // compared, so it just has to finish.
    const Case cases[] = {
        {{{-big, 1}, {big, 1}, {big, 2}, {-big, 2}}, lines({"....", "####", "####"})},
        {{{big, 0}, {big + 5, 0}, {big + 5, 2}, {big, 2}}, lines({"....", "....", "...."})},
        {{{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}},
         lines({"####", "####", "####"})},
        // A triangle with a vertex a long way off, and its edges across the image.
        {{{0, 0}, {big, 1}, {0, 2}}, lines({"####", "####", "####"})},
        {{{-big, -big}, {big, -big}, {0, big}}, lines({"####", "####", "####"})},
        {{{INT_MIN, 0}, {INT_MAX, 1}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}}, ""},
    };
    for (const Case& c : cases) {
        TBitmap b(4, 3);
        usePen(b.Canvas(), clBlack, clBlack);
        b.Canvas().Polygon(c.points);
        // An empty expected string marks a case that is checked only for finishing.
        if (!c.expected.empty()) {
            EXPECT_EQ(picture(b), c.expected);
        }
    }
}

// ---------------------------------------------------------------- rectangles and lines

TEST(FillRect, ExcludesRightAndBottomAndClips)
{
    struct Case {
        TRect rect;
        std::string expected;
    };
    // Rect takes left, top, right, bottom, and the fill stops before right and bottom: Rect(1, 1,
    // 4, 3) fills x 1 to 3 and y 1 to 2. Equal edges fill nothing, reversed edges fill nothing
    // rather than being swapped, and parts beyond the image are clipped.
    const Case cases[] = {
        {Rect(1, 1, 4, 3), lines({".....", ".###.", ".###.", "....."})},
        {Rect(2, 2, 3, 3), lines({".....", ".....", "..#..", "....."})},
        {Rect(2, 2, 2, 3), lines({".....", ".....", ".....", "....."})},
        {Rect(4, 3, 1, 1), lines({".....", ".....", ".....", "....."})},
        {Rect(-5, 3, 2, 9), lines({".....", ".....", ".....", "##..."})},
        {Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), lines({"#####", "#####", "#####", "#####"})},
        {Rect(INT_MAX, 0, INT_MIN, 4), lines({".....", ".....", ".....", "....."})},
    };
    for (const Case& c : cases) {
        TBitmap b(5, 4);
        // FillRect paints with the brush only; the red pen never appears.
        usePen(b.Canvas(), clRed, clBlack);
        b.Canvas().FillRect(c.rect);
        EXPECT_EQ(picture(b), c.expected) << c.rect.Left << "," << c.rect.Top;
    }
    TBitmap b(2, 2);
    usePen(b.Canvas(), clRed, clBlack, TBrushStyle::bsClear);
    b.Canvas().FillRect(Rect(0, 0, 2, 2));
    // With a clear brush, FillRect paints nothing.
    EXPECT_EQ(countColor(b, clWhite), 4);
}

TEST(Polyline, DrawsEveryPointButTheLast)
{
    struct Case {
        std::vector<TPoint> points;
        std::string expected;
    };
    const int big = 2000000000;
    // The last point is never drawn, whatever the direction: 0 to 4 fills x 0 to 3, while 4 to 0
    // fills x 1 to 4. A corner between segments is drawn once, a single point draws nothing, and
    // lines from 2e9 or the int range keep their exact diagonal through the clipped part.
    const Case cases[] = {
        {{{0, 1}, {4, 1}}, lines({"......", "####..", "......", "......"})},
        {{{4, 1}, {0, 1}}, lines({"......", ".####.", "......", "......"})},
        {{{0, 0}, {3, 0}, {3, 3}}, lines({"####..", "...#..", "...#..", "......"})},
        {{{0, 0}, {3, 3}}, lines({"#.....", ".#....", "..#...", "......"})},
        {{{0, 0}, {5, 2}}, lines({"##....", "..##..", "....#.", "......"})},
        {{{2, 2}}, lines({"......", "......", "......", "......"})},
        {{{-big, -big}, {big, big}}, lines({"#.....", ".#....", "..#...", "...#.."})},
        {{{-big, 3}, {big, 3}}, lines({"......", "......", "......", "######"})},
        {{{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}, lines({"#.....", ".#....", "..#...", "...#.."})},
    };
    for (const Case& c : cases) {
        TBitmap b(6, 4);
        // Only the pen colour is used; the red brush never shows.
        usePen(b.Canvas(), clBlack, clRed);
        b.Canvas().Polyline(c.points);
        EXPECT_EQ(picture(b), c.expected) << c.points.size() << " points";
    }
}

// ---------------------------------------------------------------- ellipses

TEST(Ellipse, FillsPixelCentresInsideWithARimOfPen)
{
    struct Case {
        int x1, y1, x2, y2;
    };
    // Boxes of several shapes: one given with reversed corners, one partly off the image, and one
    // a single pixel (3,3,4,4).
    const Case cases[] = {{0, 0, 10, 10}, {1, 2, 12, 7}, {3, 3, 4, 4}, {12, 9, 2, 1}, {-3, -2, 9, 6}, {2, 0, 4, 11}};
    for (const Case& c : cases) {
        TBitmap b(14, 12);
        usePen(b.Canvas(), clRed, clBlue);
        b.Canvas().Ellipse(c.x1, c.y1, c.x2, c.y2);
        // Corners are normalised, so the box 12,9,2,1 expects the same picture as 2,1,12,9.
        const long long l = std::min(c.x1, c.x2), r = std::max(c.x1, c.x2);
        const long long t = std::min(c.y1, c.y2), bo = std::max(c.y1, c.y2);
        // Pixel centre within the ellipse, in doubled coordinates.
        auto inside = [&](long long x, long long y) {
            // Doubled coordinates keep the pixel centre x + 0.5 and the box centre (l + r) / 2
            // whole; the test is (a/w)^2 + (d/h)^2 <= 1 multiplied by w^2 h^2. In box 0,0,10,10,
            // pixel (0,4) gives a = -9, d = -1, and 8100 + 100 <= 10000, so inside; pixel (0,0)
            // gives 16200, so outside.
            const long long a = 2 * x + 1 - (l + r), d = 2 * y + 1 - (t + bo);
            const long long w = r - l, h = bo - t;
            return x >= l && x < r && y >= t && y < bo && a * a * h * h + d * d * w * w <= w * w * h * h;
        };
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                // The rim is every inside pixel with at least one of its four neighbours outside;
                // it takes the pen, and the rest takes the brush.
                const bool rim = inside(x, y) && !(inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) &&
                                                   inside(x, y + 1));
                const TColor expected = !inside(x, y) ? clWhite : rim ? clRed : clBlue;
                EXPECT_EQ(b.pixel(x, y), expected) << x << "," << y << "\n" << picture(b);
            }
        }
    }
}

TEST(Ellipse, MatchesItsBoxAndClipsHugeOnes)
{
    TBitmap b(8, 6);
    usePen(b.Canvas(), clBlack, clBlack);
    b.Canvas().Ellipse(0, 0, 8, 6);
    // The 8 x 6 box fills the whole bitmap except its corners, cut by two pixels in the top and
    // bottom rows and by one in the rows next to them.
    EXPECT_EQ(picture(b), lines({"..####..", ".######.", "########", "########", ".######.", "..####.."}));

    b.setSize(4, 3);
    usePen(b.Canvas(), clRed, clBlue);
    // A box spanning the int range contains the whole 4 x 3 image; every pixel's neighbours are
    // inside too, so none is rim and all take the brush.
    b.Canvas().Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(picture(b), lines({"BBBB", "BBBB", "BBBB"}));
    // A zero-width box and one wholly beyond the image draw nothing, leaving the picture
    // unchanged.
    b.Canvas().Ellipse(2, 2, 2, 9);
    b.Canvas().Ellipse(5, 5, 9, 9);
    EXPECT_EQ(picture(b), lines({"BBBB", "BBBB", "BBBB"}));

    // With bsClear only the rim is drawn.
    usePen(b.Canvas(), clRed, clBlue, TBrushStyle::bsClear);
    b.setSize(6, 6);
    b.Canvas().Ellipse(0, 0, 6, 6);
    EXPECT_EQ(picture(b), lines({".RRRR.", "R....R", "R....R", "R....R", "R....R", ".RRRR."}));
}

// ---------------------------------------------------------------- text

TFont fontOfPixels(int pixels, const char* name = "MS Sans Serif")
{
    // A negative height sets the em size in pixels; the Font test shows -11 giving an em of 11.
    TFont f;
    f.Name = name;
    f.setHeight(-pixels);
    return f;
}

TEST(Font, ConvertsPointsAndPixelsLikeWindowsAt96Dpi)
{
    struct Case {
        int points, height;
    };
    // Point sizes become negative pixel heights at 96 / 72, rounded to nearest: 8 points is 10.67
    // pixels, so -11; 7 points is 9.33, so -9; 11 points is 14.67, so -15. Each reads back as the
    // same point size.
    const Case cases[] = {{8, -11}, {7, -9}, {9, -12}, {10, -13}, {11, -15}, {12, -16}, {1, -1}, {72, -96}};
    for (const Case& c : cases) {
        TFont f;
        f.setSize(c.points);
        EXPECT_EQ(f.Height(), c.height) << c.points;
        EXPECT_EQ(f.Size(), c.points) << c.points;
    }
    struct Pixels {
        int height, size, em;
    };
    // From pixels, the size is three quarters of the em, rounded: -14 gives 10.5, read as 11.
    // Height 0 falls back to the default 11-pixel em. The em is capped at 2000 while the size
    // still follows the height, so INT_MIN gives 1610612736 without overflow.
    const Pixels pixels[] = {{-11, 8, 11}, {-14, 11, 14}, {-13, 10, 13}, {0, 8, 11}, {-1000000, 750000, 2000},
                             {INT_MIN, 1610612736, 2000}};
    for (const Pixels& p : pixels) {
        TFont f;
        f.setHeight(p.height);
        EXPECT_EQ(f.Size(), p.size) << p.height;
        EXPECT_EQ(f.emPixels(), p.em) << p.height;
    }
    TFont f;
    EXPECT_EQ(f.Height(), -11);
    // Even the largest point size leaves the height negative and the em capped.
    f.setSize(INT_MAX);
    EXPECT_LT(f.Height(), 0);
    EXPECT_EQ(f.emPixels(), 2000);
}

TEST(Font, PositiveHeightIsTheWholeLine)
{
    // A positive height is the whole line cell: the em is smaller than it, the measured line
    // height lands within a pixel of it, and the point size follows the em, not the cell.
    for (int cell : {10, 13, 20, 37, 100}) {
        TFont f;
        f.setHeight(cell);
        EXPECT_LT(f.emPixels(), cell);
        EXPECT_NEAR(fontengine::textHeight(f), cell, 1) << cell;
        EXPECT_NEAR(f.Size(), f.emPixels() * 0.75, 0.5) << cell;
    }
}

TEST(FontEngine, UnknownNamesFallBackToTheSansSerifFace)
{
    // The family that sans-serif resolves to is the reference; unknown names, names full of
    // punctuation and the empty name must all end up on that same family.
    const std::string sans = fontengine::familyName(fontOfPixels(12, "sans-serif"));
    EXPECT_FALSE(sans.empty());
    EXPECT_EQ(fontengine::familyName(fontOfPixels(12, "MS Sans Serif")), sans);
    EXPECT_EQ(fontengine::familyName(fontOfPixels(12, "No Such Family 4711")), sans);
    EXPECT_EQ(fontengine::familyName(fontOfPixels(12, "Odd:name-12,with=syntax")), sans);
    EXPECT_EQ(fontengine::familyName(fontOfPixels(12, "")), sans);
}

TEST(FontEngine, MeasuresWidthsAsSumsOfAdvances)
{
    const TFont f = fontOfPixels(16);
    const int h = fontengine::textWidth(f, u"H");
    const int i = fontengine::textWidth(f, u"i");
    EXPECT_GT(h, 0);
    EXPECT_GT(h, i);
    EXPECT_EQ(fontengine::textWidth(f, u""), 0);
    // Width is the sum of each character's advance with no adjustment between pairs, so HiH
    // measures exactly two H plus one i.
    EXPECT_EQ(fontengine::textWidth(f, u"HiH"), 2 * h + i);
    EXPECT_GT(fontengine::textWidth(fontOfPixels(32), u"H"), h);
    // Line metrics do not depend on the text.
    EXPECT_GT(fontengine::ascent(f), 0);
    // The ascent is positive and less than the line height, which for a 16-pixel em lies between
    // 16 and 24.
    EXPECT_LT(fontengine::ascent(f), fontengine::textHeight(f));
    EXPECT_GE(fontengine::textHeight(f), 16);
    EXPECT_LE(fontengine::textHeight(f), 24);
    // A bounded rendering size keeps absurd fonts measurable.
    EXPECT_EQ(fontengine::textWidth(fontOfPixels(1000000000), u"H"), fontengine::textWidth(fontOfPixels(2000), u"H"));
    // A long text saturates rather than overflowing.
    EXPECT_EQ(fontengine::textWidth(fontOfPixels(2000), std::u16string(2000000, u'W')), INT_MAX);
}

TEST(FontEngine, ReadsSurrogatePairsAsOneCharacter)
{
    struct Case {
        std::u16string text;
        std::u32string expected;
    };
    // A valid pair gives one code point and consumes two units. A lone high surrogate gives U+FFFD
    // and leaves the x after it to be read. A low half before a high half gives one replacement
    // for each.
    const Case cases[] = {
        {u"Ab", U"Ab"},
        {u"\U0001F600x", U"\U0001F600x"},
        {std::u16string{char16_t(0xD83D), u'x'}, U"\uFFFDx"},
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u32string read;
        // nextCodePoint advances i itself, by one or two units, so the loop has no increment.
        for (std::size_t i = 0; i < c.text.size();)
            read += fontengine::nextCodePoint(c.text, i);
        EXPECT_EQ(read, c.expected);
    }
    // One character for the pair, two replacement characters for lone halves.
    const TFont f = fontOfPixels(14);
    // Measuring decodes the same way: a lone half is as wide as U+FFFD, two lone halves twice
    // that, and the valid pair is narrower than two replacements.
    const int replacement = fontengine::textWidth(f, u"\uFFFD");
    EXPECT_EQ(fontengine::textWidth(f, std::u16string(1, char16_t(0xD800))), replacement);
    EXPECT_EQ(fontengine::textWidth(f, std::u16string{char16_t(0xDE00), char16_t(0xD83D)}), 2 * replacement);
    EXPECT_LT(fontengine::textWidth(f, u"\U0001F600"), 2 * replacement);
}

TEST(FontEngine, ServesSeveralThreadsAtOnce)
{
    // Each thread draws at its own sizes; the pictures must match a lone thread's.
    auto draw = [](int seed, TBitmap& b) {
        b.setSize(80, 40);
        TCanvas& c = b.Canvas();
        for (int i = 0; i < 30; ++i) {
            // Heights run from -8 to -32, since (seed * 7 + i) % 25 is 0 to 24, so each thread
            // keeps switching sizes.
            c.Font.setHeight(-(8 + (seed * 7 + i) % 25));
            c.TextOut(i % 20, i % 10, u"Quenzo \u00c5\u00e9 123");
        }
    };
    // Each picture is drawn first alone and then again from four threads at once; every thread
    // writes its own bitmap, so only the font engine is shared.
    TBitmap expected[4], got[4];
    for (int t = 0; t < 4; ++t)
        draw(t, expected[t]);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { draw(t, got[t]); });
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(std::ranges::equal(got[t].pixels(), expected[t].pixels())) << t;
}

TEST(FontEngineDeathTest, ReportsWhenThereIsNoFontAtAll)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The configuration is a well-formed fontconfig file that names no fonts at all.
    const std::string config = testing::TempDir() + "quenzo-no-fonts.conf";
    {
        std::ofstream out(config);
        out << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    }
    // The child starts afresh, so its font engine sees only the empty configuration.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", config.c_str(), 1);
            try {
                // Exit code 3 is reached only through the Exception, after its message has gone to
                // stderr for the death-test pattern; a normal return exits with 0 and fails the
                // expectation.
                fontengine::textWidth(fontOfPixels(12, "Nothing"), u"x");
            } catch (const Exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                std::fflush(stderr);
                std::_Exit(3);
            }
            std::_Exit(0);
        },
        testing::ExitedWithCode(3), "Font: no font file found for \"Nothing\"");
}

TEST(TextOut, PaintsTheBackgroundBoxThenTheGlyphs)
{
    TBitmap b(60, 30);
    TCanvas& c = b.Canvas();
    c.Font = fontOfPixels(14);
    c.Font.Color = clRed;
    usePen(c, clBlack, clBlue);
    const std::u16string text = u"HO";
    // The box to check is the measured width by the line height; TextHeight of an empty string
    // equals that of the text, so line height does not depend on the characters.
    const int w = c.TextWidth(text);
    const int h = c.TextHeight(text);
    ASSERT_GT(w, 0);
    EXPECT_EQ(c.TextHeight(u""), h);
    c.TextOut(5, 4, text);
    int full = 0, partial = 0;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            // Nothing outside the measured box changes, so neither the background nor any glyph
            // reaches past it.
            const bool inBox = x >= 5 && x < 5 + w && y >= 4 && y < 4 + h;
            const TColor p = b.pixel(x, y);
            if (!inBox) {
                EXPECT_EQ(p, clWhite) << x << "," << y;
            } else if (p != clBlue) {
                // Red blended over blue: no green, and the two shares add up.
                EXPECT_EQ(GetGValue(p), 0u) << x << "," << y;
                // Red over blue at coverage c gives red 255c and blue 255(1 - c), so green stays 0
                // and the two add to 255, within one for rounding; pixels with red at 255 count as
                // full.
                EXPECT_NEAR(GetRValue(p) + GetBValue(p), 255, 1) << x << "," << y;
                (GetRValue(p) == 255 ? full : partial) += 1;
            }
        }
    }
    EXPECT_GT(full, 10);   // the stems of H
    EXPECT_GT(partial, 4); // the curves of O are smoothed
    // H stands on the baseline.
    const int baseline = 4 + fontengine::ascent(c.Font);
    int stems = 0;
    for (int x = 5; x < 5 + w; ++x)
        stems += GetRValue(b.pixel(x, baseline - 1)) > 128 && b.pixel(x, baseline) == clBlue;
    EXPECT_GE(stems, 2);
}

TEST(TextOut, ClearBrushKeepsTheBackgroundAndClipsAnywhere)
{
    TBitmap b(40, 20);
    TCanvas& c = b.Canvas();
    c.Font = fontOfPixels(14);
    usePen(c, clBlack, clGreen);
    // Fills the whole bitmap green with the brush; FillRect does not use the black pen.
    c.FillRect(Rect(0, 0, 40, 20));
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(2, 2, u"HH");
    EXPECT_GT(countColor(b, clBlack), 10);
    // With bsClear the glyphs, drawn in the font's default black, blend over the green, so no
    // white pixel appears.
    EXPECT_EQ(countColor(b, clWhite), 0);

    // Partly and wholly off the image, at any size: clipped, no crash.
    b.setSize(40, 20);
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = clWhite;
    c.TextOut(-6, -5, u"Hello");
    EXPECT_GT(countColor(b, clBlack), 0);
    // Positions at the ends of the int range must simply be clipped away without fault.
    for (const TPoint at : {TPoint{INT_MAX, INT_MAX}, TPoint{INT_MIN, INT_MIN}, TPoint{INT_MAX, 0}, TPoint{0, INT_MIN}})
        c.TextOut(at.x, at.y, u"Hello");
    // A 100000-pixel font, whose em is capped at 2000, drawing 5000 wide characters far off the
    // image.
    c.Font = fontOfPixels(100000);
    c.TextOut(-500, -900, std::u16string(5000, u'W'));
    // A full block at the largest size covers the whole image.
    b.setSize(40, 20);
    c.TextOut(-50, -900, u"\u2588");
    // U+2588 at the capped size, placed 900 pixels above the image, still covers every pixel of
    // the 40 x 20 bitmap, so all of them are black.
    EXPECT_EQ(countColor(b, clBlack), 40 * 20);
}

// ---------------------------------------------------------------- copying

TEST(CopyRect, CopiesStretchesAndShrinks)
{
    TBitmap source(4, 2);
    // Source row 0 is # R . B and row 1 is G B # .
    paint(source, {"#R.B", "GB#."});

    struct Case {
        TRect dest, from;
        std::string expected;
    };
    // The source rectangle is scaled onto the destination, and each destination pixel takes one
    // source pixel. Rect(0,0,2,2) onto 4 x 4 doubles every pixel. The whole 4 x 2 onto 2 x 1 keeps
    // source columns 0 and 2 of row 0, giving # and a dot. Empty or reversed rectangles copy
    // nothing, and one pixel onto the whole int range paints everything.
    const Case cases[] = {
        {Rect(1, 1, 5, 3), Rect(0, 0, 4, 2), lines({"YYYYYY", "Y#R.BY", "YGB#.Y", "YYYYYY"})},
        {Rect(0, 0, 4, 4), Rect(0, 0, 2, 2), lines({"##RRYY", "##RRYY", "GGBBYY", "GGBBYY"})},
        {Rect(0, 0, 2, 1), Rect(0, 0, 4, 2), lines({"#.YYYY", "YYYYYY", "YYYYYY", "YYYYYY"})},
        {Rect(0, 0, 6, 1), Rect(1, 1, 4, 2), lines({"BB##..", "YYYYYY", "YYYYYY", "YYYYYY"})},
        // Source pixels beyond the bitmap read as white.
        {Rect(0, 0, 4, 2), Rect(2, 1, 6, 3), lines({"#...YY", "....YY", "YYYYYY", "YYYYYY"})},
        // The destination is clipped; what is left keeps its place in the mapping.
        {Rect(-2, -1, 2, 1), Rect(0, 0, 4, 2), lines({"#.YYYY", "YYYYYY", "YYYYYY", "YYYYYY"})},
        {Rect(4, 2, 8, 6), Rect(0, 0, 2, 2), lines({"YYYYYY", "YYYYYY", "YYYY##", "YYYY##"})},
        {Rect(1, 1, 1, 3), Rect(0, 0, 4, 2), lines({"YYYYYY", "YYYYYY", "YYYYYY", "YYYYYY"})},
        {Rect(0, 0, 4, 2), Rect(3, 0, 1, 2), lines({"YYYYYY", "YYYYYY", "YYYYYY", "YYYYYY"})},
        {Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), Rect(0, 0, 1, 1), lines({"######", "######", "######", "######"})},
    };
    for (const Case& c : cases) {
        TBitmap dest(6, 4);
        // Yellow marks every pixel that CopyRect leaves alone; pixels() gives writable access to
        // the storage.
        std::fill(dest.pixels().begin(), dest.pixels().end(), clYellow);
        dest.Canvas().CopyRect(c.dest, source.Canvas(), c.from);
        EXPECT_EQ(picture(dest), c.expected)
            << c.dest.Left << "," << c.dest.Top << "," << c.dest.Right << "," << c.dest.Bottom;
    }
}

TEST(CopyRect, WithinOneBitmapReadsTheOriginal)
{
    TBitmap b(5, 2);
    paint(b, {"#RB..", "G...."});
    // Shifting right by one within the same bitmap gives ##RB.: each pixel comes from the picture
    // as it was before the copy, so # does not repeat across the row.
    b.Canvas().CopyRect(Rect(1, 0, 4, 1), b.Canvas(), Rect(0, 0, 3, 1));
    EXPECT_EQ(picture(b), lines({"##RB.", "G...."}));
    // Shifting left, with the source reaching one column past the edge, fills the last column with
    // white and moves the G of row 1 out of the image.
    b.Canvas().CopyRect(Rect(0, 0, 5, 2), b.Canvas(), Rect(1, 0, 6, 2));
    EXPECT_EQ(picture(b), lines({"#RB..", "....."}));
    // A 2 x 1 region stretched over 4 x 2 repeats each pixel twice in both directions.
    b.Canvas().CopyRect(Rect(0, 0, 4, 2), b.Canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(picture(b), lines({"##RR.", "##RR."}));
}

TEST(CopyRect, NeedsABitmapSource)
{
    TBitmap b(2, 2);
    TSvgCanvas svg(2, 2);
    // CopyRect throws when the source is an SVG canvas rather than a bitmap's canvas.
    EXPECT_THROW(b.Canvas().CopyRect(Rect(0, 0, 2, 2), svg, Rect(0, 0, 2, 2)), Exception);
}

} // namespace
} // namespace quenzo

namespace quenzo {
namespace {

// A one-colour bitmap writes its pixels only when they are needed; what it
// shows must not depend on that.
TEST(LazyBitmap, OneColourUntilWrittenAndTheSamePixelsEitherWay)
{
    TBitmap b(5, 4);
    // A new bitmap reports a uniform white.
    EXPECT_EQ(b.uniformColor(), clWhite);
    b.Canvas().Brush.Color = clRed;
    b.Canvas().FillRect(Rect(0, 0, 5, 4));
    // Filling the whole area keeps it uniform, now red.
    EXPECT_EQ(b.uniformColor(), clRed);
    EXPECT_EQ(b.pixel(4, 3), clRed);
    b.Canvas().Brush.Color = clBlue;
    b.Canvas().FillRect(Rect(1, 1, 2, 2));
    // Filling a single pixel ends the uniformity, so uniformColor gives nullopt, while reads still
    // return both colours.
    EXPECT_EQ(b.uniformColor(), std::nullopt);
    EXPECT_EQ(b.pixel(1, 1), clBlue);
    EXPECT_EQ(b.pixel(0, 0), clRed);
    // pixels() shows both fills: 19 of the 20 pixels are red and one is blue.
    EXPECT_EQ(std::count(b.pixels().begin(), b.pixels().end(), clRed), 19);
    b.setSize(3, 3);
    // Resizing returns the bitmap to uniform white, and all 9 pixels read as white.
    EXPECT_EQ(b.uniformColor(), clWhite);
    EXPECT_EQ(std::count(b.pixels().begin(), b.pixels().end(), clWhite), 9);
}

} // namespace
} // namespace quenzo
