// BMP and PNG output of TBitmap.
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

namespace quenzo {
namespace {

// 96 dots per inch in pixels per metre.
constexpr std::uint32_t PixelsPerMetre = 3780;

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

const char* writePngRows(std::FILE* file, const TBitmap& bitmap, png_byte* row, PngError& error)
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
    const auto width = static_cast<png_uint_32>(bitmap.Width());
    const auto height = static_cast<png_uint_32>(bitmap.Height());
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, PixelsPerMetre, PixelsPerMetre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    const TColor* pixels = bitmap.pixels().data();
    for (png_uint_32 y = 0; y < height; ++y) {
        const TColor* in = pixels + static_cast<std::size_t>(y) * width;
        for (png_uint_32 x = 0; x < width; ++x) {
            row[3 * x] = static_cast<png_byte>(GetRValue(in[x]));
            row[3 * x + 1] = static_cast<png_byte>(GetGValue(in[x]));
            row[3 * x + 2] = static_cast<png_byte>(GetBValue(in[x]));
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return nullptr;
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
    put32(info + 24, PixelsPerMetre);
    put32(info + 28, PixelsPerMetre);

    file.write(header, sizeof header);
    std::vector<std::uint8_t> row(rowBytes, 0);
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
void checkPngSize(const TBitmap& bitmap, const std::string& fileName)
{
    if (bitmap.Width() == 0 || bitmap.Height() == 0)
        cannotWrite(fileName, "a PNG image cannot be " + std::to_string(bitmap.Width()) + " x " +
                                  std::to_string(bitmap.Height()) + " pixels");
}

void writePng(const TBitmap& bitmap, OutputFile& file)
{
    std::vector<png_byte> row(static_cast<std::size_t>(bitmap.Width()) * 3);
    PngError error{};
    if (const char* reason = writePngRows(file.get(), bitmap, row.data(), error))
        file.abandon(reason);
    file.close();
}

} // namespace

void TBitmap::SaveToFile(const std::string& fileName) const
{
    OutputFile file(fileName);
    writeBmp(*this, file);
}

void TBitmap::SaveToFile(std::FILE* file, const std::string& fileName) const
{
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
