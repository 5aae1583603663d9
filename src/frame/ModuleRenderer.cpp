/*
 * Paints a symbol's module matrix onto a TCanvas: square modules through MatrixPainter, bars
 * through BarRenderer, hexagon patterns stamped once per dark module, and concentric rings.
 * MatrixPainter, BarRenderer and paintHexagons each have two routes: on a raster canvas they write
 * runs, bands or pixels straight into the bitmap, and otherwise they issue polygons and lines
 * through the canvas in a fixed order. RunScanner splits a row of cells into runs of dark cells
 * for MatrixPainter and for the hexagon pattern. Pen width and brush style are set on the canvas
 * before painting, and so is the colour when only dark modules are painted; later steps rely on
 * those settings.
 */
#include "frame/ModuleRenderer.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quenzo {

namespace {

using std::int64_t;

// Shortens a dark shape by the shaving but never below one pixel, and leaves it alone when there
// is no shaving or nothing to shave: size 10 with shaving 3 gives 7, and size 2 with shaving 5
// gives 1.
int shave(int size, int shaving) { return shaving > 0 && size > 0 ? std::max(size - shaving, 1) : size; }

// A box of modules or cells: first column and row, columns and rows.
struct CellBox {
    int col;
    int row;
    int cols;
    int rows;
};

// Where the modules `box` of a width x height matrix lie after `turns`
// quarter turns clockwise.
CellBox turned(int turns, int width, int height, CellBox box)
{
    // After an odd number of turns the matrix is height modules wide, so cases 1 and 3 swap the
    // counts and measure from the other side. For a 3 x 2 matrix, the module at column 0, row 0
    // turned once lands at column 2 - 0 - 1 = 1, row 0.
    switch (turns) {
    case 1:
        return {height - box.row - box.rows, box.col, box.rows, box.cols};
    case 2:
        return {width - box.col - box.cols, height - box.row - box.rows, box.cols, box.rows};
    case 3:
        return {box.row, width - box.col - box.cols, box.rows, box.cols};
    default:
        return box;
    }
}

// The corners of a shape: (left, top) and (right, bottom), as the rectangle
// convention places them for a shape at (x, y) of w x h pixels.
struct Corners {
    int left;
    int top;
    int right;
    int bottom;
};

Corners cornersOf(ModuleShape shape, int x, int y, int w, int h)
{
    // Only the convention differs. For x = 10 and w = 4, Open gives right 14, while Bar and
    // Inclusive give 13. Bar keeps the bottom at y + h, and Inclusive pulls it in to y + h - 1.
    switch (shape) {
    case ModuleShape::Open:
        return {x, y, x + w, y + h};
    case ModuleShape::Bar:
        return {x, y, x + w - 1, y + h};
    case ModuleShape::Inclusive:
        break;
    }
    return {x, y, x + w - 1, y + h - 1};
}

void polygon(TCanvas& canvas, const Corners& c)
{
    // The corners go left-top, right-top, right-bottom, left-bottom, so the polygon is the
    // axis-aligned rectangle.
    const std::array<TPoint, 4> p{{{c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}}};
    canvas.Polygon(p);
}

void setColour(TCanvas& canvas, TColor c)
{
    // Pen and brush take the same colour so that the outline and the fill of each polygon match.
    canvas.Pen.Color = c;
    canvas.Brush.Color = c;
}

// Paints one ModuleMatrix with one ModuleGeometry: the constructor works out the cell size and one
// module's shapes, and paint() chooses between the raster route and calls through the canvas.
class MatrixPainter {
public:
    MatrixPainter(TCanvas& canvas, const ModuleMatrix& modules, const ModuleGeometry& g)
        : FCanvas(canvas), FModules(modules), FGeometry(g), FTurns(g.quarterTurns & 3)
    {
        // After an odd number of turns a module's width runs down the painted symbol, so the cell
        // sizes swap; masking with 3 already made four turns act as none.
        const bool sideways = FTurns % 2 == 1;
        FCellWidth = sideways ? g.moduleHeight : g.moduleWidth;
        FCellHeight = sideways ? g.moduleWidth : g.moduleHeight;
        FShaved = g.horizontalShaving > 0 || g.verticalShaving > 0;
        // One module's dark and light shapes are worked out once for drawModule. Subtracting left
        // and top turns right and bottom into offsets from a module's own corner: a 3-pixel-wide
        // Inclusive module at left 20 has right 22, kept as 2.
        FDarkModule = shapeOf({0, 0, 1, 1}, true);
        FLightModule = shapeOf({0, 0, 1, 1}, false);
        for (Corners* c : {&FDarkModule, &FLightModule}) {
            c->right -= g.left;
            c->bottom -= g.top;
        }
    }

