#pragma once
// The raster canvas of a TBitmap. Every operation clips to the image before
// it iterates, so coordinates far outside the image cost nothing.
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Canvas.h"

#include <cstdint>

namespace quenzo {

class TBitmapCanvas final : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}

    // Outlines are always one pixel wide, whatever the pen's width.
    void Polygon(std::span<const TPoint> points) override;
    void FillRect(const TRect& rect) override;
    void Polyline(std::span<const TPoint> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    int TextWidth(const std::u16string& text) override;
    int TextHeight(const std::u16string& text) override;
    void TextOut(int x, int y, const std::u16string& text) override;
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) override;

    const TBitmap* bitmap() const override { return &FBitmap; }

private:
    // Fills the pixels from (left, top) to (right, bottom) inclusive.
    void fillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color);
    // A one-pixel line from (x0, y0) to (x1, y1), the end point optional.
    void line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, TColor color, bool withEnd);
    void rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void scanFill(std::span<const TPoint> points, std::int64_t top, std::int64_t bottom);

    TBitmap& FBitmap;
};

} // namespace quenzo
