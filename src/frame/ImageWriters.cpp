// BMP and PNG output of TBitmap.
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <algorithm>
#include <array>
#include <memory>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

namespace quenzo {
namespace {

// The resolution recorded in the files, in pixels per metre.
std::uint32_t pixelsPerMetre(int dotsPerInch) { return static_cast<std::uint32_t>(dotsPerInch / 0.0254 + 0.5); }

[[noreturn]] void cannotWrite(const std::string& fileName, const std::string& reason)
{
    throw Exception("Cannot write " + quoteUtf8(fileName) + ": " + reason);
}

// The file written: opened by name and closed on every path, or an open
// file of the caller, which stays open. close() reports whether everything
// reached the file (for a borrowed file: its buffer). A file that failed
// half-way is left as it is.
class OutputFile {
public:
    explicit OutputFile(const std::string& fileName) : FName(fileName), FOwned(true)
    {
        FFile = std::fopen(fileName.c_str(), "wb");
        if (!FFile)
            cannotWrite(fileName, std::strerror(errno));
    }
    OutputFile(std::FILE* file, const std::string& fileName) : FName(fileName), FFile(file), FOwned(false)
    {
        if (!FFile)
            cannotWrite(fileName, "no open file");
    }
    ~OutputFile()
    {
        if (FFile && FOwned)
            std::fclose(FFile);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* get() const { return FFile; }

    void write(const void* data, std::size_t size)
    {
        if (size != 0 && std::fwrite(data, 1, size, FFile) != size)
            cannotWrite(FName, std::strerror(errno));
    }

    void close()
    {
        std::FILE* f = FFile;
        FFile = nullptr;
        errno = 0;
        bool failed = std::ferror(f) != 0;
        if (FOwned)
            failed = std::fclose(f) != 0 || failed;
        else
            failed = std::fflush(f) != 0 || failed;
        if (failed) {
            const int error = errno;
            cannotWrite(FName, error != 0 ? std::strerror(error) : "write error");
        }
    }

    void abandon(const std::string& reason)
    {
        if (FOwned)
            std::fclose(FFile);
        FFile = nullptr;
        cannotWrite(FName, reason);
    }

private:
    std::string FName;
    std::FILE* FFile = nullptr;
    bool FOwned;
};

void put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

// libpng reports errors by long-jumping; this keeps the jump away from any
// C++ object with a destructor. Returns null on success, else the reason.
struct PngError {
    std::jmp_buf jump;
    char message[256];
};

void pngFail(png_structp png, png_const_charp message)
{
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message ? message : "PNG error");
    std::longjmp(error->jump, 1);
}

void pngWarn(png_structp, png_const_charp) {}

// The palette of an image: its colours in order of first appearance, found
// through a small open-addressed table (a symbol with antialiased text has
// up to a few hundred shades, which a linear search per pixel made slow).
class Palette {
public:
    static constexpr std::size_t Limit = 256;

