#pragma once
// Paints the module rows of a PDF417 or MicroPDF417 symbol: every run of dark
// modules becomes one bar of run x moduleWidth pixels; spaces are left to the
// background. PDF417 draws each bar as a bar rectangle (one pixel row taller
// than its height) and may shave pixels off the bar's right and bottom edges;
// MicroPDF417 draws inclusive rectangles.
#include "quenzo/frame/Canvas.h"
#include "quenzo/core/ModuleMatrix.h"

namespace quenzo::pdf417 {

struct RowGeometry {
    int left = 0;        // x of the first module
    int top = 0;         // y of the first row
    int moduleWidth = 1; // pixels
    int rowHeight = 1;   // pixels
    int horizontalShaving = 0; // taken off bar widths when > 0 (at least 1 pixel stays)
    int verticalShaving = 0;   // taken off bar heights when > 0 (at least 1 pixel stays)
    bool barRectangles = true; // bar rectangles (PDF417) or inclusive rectangles (MicroPDF417)
};

void paintRows(TCanvas& canvas, const ModuleMatrix& modules, const RowGeometry& g, TColor barColor);

} // namespace quenzo::pdf417
