/*
 * Paints the same module matrix twice and compares the results. One copy goes on a bitmap's raster
 * canvas, which may take shortcuts. The other goes on PolygonLog, which records each polygon and
 * redraws it on its own bitmap, so the two pixel sets must match. The recorded strings also pin
 * the order of the calls for each ModuleOrder and quarter turn. RunScanner is checked on its own
 * for the dark runs of a row, and BarRenderer for the polygon of each bar.
 */
#include "frame/ModuleRenderer.h"

#include "quenzo/frame/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quenzo {
namespace {

// A canvas that logs every polygon and draws it on a bitmap through the
// bitmap's own Polygon: not the raster canvas, so the renderer makes its calls.
class PolygonLog : public TCanvas {
public:
    // FImage is built at the canvas's size, and the tests give both the raster bitmap's size, so
    // the two images line up pixel for pixel.
    PolygonLog(int width, int height) : FImage(width, height) {}

    // Records "pen colour:" followed by " x,y" for each point. For example, pen 0x102030 with
    // points (10,20) and (13,20) gives "1056816: 10,20 13,20".
    void Polygon(std::span<const TPoint> points) override
    {
        std::string s = std::to_string(Pen.Color) + ":";
        for (const TPoint& p : points) {
            s += ' ';
            s += std::to_string(p.x);
            s += ',';
            s += std::to_string(p.y);
        }
        calls.push_back(s);
        // The bitmap canvas keeps its own pen and brush, still grey from the background fill, so
        // this canvas's colours must be copied over before each polygon.
        TCanvas& c = FImage.Canvas();
        c.Pen = Pen;
        c.Brush = Brush;
        c.Polygon(points);
    }
    // The other drawing calls are only recorded by name and draw nothing on FImage, so any use of
    // them by the renderer shows up in calls and as missing pixels.
    void FillRect(const TRect&) override { calls.push_back("FillRect"); }
    void Polyline(std::span<const TPoint>) override { calls.push_back("Polyline"); }
    void Ellipse(int, int, int, int) override { calls.push_back("Ellipse"); }
    int TextWidth(const std::u16string&) override { return 0; }
    int TextHeight(const std::u16string&) override { return 0; }
    void TextOut(int, int, const std::u16string&) override { calls.push_back("TextOut"); }
    void CopyRect(const TRect&, TCanvas&, const TRect&) override { calls.push_back("CopyRect"); }