    // The colour's index, adding it when new; -1 when the palette is full.
    int indexOf(TColor c)
    {
        std::size_t slot = hash(c);
        while (FSlots[slot].used) {
            if (FSlots[slot].colour == c)
                return FSlots[slot].index;
            slot = (slot + 1) % SlotCount;
        }
        if (FColours.size() == Limit)
            return -1;
        FSlots[slot] = {c, static_cast<int>(FColours.size()), true};
        FColours.push_back(c);
        return FSlots[slot].index;
    }
    const std::vector<TColor>& colours() const { return FColours; }

private:
    static constexpr std::size_t SlotCount = 1024; // four times the limit: short probes
    static std::size_t hash(TColor c) { return (c * 2654435761u) >> 22 & (SlotCount - 1); }
    struct Slot {
        TColor colour = 0;
        int index = 0;
        bool used = false;
    };
    std::array<Slot, SlotCount> FSlots{};
    std::vector<TColor> FColours;
};

// How the pixels are stored: a symbol in black and white as 1-bit grey, an
// image of grey shades only (a symbol with antialiased text) as 8-bit grey
// when more than 16 occur, other images of up to 256 colours as a palette of
// 1, 2, 4 or 8 bits, anything else as 8-bit RGB. Readers see the same colours.
struct PngLayout {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::unique_ptr<Palette> palette; // for a palette image
    bool blackOnWhite = false;        // 1-bit grey: 0 black, 1 white
};

bool onlyBlackAndWhite(std::span<const TColor> pixels)
{
    // Without an early exit, so that the loop runs over whole vectors.
    TColor other = 0;
    for (const TColor c : pixels)
        other |= static_cast<TColor>(c != clBlack && c != clWhite);
    return other == 0;
}

bool isGreyColour(TColor c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

// Kept out of writePngRows: its setjmp makes the compiler keep every local
// in memory, and this scan of every pixel ran several times slower there.
[[gnu::noinline]] PngLayout pngLayout(std::span<const TColor> pixels)
{
    PngLayout layout;
    if (onlyBlackAndWhite(pixels)) {
        layout.colourType = PNG_COLOR_TYPE_GRAY;
        layout.bitDepth = 1;
        layout.blackOnWhite = true;
        return layout;
    }
    auto palette = std::make_unique<Palette>();
    TColor last = pixels[0];
    palette->indexOf(last);
    for (const TColor c : pixels) {
        if (c == last)
            continue;
        last = c;
        if (palette->indexOf(c) < 0)
            return layout; // more than 256 colours: RGB
    }
    const std::vector<TColor>& colours = palette->colours();
    const std::size_t n = colours.size();
    if (n > 16 && std::all_of(colours.begin(), colours.end(), isGreyColour)) {
        // The grey levels are the pixels themselves: no palette to store.
        layout.colourType = PNG_COLOR_TYPE_GRAY;
        return layout;
    }
    layout.colourType = PNG_COLOR_TYPE_PALETTE;
    layout.bitDepth = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
    layout.palette = std::move(palette);
    return layout;
}

// One row of pixels in the file's layout. Kept out of writePngRows for the
// same reason as pngLayout.
[[gnu::noinline]] void packRow(const PngLayout& layout, const TColor* in, png_uint_32 width, png_byte* out)
{
    if (layout.colourType == PNG_COLOR_TYPE_RGB) {
        for (png_uint_32 x = 0; x < width; ++x) {
            out[3 * x] = static_cast<png_byte>(GetRValue(in[x]));
            out[3 * x + 1] = static_cast<png_byte>(GetGValue(in[x]));
            out[3 * x + 2] = static_cast<png_byte>(GetBValue(in[x]));
        }
    } else if (layout.blackOnWhite) {
        png_uint_32 x = 0;
        for (; x + 8 <= width; x += 8) {
            unsigned byte = 0;
            for (png_uint_32 b = 0; b < 8; ++b)
                byte = byte << 1 | static_cast<unsigned>(in[x + b] != clBlack);
            out[x / 8] = static_cast<png_byte>(byte);
        }
        if (x < width) {
            unsigned byte = 0;
            for (png_uint_32 b = 0; b < 8; ++b)
                byte = byte << 1 | (x + b < width && in[x + b] != clBlack ? 1u : 0u);
            out[x / 8] = static_cast<png_byte>(byte);
        }
    } else if (layout.colourType == PNG_COLOR_TYPE_GRAY) {
        for (png_uint_32 x = 0; x < width; ++x)
            out[x] = static_cast<png_byte>(GetRValue(in[x]));
    } else {
        Palette& palette = *layout.palette;
        const int depth = layout.bitDepth;
        const png_uint_32 perByte = 8 / static_cast<png_uint_32>(depth);
        TColor lastColour = in[0];
        unsigned lastIndex = static_cast<unsigned>(palette.indexOf(lastColour));
        for (png_uint_32 x = 0; x < width; x += perByte) {
            unsigned byte = 0;
            for (png_uint_32 b = 0; b < perByte; ++b) {
                unsigned index = 0;
                if (x + b < width) {
                    if (in[x + b] != lastColour) {
                        lastColour = in[x + b];
                        lastIndex = static_cast<unsigned>(palette.indexOf(lastColour));
                    }
                    index = lastIndex;
                }
                byte = byte << depth | index;
            }
            out[x / perByte] = static_cast<png_byte>(byte);
        }
    }
}

// zlib clears a hash table of 2^(memLevel + 8) bytes for every image: 64 KiB
// at its default, more than a small symbol's whole data. A table in
// proportion to the data (`raw` bytes) compresses as well and is cleared in a
// fraction of the time.
void setMemoryLevel(png_structp png, std::size_t raw)
{
    int memLevel = 1;
    while (memLevel < 8 && (std::size_t{1} << (memLevel + 8)) < raw)
        ++memLevel;
    png_set_compression_mem_level(png, memLevel);
}

// What the PNG header says, and where the rows come from: `row(context, y)`
// gives row y in the file's layout, valid until the next call.
struct PngImage {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 8;
    int colourType = PNG_COLOR_TYPE_GRAY;
    std::span<const png_color> palette; // for a palette image
    std::size_t rowBytes = 0;
    int dotsPerInch = 96;
    const png_byte* (*row)(void* context, png_uint_32 y) = nullptr;
    void* context = nullptr;
};

// Writes the image; null on success, else the reason. Only plain data live
// between the setjmp and a long jump out of libpng.
const char* writePng(std::FILE* file, const PngImage& image, PngError& error)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, pngFail, pngWarn);
    if (!png)
        return "out of memory";
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    if (setjmp(error.jump)) {
        png_destroy_write_struct(&png, &info);
        return error.message;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    // Rows of few colours compress best unfiltered; filters only pay for RGB.
    if (image.colourType != PNG_COLOR_TYPE_RGB)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    setMemoryLevel(png, static_cast<std::size_t>(image.height) * (image.rowBytes + 1));
    const png_uint_32 perMetre = pixelsPerMetre(image.dotsPerInch);
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < image.height; ++y)
        png_write_row(png, image.row(image.context, y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return nullptr;
}

// A grey image's rows as they are, 8-bit grey, or 1-bit when only black and
// white occur (as the 32-bit image of the same pixels is written).
const char* writeGreyPngRows(std::FILE* file, const TBitmap& bitmap, std::vector<png_byte>& row, int dotsPerInch,
                             PngError& error)
{
    struct Rows {
        const std::uint8_t* pixels;
        png_uint_32 width;
        bool blackOnWhite;
        png_byte* packed;
    };
    const std::span<const std::uint8_t> all = bitmap.greyPixels();
    const bool blackOnWhite = std::all_of(all.begin(), all.end(), [](std::uint8_t g) { return g == 0 || g == 255; });
    const auto width = static_cast<png_uint_32>(bitmap.Width());
    row.assign((std::size_t{width} + 7) / 8, 0);
    Rows rows{all.data(), width, blackOnWhite, row.data()};
    PngImage image;
    image.width = width;
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.bitDepth = blackOnWhite ? 1 : 8;
    image.rowBytes = blackOnWhite ? row.size() : std::size_t{width};
    image.dotsPerInch = dotsPerInch;
    image.context = &rows;
    image.row = [](void* context, png_uint_32 y) -> const png_byte* {
        const Rows& r = *static_cast<const Rows*>(context);
        const std::uint8_t* in = r.pixels + static_cast<std::size_t>(y) * r.width;
        if (!r.blackOnWhite)
            return in;
        for (png_uint_32 x = 0; x < r.width; x += 8) {
            unsigned byte = 0;
            for (png_uint_32 b = 0; b < 8; ++b)
                byte = byte << 1 | (x + b < r.width && in[x + b] != 0 ? 1u : 0u);
            r.packed[x / 8] = static_cast<png_byte>(byte);
        }
        return r.packed;
    };
    return writePng(file, image, error);
}

const char* writePngRows(std::FILE* file, const TBitmap& bitmap, std::vector<png_byte>& row, int dotsPerInch,
                         PngError& error)
{
    if (bitmap.isGrey())
        return writeGreyPngRows(file, bitmap, row, dotsPerInch, error);
    struct Rows {
        const PngLayout* layout;
        const TColor* pixels;
        png_uint_32 width;
        png_byte* packed;
    };
    const std::span<const TColor> all = bitmap.pixels();
    const PngLayout layout = pngLayout(all);
    const auto width = static_cast<png_uint_32>(bitmap.Width());
    row.assign(layout.colourType == PNG_COLOR_TYPE_RGB ? std::size_t{width} * 3
                                                       : (std::size_t{width} * static_cast<std::size_t>(layout.bitDepth) + 7) / 8,
               0);
    std::vector<png_color> paletteEntries;
    for (const TColor c : layout.palette ? layout.palette->colours() : std::vector<TColor>{})
        paletteEntries.push_back({static_cast<png_byte>(GetRValue(c)), static_cast<png_byte>(GetGValue(c)),
                                  static_cast<png_byte>(GetBValue(c))});
    Rows rows{&layout, all.data(), width, row.data()};
    PngImage image;
    image.width = width;
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.bitDepth = layout.bitDepth;
    image.colourType = layout.colourType;
    image.palette = paletteEntries;
    image.rowBytes = row.size();
    image.dotsPerInch = dotsPerInch;
    image.context = &rows;
    image.row = [](void* context, png_uint_32 y) -> const png_byte* {
        const Rows& r = *static_cast<const Rows*>(context);
        packRow(*r.layout, r.pixels + static_cast<std::size_t>(y) * r.width, r.width, r.packed);
        return r.packed;
    };
    return writePng(file, image, error);
}

void writeBmp(const TBitmap& bitmap, OutputFile& file)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    constexpr std::uint32_t headerBytes = 14 + 40;

    std::uint8_t header[headerBytes] = {};
    header[0] = 'B';
    header[1] = 'M';
    put32(header + 2, headerBytes + imageBytes);
    put32(header + 10, headerBytes);
    std::uint8_t* info = header + 14;
    put32(info, 40);
    put32(info + 4, static_cast<std::uint32_t>(width));
    put32(info + 8, static_cast<std::uint32_t>(height)); // positive: rows stored bottom-up
    put16(info + 12, 1);                                 // planes
    put16(info + 14, 24);                                // bits per pixel
    put32(info + 16, 0);                                 // no compression
    put32(info + 20, imageBytes);
    put32(info + 24, pixelsPerMetre(bitmap.PixelsPerInch));
    put32(info + 28, pixelsPerMetre(bitmap.PixelsPerInch));

    file.write(header, sizeof header);
    std::vector<std::uint8_t> row(rowBytes, 0);
    if (bitmap.isGrey()) {
        const std::uint8_t* grey = bitmap.greyPixels().data();
        for (int y = height - 1; y >= 0; --y) {
            const std::uint8_t* in = grey + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x)
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = in[x];
            file.write(row.data(), row.size());
        }
        file.close();
        return;
    }
    const TColor* pixels = bitmap.pixels().data();
    for (int y = height - 1; y >= 0; --y) {
        const TColor* in = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<std::uint8_t>(GetBValue(in[x]));
            row[3 * x + 1] = static_cast<std::uint8_t>(GetGValue(in[x]));
            row[3 * x + 2] = static_cast<std::uint8_t>(GetRValue(in[x]));
        }
        file.write(row.data(), row.size());
    }
    file.close();
}