    void paint()
    {
        // When rasterCanvas() gives null, the ordered path through the canvas is the only one
        // taken.
        TBitmapCanvas* raster = FCanvas.rasterCanvas();
        // Shapes of two colours that overlap, or shaved runs turned across
        // the rows, depend on the order: those go through the calls.
        const bool anyOrder =
            (!FGeometry.paintLight || FGeometry.shape == ModuleShape::Inclusive) && (FTurns == 0 || !FShaved);
        if (raster && anyOrder)
            paintRaster(*raster);
        else
            paintInOrder();
        // Leaves pen and brush in the colour of the bottom-right module, the last one every
        // in-order path draws, so the canvas ends in the same state whichever path painted.
        if (FGeometry.paintLight && FModules.width() > 0 && FModules.height() > 0)
            setColour(FCanvas, colourOf(FModules.get(FModules.width() - 1, FModules.height() - 1)));
    }

private:
    TColor colourOf(bool dark) const { return dark ? FGeometry.dark : FGeometry.light; }

    // The shape of the cells `cells` (after turning) in pixels.
    Corners shapeOf(const CellBox& cells, bool dark) const
    {
        // A box of several modules is one shape, so shaving takes pixels off the whole run once,
        // not off each module: three 4-pixel modules with horizontal shaving 1 give 12 - 1 = 11
        // pixels. Light shapes are never shaved.
        int w = cells.cols * FCellWidth;
        int h = cells.rows * FCellHeight;
        if (dark && FShaved) {
            w = shave(w, FGeometry.horizontalShaving);
            h = shave(h, FGeometry.verticalShaving);
        }
        return cornersOf(FGeometry.shape, FGeometry.left + cells.col * FCellWidth,
                         FGeometry.top + cells.row * FCellHeight, w, h);
    }

    // One shape for the modules `box` of the matrix, through the canvas.
    void draw(const CellBox& box, bool dark)
    {
        // Without paintLight every shape is dark and paintModules has already set that colour, so
        // it is not set again for each shape.
        if (FGeometry.paintLight)
            setColour(FCanvas, colourOf(dark));
        polygon(FCanvas, shapeOf(FTurns == 0 ? box : turned(FTurns, FModules.width(), FModules.height(), box), dark));
    }

    void paintInOrder()
    {
        const int width = FModules.width();
        const int height = FModules.height();
        switch (FGeometry.order) {
        case ModuleOrder::RowRuns:
            // Each row gives the light gap before every dark run, then the run itself, then the
            // light rest after the last run, so shapes are issued left to right as the modules
            // lie; x tracks the first module not yet drawn.
            for (int y = 0; y < height; ++y) {
                int x = 0;
                for (const RunScanner::Run& run : FScanner.scan(FModules.row(y), width)) {
                    if (FGeometry.paintLight && run.first > x)
                        draw({x, y, run.first - x, 1}, false);
                    draw({run.first, y, run.length, 1}, true);
                    x = run.first + run.length;
                }
                if (FGeometry.paintLight && x < width)
                    draw({x, y, width - x, 1}, false);
            }
            break;
        // Module by module, in rows here and in columns below, for geometries whose shapes must be
        // issued one at a time in that order.
        case ModuleOrder::RowModules:
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    drawModule(x, y);
            break;
        case ModuleOrder::ColumnModules:
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < height; ++y)
                    drawModule(x, y);
            break;
        }
    }

