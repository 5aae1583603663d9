// The SVG canvas: its shapes, and their agreement with the raster canvas.
#include "frame/FontEngine.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/SvgCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace quenzo {
namespace {

constexpr TColor clRed = RGB(255, 0, 0);

// The document's body: everything between the opening and closing svg tags.
std::string body(const TSvgCanvas& svg)
{
    // The opening tag ends at the first ">\n" and the closing tag is found from the end. For a
    // blank canvas the two are adjacent and the body is empty, as the first test below expects.
    const std::string doc = svg.document();
    const auto open = doc.find(">\n");
    const auto close = doc.rfind("</svg>");
    return doc.substr(open + 2, close - open - 2);
}

void fill(TBitmap& b, long long x, long long y, long long w, long long h, TColor c)
{
    // Clips the rectangle to the bitmap; adding 0LL makes both std::min arguments long long. For x
    // = -5 and w = 8 on a 9-pixel-wide bitmap, only columns 0 to 2 are set.
    for (long long py = std::max(y, 0LL); py < std::min(y + h, 0LL + b.Height()); ++py)
        for (long long px = std::max(x, 0LL); px < std::min(x + w, 0LL + b.Width()); ++px)
            b.setPixel(static_cast<int>(px), static_cast<int>(py), c);
}

TColor colourOf(const std::smatch& m, int first)
{
    // Reads three consecutive two-digit hex captures as red, green and blue, so "12", "34", "56"
    // gives RGB(0x12, 0x34, 0x56).
    return RGB(std::stoi(m[first], nullptr, 16), std::stoi(m[first + 1], nullptr, 16), std::stoi(m[first + 2], nullptr, 16));
}

// Paints the document's filled <rect>s (integer attributes only) and
// rectangle paths ("M x y h w v h h -w z", then "m dx dy ...") into a bitmap,
// in document order.
void paintRects(const std::string& doc, TBitmap& b)
{
    // Groups 1 to 7 belong to the rect branch (position, size, colour) and groups 8 to 11 to the
    // path branch (colour, path data). Stroked outlines have fractional coordinates and
    // fill="none", so neither branch matches them and they are not repainted.
    static const std::regex shape(
        R"re(<rect x="(-?\d+)" y="(-?\d+)" width="(\d+)" height="(\d+)" fill="#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})"/>|<path fill="#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})" d="([^"]*)"/>)re");
    // One rectangle subpath: an absolute M or relative m, then width and height, then the closing
    // -width, captured again so that it can be checked.
    static const std::regex rectangle(R"re(([Mm])(-?\d+) (-?\d+)h(\d+)v(\d+)h-(\d+)z)re");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), shape); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Group 1 only takes part when the rect branch matched.
        if (m[1].matched) {
            fill(b, std::stoll(m[1]), std::stoll(m[2]), std::stoll(m[3]), std::stoll(m[4]), colourOf(m, 5));
            continue;
        }
        const TColor c = colourOf(m, 8);
        const std::string data = m[11];
        // Start of the previous rectangle. After z the current point returns there, so a relative
        // m is added to it: "M0 0h2v1h-2zm4 0h1v1h-1zm-3 3h3v2h-3z" yields rectangles at (0,0),
        // (4,0) and (1,3).
        long long x = 0, y = 0;
        std::size_t consumed = 0;
        for (auto r = std::sregex_iterator(data.begin(), data.end(), rectangle); r != std::sregex_iterator(); ++r) {
            const std::smatch& q = *r;
            // Each subpath must begin where the last one ended, so any text the regex skipped over
            // is reported.
            EXPECT_EQ(q.position(), static_cast<std::ptrdiff_t>(consumed)) << data;
            consumed = static_cast<std::size_t>(q.position() + q.length());
            x = (q[1] == "M" ? 0 : x) + std::stoll(q[2]);
            y = (q[1] == "M" ? 0 : y) + std::stoll(q[3]);
            // The closing horizontal move must undo the width, or the subpath is not a rectangle.
            EXPECT_EQ(q[4], q[6]) << data;
            fill(b, x, y, std::stoll(q[4]), std::stoll(q[5]), c);
        }
        // Text left after the last rectangle also fails.
        EXPECT_EQ(consumed, data.size()) << data;
    }
}

