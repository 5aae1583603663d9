// TPDF417 as a control: defaults, properties, extent, pixel geometry and the
// failures a paint raises.
#include "quenzo/frame/Exception.h"
#include "support/PaintError.h"
#include "quenzo/pdf417/PDF417.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using Mode = pdf417::TEncoding;

using testing::paintError;

// Nothing has been painted yet, so CurrentX and CurrentY are still 0; every case below reads them
// only after a paint.
TEST(Pdf417Control, NewControlHasTheDocumentedDefaults)
{
    TPDF417 c;
    EXPECT_EQ(c.Code, u"This is a PDF417 Barcode");
    EXPECT_EQ(c.PDFMode, Mode::PDF_BINARY);
    EXPECT_EQ(c.PDFECLevel, 0);
    EXPECT_EQ(c.PDFColumns, 10);
    EXPECT_EQ(c.PDFRows, 0);
    EXPECT_EQ(c.PDFMaxRows, 0);
    EXPECT_EQ(c.PDFMacroSegment, -1);
    EXPECT_EQ(c.PDFMacroSegmentCount, -1);
    EXPECT_EQ(c.BarWidthPixels, 1);
    EXPECT_EQ(c.BarHeightPixels, 7);
    EXPECT_EQ(c.LeftMargin, 10);
    EXPECT_EQ(c.TopMargin, 10);
    EXPECT_FALSE(c.PDFTruncated);
    EXPECT_TRUE(c.AutoFit);
    EXPECT_EQ(c.Width, 200);
    EXPECT_EQ(c.Height, 200);
    EXPECT_EQ(c.CurrentX(), 0);
    EXPECT_EQ(c.CurrentY(), 0);
}

TEST(Pdf417Control, ExtentOfThePaintedSymbol)
{
    struct Case {
        bool truncated;
        int barWidth, barHeight, offsetX;
        int currentX, currentY;
    };
    // Widths come from the 10 px margin, 69 fixed modules (start 17, two row indicators 17 each,
    // stop 18; truncated keeps start 17, one indicator 17 and a one-module stop, 35) and 10
    // columns of 17 modules = 170, all times BarWidthPixels. Heights are 10 plus 3 rows times the
    // bar height, e.g. 10 + 3 * 7 = 31. The offsetX case adds its 100 to 249.
    const Case cases[] = {
        {false, 1, 7, 0, 10 + 69 + 170, 10 + 3 * 7},
        {true, 1, 7, 0, 10 + 35 + 170, 10 + 3 * 7},
        {false, 2, 7, 0, 10 + 2 * 239, 10 + 3 * 7},
        {false, 1, 0, 0, 249, 10 + 3 * 6}, // height 0 becomes 6
        {false, 1, 7, 100, 349, 31},
    };
    for (const Case& k : cases) {
        TPDF417 c;
        c.PDFTruncated = k.truncated;
        c.BarWidthPixels = k.barWidth;
        c.BarHeightPixels = k.barHeight;
        c.offsetX = k.offsetX;
        TBitmap image(1000, 200);
        c.paintBarcode(image.Canvas());
        EXPECT_EQ(c.CurrentX(), k.currentX);
        EXPECT_EQ(c.CurrentY(), k.currentY);
        // The default text always takes 3 rows in these cases, which is what the expected heights
        // assume.
        EXPECT_EQ(c.runtimeRows(), 3);
        // A bar height of 0 is not kept: after the paint the property holds the height actually
        // used.
        EXPECT_NE(c.BarHeightPixels, 0);
    }
    TPDF417 c;
    // measure is taken without a paint: 259 and 41 are the default paint's 249 and 31 plus another
    // 10 each.
    EXPECT_EQ(c.measure().x, 259);
    EXPECT_EQ(c.measure().y, 41);
}

// Pixels of one row, from x = from on: 1 for a bar.
std::string rowPixels(const TBitmap& image, int y, int from, int count)
{
    // Any colour other than clBlack counts as '0', so background and shaved pixels read the same.
    std::string s;
    for (int x = from; x < from + count; ++x)
        s.push_back(image.pixel(x, y) == clBlack ? '1' : '0');
    return s;
}