    // Holds one entry per call, in call order.
    std::vector<std::string> calls;
    TBitmap FImage;
};

// Copies the pixel span into a vector, so EXPECT_EQ can compare two images and print them when
// they differ.
std::vector<TColor> pixelsOf(const TBitmap& b)
{
    const auto p = b.pixels();
    return {p.begin(), p.end()};
}

// Runs that touch both edges, single modules and a light row.
const ModuleMatrix sample = ModuleMatrix::fromString("1101001\n"
                                                     "0111100\n"
                                                     "0000000\n"
                                                     "1000001\n"
                                                     "1111111\n");

// Both colours differ from the 0x777777 background, so unpainted pixels stay distinguishable.
constexpr TColor dark = 0x102030;
constexpr TColor light = 0xF0E0D0;

// Every shortcut the raster canvas takes gives the pixels, and leaves the pen
// and brush, that the polygons give.
TEST(ModuleRenderer, RasterCanvasGetsThePixelsOfThePolygons)
{
    struct Case {
        int line;
        ModuleGeometry g;
    };
    const ModuleShape inclusive = ModuleShape::Inclusive, open = ModuleShape::Open, bar = ModuleShape::Bar;
    // The positional fields are left, top, module width and height, quarter turns, shape,
    // horizontal and vertical shaving, order and dark, then paintLight and light. On the 31x29
    // bitmaps, left 28 makes the turned 7x5 matrix run past the right edge.
    const std::vector<Case> cases{
        {__LINE__, {3, 2, 1, 1, 0, inclusive, 0, 0, ModuleOrder::RowRuns, dark}},
        {__LINE__, {3, 2, 1, 1, 0, inclusive, 0, 0, ModuleOrder::RowModules, dark, true, light}},  // pixel by pixel
        {__LINE__, {-2, -1, 1, 1, 0, inclusive, 0, 0, ModuleOrder::RowModules, dark, true, light}}, // partly outside
        {__LINE__, {28, 3, 1, 1, 1, inclusive, 0, 0, ModuleOrder::RowModules, dark, true, light}},  // turned, cut at the right
        {__LINE__, {3, 2, 3, 3, 0, inclusive, 0, 0, ModuleOrder::RowModules, dark, true, light}},
        {__LINE__, {3, 2, 3, 2, 1, inclusive, 0, 0, ModuleOrder::ColumnModules, dark}},
        {__LINE__, {3, 2, 3, 2, 2, inclusive, 0, 0, ModuleOrder::ColumnModules, dark}},
        {__LINE__, {3, 2, 3, 2, 3, inclusive, 0, 0, ModuleOrder::ColumnModules, dark}},
        {__LINE__, {-4, -3, 4, 4, 1, inclusive, 0, 0, ModuleOrder::ColumnModules, dark}},
        {__LINE__, {3, 2, 2, 3, 0, open, 0, 0, ModuleOrder::RowRuns, dark}},
        {__LINE__, {3, 2, 2, 3, 3, open, 0, 0, ModuleOrder::RowModules, dark}},
        {__LINE__, {3, 2, 2, 3, 0, open, 0, 0, ModuleOrder::RowRuns, dark, true, light}}, // overlapping colours
        {__LINE__, {3, 2, 3, 4, 0, bar, 0, 0, ModuleOrder::RowRuns, dark}},
        {__LINE__, {3, 2, 3, 4, 0, bar, 2, 3, ModuleOrder::RowRuns, dark}}, // shaved
        {__LINE__, {3, 2, 1, 2, 0, bar, 5, 5, ModuleOrder::RowRuns, dark}}, // shaved to one pixel
        {__LINE__, {3, 2, 3, 4, 1, bar, 1, 1, ModuleOrder::RowRuns, dark}}, // shaved and turned
        {__LINE__, {-5, -2, 3, 4, 0, bar, 0, 0, ModuleOrder::RowRuns, dark}},
        {__LINE__, {3, 2, 2, 2, 0, bar, 0, 0, ModuleOrder::RowRuns, dark, true, light}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line));
        TBitmap raster(31, 29);
        PolygonLog calls(31, 29);
        for (TBitmap* image : {&raster, &calls.FImage}) { // a background to paint over
            image->Canvas().Brush.Color = 0x777777;
            image->Canvas().FillRect(Rect(0, 0, 31, 29));
        }
        paintModules(raster.Canvas(), sample, c.g);
        paintModules(calls, sample, c.g);
        // Without a logged call, both images would stay plain grey and the pixel comparison would
        // pass vacuously.
        EXPECT_FALSE(calls.calls.empty());
        EXPECT_EQ(pixelsOf(raster), pixelsOf(calls.FImage));
        EXPECT_EQ(raster.Canvas().Pen.Color, calls.Pen.Color);
        EXPECT_EQ(raster.Canvas().Brush.Color, calls.Brush.Color);
        // Beyond matching the raster canvas, the renderer must leave pen and brush the same
        // colour, with a 1-pixel pen and a solid brush.
        EXPECT_EQ(calls.Pen.Color, calls.Brush.Color);
        EXPECT_EQ(calls.Pen.Width, 1);
        EXPECT_EQ(calls.Brush.Style, TBrushStyle::bsSolid);
    }
}