TEST(SvgCanvas, DocumentIsASizedSvgElement)
{
    TSvgCanvas svg(20, 10);
    EXPECT_EQ(svg.document(), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" "
                              "viewBox=\"0 0 20 10\" shape-rendering=\"crispEdges\">\n</svg>\n");
}

// Corners are inclusive pixels: (2,3) to (5,4) covers columns 2 to 5 and rows 3 to 4, hence width
// 4 and height 2 whatever the vertex order. With pen and brush alike, no outline is written.
TEST(SvgCanvas, RectanglePolygonBecomesOneRectWithInclusiveCorners)
{
    const std::vector<std::vector<TPoint>> orders = {
        {{2, 3}, {5, 3}, {5, 4}, {2, 4}},
        {{5, 4}, {5, 3}, {2, 3}, {2, 4}},
    };
    for (const auto& points : orders) {
        TSvgCanvas svg(10, 10);
        svg.Pen.Color = RGB(0x12, 0x34, 0x56);
        svg.Brush.Color = RGB(0x12, 0x34, 0x56);
        svg.Polygon(points);
        EXPECT_EQ(body(svg), "<path fill=\"#123456\" d=\"M2 3h4v2h-4z\"/>\n");
    }
}

TEST(SvgCanvas, OutlinesInThePenColourWhenItDiffers)
{
    TSvgCanvas svg(10, 10);
    svg.Pen.Color = clRed;
    svg.Brush.Color = clBlack;
    const TPoint box[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    svg.Polygon(box);
    // The stroke runs through pixel centres, so the outline rect starts at 1.5 and spans 5 - 1 by
    // 4 - 1. Its one-pixel stroke then covers the same columns 1 to 5 and rows 1 to 4 as the fill.
    EXPECT_EQ(body(svg), "<path fill=\"#000000\" d=\"M1 1h5v4h-5z\"/>\n"
                         "<rect x=\"1.5\" y=\"1.5\" width=\"4\" height=\"3\" fill=\"none\" stroke=\"#ff0000\" "
                         "stroke-width=\"1\"/>\n");

    TSvgCanvas clear(10, 10);
    clear.Pen.Color = clRed;
    // With a clear brush only the stroke is written.
    clear.Brush.Style = TBrushStyle::bsClear;
    clear.Polygon(box);
    EXPECT_EQ(body(clear).find("fill=\"#"), std::string::npos) << body(clear);
    EXPECT_NE(body(clear).find("stroke=\"#ff0000\""), std::string::npos);

    const TPoint hexagon[] = {{2, 0}, {4, 0}, {5, 2}, {4, 4}, {2, 4}, {1, 2}};
    // The hexagon is appended to the same document, so it is searched for rather than compared
    // whole. A polygon that is not a rectangle keeps its vertices, moved to pixel centres.
    svg.Polygon(hexagon);
    EXPECT_NE(body(svg).find("<polygon points=\"2.5,0.5 4.5,0.5 5.5,2.5 4.5,4.5 2.5,4.5 1.5,2.5\" fill=\"#000000\""),
              std::string::npos)
        << body(svg);
}

// The same drawing on both canvases gives the same pixels for the shapes the
// SVG canvas writes as plain rectangles.
TEST(SvgCanvas, RectanglesCoverWhatTheRasterCanvasCovers)
{
    // Unset pixels stay white, as the CopyRect test below shows, so copies of this pattern mix
    // four colours.
    TBitmap pattern(3, 2);
    pattern.setPixel(0, 0, clBlack);
    pattern.setPixel(2, 1, clRed);
    pattern.setPixel(1, 1, RGB(1, 2, 3));

    using Draw = std::function<void(TCanvas&)>;
    const std::vector<Draw> drawings = {
        [](TCanvas& c) {
            const TPoint p[] = {{1, 1}, {6, 1}, {6, 3}, {1, 3}};
            c.Polygon(p);
        },
        [](TCanvas& c) {
            // Reaches past the left edge, so both canvases must clip it the same way.
            const TPoint p[] = {{-5, 2}, {-5, 9}, {3, 9}, {3, 2}};
            c.Polygon(p);
        },
        [](TCanvas& c) {
            // With inclusive corners, x from 4 to 4 is one column.
            const TPoint p[] = {{4, 0}, {4, 7}, {4, 7}, {4, 0}}; // a bar one pixel wide
            c.Polygon(p);
        },
        [](TCanvas& c) {
            c.Pen.Color = clRed;
            const TPoint p[] = {{0, 6}, {0, 7}, {8, 7}, {8, 6}}; // all outline
            c.Polygon(p);
        },
        [](TCanvas& c) {
            // A polygon of a single vertex.
            const TPoint p[] = {{7, 7}};
            c.Polygon(p);
        },
        [](TCanvas& c) { c.FillRect(Rect(2, 2, 7, 5)); },
        [](TCanvas& c) { c.FillRect(Rect(5, 5, 2, 8)); },
        [&](TCanvas& c) { c.CopyRect(Rect(1, 1, 7, 5), pattern.Canvas(), Rect(0, 0, 3, 2)); },
        [&](TCanvas& c) { c.CopyRect(Rect(-3, 2, 9, 3), pattern.Canvas(), Rect(0, 0, 4, 2)); },
        [&](TCanvas& c) { c.CopyRect(Rect(0, 0, 2, 2), pattern.Canvas(), Rect(0, 0, 3, 2)); },
    };
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        TBitmap raster(9, 8);
        TSvgCanvas svg(9, 8);
        // Each drawing runs once on each canvas with the same black pen and brush; the cast gives
        // the braced list one element type.
        for (TCanvas* c : {&raster.Canvas(), static_cast<TCanvas*>(&svg)}) {
            c->Pen.Color = clBlack;
            c->Brush.Color = clBlack;
            drawings[i](*c);
        }
        TBitmap fromSvg(9, 8);
        // The SVG is repainted from its rect and path elements only and must match the raster
        // pixel for pixel.
        paintRects(svg.document(), fromSvg);
        EXPECT_TRUE(std::ranges::equal(fromSvg.pixels(), raster.pixels())) << "drawing " << i << "\n" << svg.document();
    }
}

