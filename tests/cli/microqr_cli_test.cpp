// quenzo microqrcode: every version from the command line, read back by
// zxing-cpp, and its errors.
#include "support/BmpFile.h"
#include "support/CliRun.h"
#include "support/Decode.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using MicroQRCli = testing::CliTest;

TEST_F(MicroQRCli, WritesDecodableSymbolsOfEveryVersion)
{
    struct Case {
        std::vector<std::string> settings;
        std::string data;
        // Micro QR versions M1 to M4 are 11, 13, 15 and 17 modules wide, and the module width is 4
        // pixels unless moduleWidth sets it. The last case works out to 36 + 15 × 6 = 126 pixels a
        // side.
        int width; // image side: the margin before and after the symbol (CurrentX), and auto-size's margin; 2 modules by default
    };
    const Case cases[] = {
        {{}, "12345", 24 + 11 * 4},
        {{"correctionLevel=LEVEL_M"}, "0123", 24 + 13 * 4},
        {{"preferredVersion=3", "encoding=ENC_ALPHA"}, "M3 ALPHA", 24 + 15 * 4},
        {{"correctionLevel=LEVEL_Q", "preferredVersion=4", "autoConfigurate=false"}, "Micro QR", 24 + 17 * 4},
        {{"processTilde=true", "moduleWidth=6", "marginPixels=12"}, "~d097~~b", 36 + 15 * 6},
    };
    // Every case must give a square image of the expected side that zxing-cpp reads back as the
    // data given.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"microqrcode", "--data", c.data, "-o", file("m.png")};
        // Each setting becomes its own "--set" argument pair, in the order listed.
        for (const std::string& s : c.settings) {
            args.push_back("--set");
            args.push_back(s);
        }
        const testing::Outcome o = testing::runCli(args);
        ASSERT_EQ(o.status, 0) << c.data << ": " << o.err;
        const auto image = testing::readPng(file("m.png"));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), c.width) << c.data;
        EXPECT_EQ(image->Height(), c.width) << c.data;
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::MicroQRCode);
        const auto decoded = testing::decode(*image, hints);
        ASSERT_TRUE(decoded) << c.data;
        // With processTilde, "~d097" is the character with decimal code 97 ('a') and "~~" is one
        // literal tilde, so "~d097~~b" decodes to "a~b". Every other case decodes to its data
        // unchanged.
        EXPECT_EQ(decoded->text, c.data == "~d097~~b" ? "a~b" : c.data);
    }
}

TEST_F(MicroQRCli, ErrorsWriteNoFile)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The refusals: M1 holds digits only, so ENC_ALPHA has no version. Forty digits fit no Micro
    // QR version. An ECI escape cannot be carried at all.
    const Case cases[] = {
        {{"microqrcode", "--data", "ABC", "--set", "encoding=ENC_ALPHA", "-o", file("e.png")},
         "Alphanumeric mode is not available in Version M1 Micro QR Code symbols"},
        {{"microqrcode", "--data", std::string(40, '1'), "-o", file("e.png")}, "Could not find any version to encode"},
        {{"microqrcode", "--data", "~e000003x", "--set", "processTilde=true", "-o", file("e.png")},
         "Micro QR Code: the ~e escape at position 1 asks for an ECI header, which Micro QR Code symbols cannot carry"},
    };
    for (const Case& c : cases) {
        const testing::Outcome o = testing::runCli(c.args);
        EXPECT_EQ(o.status, 1) << c.message;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        // An empty directory means no partial or temporary file is left behind either.
        EXPECT_TRUE(entries().empty()) << c.message;
    }
    // The control's help must succeed and list its settings, preferredVersion among them.
    const testing::Outcome help = testing::runCli({"microqrcode", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("preferredVersion"), std::string::npos) << help.out;
}

} // namespace
} // namespace quenzo