    // draw() for one module, with the module's shape worked out beforehand.
    void drawModule(int x, int y)
    {
        const bool dark = FModules.get(x, y);
        // Light modules are skipped entirely when only dark ones are painted.
        if (!dark && !FGeometry.paintLight)
            return;
        if (FGeometry.paintLight)
            setColour(FCanvas, colourOf(dark));
        const CellBox module{x, y, 1, 1};
        const CellBox c = FTurns == 0 ? module : turned(FTurns, FModules.width(), FModules.height(), module);
        const int left = FGeometry.left + c.col * FCellWidth;
        const int top = FGeometry.top + c.row * FCellHeight;
        // Gives the same corners shapeOf would give for one module, taken from the offsets the
        // constructor stored.
        const Corners& extent = dark ? FDarkModule : FLightModule;
        polygon(FCanvas, {left, top, left + extent.right, top + extent.bottom});
    }

    // Row by row of the matrix, along memory: every run of equal modules is
    // one box (the union of its modules' shapes, turned with them), the dark
    // runs of unturned bar rectangles one band per row.
    void paintRaster(TBitmapCanvas& raster)
    {
        // The pixel route only serves unturned symbols that paint light modules; when it declines,
        // painting continues with boxes below.
        if (FTurns == 0 && FGeometry.paintLight && paintPixels(raster))
            return;
        const int width = FModules.width();
        const int height = FModules.height();
        // Unturned bars without light modules become one band per row, whose shapes reach from the
        // row's top to its bottom.
        const bool bars = FTurns == 0 && !FGeometry.paintLight && FGeometry.shape == ModuleShape::Bar;
        std::vector<TBitmapCanvas::Columns> band;
        // Unshaved bars: the dark cells themselves are the band's boxes.
        const bool cells = bars && FGeometry.horizontalShaving <= 0 && FCellWidth >= 1 &&
                           raster.Brush.Style == TBrushStyle::bsSolid && raster.Brush.Color == raster.Pen.Color;
        for (int y = 0; y < height; ++y) {
            if (cells) {
                // Every module in a row shares the top and bottom of the row's first module, so
                // one module's shape gives them.
                const Corners c = shapeOf({0, y, 1, 1}, true);
                raster.cellBand(FModules.row(y), width, FCellWidth, FGeometry.left, c.top, c.bottom);
                continue;
            }
            const auto runs = FScanner.scan(FModules.row(y), width);
            if (bars) {
                band.clear();
                for (const RunScanner::Run& run : runs) {
                    const int x = FGeometry.left + run.first * FCellWidth;
                    const int w = shave(run.length * FCellWidth, FGeometry.horizontalShaving);
                    // min and max keep the columns in order for any sign of the width: a run at x
                    // 8 that is 5 pixels wide covers columns 8 to 12.
                    band.push_back({std::min(x, x + w - 1), std::max(x, x + w - 1)});
                }
                const Corners c = shapeOf({0, y, 1, 1}, true);
                raster.solidBand(band, c.top, c.bottom);
                continue;
            }
            // The general raster case issues the same boxes as paintInOrder, but writes them
            // straight as rectangles.
            int x = 0;
            for (const RunScanner::Run& run : runs) {
                if (FGeometry.paintLight && run.first > x)
                    box(raster, {x, y, run.first - x, 1}, false);
                box(raster, {run.first, y, run.length, 1}, true);
                x = run.first + run.length;
            }
            if (FGeometry.paintLight && x < width)
                box(raster, {x, y, width - x, 1}, false);
        }
    }

    void box(TBitmapCanvas& raster, const CellBox& modules, bool dark) const
    {
        const Corners c =
            shapeOf(FTurns == 0 ? modules : turned(FTurns, FModules.width(), FModules.height(), modules), dark);
        // The corners are put in order because a shape can end before it starts, as an Inclusive
        // shape zero pixels wide does (right = x - 1).
        const int l = std::min(c.left, c.right), t = std::min(c.top, c.bottom);
        const int r = std::max(c.left, c.right), b = std::max(c.top, c.bottom);
        // With light modules each rectangle carries its own colour; otherwise no colour is passed,
        // since every box is dark.
        if (FGeometry.paintLight)
            raster.axisRectangle(l, t, r, b, colourOf(dark));
        else
            raster.axisRectangle(l, t, r, b);
    }

