// TMicroPDF417: format choice, codeword layout, escapes, extent and failures.
#include "MicroReader.h"
#include "pdf417/MicroFormatTable.h"
#include "pdf417/MicroPdf417Encoder.h"
#include "pdf417/RapTable.h"
#include "quenzo/frame/Exception.h"
#include "support/PaintError.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using Mode = pdf417::TEncoding;
using Format = TMicroPDF417Formats;

using testing::paintError;

// Encodes bytes with the given options. The defaults allow a larger format, as
// DefaultTextChoosesTwoByTwenty shows by choosing 2 x 20 from a 1 x 14 preference.
pdf417::MicroCodewords encode(std::string_view data, pdf417::MicroOptions o = {})
{
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    return pdf417::encodeMicroPdf417(bytes, 0, {}, o);
}

TEST(MicroPdf417, NewControlHasTheDocumentedDefaults)
{
    TMicroPDF417 c;
    EXPECT_EQ(c.Code, u"This is a Micro PDF417 Barcode");
    EXPECT_TRUE(c.ProcessTilde);
    EXPECT_EQ(c.PDFMode, Mode::PDF_BINARY);
    EXPECT_EQ(c.preferredFormat, Format::FORMAT_1X14);
    EXPECT_TRUE(c.Autoconfigurate);
    EXPECT_EQ(c.PDFColumns(), 10);
    EXPECT_EQ(c.PDFRows(), 0);
    EXPECT_EQ(c.PDFStructuredAppendSegment, -1);
    EXPECT_EQ(c.PDFStructuredAppendSegmentCount(), -1);
    EXPECT_EQ(c.BarWidthPixels, 1);
    EXPECT_EQ(c.BarHeightPixels, 7);
    EXPECT_EQ(c.LeftMargin, 10);
    EXPECT_EQ(c.TopMargin, 10);
    EXPECT_EQ(c.Width, 200);
}

TEST(MicroPdf417, DefaultTextChoosesTwoByTwenty)
{
    // Worked layout: 2 columns by 20 rows give 40 codewords, and 11 of them are check codewords,
    // leaving 29 for data. That is 924, then five six-byte groups of 5 codewords each for the 30
    // bytes, then pads of 900 at 26 to 28.
    const pdf417::MicroCodewords s = encode("This is a Micro PDF417 Barcode");
    EXPECT_EQ(s.format, static_cast<int>(Format::FORMAT_2X20));
    ASSERT_EQ(s.codewords.size(), 40u);
    EXPECT_EQ(s.codewords[0], 924);
    for (int i = 26; i < 29; ++i)
        EXPECT_EQ(s.codewords[static_cast<std::size_t>(i)], 900);
    EXPECT_TRUE(testing::syndromesAreZero(s.codewords, 11));
    EXPECT_EQ(testing::decodeCodewords(std::span(s.codewords).first(29)).data, "This is a Micro PDF417 Barcode");

    TMicroPDF417 c;
    TBitmap image(200, 200);
    c.paintBarcode(image.Canvas());
    EXPECT_EQ(c.PDFColumns(), 2);
    EXPECT_EQ(c.PDFRows(), 20);
    // The symbol is 55 modules wide at 1 pixel each and has 20 rows of the default height 7, both
    // measured from the 10-pixel margins.
    EXPECT_EQ(c.CurrentX(), 10 + 55);
    EXPECT_EQ(c.CurrentY(), 10 + 20 * 7);
}

TEST(MicroPdf417, FormatChoice)
{
    struct Case {
        std::string data;
        Mode mode;
        Format preferred;
        Format chosen;
    };
    // The preferred format is a lower bound: it is kept when the data fits and otherwise a larger
    // one is chosen.
    const Case cases[] = {
        {"0123456789", Mode::PDF_NUMERIC, Format::FORMAT_1X14, Format::FORMAT_3X26}, // 2 x 15 + 10 = 40
        {"ABC", Mode::PDF_TEXT, Format::FORMAT_1X11, Format::FORMAT_1X11},
        {std::string(30, 'a'), Mode::PDF_TEXT, Format::FORMAT_1X11, Format::FORMAT_1X28}, // 17 codewords
        {"x", Mode::PDF_BINARY, Format::FORMAT_4X4, Format::FORMAT_4X4},
        {std::string(100, 'x'), Mode::PDF_BINARY, Format::FORMAT_1X11, Format::FORMAT_4X32}, // need 84 + 2 + 4
    };
    for (const Case& k : cases) {
        pdf417::MicroOptions o;
        o.mode = k.mode;
        o.preferredFormat = static_cast<int>(k.preferred);
        EXPECT_EQ(encode(k.data, o).format, static_cast<int>(k.chosen)) << k.data;
    }
}

