#pragma once
// The drawing surface the symbol controls paint on. It offers exactly the
// operations the controls use; the raster canvas of TBitmap, the SVG canvas
// and the demonstration program's printer canvas implement it.
//
// Pixel coverage rules shared by every implementation:
// - Polygon fills every pixel on and inside its outline (pen width 1), so a
//   4-corner rectangle covers its corner coordinates inclusively;
// - FillRect and Ellipse exclude the right and bottom edges;
// - CopyRect stretches or shrinks the source rectangle onto the destination.
#include "quenzo/frame/Color.h"
#include "quenzo/frame/Font.h"
#include "quenzo/frame/Geometry.h"

#include <span>
#include <string>

namespace quenzo {

class TBitmap;
class TBitmapCanvas;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

// Source copy: copied pixels replace the destination.
inline constexpr int cmSrcCopy = 0xCC0020;

class TCanvas {
public:
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int CopyMode = cmSrcCopy;

    virtual ~TCanvas() = default;

    virtual void Polygon(std::span<const TPoint> points) = 0;
    virtual void FillRect(const TRect& rect) = 0;
    virtual void Polyline(std::span<const TPoint> points) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual int TextWidth(const std::u16string& text) = 0;
    virtual int TextHeight(const std::u16string& text) = 0;
    virtual void TextOut(int x, int y, const std::u16string& text) = 0;
    // Copies `source` (a rectangle of a bitmap's canvas) onto `dest`, scaled.
    virtual void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) = 0;

    // The bitmap behind a raster canvas, null for other canvases.
    virtual const TBitmap* bitmap() const { return nullptr; }
    // The library's own raster canvas, whose pixels the module renderer may
    // fill directly (the same pixels as its Polygon calls give); null for
    // every other canvas, which then receives the calls themselves.
    virtual TBitmapCanvas* rasterCanvas() { return nullptr; }
};

} // namespace quenzo
