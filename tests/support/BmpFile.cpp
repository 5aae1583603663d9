/*
 * Loads a 24-bit uncompressed BMP into a TBitmap by reading the whole file into memory and taking
 * header fields as little-endian 32-bit words.
 */
#include "support/BmpFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace quenzo::testing {

std::unique_ptr<TBitmap> readBmp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
    };
    // Rejects files shorter than the 54-byte header, files without the BM signature, files not at
    // 24 bits per pixel, and files with a nonzero compression field.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || b[28] != 24 || u32(30) != 0)
        return nullptr;
    const auto offset = u32(10);
    const auto width = static_cast<int>(u32(18));
    const auto height = static_cast<int>(u32(22));
    // Each stored row is padded to a multiple of four bytes: a width of 5 needs 15 bytes, which
    // rounds up to 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    if (width < 0 || height < 0 || offset + stride * height > b.size())
        return nullptr;
    auto image = std::make_unique<TBitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so image row y comes from stored row height-1-y; negative
        // (top-down) heights were already rejected.
        const std::size_t row = offset + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &b[row + 3 * static_cast<std::size_t>(x)];
            // Each pixel is stored as blue, green, red, so the arguments are reversed.
            image->setPixel(x, y, RGB(p[2], p[1], p[0]));
        }
    }
    return image;
}

} // namespace quenzo::testing
