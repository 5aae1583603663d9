#pragma once
// The raster canvas of a TBitmap. Every operation clips to the image before
// it iterates, so coordinates far outside the image cost nothing.
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Canvas.h"

#include <cstdint>
#include <span>
#include <vector>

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
    TBitmapCanvas* rasterCanvas() override { return this; }
    TBitmap& image() { return FBitmap; }

    // What Polygon draws for a 4-point polygon whose edges are horizontal or
    // vertical and whose points are the corners of the box (left, top) to
    // (right, bottom), inclusive: the module renderer calls it directly.
    void axisRectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
    {
        if (Brush.Style == TBrushStyle::bsSolid && Brush.Color == Pen.Color)
            solidBox(left, top, right, bottom, Pen.Color);
        else
            rectangle(left, top, right, bottom);
    }
    // axisRectangle for boxes side by side: columns [left, right] (inclusive,
    // left <= right) from `top` to `bottom`, in the pen colour with a solid
    // brush of the same colour. Same pixels, one check for all, and written
    // row by row along memory.
    struct Columns {
        std::int64_t left;
        std::int64_t right;
    };
    void solidBand(std::span<const Columns> boxes, std::int64_t top, std::int64_t bottom);
    // solidBand for the boxes of the dark cells of a row: cell i covers the
    // columns left + i x cellWidth to left + (i + 1) x cellWidth - 1
    // (cellWidth >= 1), without finding their runs first. Pen and brush must
    // be solid and of one colour.
    void cellBand(const std::uint8_t* cells, int count, int cellWidth, std::int64_t left, std::int64_t top,
                  std::int64_t bottom);

    // The same with pen and brush both in `color` (they are left so).
    void axisRectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color)
    {
        if (Brush.Style == TBrushStyle::bsSolid) {
            solidBox(left, top, right, bottom, color);
            return;
        }
        Pen.Color = color;
        Brush.Color = color;
        rectangle(left, top, right, bottom);
    }

private:
    static constexpr std::int64_t narrowBox = 8; // pixels

    // What rectangle() does with pen and brush in one colour: modules and
    // bars are narrow boxes, mostly inside the image, filled here; the rest
    // goes to fillBox.
    void solidBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color)
    {
        if (left >= 0 && top >= 0 && right < FBitmap.Width() && bottom < FBitmap.Height() && left <= right &&
            right - left < narrowBox) {
            const std::size_t at = static_cast<std::size_t>(top) * FBitmap.Width() + static_cast<std::size_t>(left);
            const auto rows = static_cast<int>(bottom - top + 1);
            const auto columns = static_cast<int>(right - left + 1);
            if (FBitmap.isGrey())
                narrowColumns(FBitmap.greyPixels().data() + at, columns, rows, greyLevel(color));
            else
                narrowColumns(FBitmap.pixels().data() + at, columns, rows, color);
            return;
        }
        fillBox(left, top, right, bottom, color);
    }
    template <class Pixel>
    void narrowColumns(Pixel* row, int columns, int rows, Pixel color)
    {
        // Fixed widths let the compiler write each row in a few stores.
        switch (columns) {
        case 1:
            return fillColumns<1>(row, rows, color);
        case 2:
            return fillColumns<2>(row, rows, color);
        case 3:
            return fillColumns<3>(row, rows, color);
        case 4:
            return fillColumns<4>(row, rows, color);
        case 5:
            return fillColumns<5>(row, rows, color);
        case 6:
            return fillColumns<6>(row, rows, color);
        case 7:
            return fillColumns<7>(row, rows, color);
        default:
            return fillColumns<8>(row, rows, color);
        }
    }
    template <int Columns, class Pixel>
    void fillColumns(Pixel* row, int rows, Pixel color)
    {
        static_assert(Columns <= narrowBox);
        const auto stride = static_cast<std::size_t>(FBitmap.Width());
        for (int y = 0; y < rows; ++y, row += stride)
            for (int i = 0; i < Columns; ++i)
                row[i] = color;
    }

    // Fills the pixels from (left, top) to (right, bottom) inclusive.
    void fillBox(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor color);
    // A one-pixel line from (x0, y0) to (x1, y1), the end point optional.
    void line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, TColor color, bool withEnd);
    void rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    void scanFill(std::span<const TPoint> points, std::int64_t top, std::int64_t bottom);
    // The pixel-format-specific parts: Pixel is TColor or a grey byte.
    template <class Pixel>
    void fillRows(Pixel* pixels, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, Pixel color);
    template <class Pixel>
    void drawLine(Pixel* pixels, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, Pixel color,
                  bool withEnd);
    // A band of rows `first` to `last`: marks(line, value) writes `value`
    // into the marked columns of a line indexed by image column, all within
    // spanLeft to spanRight.
    template <class Pixel, class Marks>
    void bandRows(const Marks& marks, std::int64_t first, std::int64_t last, std::int64_t spanLeft,
                  std::int64_t spanRight, Pixel color, std::vector<Pixel>& mask, std::vector<Pixel>& bandRow);
    template <class Pixel>
    void drawText(Pixel* pixels, int x, int y, const std::u16string& text);

    TBitmap& FBitmap;
    std::vector<TColor> FBandMask; // solidBand's mask, kept for the next band
    std::vector<TColor> FBandRow;  // one finished row of a band over a one-colour image
    std::vector<std::uint8_t> FGreyBandMask; // the same for grey images
    std::vector<std::uint8_t> FGreyBandRow;
};

} // namespace quenzo