TEST(MicroPdf417, DataBeyondTheFormatRaisesInsteadOfBeingCut)
{
    TMicroPDF417 c;
    c.Autoconfigurate = false;
    // The default Code is 30 bytes, and the 1 x 14 format holds only 7 data codewords. With
    // automatic configuration off this throws rather than cutting the data.
    EXPECT_EQ(paintError(c), "MicroPDF417: the data does not fit: 7 of 30 input bytes fit in the 1 x 14 format (7 "
                             "data codewords; choose a larger preferredFormat, set Autoconfigurate, or use structured "
                             "append)");
    c.Autoconfigurate = true;
    c.Code = std::u16string(200, u'x');
    EXPECT_NE(paintError(c).find("does not fit"), std::string::npos);
    // The error for text compaction reports the codeword count it would need, measured against the
    // largest format from the preferred one on.
    c.PDFMode = Mode::PDF_TEXT;
    c.Code = std::u16string(300, u'x');
    EXPECT_EQ(paintError(c), "MicroPDF417: the text needs 127 data codewords, more than the largest format from the "
                             "preferred one on holds (126)");
}

TEST(MicroPdf417, TildeEscapes)
{
    struct Case {
        std::u16string code;
        std::string bytes;
    };
    const Case cases[] = {
        {u"~d065", "A"},
        {u"x~d300y", "x\xff" "y"},
        {u"~x123", "~x123"},
        {u"abc~", "abc~"},
        {u"~d12", "~d12"}, // fewer than three characters after ~d
        {u"~d0651", "A1"},
    };
    for (const Case& k : cases) {
        TMicroPDF417 c;
        c.Code = k.code;
        const auto image = testing::render(c);
        const auto reading = testing::readMicroPdf417(*image, 10, 10, 1, 7);
        EXPECT_EQ(testing::decodeMicroReading(reading).data, k.bytes);
    }
    TMicroPDF417 plain;
    plain.Code = u"~d065";
    plain.ProcessTilde = false;
    EXPECT_EQ(testing::decodeMicroReading(testing::readMicroPdf417(*testing::render(plain), 10, 10, 1, 7)).data,
              "~d065");
}

TEST(MicroPdf417, RowAddressPatternsAndClustersFollowTheFormat)
{
    for (Format f : {Format::FORMAT_2X20, Format::FORMAT_4X4}) {
        TMicroPDF417 c;
        c.Code = u"ABC";
        c.preferredFormat = f;
        c.Autoconfigurate = false;
        c.BarWidthPixels = 1;
        c.BarHeightPixels = 2;
        const auto image = testing::render(c);
        const auto reading = testing::readMicroPdf417(*image, 10, 10, 1, 2); // checks sequence and clusters
        EXPECT_EQ(reading.format, static_cast<int>(f));
        // the left pattern of the last row
        const auto& spec = pdf417::microFormats[static_cast<std::size_t>(f)];
        std::uint32_t last = 0;
        // Reads the 10 leftmost modules of the last row as bits, first module highest, black
        // counting as 1.
        for (int x = 0; x < 10; ++x)
            last = last << 1 | (image->pixel(10 + x, 10 + 2 * (spec.rows - 1)) == clBlack ? 1u : 0u);
        EXPECT_EQ(last, pdf417::sideRapPatterns[f == Format::FORMAT_2X20 ? 37 : 49]); // 38 and 50
    }
}

TEST(MicroPdf417, ExtentAndOffsets)
{
    TMicroPDF417 c;
    c.Code = u"0123456789";
    c.PDFMode = Mode::PDF_NUMERIC;
    c.BarWidthPixels = 2;
    // Ten digits in numeric mode lead to the 3 x 26 format, as in FormatChoice. That format is 82
    // modules wide, here at 2 pixels each.
    c.BarHeightPixels = 0; // becomes 6
    TBitmap image(400, 400);
    c.paintBarcode(image.Canvas());
    EXPECT_EQ(c.BarHeightPixels, 6);
    EXPECT_EQ(c.CurrentX(), 10 + 2 * 82);
    EXPECT_EQ(c.CurrentY(), 10 + 26 * 6);
    // every row starts with a bar at the margin; offsetX moves it
    EXPECT_EQ(image.pixel(10, 12), clBlack);
    EXPECT_EQ(image.pixel(9, 12), clWhite);
    c.offsetX = 100;
    TBitmap moved(400, 400);
    c.paintBarcode(moved.Canvas());
    EXPECT_EQ(c.CurrentX(), 110 + 2 * 82);
    EXPECT_EQ(moved.pixel(110, 12), clBlack);
    EXPECT_EQ(moved.pixel(109, 12), clWhite);
    // inclusive rectangles: a row of height 6 covers exactly 6 pixel rows
    EXPECT_EQ(image.pixel(10, 10 + 26 * 6 - 1), clBlack);
    EXPECT_EQ(image.pixel(10, 10 + 26 * 6), clWhite);
}

