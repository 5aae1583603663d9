#pragma once
// Draws the rectangle shapes the symbol controls paint modules and bars with
// (the inclusive, open and bar rectangles of SymbolControl.h: 4-point
// polygons) onto one canvas, with the canvas's current pen and brush.
//
// Most paints go to a bitmap's own raster canvas, and there the polygon
// analysis costs more than filling a module: for that canvas the filler calls
// the same rectangle routine TBitmapCanvas::Polygon reaches for these shapes,
// so the pixels are the same, without the virtual call and the analysis. Any
// other canvas (SVG, a printer, a recording test canvas) receives exactly the
// Polygon calls it received before, in the same order.
#include "frame/BitmapCanvas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace quenzo {

class BoxFiller {
public:
    explicit BoxFiller(TCanvas& canvas) : FCanvas(canvas), FRaster(dynamic_cast<TBitmapCanvas*>(&canvas)) {}
    // Leaves the canvas's pen and brush as setColour calls would have.
    ~BoxFiller()
    {
        if (FHasColour) {
            FCanvas.Pen.Color = FColour;
            FCanvas.Brush.Color = FColour;
        }
    }
    BoxFiller(const BoxFiller&) = delete;
    BoxFiller& operator=(const BoxFiller&) = delete;

    // Whether the boxes may be drawn in any order when they all have the same
    // colour: true on the raster canvas, where the pixels come out the same,
    // and false elsewhere, where the order of the calls is part of the output
    // (the elements of an SVG file).
    bool anyOrder() const { return FRaster != nullptr; }

    // The image behind the raster canvas, for painters that write pixels
    // themselves where they can show it gives the same pixels; null for any
    // other canvas.
    TBitmap* rasterImage() const { return FRaster ? &FRaster->image() : nullptr; }

    // The same as setting the canvas's pen and brush colour to `c`. The raster
    // canvas gets it at the end: reading a colour just stored field by field
    // stalls the processor, which costs more than filling a small module.
    void setColour(TColor c)
    {
        if (FRaster) {
            FColour = c;
            FHasColour = true;
            return;
        }
        FCanvas.Pen.Color = c;
        FCanvas.Brush.Color = c;
    }

    // (x, y) to (x + w - 1, y + h - 1)
    void inclusive(int x, int y, int w, int h) { quad(x, y, x + w - 1, y + h - 1); }
    // (x, y) to (x + w, y + h)
    void open(int x, int y, int w, int h) { quad(x, y, x + w, y + h); }
    // (x, y) to (x + w - 1, y + h)
    void bar(int x, int y, int w, int h) { quad(x, y, x + w - 1, y + h); }

    // bar(x, y, w, h) for each (x, w) of `bars`, in order.
    void barBand(std::span<const std::pair<int, int>> bars, int y, int h)
    {
        if (!FRaster || FHasColour) {
            for (const auto& [x, w] : bars)
                bar(x, y, w, h);
            return;
        }
        FBand.clear();
        for (const auto& [x, w] : bars)
            FBand.push_back({std::min(x, x + w - 1), std::max(x, x + w - 1)});
        FRaster->solidBand(FBand, y, y + h);
    }

private:
    // The polygon (x, y), (right, y), (right, bottom), (x, bottom).
    void quad(int x, int y, int right, int bottom)
    {
        if (FRaster) {
            const std::int64_t l = std::min(x, right), t = std::min(y, bottom);
            const std::int64_t r = std::max(x, right), b = std::max(y, bottom);
            if (FHasColour)
                FRaster->axisRectangle(l, t, r, b, FColour);
            else
                FRaster->axisRectangle(l, t, r, b);
            return;
        }
        const std::array<TPoint, 4> p{{{x, y}, {right, y}, {right, bottom}, {x, bottom}}};
        FCanvas.Polygon(p);
    }

    TCanvas& FCanvas;
    TBitmapCanvas* FRaster;
    std::vector<TBitmapCanvas::Columns> FBand;
    // Set on the raster canvas and not yet written to it.
    bool FHasColour = false;
    TColor FColour = 0;
};

} // namespace quenzo