    // One pixel per module, light ones too, written straight into the image
    // when the whole symbol lies inside it. Returns false, having drawn
    // nothing, otherwise.
    bool paintPixels(TBitmapCanvas& raster) const
    {
        const ModuleMatrix& grid = FModules;
        // Only 1 x 1 cells under the Inclusive convention make each module's shape exactly one
        // pixel: right = x + 1 - 1 = x.
        if (FCellWidth != 1 || FCellHeight != 1 || FGeometry.shape != ModuleShape::Inclusive)
            return false;
        TBitmap& image = raster.image();
        const int columns = grid.width();
        const int rows = grid.height();
        const int64_t left = FGeometry.left;
        const int64_t top = FGeometry.top;
        // 64-bit sums keep left + columns from overflowing. A symbol that reaches outside the
        // image sends painting back to the rectangle path.
        if (columns == 0 || rows == 0 || left < 0 || top < 0 || left + columns > image.Width() ||
            top + rows > image.Height())
            return false;
        // A grey image gets the grey levels of the two colours, through greyLevel.
        if (image.isGrey())
            writePixels(image.greyPixels().data(), image.Width(), greyLevel(FGeometry.dark), greyLevel(FGeometry.light));
        else
            writePixels(image.pixels().data(), image.Width(), FGeometry.dark, FGeometry.light);
        return true;
    }

    template <class Pixel>
    void writePixels(Pixel* image, int imageWidth, Pixel dark, Pixel light) const
    {
        const ModuleMatrix& grid = FModules;
        const auto stride = static_cast<std::size_t>(imageWidth);
        // Matrix row i lands on image row top + i, one stride of the image's width further on, so
        // each matrix row fills a contiguous slice of one image row.
        Pixel* pixels = image + static_cast<std::size_t>(FGeometry.top) * stride + FGeometry.left;
        for (int i = 0; i < grid.height(); ++i) {
            const std::uint8_t* cells = grid.row(i);
            Pixel* line = pixels + static_cast<std::size_t>(i) * stride;
            for (int j = 0; j < grid.width(); ++j)
                line[j] = cells[j] ? dark : light;
        }
    }

    TCanvas& FCanvas;
    const ModuleMatrix& FModules;
    const ModuleGeometry& FGeometry;
    const int FTurns;
    int FCellWidth = 1;  // pixels of a module across the painted symbol
    int FCellHeight = 1; // and down it
    bool FShaved = false;
    Corners FDarkModule{};  // right and bottom of one module's shape from its left and top
    Corners FLightModule{};
    RunScanner FScanner;
};

} // namespace

// Returns the runs of nonzero cells of one row as first cell and length. The span points into
// FRuns and is overwritten by the next scan.
std::span<const RunScanner::Run> RunScanner::scan(const std::uint8_t* cells, int count)
{
    // A row of count cells has at most count + 1 edges, the last being count when the row ends
    // dark; halving count + 2 leaves room for every run. For example, 5 cells allow 3 runs, and 7
    // / 2 = 3.
    const auto size = static_cast<std::size_t>(count) + 2;
    // The buffers only grow, so a scanner reused row after row stops allocating.
    if (FEdges.size() < size) {
        FEdges.resize(size);
        FRuns.resize(size / 2);
    }
    // Every cell is written as a possible edge, and the count advances only
    // where the colour changes: no branch on the modules, whose runs no
    // processor predicts. Edges alternate: start of a run, end of it.
    int* edges = FEdges.data();
    std::size_t n = 0;
    std::uint8_t previous = 0;
    for (int x = 0; x < count; ++x) {
        const std::uint8_t dark = cells[x] != 0;
        edges[n] = x;
        n += dark ^ previous;
        previous = dark;
    }
    // A row that ends dark gets its closing edge here. For cells 0 1 1 0 1 the loop leaves edges
    // 1, 3, 4 with n = 3; this adds 5, giving the runs (1, 2) and (4, 1).
    if (previous)
        edges[n++] = count;
    Run* runs = FRuns.data();
    for (std::size_t i = 0; i < n / 2; ++i)
        runs[i] = {edges[2 * i], edges[2 * i + 1] - edges[2 * i]};
    return {runs, n / 2};
}

