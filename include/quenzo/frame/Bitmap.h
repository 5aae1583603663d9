#pragma once
// An off-screen raster image that starts white, with its own canvas. Drawing
// outside the image is clipped. Its pixels are 32-bit TColor values, or with
// PixelFormat pf8bit one byte of grey each (as a label printer takes them):
// a quarter of the memory to paint, and the same pixels as the 32-bit image
// turned grey.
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

enum class TPixelFormat {
    pf32bit, // TColor per pixel (the default)
    pf8bit,  // one byte of grey per pixel, 0 black to 255 white
};

// The grey level a pf8bit image stores for a colour: a grey colour's own
// level, any other colour's luma (0.299 red + 0.587 green + 0.114 blue,
// rounded).
constexpr std::uint8_t greyLevel(TColor c)
{
    const unsigned r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    if (r == g && g == b)
        return static_cast<std::uint8_t>(r);
    return static_cast<std::uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000);
}
constexpr TColor greyColor(std::uint8_t level) { return RGB(level, level, level); }

class TBitmap {
public:
    // Largest image accepted: 2^28 pixels, no side longer than 65,536.
    static constexpr std::int64_t MaxPixels = std::int64_t{1} << 28;
    static constexpr int MaxSide = 65536;

    TBitmap();
    TBitmap(int width, int height);
    // In the given format from the start (no 32-bit image made first).
    TBitmap(int width, int height, TPixelFormat format);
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

    TPixelFormat PixelFormat() const { return FFormat; }
    // A new format makes the image white, as a new size does.
    void setPixelFormat(TPixelFormat format);
    bool isGrey() const { return FFormat == TPixelFormat::pf8bit; }

    // The resolution written into BMP and PNG files (1 to 100,000 dots per
    // inch; the writers refuse others). It changes no pixel.
    int PixelsPerInch = 96;

    // The pixel's colour (in pf8bit its grey as a colour).
    TColor pixel(int x, int y) const
    {
        if (FPending)
            return FFill;
        const std::size_t at = static_cast<std::size_t>(y) * FWidth + x;
        return isGrey() ? greyColor(grey()[at]) : FPixels[at];
    }
    void setPixel(int x, int y, TColor c)
    {
        materialize();
        const std::size_t at = static_cast<std::size_t>(y) * FWidth + x;
        if (isGrey())
            grey()[at] = greyLevel(c);
        else
            FPixels[at] = c;
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
    // All pixels, row by row: pixels() of a pf32bit image, greyPixels() of a
    // pf8bit one (each throws Exception for the other format).
    std::span<const TColor> pixels() const
    {
        requireFormat(TPixelFormat::pf32bit);
        materialize();
        return {FPixels.get(), pixelCount()};
    }
    std::span<TColor> pixels()
    {
        requireFormat(TPixelFormat::pf32bit);
        materialize();
        return {FPixels.get(), pixelCount()};
    }
    std::span<const std::uint8_t> greyPixels() const
    {
        requireFormat(TPixelFormat::pf8bit);
        materialize();
        return {grey(), pixelCount()};
    }
    std::span<std::uint8_t> greyPixels()
    {
        requireFormat(TPixelFormat::pf8bit);
        materialize();
        return {grey(), pixelCount()};
    }

    // The colour of every pixel while the image is one colour that has not
    // been written out yet; nullopt otherwise.
    std::optional<TColor> uniformColor() const { return FPending ? std::optional<TColor>(FFill) : std::nullopt; }
    // Gives every pixel the colour `c` (in pf8bit its grey).
    void fill(TColor c)
    {
        FPending = true;
        FFill = isGrey() ? greyColor(greyLevel(c)) : c;
    }
    // All pixels for a caller that writes every one of them: their old values
    // are not written out first.
    std::span<TColor> pixelsForOverwrite()
    {
        requireFormat(TPixelFormat::pf32bit);
        FPending = false;
        return {FPixels.get(), pixelCount()};
    }
    std::span<std::uint8_t> greyPixelsForOverwrite()
    {
        requireFormat(TPixelFormat::pf8bit);
        FPending = false;
        return {grey(), pixelCount()};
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
    // A pf8bit image keeps its bytes in the same buffer.
    std::uint8_t* grey() const { return reinterpret_cast<std::uint8_t*>(FPixels.get()); }
    void requireFormat(TPixelFormat format) const
    {
        if (FFormat != format)
            wrongFormat();
    }
    [[noreturn]] void wrongFormat() const;
    static void requireKnown(TPixelFormat format);
    void allocate();
    void materialize() const
    {
        if (FPending) {
            if (isGrey())
                std::fill(grey(), grey() + pixelCount(), greyLevel(FFill));
            else
                std::fill(FPixels.get(), FPixels.get() + pixelCount(), FFill);
            FPending = false;
        }
    }

    int FWidth = 0;
    int FHeight = 0;
    TPixelFormat FFormat = TPixelFormat::pf32bit;
    std::unique_ptr<TColor[]> FPixels; // uninitialised until materialize()
    std::size_t FCapacity = 0;
    mutable bool FPending = false; // every pixel is FFill, not yet written
    TColor FFill = clWhite;
    std::unique_ptr<TCanvas> FCanvas;
};

} // namespace quenzo
