#include "quenzo/frame/Bitmap.h"

#include "frame/BitmapCanvas.h"
#include "quenzo/frame/Exception.h"

#include <string>

namespace quenzo {
namespace {

std::string sizeText(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height)
{
    setSize(width, height);
}

TBitmap::TBitmap(int width, int height, TPixelFormat format)
{
    requireKnown(format);
    FFormat = format;
    setSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::setSize(int width, int height)
{
    if (width < 0 || height < 0)
        throw Exception("Bitmap: size " + sizeText(width, height) + " is negative");
    if (width > MaxSide || height > MaxSide || std::int64_t{width} * height > MaxPixels)
        throw Exception("Bitmap: size " + sizeText(width, height) + " is too large");
    FWidth = width;
    FHeight = height;
    allocate();
}

void TBitmap::requireKnown(TPixelFormat format)
{
    if (format != TPixelFormat::pf32bit && format != TPixelFormat::pf8bit)
        throw Exception("Bitmap: unknown pixel format " + std::to_string(static_cast<int>(format)));
}

void TBitmap::setPixelFormat(TPixelFormat format)
{
    requireKnown(format);
    FFormat = format;
    allocate();
}

void TBitmap::allocate()
{
    const std::size_t pixels = static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight);
    // In whole TColor units, so that either format fits.
    const std::size_t count = isGrey() ? (pixels + sizeof(TColor) - 1) / sizeof(TColor) : pixels;
    // Keep the buffer when it fits well, so that a bitmap reused for many
    // images of about the same size does not reallocate each time.
    if (FCapacity < count || FCapacity > 2 * count + 4096) {
        FPixels.reset(new TColor[count]); // left uninitialised: the pixels are written when first needed
        FCapacity = count;
    }
    fill(clWhite);
}

void TBitmap::wrongFormat() const
{
    throw Exception(std::string("Bitmap: the pixels are ") + (isGrey() ? "8-bit grey (greyPixels)" : "32-bit (pixels)"));
}

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TBitmapCanvas>(*this);
    return *FCanvas;
}

} // namespace quenzo