// Filled rectangles of one colour in a row share one path, with moves
// relative to the rectangle before; another shape or colour starts a new one,
// so that what is painted later still lies on top.
TEST(SvgCanvas, RectanglesOfOneColourShareAPathInPaintingOrder)
{
    TSvgCanvas svg(10, 10);
    svg.Brush.Color = clBlack;
    svg.FillRect(Rect(0, 0, 2, 1));
    // The move is relative to the previous rectangle's start: m4 0.
    svg.FillRect(Rect(4, 0, 5, 1));
    // From (4,0) to (1,3) the move is m-3 3.
    svg.FillRect(Rect(1, 3, 4, 5));
    svg.Pen.Color = clRed;
    const TPoint line[] = {{0, 9}, {9, 9}};
    // The polyline breaks the run, so the next black rectangle begins a new path with an absolute
    // M.
    svg.Polyline(line);
    svg.FillRect(Rect(0, 6, 1, 7));
    svg.Brush.Color = clRed;
    // A change of brush colour also starts a new path.
    svg.FillRect(Rect(2, 6, 3, 7));
    EXPECT_EQ(body(svg), "<path fill=\"#000000\" d=\"M0 0h2v1h-2zm4 0h1v1h-1zm-3 3h3v2h-3z\"/>\n"
                         "<polyline points=\"0.5,9.5 9.5,9.5\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1\"/>\n"
                         "<path fill=\"#000000\" d=\"M0 6h1v1h-1z\"/>\n"
                         "<path fill=\"#ff0000\" d=\"M2 6h1v1h-1z\"/>\n");
}

