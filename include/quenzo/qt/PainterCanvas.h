#pragma once
// A TCanvas over a QPainter: how the symbol controls draw on the printer's
// page (and on any other Qt paint device). Coordinates are device pixels.
// It keeps the coverage rules of the raster canvas, reading pixel (x, y) as
// the unit square [x, x+1) x [y, y+1):
// - Polygon covers every pixel on and inside its outline; a 4-corner
//   rectangle with corners x..x2, y..y2 covers exactly (x2-x+1) x (y2-y+1)
//   pixels, its outline in the pen colour and its inside in the brush colour;
// - FillRect and Ellipse leave out the right and bottom edges;
// - Polyline draws each segment one pixel wide, without its end point;
// - TextOut puts the text's top-left corner at (x, y) on a box in the brush
//   colour; fonts keep their point size at the device's resolution.
// Drawing outside the device is clipped before it reaches Qt. The painter may
// carry a transform (a scale for printing): the visible area follows it.
#include "quenzo/frame/Canvas.h"

#include <QFont>
#include <QRectF>

class QPainter;
class QPainterPath;

namespace quenzo::qt {

class PainterCanvas final : public TCanvas {
public:
    // `dotsPerInch` is the device's resolution: fonts are scaled from the
    // screen's 96 dots per inch to it.
    PainterCanvas(QPainter& painter, int dotsPerInch);

    void Polygon(std::span<const TPoint> points) override;
    void FillRect(const TRect& rect) override;
    void Polyline(std::span<const TPoint> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    int TextWidth(const std::u16string& text) override;
    int TextHeight(const std::u16string& text) override;
    void TextOut(int x, int y, const std::u16string& text) override;
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) override;

    // The Qt font that stands for `font` on this device.
    QFont qtFont(const TFont& font) const;

private:
    // Fills pixels left..right x top..bottom (inclusive) when any is visible.
    void fillBox(double left, double top, double right, double bottom, TColor color);
    // Fills the area, cut to the visible part of the device.
    void fillArea(const QPainterPath& area, TColor color);

    QPainter& FPainter;
    int FDotsPerInch;
    QRectF FVisible; // the device's area with a margin, in pixels
};

} // namespace quenzo::qt
