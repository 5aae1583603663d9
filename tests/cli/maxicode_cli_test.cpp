// quenzo maxicode: a mode 2 symbol with its postal code, written as PNG at
// every usual resolution, reads back with zxing-cpp; refusals exit 1 and
// write nothing.
#include "support/CliRun.h"
#include "support/DecodeResult.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quenzo {
namespace {

using Cli = testing::CliTest;

TEST_F(Cli, MaxicodeMode2DecodesAtEveryResolution)
{
    // Six resolutions from 200 to 600 dpi, each written over the same m.png, so each pass decodes
    // only the image its own run produced.
    for (int dpi : {200, 250, 300, 400, 500, 600}) {
        const testing::Outcome o =
            testing::runCli({"maxicode", "--data", "Ship to: Quenzo, 1 Main St", "--set", "mode=2", "--set",
                             "zipCode=152382802", "--set", "country=840", "--set", "serviceClass=001", "--set",
                             "resolution=" + std::to_string(dpi), "-o", file("m.png")});
        ASSERT_EQ(o.status, 0) << o.err;
        const auto image = testing::readPng(file("m.png"));
        ASSERT_NE(image, nullptr);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::MaxiCode);
        const auto result = testing::decodeResult(*image, hints);
        ASSERT_TRUE(result) << dpi << " dpi";
        // The decoder gives the mode 2 header fields first (postal code, country, service class),
        // each followed by the group separator 0x1d, then the message. The literal is split after
        // each \x1d because a hex escape takes every hex digit after it, so "\x1d840" would be one
        // escape, not a separator followed by 840.
        EXPECT_EQ(result->text(), "152382802\x1d" "840\x1d" "001\x1dShip to: Quenzo, 1 Main St") << dpi << " dpi";
        // The mode chosen with mode=2 comes back through the decoder's ecLevel string.
        EXPECT_EQ(result->ecLevel(), "2");
    }
}

// Each case is one refusal: its settings go after the common arguments, the run must exit 1 and
// name the reason on standard error, and x.png must never appear.
TEST_F(Cli, MaxicodeRefusalsWriteNothing)
{
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--set", "resolution=100"}, "MaxiCode: no module size fits L = 25.50 mm at 100 dpi"},
        {{"--set", "mode=2", "--set", "zipCode=1234567890"}, "MaxiCode: the postal code of mode 2 has at most 9 digits"},
        {{"--set", "mode=1"}, "MaxiCode: mode must be between 2 and 6 (is 1)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"maxicode", "--data", "X", "-o", file("x.png")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const testing::Outcome o = testing::runCli(args);
        EXPECT_EQ(o.status, 1) << c.message;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_FALSE(std::filesystem::exists(file("x.png")));
    }
}

} // namespace
} // namespace quenzo