// The calls, in their order, for each order and turn.
TEST(ModuleRenderer, CallsFollowTheOrderOfTheModules)
{
    const ModuleMatrix m = ModuleMatrix::fromString("110\n"
                                                    "011\n");
    struct Case {
        int line;
        ModuleGeometry g;
        std::vector<std::string> calls;
    };
    const std::string d = std::to_string(dark) + ":";
    const std::string l = std::to_string(light) + ":";
    // Case 1: a run of two 2x3 modules at (10,20) spans x 10..10+2*2-1=13 and y 20..22. Row 1's
    // run starts one module right, at x 12, and one module down, at y 23.
    const std::vector<Case> cases{
        {__LINE__,
         {.left = 10, .top = 20, .moduleWidth = 2, .moduleHeight = 3, .order = ModuleOrder::RowRuns, .dark = dark},
         {d + " 10,20 13,20 13,22 10,22", d + " 12,23 15,23 15,25 12,25"}},
        {__LINE__,
         {.left = 10,
          .top = 20,
          .moduleWidth = 2,
          .moduleHeight = 3,
          .order = ModuleOrder::RowRuns,
          .dark = dark,
          .paintLight = true,
          .light = light},
         {d + " 10,20 13,20 13,22 10,22", l + " 14,20 15,20 15,22 14,22", l + " 10,23 11,23 11,25 10,25",
          d + " 12,23 15,23 15,25 12,25"}},
        // Column by column; turned a quarter clockwise the first row is the right column.
        {__LINE__,
         {.left = 10,
          .top = 20,
          .moduleWidth = 2,
          .moduleHeight = 3,
          .quarterTurns = 1,
          .order = ModuleOrder::ColumnModules,
          .dark = dark},
         {d + " 13,20 15,20 15,21 13,21", d + " 13,22 15,22 15,23 13,23", d + " 10,22 12,22 12,23 10,23",
          d + " 10,24 12,24 12,25 10,25"}},
        {__LINE__,
         {.left = 0, .top = 0, .quarterTurns = 2, .order = ModuleOrder::RowModules, .dark = dark, .paintLight = true, .light = light},
         {d + " 2,1 2,1 2,1 2,1", d + " 1,1 1,1 1,1 1,1", l + " 0,1 0,1 0,1 0,1", l + " 2,0 2,0 2,0 2,0",
          d + " 1,0 1,0 1,0 1,0", d + " 0,0 0,0 0,0 0,0"}},
        {__LINE__,
         {.left = 0,
          .top = 0,
          .moduleWidth = 3,
          .moduleHeight = 4,
          .quarterTurns = 3,
          .shape = ModuleShape::Bar,
          .horizontalShaving = 1,
          .verticalShaving = 2,
          .order = ModuleOrder::RowRuns,
          .dark = dark},
         {d + " 0,3 2,3 2,7 0,7", d + " 4,0 6,0 6,4 4,4"}},
        {__LINE__,
         {.left = 1, .top = 1, .shape = ModuleShape::Open, .order = ModuleOrder::RowRuns, .dark = dark},
         {d + " 1,1 3,1 3,2 1,2", d + " 2,2 4,2 4,3 2,3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line));
        PolygonLog canvas(40, 40);
        paintModules(canvas, m, c.g);
        EXPECT_EQ(canvas.calls, c.calls);
    }
}

TEST(ModuleRenderer, RunScannerFindsEveryDarkRun)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""}, {"0", ""}, {"1", "0+1"}, {"0110", "1+2"}, {"1001", "0+1 3+1"}, {"111", "0+3"}, {"10101", "0+1 2+1 4+1"},
    };
    // One scanner is reused for every row, so each scan must return only that row's runs.
    RunScanner scanner;
    for (const auto& [row, expected] : cases) {
        std::vector<std::uint8_t> cells;
        for (char c : row)
            cells.push_back(c == '1');
        std::string runs;
        // Each run is its first cell and its length. The empty row passes a size of 0 and must
        // give no runs.
        for (const RunScanner::Run& r : scanner.scan(cells.data(), static_cast<int>(cells.size()))) {
            if (!runs.empty())
                runs += ' ';
            runs += std::to_string(r.first);
            runs += '+';
            runs += std::to_string(r.length);
        }
        EXPECT_EQ(runs, expected) << row;
    }
}

// Bars of changing tops and bottoms: one polygon each, in order, on any
// other canvas; the same pixels on the raster canvas.
TEST(ModuleRenderer, BarsAreBarRectanglesInOrder)
{
    struct Bar {
        int x, width, top, bottom;
    };
    // A bar's polygon spans x..x+width-1 and top..bottom, so {4,3,5,20} gives 4,5 6,5 6,20 4,20.
    // The last bar runs past both edges of the 20x30 bitmaps.
    const std::vector<Bar> bars{{2, 1, 5, 20}, {4, 3, 5, 20}, {8, 2, 3, 24}, {11, 1, 5, 20}, {12, 2, -3, 40}};
    TBitmap raster(20, 30);
    PolygonLog calls(20, 30);
    for (TCanvas* canvas : {static_cast<TCanvas*>(&raster.Canvas()), static_cast<TCanvas*>(&calls)}) {
        BarRenderer renderer(*canvas, dark);
        for (const Bar& b : bars)
            renderer.bar(b.x, b.width, b.top, b.bottom);
        // Each renderer gets finish after its last bar, before either image is read.
        renderer.finish();
    }
    const std::string d = std::to_string(dark) + ":";
    EXPECT_EQ(calls.calls, (std::vector<std::string>{d + " 2,5 2,5 2,20 2,20", d + " 4,5 6,5 6,20 4,20",
                                                     d + " 8,3 9,3 9,24 8,24", d + " 11,5 11,5 11,20 11,20",
                                                     d + " 12,-3 13,-3 13,40 12,40"}));
    EXPECT_EQ(pixelsOf(raster), pixelsOf(calls.FImage));
    // After finish, the raster canvas's pen and brush are left in the bar colour.
    EXPECT_EQ(raster.Canvas().Pen.Color, dark);
    EXPECT_EQ(raster.Canvas().Brush.Color, dark);
}

} // namespace
} // namespace quenzo