void paintModules(TCanvas& canvas, const ModuleMatrix& modules, const ModuleGeometry& geometry)
{
    // Pen width and a solid brush are set for every path. With no light modules the dark colour is
    // set once here, and draw() and drawModule() rely on it.
    canvas.Pen.Width = 1;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    if (!geometry.paintLight)
        setColour(canvas, geometry.dark);
    MatrixPainter(canvas, modules, geometry).paint();
}

// On a raster canvas bars are gathered into bands; on other canvases each bar is drawn as it
// comes.
BarRenderer::BarRenderer(TCanvas& canvas, TColor colour)
    : FCanvas(canvas), FRaster(canvas.rasterCanvas()), FColour(colour)
{
    if (FRaster)
        FBand.reserve(256); // the bars of most symbols, without growing
}

void BarRenderer::setPen()
{
    FCanvas.Pen.Width = 1;
    setColour(FCanvas, FColour);
    FCanvas.Brush.Style = TBrushStyle::bsSolid;
}

// Bars that share a top and bottom collect in one band, and a bar with another top or bottom first
// paints the band gathered so far. finish() must be called after the last bar, or the last band
// stays unpainted.
void BarRenderer::firstBar(int x, int width, int top, int bottom)
{
    if (!FRaster) {
        setPen();
        // The bar covers columns x to x + width - 1 and rows top to bottom.
        polygon(FCanvas, {x, top, x + width - 1, bottom});
        return;
    }
    if (!FBand.empty() && (top != FTop || bottom != FBottom))
        finish();
    FTop = top;
    FBottom = bottom;
    // A bar 3 pixels wide at x 5 gives columns 5 to 7; min and max keep the columns in order for
    // any width.
    FBand.push_back({std::min(x, x + width - 1), std::max(x, x + width - 1)});
}

void BarRenderer::finish()
{
    // An empty band paints nothing and leaves the canvas colours as they are.
    if (FBand.empty())
        return;
    setPen();
    FRaster->solidBand(FBand, FTop, FBottom);
    FBand.clear();
}

namespace {

// The columns of a hexagon pattern as vertical runs of dark cells, and its
// rows as horizontal runs, worked out once per paint.
struct PatternRuns {
    struct Run {
        int along;  // column (vertical runs) or row (horizontal runs)
        int first;  // first cell
        int length; // cells
    };
    std::vector<Run> columns;
    std::vector<Run> rows;
};

// Both forms are worked out once, so each dark module only replays the runs: columns for canvases
// drawn with lines, and rows for images written pixel by pixel.
PatternRuns patternRuns(const ModuleMatrix& pattern)
{
    PatternRuns runs;
    // Column runs are found cell by cell through get(); row runs come from RunScanner on each
    // row's cells.
    for (int c = 0; c < pattern.width(); ++c)
        for (int r = 0; r < pattern.height();) {
            if (!pattern.get(c, r)) {
                ++r;
                continue;
            }
            const int first = r;
            while (r < pattern.height() && pattern.get(c, r))
                ++r;
            runs.columns.push_back({c, first, r - first});
        }
    RunScanner scanner;
    for (int r = 0; r < pattern.height(); ++r)
        for (const RunScanner::Run& run : scanner.scan(pattern.row(r), pattern.width()))
            runs.rows.push_back({r, run.first, run.length});
    return runs;
}

} // namespace

