// PDF417 symbols painted through the real paint path and read back by
// zxing-cpp, an independent decoder.
#include "ZXingRead.h"
#include "quenzo/frame/Text.h"
#include "quenzo/pdf417/PDF417.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using Mode = pdf417::TEncoding;

// Narrows each UTF-16 unit to one byte; this is exact only for units up to 255, which every data
// string in roundTrips keeps to.
std::string bytesOf(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s)
        out.push_back(static_cast<char>(c));
    return out;
}

// All 256 byte values once, so control bytes and bytes above 127 go through byte compaction.
std::u16string allBytes()
{
    std::u16string s;
    for (int i = 0; i < 256; ++i)
        s.push_back(static_cast<char16_t>(i));
    return s;
}

// Entries that give only data, mode, level and columns are painted at 2 x 8 pixels per module.
struct RoundTrip {
    std::u16string data;
    Mode mode;
    int ecLevel;
    int columns;
    int barWidth = 2;
    int barHeight = 8;
};

void expectDecodes(const RoundTrip& r, bool truncated = false)
{
    TPDF417 c;
    c.Code = r.data;
    c.PDFMode = r.mode;
    c.PDFECLevel = r.ecLevel;
    c.PDFColumns = r.columns;
    c.BarWidthPixels = r.barWidth;
    c.BarHeightPixels = r.barHeight;
    c.PDFTruncated = truncated;
    const auto image = testing::render(c);
    const auto read = testing::readPdf417(*image);
    // Only the first 40 characters of the data go into the failure message, to keep it short.
    ASSERT_TRUE(read.has_value()) << toUtf8(r.data.substr(0, 40)) << " level " << r.ecLevel << " columns " << r.columns;
    EXPECT_EQ(read->bytes, bytesOf(r.data)) << " level " << r.ecLevel << " columns " << r.columns;
    // A plain symbol carries no Macro PDF417 block, which zxing-cpp reports as sequence index -1.
    EXPECT_EQ(read->sequenceIndex, -1);
}

// The 44- and 45-digit numeric entries sit on either side of the 44-digit group of numeric
// compaction; the strings of zeros check that leading zeros survive it.
const RoundTrip roundTrips[] = {
    {u"This is a PDF417 Barcode", Mode::PDF_BINARY, 0, 10, 1, 7},
    {u"This is a PDF417 Barcode", Mode::PDF_BINARY, 2, 4},
    {u"1234567", Mode::PDF_BINARY, 0, 1},
    {allBytes(), Mode::PDF_BINARY, 5, 12},
    {u"Ship to: Jane Doe\r\nMain Street 12\r\n12345 Springfield", Mode::PDF_BINARY, 3, 6},
    {u"\u00e9\u00e8\u00ea caf\u00e9 cr\u00e8me br\u00fbl\u00e9e \u00a9 2026", Mode::PDF_BINARY, 4, 8},
    {std::u16string(900, u'Z'), Mode::PDF_BINARY, 3, 30},
    {u"Hello World", Mode::PDF_TEXT, 0, 10, 1, 7},
    {u"aBc", Mode::PDF_TEXT, 1, 2},
    {u"ORDER 4711; QTY=3 @ $9.99 (net) {A|B} ~done~", Mode::PDF_TEXT, 2, 5},
    {u"https://quenzo.example/labels?id=42&lang=en#top", Mode::PDF_TEXT, 3, 7},
    {u"The quick brown fox jumps over the lazy dog. THE QUICK BROWN FOX! 0123456789", Mode::PDF_TEXT, 4, 9},
    {u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~",
     Mode::PDF_TEXT, 2, 12},
    {u"0", Mode::PDF_NUMERIC, 0, 1},
    {u"000213298174000", Mode::PDF_NUMERIC, 1, 3},
    {u"12345678901234567890123456789012345678901234", Mode::PDF_NUMERIC, 2, 4},
    {u"123456789012345678901234567890123456789012345", Mode::PDF_NUMERIC, 3, 5},
    {std::u16string(300, u'9'), Mode::PDF_NUMERIC, 6, 16},
    {u"00000000000000000000000000000000000000000000000000", Mode::PDF_NUMERIC, 8, 29},
};

TEST(Pdf417Decode, EveryCompactionLevelAndColumnCountReadsBack)
{
    for (const RoundTrip& r : roundTrips)
        expectDecodes(r);
}

// zxing-cpp reads truncated symbols (one row indicator, one-module stop bar) too.
TEST(Pdf417Decode, TruncatedSymbolsReadBack)
{
    // Every round trip is painted again in the truncated form, with the same data and layout.
    for (const RoundTrip& r : roundTrips)
        expectDecodes(r, true);
}

} // namespace
} // namespace quenzo