TEST(MicroPdf417, FailuresRaise)
{
    struct Case {
        void (*set)(TMicroPDF417&);
        const char* message;
    };
    const Case cases[] = {
        {[](TMicroPDF417& c) { c.PDFMode = Mode::PDF_TEXT, c.Code = u"tab\t"; },
         "MicroPDF417: character U+0009 at position 4 is not in the text compaction set (printable ASCII 32 to 126)"},
        {[](TMicroPDF417& c) { c.PDFMode = Mode::PDF_NUMERIC, c.Code = u"12 34"; },
         "MicroPDF417: numeric compaction takes only the digits 0 to 9, not ' ' (U+0020) at position 3"},
        {[](TMicroPDF417& c) { c.Code = u"\u20ac5"; },
         "MicroPDF417: character '\xe2\x82\xac' (U+20AC) at position 1 is not a byte (only the characters 0 to 255 "
         "can be encoded)"},
        {[](TMicroPDF417& c) {
             // The control block for segment 0 with this file name takes 14 codewords, more than
             // the 4 data codewords of 1 x 11.
             c.PDFStructuredAppendSegment = 0, c.PDFStructuredAppendFileName = u"file name.txt";
             c.preferredFormat = Format::FORMAT_1X11, c.Autoconfigurate = false;
         },
         "MicroPDF417: the structured append control block (14 codewords) leaves no room for data in the 1 x 11 "
         "format (4 data codewords)"},
        {[](TMicroPDF417& c) { c.preferredFormat = static_cast<Format>(34); },
         "MicroPDF417: preferredFormat must be between 0 and 33 (is 34)"},
        {[](TMicroPDF417& c) { c.BarWidthPixels = 1001; }, "MicroPDF417: BarWidthPixels must be between 1 and 1000 (is 1001)"},
        {[](TMicroPDF417& c) { c.PDFStructuredAppendSegment = 5000; },
         "MicroPDF417: PDFStructuredAppendSegment must be between -1 and 4998 (is 5000)"},
    };
    // Each case starts from a fresh default control, so only the fields its lambda changes differ.
    for (const Case& k : cases) {
        TMicroPDF417 c;
        k.set(c);
        EXPECT_EQ(paintError(c), k.message);
    }
}

TEST(MicroPdf417, EveryPublishedPropertyIsInTheTable)
{
    TMicroPDF417 c;
    // Every published property must be findable by name in the table.
    const PropertyTable table = c.properties();
    for (std::string_view name :
         {"Code", "ProcessTilde", "PDFMode", "preferredFormat", "Autoconfigurate", "PDFColumns", "PDFRows",
          "PDFStructuredAppendSegment", "PDFStructuredAppendSegmentCount", "PDFStructuredAppendFileId",
          "PDFStructuredAppendFileName", "PDFStructuredAppendTimeStamp", "PDFStructuredAppendSender",
          "PDFStructuredAppendAddresse", "PDFStructuredAppendFileSize", "Eci", "BarWidthPixels", "BarHeightPixels",
          "LeftMargin", "TopMargin", "offsetX", "offsetY", "BackColor", "BarColor", "AutoFit", "Width", "Height",
          "CurrentX", "CurrentY"})
        EXPECT_NE(findProperty(table, name), nullptr) << name;
    // Enumeration properties are set from the name of the value as a string.
    setProperty(c, table, "preferredFormat", "FORMAT_3X6");
    EXPECT_EQ(c.preferredFormat, Format::FORMAT_3X6);
    // PDFRows is computed from the chosen format and cannot be set through the table.
    EXPECT_TRUE(findProperty(table, "PDFRows")->readOnly());
}

} // namespace
} // namespace quenzo
