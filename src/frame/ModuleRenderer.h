#pragma once
// The one place where modules and bars become pixels. The two-dimensional
// controls describe their geometry (where the symbol starts, module size,
// quarter turns, the rectangle convention of their modules, whether light
// modules are painted too) and hand over their module matrix; the linear
// control hands over its bars one by one.
//
// Every shape is a 4-corner polygon in the pen and brush colour (pen width 1,
// solid brush), so canvases where the order of the calls shows (an SVG
// document lists its elements in call order, a printer) receive exactly the
// Polygon calls that ModuleOrder describes. On the library's raster canvas
// the renderer writes the same pixels by its fastest way: runs of equal
// modules as one box, bars of one height as one band, one pixel per module
// written straight into the image.
#include "frame/BitmapCanvas.h"
#include "quenzo/frame/Canvas.h"
#include "quenzo/core/ModuleMatrix.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace quenzo {

// The rectangle conventions of SymbolControl.h, for a shape at (x, y) of
// w x h pixels.
enum class ModuleShape {
    Inclusive, // corners (x, y) to (x + w - 1, y + h - 1): w x h pixels
    Open,      // corners (x, y) to (x + w, y + h): (w + 1) x (h + 1) pixels
    Bar,       // corners (x, y) to (x + w - 1, y + h): w x (h + 1) pixels
};

// Which shapes are drawn, in which order.
enum class ModuleOrder {
    RowRuns,       // row by row from the top, one shape per run of equal modules, left to right
    RowModules,    // row by row from the top, one shape per module, left to right
    ColumnModules, // column by column from the left, one shape per module, top to bottom
};

struct ModuleGeometry {
    int left = 0;         // x of the painted symbol's left edge (after turning)
    int top = 0;          // y of its top edge
    int moduleWidth = 1;  // pixels along a row of the matrix
    int moduleHeight = 1; // pixels along a column of the matrix
    // Quarter turns clockwise (taken modulo 4): with one, the matrix's first
    // row becomes the painted symbol's right column. Rows, columns and runs
    // in ModuleOrder are those of the matrix, before turning.
    int quarterTurns = 0;
    ModuleShape shape = ModuleShape::Inclusive;
    // Pixels taken off the width and the height of every dark shape when
    // positive; at least one pixel stays. The shapes keep their positions.
    int horizontalShaving = 0;
    int verticalShaving = 0;
    ModuleOrder order = ModuleOrder::RowRuns;
    TColor dark = clBlack;
    bool paintLight = false; // light modules are painted too, in `light`
    TColor light = clWhite;
};

// Paints the modules with pen width 1 and a solid brush. The pen and brush
// colour end as the last shape's; when only dark modules are painted they are
// the dark colour from the start, also when there is no dark module.
void paintModules(TCanvas& canvas, const ModuleMatrix& modules, const ModuleGeometry& geometry);

// The runs of dark modules along a row of cells (1 dark, 0 light).
class RunScanner {
public:
    struct Run {
        int first;  // first module
        int length; // modules
    };
    // The runs of `count` cells, left to right; valid until the next scan.
    std::span<const Run> scan(const std::uint8_t* cells, int count);

private:
    std::vector<int> FEdges;
    std::vector<Run> FRuns;
};

// The bars of a linear symbol, left to right, in one colour. Each bar is the
// bar rectangle from (x, top) to (x + width - 1, bottom), inclusive; the pen
// and brush take the bar colour before the first bar. On the raster canvas
// bars of the same top and bottom that follow each other are drawn together;
// finish() draws what is still pending. Other canvases get each bar at once.
class BarRenderer {
public:
    BarRenderer(TCanvas& canvas, TColor colour);
    BarRenderer(const BarRenderer&) = delete;
    BarRenderer& operator=(const BarRenderer&) = delete;

    void bar(int x, int width, int top, int bottom)
    {
        // Bars of one band follow each other on the raster canvas: collected.
        if (FRaster && !FBand.empty() && top == FTop && bottom == FBottom) {
            FBand.push_back({std::min(x, x + width - 1), std::max(x, x + width - 1)});
            return;
        }
        firstBar(x, width, top, bottom);
    }
    void finish();

private:
    void firstBar(int x, int width, int top, int bottom);
    void setPen();

    TCanvas& FCanvas;
    TBitmapCanvas* FRaster;
    TColor FColour;
    std::vector<TBitmapCanvas::Columns> FBand; // pending bars on the raster canvas
    int FTop = 0;
    int FBottom = 0;
};

// Hexagonal modules (MaxiCode): every dark module of `modules` is drawn as
// the dark cells of `pattern`, one pixel each, with its top-left cell at
// (left + column x pitch, top + row x rowPitch), odd rows oddRowShift pixels
// further right. Pen width 1, solid brush, pen and brush in `dark`. Other
// canvases receive each column of a hexagon's pixels as one Polyline from
// its first pixel to just below its last (the end point is not drawn); the
// raster canvas gets the same pixels written directly.
struct HexagonGeometry {
    int left = 0;
    int top = 0;
    int pitch = 1;
    int rowPitch = 1;
    int oddRowShift = 0;
    TColor dark = clBlack;
};
void paintHexagons(TCanvas& canvas, const ModuleMatrix& modules, const ModuleMatrix& pattern,
                   const HexagonGeometry& geometry);

// Concentric filled circles around (centerX, centerY) through the canvas's
// Ellipse, from the outermost radius in: the first in `dark`, then
// alternately `light` and `dark` (pen and brush alike, pen width 1, solid brush).
void paintRings(TCanvas& canvas, int centerX, int centerY, std::span<const int> radiiOutermostFirst, TColor dark,
                TColor light);

} // namespace quenzo
