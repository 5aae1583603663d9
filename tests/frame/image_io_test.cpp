// Writing bitmaps as BMP and PNG files, read back independently.
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/SvgCanvas.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace quenzo {
namespace {

// All files go under the gtest temporary directory with one prefix. Later cases overwrite files of
// the same name.
std::string tempFile(const std::string& name)
{
    return testing::TempDir() + "quenzo-image-io-" + name;
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian 32-bit value. The top byte is widened before the shift of 24, because a
// byte of 0x80 or more shifted as an int would overflow. For example, the bytes 36 00 00 00 give
// 54.
std::uint32_t u32(const std::vector<std::uint8_t>& d, std::size_t at)
{
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | std::uint32_t{d[at + 3]} << 24;
}

// Reads a little-endian 16-bit value, as in the BMP headers.
std::uint16_t u16(const std::vector<std::uint8_t>& d, std::size_t at)
{
    return static_cast<std::uint16_t>(d[at] | d[at + 1] << 8);
}

// A picture whose every pixel differs in each channel.
void paintSample(TBitmap& b, int width, int height)
{
    // setSize comes first so that every setPixel below falls inside the image. Red grows with x,
    // green falls with x and y, and blue grows mostly with y.
    b.setSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, RGB(10 + x * 20 + y, 200 - x * 7 - y * 3, 30 + y * 40 + x));
}

// Each row is 5 pixels of 3 bytes, which is 15 bytes, padded to 16. The 54 header bytes are the
// 14-byte file header plus the 40-byte info header, so the file is 54 + 48 = 102 bytes.
TEST(BmpFile, HoldsAPaddedBottomUp24BitImage)
{
    TBitmap b;
    paintSample(b, 5, 3);
    const std::string file = tempFile("sample.bmp");
    b.SaveToFile(file);
    const auto d = readAll(file);
    const std::uint32_t rowBytes = 16; // 5 * 3 bytes, padded to 4
    ASSERT_EQ(d.size(), 54 + 3 * rowBytes);
    EXPECT_EQ(d[0], 'B');
    EXPECT_EQ(d[1], 'M');
    EXPECT_EQ(u32(d, 2), d.size());
    EXPECT_EQ(u32(d, 10), 54u);
    EXPECT_EQ(u32(d, 14), 40u);
    EXPECT_EQ(u32(d, 18), 5u);
    EXPECT_EQ(u32(d, 22), 3u); // positive height: bottom row first
    // 1 plane, 24 bits per pixel, compression 0, then the pixel data size and the two resolutions.
    EXPECT_EQ(u16(d, 26), 1u);
    EXPECT_EQ(u16(d, 28), 24u);
    EXPECT_EQ(u32(d, 30), 0u);
    EXPECT_EQ(u32(d, 34), 3 * rowBytes);
    // 3780 pixels per metre is about 96 per inch (96 / 0.0254 = 3779.5).
    EXPECT_EQ(u32(d, 38), 3780u);
    EXPECT_EQ(u32(d, 42), 3780u);
    for (int y = 0; y < 3; ++y) {
        // Rows are stored bottom up, so image row y sits at file row 2 - y.
        const std::size_t row = 54 + (2 - y) * rowBytes;
        for (int x = 0; x < 5; ++x) {
            const std::size_t at = row + 3 * x;
            // Each pixel is stored as blue, green, red, which is why red is read from at + 2.
            EXPECT_EQ(RGB(d[at + 2], d[at + 1], d[at]), b.pixel(x, y)) << x << "," << y;
        }
        // Byte 15 is the one padding byte that brings a 15-byte row to 16.
        EXPECT_EQ(d[row + 15], 0) << "padding of row " << y;
    }
}

// An empty bitmap still produces a full 54-byte header: size 54, width and height 0, and 24 bits
// per pixel.
TEST(BmpFile, EmptyBitmapGivesAHeaderOnlyImage)
{
    const std::string file = tempFile("empty.bmp");
    TBitmap().SaveToFile(file);
    const auto d = readAll(file);
    ASSERT_EQ(d.size(), 54u);
    EXPECT_EQ(u32(d, 2), 54u);
    EXPECT_EQ(u32(d, 18), 0u);
    EXPECT_EQ(u32(d, 22), 0u);
    EXPECT_EQ(u16(d, 28), 24u);
}

// The PNG writer stores an image in the smallest form that keeps every
// colour: 1-bit grey for black and white, a palette for up to 256 colours,
// RGB beyond. Every form reads back as the same pixels, with the resolution.
TEST(PngFile, ReadsBackAsTheSamePixelsInTheSmallestForm)
{
    // colourType uses the PNG values: 0 is grey, 2 is RGB, 3 is a palette.
    struct Case {
        const char* name;
        void (*paint)(TBitmap&);
        int colourType; // in the IHDR chunk
        int bitDepth;
    };
    const Case cases[] = {
        {"black and white",
         [](TBitmap& b) {
             // 13 pixels at one bit each take 13 bits, so each row needs two bytes and 3 bits of
             // the second byte are unused.
             b.setSize(13, 5); // rows of two bytes, the second partly used
             for (int y = 0; y < 5; ++y)
                 for (int x = 0; x < 13; ++x)
                     b.setPixel(x, y, (x * 3 + y) % 4 == 0 ? clBlack : clWhite);
         },
         0, 1},
        {"two colours", [](TBitmap& b) {
             // Two colours that are not black and white need a palette, and two entries fit in 1
             // bit.
             b.setSize(9, 3);
             b.fill(RGB(0, 0, 128));
             b.setPixel(8, 2, RGB(255, 255, 0));
         },
         3, 1},
        {"antialiased greys", [](TBitmap& b) { // 8-bit grey: no palette to store
             b.setSize(40, 3);
             for (int x = 0; x < 40; ++x)
                 b.setPixel(x, 1, RGB(x * 6, x * 6, x * 6));
         },
         0, 8},
        {"a few greys", [](TBitmap& b) { // a 4-bit palette is smaller than 8-bit grey
             // x % 9 * 20 gives nine grey levels, 0 to 160 in steps of 20.
             b.setSize(40, 3);
             for (int x = 0; x < 40; ++x)
                 b.setPixel(x, 1, RGB(x % 9 * 20, x % 9 * 20, x % 9 * 20));
         },
         3, 4},
        {"greys and one colour", [](TBitmap& b) {
             b.setSize(40, 3);
             for (int x = 0; x < 40; ++x)
                 b.setPixel(x, 1, RGB(x * 6, x * 6, x * 6));
             // One red pixel rules out grey storage. Forty greys plus red exceed 16 entries, so
             // the palette needs 8 bits.
             b.setPixel(0, 0, RGB(200, 0, 0));
         },
         3, 8},
        {"five colours", [](TBitmap& b) {
             // Five reds (0, 50, 100, 150, 200) exceed the 4 entries of a 2-bit palette, so 4 bits
             // are used.
             b.setSize(7, 2);
             for (int x = 0; x < 7; ++x)
                 b.setPixel(x, 0, RGB(x % 5 * 50, 0, 0));
         },
         3, 4},
        {"more than 256 colours", [](TBitmap& b) { paintSample(b, 20, 16); }, 2, 8},
    };
    for (const Case& c : cases) {
        TBitmap b;
        c.paint(b);
        // At 300 dpi, 300 / 0.0254 = 11811.02 pixels per metre, stored as 11811.
        b.PixelsPerInch = 300;
        const std::string file = tempFile("sample.png");
        b.SaveToPNGFile(file);

        const auto d = readAll(file);
        // The 8-byte signature and the IHDR length, type, width and height put bit depth at byte
        // 24 and colour type at byte 25. IHDR ends at byte 33.
        ASSERT_GT(d.size(), 33u);
        EXPECT_EQ(d[24], c.bitDepth) << c.name;
        EXPECT_EQ(d[25], c.colourType) << c.name;
        // PNG stores numbers big-endian, unlike the BMP headers read by u32.
        const auto be32 = [&](std::size_t at) {
            return std::uint32_t{d[at]} << 24 | std::uint32_t{d[at + 1]} << 16 | std::uint32_t{d[at + 2]} << 8 | d[at + 3];
        };
        const std::string bytes(d.begin(), d.end());
        // The pHYs type is followed by the x and y pixels-per-unit values, read at +4 and +8.
        const std::size_t phys = bytes.find("pHYs");
        ASSERT_NE(phys, std::string::npos) << c.name;
        EXPECT_EQ(be32(phys + 4), 11811u) << c.name; // 300 dpi in pixels per metre
        EXPECT_EQ(be32(phys + 8), 11811u) << c.name;

        // Reads the file with libpng's simplified API. Asking for PNG_FORMAT_RGB turns grey,
        // palette and RGB files alike into 3 bytes per pixel, so a single comparison loop serves
        // every case.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
        ASSERT_EQ(image.width, static_cast<png_uint_32>(b.Width()));
        ASSERT_EQ(image.height, static_cast<png_uint_32>(b.Height()));
        image.format = PNG_FORMAT_RGB;
        // PNG_IMAGE_SIZE gives the buffer size for the requested format. A row stride of 0 below
        // means the rows are packed.
        std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                // The multiplication is done in std::size_t, not int.
                const png_byte* p = &pixels[(static_cast<std::size_t>(y) * b.Width() + x) * 3];
                ASSERT_EQ(RGB(p[0], p[1], p[2]), b.pixel(x, y)) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(ImageFiles, RefuseAnImpossibleResolution)
{
    // Tests zero, a negative value, and one past the upper bound of 100000.
    for (const int dpi : {0, -300, 100001}) {
        TBitmap b(3, 3);
        b.PixelsPerInch = dpi;
        for (const std::string name : {"r.png", "r.bmp"}) {
            const std::string file = tempFile(name);
            // Removing the file first means that a file found afterwards can only have come from
            // this failed write.
            std::filesystem::remove(file);
            try {
                if (name == "r.png")
                    b.SaveToPNGFile(file);
                else
                    b.SaveToFile(file);
                ADD_FAILURE() << name << " written at " << dpi << " dpi";
            } catch (const Exception& e) {
                EXPECT_NE(e.Message().find("PixelsPerInch must be between 1 and 100000"), std::string::npos) << e.Message();
            }
            EXPECT_FALSE(std::filesystem::exists(file)) << name;
        }
    }
}

TEST(PngFile, RefusesAnEmptyImageWithoutTouchingTheFile)
{
    const std::string file = tempFile("empty.png");
    std::filesystem::remove(file);
    // An image with zero width, zero height, or both is refused.
    for (const auto& size : {std::pair{0, 0}, std::pair{4, 0}, std::pair{0, 3}}) {
        TBitmap b(size.first, size.second);
        try {
            b.SaveToPNGFile(file);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            // rfind with position 0 only matches at the start, so this checks the message prefix,
            // with the file name quoted.
            EXPECT_EQ(e.Message().rfind("Cannot write \"" + file + "\": ", 0), 0u) << e.Message();
        }
    }
    // None of the three refusals created the file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ImageFiles, ReportFilesThatCannotBeWritten)
{
    TBitmap b;
    paintSample(b, 3, 2);
    struct Case {
        std::string file;
        bool png;
    };
    // A directory that does not exist makes the open itself fail.
    const std::string missingDir = tempFile("no-such-dir/x");
    const Case cases[] = {
        {missingDir + ".bmp", false},
        {missingDir + ".png", true},
        {"/dev/full", false}, // opens, then fails for lack of space
        {"/dev/full", true},
    };
    for (const Case& c : cases) {
        // Systems without /dev/full skip those two cases.
        if (c.file == "/dev/full" && !std::filesystem::exists(c.file))
            continue;
        try {
            c.png ? b.SaveToPNGFile(c.file) : b.SaveToFile(c.file);
            ADD_FAILURE() << c.file << " written";
        } catch (const Exception& e) {
            const std::string start = "Cannot write \"" + c.file + "\": ";
            EXPECT_EQ(e.Message().rfind(start, 0), 0u) << e.Message();
            // The message must go on past the quoted name and give a reason.
            EXPECT_GT(e.Message().size(), start.size()) << "no reason given";
        }
    }
}

// For each writer, writing into an already open FILE gives the same bytes as writing by name, and
// the stream stays usable afterwards.
TEST(ImageFiles, WriteIntoAnOpenFileAsByName)
{
    TBitmap b;
    paintSample(b, 5, 3);
    TSvgCanvas svg(4, 4);
    svg.FillRect(Rect(0, 0, 2, 2));
    struct Writer {
        std::function<void(std::FILE*, const std::string&)> intoFile;
        std::function<void(const std::string&)> byName;
    };
    const Writer writers[] = {
        {[&](std::FILE* f, const std::string& n) { b.SaveToFile(f, n); }, [&](const std::string& n) { b.SaveToFile(n); }},
        {[&](std::FILE* f, const std::string& n) { b.SaveToPNGFile(f, n); }, [&](const std::string& n) { b.SaveToPNGFile(n); }},
        {[&](std::FILE* f, const std::string& n) { svg.SaveToFile(f, n); }, [&](const std::string& n) { svg.SaveToFile(n); }},
    };
    const std::string named = tempFile("named");
    const std::string open = tempFile("open");
    for (const auto& [intoFile, byName] : writers) {
        byName(named);
        std::FILE* f = std::fopen(open.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // "head" before and "tail" after show that the writer neither rewinds nor truncates the
        // stream and leaves it open.
        std::fputs("head", f);
        // The name passed with the FILE is only used in messages. No file of that name is written.
        intoFile(f, "shown.name");
        std::fputs("tail", f); // still open
        ASSERT_EQ(std::fclose(f), 0);
        std::vector<std::uint8_t> expected = {'h', 'e', 'a', 'd'};
        const auto image = readAll(named);
        expected.insert(expected.end(), image.begin(), image.end());
        expected.insert(expected.end(), {'t', 'a', 'i', 'l'});
        EXPECT_EQ(readAll(open), expected);

        if (!std::filesystem::exists("/dev/full"))
            continue;
        f = std::fopen("/dev/full", "wb");
        ASSERT_NE(f, nullptr);
        try {
            // The name contains a newline to show how a control character appears in the message.
            intoFile(f, "full\n.out");
            ADD_FAILURE() << "written to /dev/full";
        } catch (const Exception& e) {
            // The newline is shown as <U+000A>. The reason is the system text for ENOSPC.
            EXPECT_EQ(e.Message(), "Cannot write \"full<U+000A>.out\": No space left on device");
        }
        // The caller still owns the stream after the failed write and closes it here.
        std::fclose(f);
    }
}

} // namespace
} // namespace quenzo
