#pragma once
// An off-screen raster image of 32-bit pixels (TColor values) that starts
// white, with its own canvas. Drawing outside the image is clipped.
#include "quenzo/frame/Canvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quenzo {

class TBitmap {
public:
    // Largest image accepted: 2^28 pixels, no side longer than 65,536.
    static constexpr std::int64_t MaxPixels = std::int64_t{1} << 28;
    static constexpr int MaxSide = 65536;

    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Resizing throws Exception for negative or absurd sizes; the new image is white.
    void setWidth(int width) { setSize(width, FHeight); }
    void setHeight(int height) { setSize(FWidth, height); }
    void setSize(int width, int height);

    TCanvas& Canvas();

    TColor pixel(int x, int y) const { return FPixels[static_cast<std::size_t>(y) * FWidth + x]; }
    void setPixel(int x, int y, TColor c) { FPixels[static_cast<std::size_t>(y) * FWidth + x] = c; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
    const std::vector<TColor>& pixels() const { return FPixels; }
    std::vector<TColor>& pixels() { return FPixels; }

    // Writes a 24-bit BMP file; throws Exception when the file cannot be written.
    void SaveToFile(const std::string& fileName) const;
    // Writes an 8-bit-per-channel RGB PNG file; throws Exception on failure.
    void SaveToPNGFile(const std::string& fileName) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TColor> FPixels;
    std::unique_ptr<TCanvas> FCanvas;
};

} // namespace quenzo