TEST(Pdf417Control, BarsAreBarRectanglesThatShavingNarrowsAndShortens)
{
    TPDF417 c;
    c.BarWidthPixels = 2;
    TBitmap plain(600, 100);
    // At 2 pixels per module the 17 start modules fill 34 pixels: 16 ones for the 8-module bar,
    // then pairs.
    c.paintBarcode(plain.Canvas());
    // the start pattern 8,1,1,1,1,1,1,3 at x = 10
    EXPECT_EQ(rowPixels(plain, 10, 10, 34), "1111111111111111001100110011000000");
    // a bar rectangle reaches one pixel row below its row: row 0 spans y 10..17
    EXPECT_EQ(plain.pixel(10, 17), clBlack);
    EXPECT_EQ(plain.pixel(10, 9), clWhite);

    // Horizontal shaving takes one pixel off the right of each bar (16 becomes 15, 2 becomes 1),
    // leaving the spaces wider.
    c.HorizontalPixelShaving = 1;
    c.VerticalPixelShaving = 3;
    TBitmap shaved(600, 100);
    c.paintBarcode(shaved.Canvas());
    EXPECT_EQ(rowPixels(shaved, 10, 10, 34), "1111111111111110001000100010000000");
    // The row is 8 pixels high (y 10..17); a vertical shaving of 3 leaves y 10..14.
    EXPECT_EQ(shaved.pixel(10, 14), clBlack);
    EXPECT_EQ(shaved.pixel(10, 15), clWhite);
    EXPECT_EQ(c.CurrentX(), 10 + 2 * 239); // shaving keeps every module in place

    c.BarWidthPixels = 1;
    c.HorizontalPixelShaving = 5; // a one-module bar keeps one pixel
    c.VerticalPixelShaving = 50;
    TBitmap thin(600, 100);
    c.paintBarcode(thin.Canvas());
    // The 8-module start bar loses 5 of its 8 pixels and keeps 3; one-module bars keep their
    // single pixel.
    EXPECT_EQ(rowPixels(thin, 10, 10, 17), "11100000010101000");
    // Even with a shaving far above the row height, y 10 and 11 stay black.
    EXPECT_EQ(thin.pixel(10, 11), clBlack);
    EXPECT_EQ(thin.pixel(10, 12), clWhite);
}

TEST(Pdf417Control, PaintKeepsAndAdjustsTheDocumentedProperties)
{
    TPDF417 c;
    c.PDFMaxRows = 100;
    c.PDFColumns = 1;
    TBitmap image(600, 400);
    c.paintBarcode(image.Canvas());
    // The paint writes the clamped value back: 100 becomes the 90-row maximum.
    EXPECT_EQ(c.PDFMaxRows, 90);
    EXPECT_EQ(c.PDFColumns, 1);
    // 96 = margin 10 + 69 fixed modules + one column of 17.
    EXPECT_EQ(c.CurrentX(), 10 + 69 + 17);
}