// Refused before the file is opened, so that it is left untouched.
void checkResolution(const TBitmap& bitmap, const std::string& fileName)
{
    if (bitmap.PixelsPerInch < 1 || bitmap.PixelsPerInch > 100000)
        cannotWrite(fileName, "PixelsPerInch must be between 1 and 100000 (is " + std::to_string(bitmap.PixelsPerInch) + ")");
}

void checkPngSize(const TBitmap& bitmap, const std::string& fileName)
{
    checkResolution(bitmap, fileName);
    if (bitmap.Width() == 0 || bitmap.Height() == 0)
        cannotWrite(fileName, "a PNG image cannot be " + std::to_string(bitmap.Width()) + " x " +
                                  std::to_string(bitmap.Height()) + " pixels");
}

void writePng(const TBitmap& bitmap, OutputFile& file)
{
    std::vector<png_byte> row;
    PngError error{};
    if (const char* reason = writePngRows(file.get(), bitmap, row, bitmap.PixelsPerInch, error))
        file.abandon(reason);
    file.close();
}

} // namespace

void TBitmap::SaveToFile(const std::string& fileName) const
{
    checkResolution(*this, fileName);
    OutputFile file(fileName);
    writeBmp(*this, file);
}

void TBitmap::SaveToFile(std::FILE* file, const std::string& fileName) const
{
    checkResolution(*this, fileName);
    OutputFile out(file, fileName);
    writeBmp(*this, out);
}

void TBitmap::SaveToPNGFile(const std::string& fileName) const
{
    checkPngSize(*this, fileName);
    OutputFile file(fileName);
    writePng(*this, file);
}

void TBitmap::SaveToPNGFile(std::FILE* file, const std::string& fileName) const
{
    checkPngSize(*this, fileName);
    OutputFile out(file, fileName);
    writePng(*this, out);
}

} // namespace quenzo
