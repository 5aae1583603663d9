// The measured image size is checked before anything is painted or allocated.
#include "support/CliRun.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quenzo {
namespace {

namespace fs = std::filesystem;

using ImageSize = testing::CliTest;

// 1,000 printable ASCII characters: as full-ASCII Code 39 the bars grow as
// high as a fraction of the width, 20,598 x 9,288 pixels in all.
std::string printableAscii()
{
    // Cycles through the 95 printable codes from 32 (space) to 126 ('~'); 1000 = 10 * 95 + 50, so
    // the full set repeats ten times and then 50 more follow.
    std::string s;
    for (int i = 0; i < 1000; ++i)
        s += static_cast<char>(32 + i % 95);
    return s;
}

// The same data is refused as PNG, BMP and SVG, so the pixel limit also applies to vector output;
// 20598 * 9288 = 191314224 exceeds the default 67108864.
TEST_F(ImageSize, LargerThanTheLimitIsRefusedInEveryFormat)
{
    for (const char* name : {"big.png", "big.bmp", "big.svg"}) {
        const testing::Outcome o =
            testing::runCli({"barcode1d", "--set", "barType=CODE39EXT", "--data", printableAscii(), "-o", file(name)});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "quenzo: the image would be 20598 x 9288 pixels, more than the limit of 67108864 (--max-pixels)\n");
    }
    // entries() being empty shows that no format left even a partial file.
    EXPECT_TRUE(entries().empty());
}

TEST_F(ImageSize, MaxPixelsMovesTheLimit)
{
    // The default symbol (Code 39, quiet zones of 10 modules) is 149 x 86 = 12,814 pixels.
    const testing::Outcome atLimit = testing::runCli({"barcode1d", "--max-pixels", "12814", "-o", file("a.png")});
    // The limit is inclusive: exactly 149 * 86 = 12814 pixels passes, and one pixel less fails.
    EXPECT_EQ(atLimit.status, 0) << atLimit.err;
    const auto image = testing::readPng(file("a.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width() * image->Height(), 12814);

    const testing::Outcome over = testing::runCli({"barcode1d", "--max-pixels", "12813", "-o", file("b.png")});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err, "quenzo: the image would be 149 x 86 pixels, more than the limit of 12813 (--max-pixels)\n");
    EXPECT_FALSE(fs::exists(file("b.png")));

    // Rejected values: zero, a negative, exponent notation, empty text, 268435457 (one over the
    // maximum) and a number too large for 64 bits.
    for (const char* bad : {"0", "-5", "1e6", "", "268435457", "99999999999999999999"}) {
        const testing::Outcome o = testing::runCli({"barcode1d", "--max-pixels", bad, "-o", file("c.png")});
        EXPECT_EQ(o.status, 2) << bad;
        EXPECT_EQ(o.err, "quenzo: --max-pixels expects a whole number from 1 to 268435456, got \"" + std::string(bad) + "\"\n");
    }

    // The program itself takes the option too.
    const std::string command = std::string(QUENZO_CLI) + " qrcode --data Q --max-pixels 1000 -o " + file("q.svg") + " 2>" +
                                file("err.txt");
    // Here QR Code of "Q" measures 132 x 132 = 17424 pixels, over 1000, so the real program exits
    // 1; only the first stderr line is compared.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    std::ifstream err(file("err.txt"));
    std::string line;
    std::getline(err, line);
    EXPECT_EQ(line, "quenzo: the image would be 132 x 132 pixels, more than the limit of 1000 (--max-pixels)");
}

TEST_F(ImageSize, EmptyOrNegativeImagesAreRefusedInEveryFormat)
{
    struct Case {
        std::vector<std::string> args;
        std::string size;
    };
    // Sizes can come out zero or negative: offsetX=-149 gives 149 - 149 = 0, offsetX=-65536 gives
    // 149 - 65536 = -65387, and offsetY=-200 on the QR symbol gives 132 - 200 = -68. The last case
    // is too large instead, and every case gets the same bounds message.
    const Case cases[] = {
        {{"barcode1d", "--set", "H=-1"}, "149 x -101"},
        {{"barcode1d", "--set", "offsetX=-65536"}, "-65387 x 86"},
        {{"barcode1d", "--set", "BarHeightPixels=-65536"}, "149 x -65508"},
        {{"barcode1d", "--set", "offsetX=-149"}, "0 x 86"},
        {{"qrcode", "--data", "Q", "--set", "offsetY=-200"}, "132 x -68"},
        {{"barcode1d", "--set", "X=1000", "--set", "N=100", "--data", "WWWWWWWW"}, "3396000 x 1523859"},
    };
    for (const Case& c : cases) {
        for (const char* name : {"s.svg", "s.png", "s.bmp"}) {
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"-o", file(name)});
            const testing::Outcome o = testing::runCli(args);
            EXPECT_EQ(o.status, 1) << name;
            EXPECT_EQ(o.err, "quenzo: the image would be " + c.size + " pixels; width and height must be between 1 and 65536\n")
                << name;
        }
    }
    // No case, in any format, leaves a file.
    EXPECT_TRUE(entries().empty());
}

TEST_F(ImageSize, AnOutputThatCannotBeWrittenFailsBeforeThePaint)
{
    // The missing/ directory does not exist, so the output cannot be created.
    const std::string missing = file("missing/big.png");
    const std::vector<std::string> cases[] = {
        {"barcode1d", "--set", "barType=CODE39EXT", "--data", printableAscii()}, // too large
        {"barcode1d", "--data", "lower case"},                                   // not Code 39
    };
    // The write failure is reported instead of the size or character error, which shows that the
    // output is opened before those checks stop the run.
    for (std::vector<std::string> args : cases) {
        args.insert(args.end(), {"-o", missing});
        const testing::Outcome o = testing::runCli(args);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "quenzo: Cannot write \"" + missing + "\": No such file or directory\n");
    }
    fs::create_directory(file("dir.png"));
    const testing::Outcome o = testing::runCli({"barcode1d", "-o", file("dir.png")});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "quenzo: Cannot write \"" + file("dir.png") + "\": Is a directory\n");
    // Only the directory that the test itself created remains.
    EXPECT_EQ(entries(), std::vector<std::string>{"dir.png"});
}

} // namespace
} // namespace quenzo
