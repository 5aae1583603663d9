/*
 * Reads a PNG through libpng's simplified API into a TBitmap, after first converting the input to
 * packed 8-bit RGB.
 */
#include "support/PngFile.h"

#include <png.h>

#include <vector>

namespace quenzo::testing {

std::unique_ptr<TBitmap> readPng(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return nullptr;
    // Setting the format after begin_read makes libpng convert whatever the file holds to three
    // bytes per pixel; the zero stride below gives tightly packed rows, which the index arithmetic
    // relies on.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr))
        return nullptr;
    auto image = std::make_unique<TBitmap>(static_cast<int>(png.width), static_cast<int>(png.height));
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x) {
            const png_byte* p = &pixels[(static_cast<std::size_t>(y) * image->Width() + x) * 3];
            image->setPixel(x, y, RGB(p[0], p[1], p[2]));
        }
    return image;
}

} // namespace quenzo::testing