TEST(SvgCanvas, CopyRectMergesRunsOfOneColour)
{
    // Pixel (1,0) is left unset and copies as white. Each source pixel becomes 2 x 2 in the
    // target, so each colour ends up as one 2 x 2 rectangle.
    TBitmap source(2, 1);
    source.setPixel(0, 0, clBlack);
    TSvgCanvas svg(10, 10);
    svg.CopyRect(Rect(0, 0, 4, 2), source.Canvas(), Rect(0, 0, 2, 1));
    EXPECT_EQ(body(svg), "<path fill=\"#000000\" d=\"M0 0h2v2h-2z\"/>\n"
                         "<path fill=\"#ffffff\" d=\"M2 0h2v2h-2z\"/>\n");

    TSvgCanvas other(4, 4);
    // Copying from another SVG canvas raises Exception.
    EXPECT_THROW(svg.CopyRect(Rect(0, 0, 4, 4), other, Rect(0, 0, 4, 4)), Exception);
    // Wholly outside the document: nothing to write.
    svg.CopyRect(Rect(INT_MIN, 0, -1, 4), source.Canvas(), Rect(0, 0, 2, 1));
    svg.CopyRect(Rect(10, 0, INT_MAX, 4), source.Canvas(), Rect(0, 0, 2, 1));
    const std::string shapes = body(svg);
    // Only the two lines from the first copy remain; the failed copy and the empty copies added
    // nothing.
    EXPECT_EQ(std::count(shapes.begin(), shapes.end(), '\n'), 2) << shapes;
}

TEST(SvgCanvas, TextSitsOnItsBaselineOverItsBackground)
{
    TSvgCanvas svg(100, 40);
    TBitmap raster(1, 1);
    // Both canvases get the same font and colours so that their measurements can be compared.
    for (TCanvas* c : {static_cast<TCanvas*>(&svg), &raster.Canvas()}) {
        c->Font.setHeight(-20);
        c->Font.Color = clRed;
        c->Brush.Color = RGB(0, 0, 255);
    }
    // Holds the characters that XML escapes, plus é, which the document holds as the two UTF-8
    // bytes C3 A9.
    const std::u16string text = u"a<b & \"c\"\u00e9";
    const int w = svg.TextWidth(text);
    const int h = svg.TextHeight(text);
    EXPECT_EQ(w, raster.Canvas().TextWidth(text));
    EXPECT_EQ(h, raster.Canvas().TextHeight(text));
    svg.TextOut(3, 4, text);
    const std::string family = fontengine::familyName(svg.Font);
    // The background is a brush-coloured path of the measured text size. The text's y is the top
    // plus the font's ascent, since SVG places text by its baseline. A font height of -20 becomes
    // a size of 20px.
    EXPECT_EQ(body(svg), "<path fill=\"#0000ff\" d=\"M3 4h" + std::to_string(w) + "v" + std::to_string(h) + "h-" +
                             std::to_string(w) + "z\"/>\n"
                             "<text x=\"3\" y=\"" + std::to_string(4 + fontengine::ascent(svg.Font)) +
                             "\" font-family=\"'" + family + "', 'MS Sans Serif', sans-serif\" font-size=\"20px\" "
                             "fill=\"#ff0000\" xml:space=\"preserve\">a&lt;b &amp; &quot;c&quot;\xc3\xa9</text>\n");

    TSvgCanvas clear(10, 10);
    clear.Brush.Style = TBrushStyle::bsClear;
    // A control character and a lone high surrogate are each written as U+FFFD, and with a clear
    // brush no background path appears.
    clear.TextOut(0, 0, std::u16string{u'x', char16_t(1), char16_t(0xD800)});
    EXPECT_EQ(body(clear).find("<path"), std::string::npos);
    EXPECT_NE(body(clear).find(">x\xef\xbf\xbd\xef\xbf\xbd</text>"), std::string::npos) << body(clear);
}

TEST(SvgCanvas, SavesTheDocumentOrSaysWhyNot)
{
    TSvgCanvas svg(4, 4);
    svg.FillRect(Rect(0, 0, 2, 2));
    const std::string file = testing::TempDir() + "quenzo-svg-canvas.svg";
    svg.SaveToFile(file);
    // Binary mode keeps the bytes as written, so the file must equal document() exactly.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), svg.document());

    // A file inside a directory that does not exist.
    const std::string bad = testing::TempDir() + "no-such-dir/x.svg";
    try {
        svg.SaveToFile(bad);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // rfind with start 0 tests for a prefix: the message must begin with the quoted path, and
        // what follows is not checked.
        EXPECT_EQ(e.Message().rfind("Cannot write \"" + bad + "\": ", 0), 0u) << e.Message();
    }
}

} // namespace
} // namespace quenzo