TEST(Pdf417Control, PropertyValuesOutsideTheirRangesRaise)
{
    struct Case {
        void (*set)(TPDF417&);
        const char* message;
    };
    // Each setter only assigns; the message is what paintError reports, so an out-of-range value
    // surfaces when the control paints. Level 8 on one column gives 20 + 2 + 512 = 534 rows, above
    // the 90 allowed.
    const Case cases[] = {
        {[](TPDF417& c) { c.PDFECLevel = 9; }, "PDF417: PDFECLevel must be between -1 and 8 (is 9)"},
        {[](TPDF417& c) { c.PDFECLevel = -2; }, "PDF417: PDFECLevel must be between -1 and 8 (is -2)"},
        {[](TPDF417& c) { c.PDFRows = 91; }, "PDF417: PDFRows must be at most 90 (is 91)"},
        {[](TPDF417& c) { c.PDFMacroSegment = -2; }, "PDF417: PDFMacroSegment must be between -1 and 4998 (is -2)"},
        {[](TPDF417& c) { c.PDFMacroSegment = 4999; }, "PDF417: PDFMacroSegment must be between -1 and 4998 (is 4999)"},
        {[](TPDF417& c) { c.PDFMacroSegment = 0, c.PDFMacroSegmentCount = 100000; },
         "PDF417: PDFMacroSegmentCount must be at most 99999 (is 100000)"},
        {[](TPDF417& c) { c.PDFMacroSegment = 0, c.PDFMacroFileId = u"\u0400"; },
         "PDF417: PDFMacroFileId: character '\xd0\x80' (U+0400) at position 1 is above 899, the largest value a file "
         "ID codeword can take"},
        {[](TPDF417& c) { c.PDFMode = Mode::PDF_NUMERIC; }, // the default text is not digits
         "PDF417: numeric compaction takes only the digits 0 to 9, not 'T' (U+0054) at position 1"},
        {[](TPDF417& c) { c.BarWidthPixels = 0; }, "PDF417: BarWidthPixels must be between 1 and 1000 (is 0)"},
        {[](TPDF417& c) { c.BarHeightPixels = -1; }, "PDF417: BarHeightPixels must be between 0 and 1000 (is -1)"},
        {[](TPDF417& c) { c.offsetX = 2000000000; },
         "PDF417: offsetX must be between -268435456 and 268435456 (is 2000000000)"},
        {[](TPDF417& c) { c.PDFMode = static_cast<Mode>(4); }, "PDF417: PDFMode must be between 0 and 3 (is 4)"},
        {[](TPDF417& c) { c.Code = u"\u0141ódź"; },
         "PDF417: character '\xc5\x81' (U+0141) at position 1 is not a byte (only the characters 0 to 255 can be "
         "encoded)"},
        {[](TPDF417& c) { c.PDFECLevel = 8, c.PDFColumns = 1; }, "Configuration not posible, rows= 534"},
        {[](TPDF417& c) { c.PDFColumns = 0; }, "PDF417: PDFColumns must be between 1 and 30 (is 0)"},
        {[](TPDF417& c) { c.PDFColumns = -2147483647 - 1; },
         "PDF417: PDFColumns must be between 1 and 30 (is -2147483648)"},
        {[](TPDF417& c) { c.PDFColumns = 31; }, "PDF417: PDFColumns must be between 1 and 30 (is 31)"},
    };
    // A fresh control per case keeps one bad setting from masking the next.
    for (const Case& k : cases) {
        TPDF417 c;
        k.set(c);
        EXPECT_EQ(paintError(c), k.message);
    }
}

TEST(Pdf417Control, APlainPaintWritesTheEndIntoTheFirstSegmentEntry)
{
    // After a plain paint, preparation finds entry 0 at the end of the data:
    // no segment is prepared until the table is reset.
    TPDF417 c;
    TBitmap image(300, 100);
    c.paintBarcode(image.Canvas());
    c.prepareMacroPDF();
    // Entry 0 already marks the end of the data, so no segment is counted.
    EXPECT_EQ(c.PDFMacroSegmentCount, 0);
    c.resetMacroPDF();
    c.prepareMacroPDF(); // 3 rows of 10 columns hold 22 of the 24 bytes
    // 24 bytes split as 22 + 2, so two segments.
    EXPECT_EQ(c.PDFMacroSegmentCount, 2);
    EXPECT_EQ(c.PDFMacroSegment, 1); // left at the last segment
}

TEST(Pdf417Control, EveryPublishedPropertyIsInTheTable)
{
    TPDF417 c;
    const PropertyTable table = c.properties();
    for (std::string_view name :
         {"Code", "PDFMode", "PDFECLevel", "PDFColumns", "PDFRows", "PDFMaxRows", "PDFMacroSegment",
          "PDFMacroSegmentCount", "PDFMacroFileId", "PDFMacroFileName", "PDFMacroTimeStamp", "PDFMacroSender",
          "PDFMacroAddresse", "PDFMacroFileSize", "MacroPDFLastSegment", "PDFTruncated", "BarWidthPixels",
          "BarHeightPixels", "HorizontalPixelShaving", "VerticalPixelShaving", "LeftMargin", "TopMargin", "offsetX",
          "offsetY", "BackColor", "BarColor", "AutoFit", "Width", "Height", "CurrentX", "CurrentY", "PDFSelectedECLevel"})
        EXPECT_NE(findProperty(table, name), nullptr) << name;
    // setProperty takes the enumerator's name as text, not its number.
    setProperty(c, table, "PDFMode", "PDF_NUMERIC");
    EXPECT_EQ(c.PDFMode, Mode::PDF_NUMERIC);
    // Both are results of a paint and cannot be set through the table.
    EXPECT_TRUE(findProperty(table, "CurrentX")->readOnly());
    EXPECT_TRUE(findProperty(table, "PDFSelectedECLevel")->readOnly());
}

} // namespace
} // namespace quenzo
