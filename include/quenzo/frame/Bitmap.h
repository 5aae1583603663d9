#pragma once
// An off-screen raster image of 32-bit pixels (TColor values) that starts
// white, with its own canvas. Drawing outside the image is clipped.
//
// A new, resized or wholly filled image writes its pixels only when a pixel
// is first changed or read through pixels(), so that painting a symbol does not
// pass over the image once for the white start and again for the background.
// Not for concurrent use, also not for concurrent reading.
#include "quenzo/frame/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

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

    // The resolution written into BMP and PNG files (1 to 100,000 dots per
    // inch; the writers refuse others). It changes no pixel.
    int PixelsPerInch = 96;

    TColor pixel(int x, int y) const { return FPending ? FFill : FPixels[static_cast<std::size_t>(y) * FWidth + x]; }
    void setPixel(int x, int y, TColor c)
    {
        materialize();
        FPixels[static_cast<std::size_t>(y) * FWidth + x] = c;
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
    // All pixels, row by row.
    std::span<const TColor> pixels() const
    {
        materialize();
        return {FPixels.get(), pixelCount()};
    }
    std::span<TColor> pixels()
    {
        materialize();
        return {FPixels.get(), pixelCount()};
    }

    // The colour of every pixel while the image is one colour that has not
    // been written out yet; nullopt otherwise.
    std::optional<TColor> uniformColor() const { return FPending ? std::optional<TColor>(FFill) : std::nullopt; }
    // Gives every pixel the colour `c`.
    void fill(TColor c)
    {
        FPending = true;
        FFill = c;
    }
    // All pixels for a caller that writes every one of them: their old values
    // are not written out first.
    std::span<TColor> pixelsForOverwrite()
    {
        FPending = false;
        return {FPixels.get(), pixelCount()};
    }

    // Writes a 24-bit BMP file; throws Exception when the file cannot be written.
    void SaveToFile(const std::string& fileName) const;
    // Writes an 8-bit-per-channel RGB PNG file; throws Exception on failure.
    void SaveToPNGFile(const std::string& fileName) const;
    // The same into a file the caller has opened for writing: the image is
    // written at its position and flushed, and the file stays open.
    // `fileName` names it in error messages.
    void SaveToFile(std::FILE* file, const std::string& fileName) const;
    void SaveToPNGFile(std::FILE* file, const std::string& fileName) const;

private:
    std::size_t pixelCount() const { return static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight); }
    void materialize() const
    {
        if (FPending) {
            std::fill(FPixels.get(), FPixels.get() + pixelCount(), FFill);
            FPending = false;
        }
    }

    int FWidth = 0;
    int FHeight = 0;
    std::unique_ptr<TColor[]> FPixels; // uninitialised until materialize()
    std::size_t FCapacity = 0;
    mutable bool FPending = false; // every pixel is FFill, not yet written
    TColor FFill = clWhite;
    std::unique_ptr<TCanvas> FCanvas;
};

} // namespace quenzo