void paintHexagons(TCanvas& canvas, const ModuleMatrix& modules, const ModuleMatrix& pattern,
                   const HexagonGeometry& g)
{
    canvas.Pen.Width = 1;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    setColour(canvas, g.dark);
    const PatternRuns runs = patternRuns(pattern);
    TBitmapCanvas* raster = canvas.rasterCanvas();
    TBitmap* image = raster ? &raster->image() : nullptr;
    const int64_t imageWidth = image ? image->Width() : 0;
    const int64_t imageHeight = image ? image->Height() : 0;
    // The image's pixels in its format; `fill` writes `length` dark ones from `offset` on.
    TColor* const pixels = image && !image->isGrey() ? image->pixels().data() : nullptr;
    std::uint8_t* const greyPixels = image && image->isGrey() ? image->greyPixels().data() : nullptr;
    const std::uint8_t greyDark = greyLevel(g.dark);
    // fill writes into whichever pixel format the image has; greyDark is worked out once, outside
    // the loops.
    const auto fill = [&](std::size_t offset, std::size_t length) {
        if (greyPixels)
            std::fill_n(greyPixels + offset, length, greyDark);
        else
            std::fill_n(pixels + offset, length, g.dark);
    };
    for (int row = 0; row < modules.height(); ++row) {
        const std::uint8_t* cells = modules.row(row);
        // A module's pattern starts at left + column × pitch and top + row × rowPitch, with odd
        // rows shifted by oddRowShift. Row 1, column 2 with left 10, pitch 6 and shift 3 starts at
        // x = 10 + 3 + 12 = 25. The sums are 64-bit so they cannot overflow.
        const int64_t y = g.top + int64_t{row} * g.rowPitch;
        const int64_t rowLeft = g.left + (row % 2 == 1 ? int64_t{g.oddRowShift} : 0);
        for (int column = 0; column < modules.width(); ++column) {
            if (!cells[column])
                continue;
            const int64_t x = rowLeft + int64_t{column} * g.pitch;
            // A pattern wholly inside the image is filled row run by row run from one origin
            // offset.
            if (image && x >= 0 && y >= 0 && x + pattern.width() <= imageWidth && y + pattern.height() <= imageHeight) {
                // Wholly inside the image: no clipping.
                const auto origin = static_cast<std::size_t>(y * imageWidth + x);
                for (const PatternRuns::Run& run : runs.rows)
                    fill(origin + static_cast<std::size_t>(run.along * imageWidth + run.first),
                         static_cast<std::size_t>(run.length));
                continue;
            }
            // Without an image, each vertical run becomes one line through the canvas.
            if (!image) {
                for (const PatternRuns::Run& run : runs.columns) {
                    const auto px = static_cast<int>(x + run.along);
                    const std::array<TPoint, 2> line{
                        {{px, static_cast<int>(y + run.first)}, {px, static_cast<int>(y + run.first + run.length)}}};
                    canvas.Polyline(line);
                }
                continue;
            }
            // A pattern that reaches past the image is clipped run by run: rows outside it are
            // skipped, and columns are cut to the range 0 to imageWidth.
            for (const PatternRuns::Run& run : runs.rows) {
                const int64_t py = y + run.along;
                if (py < 0 || py >= imageHeight)
                    continue;
                const int64_t from = std::max<int64_t>(x + run.first, 0);
                const int64_t to = std::min<int64_t>(x + run.first + run.length, imageWidth);
                if (from >= to)
                    continue;
                fill(static_cast<std::size_t>(py * imageWidth + from), static_cast<std::size_t>(to - from));
            }
        }
    }
}

// Each ring is a filled circle painted over the larger ones before it, alternating from dark to
// light, so the radii must come outermost first. Radii 30, 20, 10 give a dark ring, a light ring
// and a dark centre.
void paintRings(TCanvas& canvas, int centerX, int centerY, std::span<const int> radiiOutermostFirst, TColor dark,
                TColor light)
{
    canvas.Pen.Width = 1;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    bool isDark = true;
    for (int r : radiiOutermostFirst) {
        setColour(canvas, isDark ? dark : light);
        canvas.Ellipse(centerX - r, centerY - r, centerX + r, centerY + r);
        isDark = !isDark;
    }
}

} // namespace quenzo
