// The command line makes the smallest symbols unless told otherwise: PDF417
// and MicroPDF417 with automatic compaction and (PDF417) the recommended
// error-correction level, Code 128 with the automatic set choice. A property
// the caller sets wins.
#include "support/BmpFile.h"
#include "support/CliRun.h"
#include "support/Decode.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace quenzo {
namespace {

class CliDefaults : public testing::CliTest {
protected:
    testing::Outcome run(std::vector<std::string> args) { return testing::runCli(args); }
};

std::string prose(std::size_t length)
{
    std::ifstream in(std::string(QUENZO_TEST_DATA) + "/data/prose.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.substr(0, length);
}

int zintRows(const std::string& data, int columns, int level)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = level;
    s->option_2 = columns;
    EXPECT_LT(ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())),
              ZINT_ERROR)
        << s->errtxt;
    return s->rows;
}

std::optional<testing::Decoded> readPdf417(const TBitmap& image)
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setCharacterSet("ISO-8859-1");
    return testing::decode(image, hints);
}

// quenzo pdf417 --data-file prose.txt --set PDFColumns=12 --set PDFECLevel=4
// with 1,500 characters of English and line breaks: at most zint's rows, read
// back exactly.
TEST_F(CliDefaults, FifteenHundredCharactersOfProseInNoMoreRowsThanZint)
{
    const std::string text = prose(1500);
    ASSERT_EQ(text.size(), 1500u);
    std::ofstream(file("prose.txt"), std::ios::binary) << text;
    const testing::Outcome o = run({"pdf417", "--data-file", file("prose.txt"), "--set", "PDFColumns=12", "--set",
                                    "PDFECLevel=4", "-o", file("prose.bmp")});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto image = testing::readBmp(file("prose.bmp"));
    ASSERT_NE(image, nullptr);
    const int rows = (image->Height() - 2 * 10) / 7; // quiet zones of 10 pixels, rows of 7
    EXPECT_LE(rows, zintRows(text, 12, 4));
    const auto decoded = readPdf417(*image);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->text, text);
}

TEST_F(CliDefaults, APropertyTheCallerSetsWins)
{
    // Text compaction as specified has no line feed: the caller's mode is used.
    const testing::Outcome text =
        run({"pdf417", "--data", "two\nlines", "--set", "PDFMode=PDF_TEXT", "-o", file("t.bmp")});
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.err.find("is not in the text compaction set"), std::string::npos) << text.err;
    // Code 128 hand switches work when the caller names a set, not with the automatic choice.
    const std::string handSwitch = "\xc3\x87" "1234"; // Ç then digits
    EXPECT_EQ(run({"barcode1d", "--data", handSwitch, "--set", "barType=CODE128", "-o", file("a.bmp")}).status, 1);
    EXPECT_EQ(run({"barcode1d", "--data", handSwitch, "--set", "barType=CODE128", "--set", "Code128Set=B", "-o",
                   file("b.bmp")})
                  .status,
              0);
}

TEST_F(CliDefaults, FortyDigitsOfCode128TakeElevenModulesLessThanFromSetB)
{
    const std::string digits = "0123456789012345678901234567890123456789";
    ASSERT_EQ(run({"barcode1d", "--data", digits, "--set", "barType=CODE128", "-o", file("auto.bmp")}).status, 0);
    ASSERT_EQ(run({"barcode1d", "--data", digits, "--set", "barType=CODE128", "--set", "Code128Set=B", "-o",
                   file("b.bmp")})
                  .status,
              0);
    const auto automatic = testing::readBmp(file("auto.bmp"));
    const auto setB = testing::readBmp(file("b.bmp"));
    ASSERT_TRUE(automatic && setB);
    EXPECT_EQ(setB->Width() - automatic->Width(), 11); // 266 modules against 255
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    const auto decoded = testing::decode(*automatic, hints);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->text, digits);
}

} // namespace
} // namespace quenzo
