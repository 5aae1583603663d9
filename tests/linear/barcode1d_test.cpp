/*
 * Tests the one-dimensional barcode control end to end: its default properties, the nominal width
 * computed for each symbology, tilde escapes, and the bars and text it paints. Most tests build a
 * TBarcode1D and call paintBarcode on a bitmap or a RecordingCanvas. They then check computed
 * members such as L, BarHeightPixels, codeText, CurrentX and CurrentY, or scan the painted image
 * with darkBox. Error tests expect an Exception with an exact message. Painting starts at the
 * default margins of 20 pixels on both axes, and most expected coordinates are built from that 20.
 */
#include "linear/Dimensions.h"
#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quenzo {
namespace {

using testing::RecordingCanvas;

// Rows and columns of the dark pixels of an image, as a bounding box.
struct Box {
    // Starts inverted so the first dark pixel sets all four edges; a box whose right is still -1
    // means no black pixel was found.
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
};
// Scans the half-open rectangle x0 ≤ x < x1, y0 ≤ y < y1 and widens the box for each pixel exactly
// equal to clBlack, so pixels of any other colour are ignored; right and bottom are inclusive, so
// a 2-pixel bar starting at column 20 gives left 20 and right 21.
Box darkBox(const TBitmap& image, int x0, int y0, int x1, int y1)
{
    Box b;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.pixel(x, y) == clBlack) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Pins every constructor default; later tests rely on Code 1234567 in Code 39 with a check
// character and on the 20-pixel margins.
TEST(Barcode1D, NewControlHasTheDocumentedDefaults)
{
    TBarcode1D c;
    EXPECT_EQ(c.Code, u"1234567");
    EXPECT_EQ(c.barType, TSymbology::CODE39);
    EXPECT_TRUE(c.checkCharacter);
    EXPECT_FALSE(c.ProcessTilde);
    EXPECT_EQ(c.X, 1);
    EXPECT_EQ(c.N, 2);
    EXPECT_EQ(c.I, 1);
    EXPECT_DOUBLE_EQ(c.H, 0.45);
    EXPECT_EQ(c.TopMargin, 20);
    EXPECT_EQ(c.LeftMargin, 20);
    EXPECT_TRUE(c.AutoFit);
    EXPECT_TRUE(c.guardBars);
    EXPECT_EQ(c.supSeparation, 10);
    EXPECT_DOUBLE_EQ(c.supHeight, 0.8);
    EXPECT_EQ(c.UPCESytem, u"1");
    EXPECT_EQ(c.Code128Set, u"B");
    EXPECT_EQ(c.CODABARStartChar, u"A");
    EXPECT_EQ(c.CODABARStopChar, u"B");
    EXPECT_EQ(c.postnetHeightTallBar, 20);
    EXPECT_EQ(c.postnetHeightShortBar, 10);
    EXPECT_EQ(c.BackColor, clWhite);
    EXPECT_EQ(c.BarColor, clBlack);
    ASSERT_NE(c.Font, nullptr);
    EXPECT_EQ(c.Font->Size(), 10);
    EXPECT_EQ(c.Font->Color, clBlack);
}

// L and BarHeightPixels are computed inside paintBarcode; L follows X, but a non-zero
// BarHeightPixels is kept on later paints.
TEST(Barcode1D, BarHeightIsDerivedOnceAndKept)
{
    TBarcode1D c;
    TBitmap image(400, 200);
    c.paintBarcode(image.Canvas());
    EXPECT_EQ(c.L, 129);
    // 0.45 × 129 = 58.05 gives 58, so the first paint's height matches H × L rounded.
    EXPECT_EQ(c.BarHeightPixels, 58);
    c.X = 2;
    c.paintBarcode(image.Canvas());
    EXPECT_EQ(c.L, 258);
    // Still 58, although 0.45 × 258 would give 116: the value from the first paint is kept.
    EXPECT_EQ(c.BarHeightPixels, 58);
    // Zero makes the next paint derive the height again.
    c.BarHeightPixels = 0;
    c.X = 1;
    c.H = 0.5; // 64.5 rounds to the even 64
    c.paintBarcode(image.Canvas());
    EXPECT_EQ(c.BarHeightPixels, 64);
}

TEST(Barcode1D, NominalWidthOfEverySymbology)
{
    struct Case {
        TSymbology type;
        const char16_t* code;
        bool check;
        const char16_t* set;
        // Expected width: Code 39 1234567 with check is 10 characters of 12 units plus 9 one-unit
        // gaps = 129; without check 9 × 12 + 8 = 116.
        int L;
    };
    // X = 1, N = 2, I = 1.
    const Case cases[] = {
        {TSymbology::CODE39, u"1234567", true, u"B", 129},
        {TSymbology::CODE39, u"1234567", false, u"B", 116},
        {TSymbology::CODE39EXT, u"ab", true, u"B", 12 * 7 + 6},        // 5 characters
        {TSymbology::CODE39EXT, u"a\u00e9", false, u"B", 12 * 4 + 3},  // codes above 127 count 0
        {TSymbology::CODE93, u"1234567", true, u"B", 99},
        {TSymbology::CODE93EXT, u"a", true, u"B", 49},
        {TSymbology::CODE93EXT, u"$", true, u"B", 49},   // "$" is the pair (/)D
        {TSymbology::CODE93, u"$%+/", true, u"B", 109},  // both count the full-ASCII forms
        {TSymbology::INTERLEAVED25, u"1234567", true, u"B", 35},
        {TSymbology::INTERLEAVED25, u"123456", true, u"B", 35},
        {TSymbology::INTERLEAVED25, u"1234567", false, u"B", 35},
        {TSymbology::INTERLEAVED25, u"123456", false, u"B", 28},
        {TSymbology::IND25, u"1234567", true, u"B", 63},
        {TSymbology::MAT25, u"1234567", false, u"B", 56},
        {TSymbology::CODE11, u"1234567", true, u"B", 77},
        {TSymbology::CODE11, u"1234567", false, u"B", 70},
        {TSymbology::CODE11, u"12345678901", false, u"B", 105},
        {TSymbology::CODABAR, u"1234567", true, u"B", 100},
        {TSymbology::MSI, u"1234567", true, u"B", 103},
        {TSymbology::UPCA, u"12345678901", true, u"B", 95},
        {TSymbology::EAN13, u"123456789012", true, u"B", 95},
        {TSymbology::EAN8, u"1234567", false, u"B", 60},
        {TSymbology::UPCE, u"123", true, u"B", 51},
        {TSymbology::CODE128, u"1234567", true, u"B", 123},
        {TSymbology::CODE128, u"1234567", true, u"C", 79},
        {TSymbology::EAN128, u"12345678", true, u"C", 84}, // 84.5 rounds to even
        {TSymbology::POSTNET, u"12345", true, u"B", 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linear::nominalWidth({c.type, c.code, 1, 2, 1, c.check, c.set}), c.L)
            << symbologyNames[static_cast<int>(c.type)] << " " << toUtf8(c.code);
    // 3 × (10 × 15 + 9 × 2) = 504: with 3, 3, 2 each of the ten characters takes 15 units and each
    // of the nine gaps 2, all tripled.
    EXPECT_EQ(linear::nominalWidth({TSymbology::CODE39, u"1234567", 3, 3, 2, true, u"B"}), 3 * (10 * 15 + 9 * 2));
}

// The cases show that ~d reads the leading digits of the next three characters as a character
// code, 999 gives code 255, and a lone trailing ~ or one with fewer than three characters after it
// is dropped.
TEST(Barcode1D, TildeEscapes)
{
    struct Case {
        const char16_t* text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"A~~B", u"A~B"},
        {u"~d065", u"A"},
        {u"x~d202y", u"x\u00cay"},
        {u"~d999", u"\u00ff"},
        {u"AB~", u"AB"},
        {u"~d1", u"d1"},         // fewer than three characters after ~: the ~ is dropped
        {u"~d12", std::u16string(1, u'\x0c')}, // the number is read from what remains
        {u"~dA5Z", std::u16string(1, u'\0')},  // no leading digits: code 0
        {u"~~~d066", u"~B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TBarcode1D::applyTilde(c.text), c.expected) << toUtf8(c.text);
}

// The escape is resolved for encoding only: codeText holds the encoded data plus its check
// character, while Code keeps the raw text.
TEST(Barcode1D, EscapesApplyToAWorkingCopyOnly)
{
    TBarcode1D c;
    c.ProcessTilde = true;
    c.Code = u"~d065B";
    TBitmap image(400, 200);
    c.paintBarcode(image.Canvas());
    EXPECT_EQ(c.Code, u"~d065B");
    EXPECT_EQ(c.codeText, u"ABL"); // check value 10 + 11 = 21
}

// Only the Code 39 start and stop characters are painted, so single element widths can be
// measured; the bar covers exactly 2 columns but 59 rows, from 20 through 78.
TEST(Barcode1D, BarsCoverTheirWidthAndHeightInclusively)
{
    TBarcode1D c;
    // With no font no text is painted, so every dark pixel comes from a bar and CurrentY ends at
    // the bar bottom.
    c.Font.reset();
    c.X = 2;
    c.N = 3;
    c.BarHeightPixels = 58;
    c.checkCharacter = false;
    // Empty data and no check leave just the start and stop characters.
    c.Code = u"";
    TBitmap image(300, 200);
    c.paintBarcode(image.Canvas());
    // Start character n w n n w n w n n at x = 20: first bar 2 pixels, then a 6-pixel space.
    const Box first = darkBox(image, 0, 0, 24, 200);
    EXPECT_EQ(first.left, 20);
    EXPECT_EQ(first.right, 21);
    EXPECT_EQ(first.top, 20);
    EXPECT_EQ(first.bottom, 78);
    // Columns 22 through 27 are the 6-pixel wide space; column 28 starts the next narrow bar.
    EXPECT_EQ(image.pixel(22, 50), clWhite);
    EXPECT_EQ(image.pixel(27, 50), clWhite);
    EXPECT_EQ(image.pixel(28, 50), clBlack);
    // Two start/stop characters (2 * (6 * 2 + 3 * 6) = 60 pixels) and one gap of 2.
    EXPECT_EQ(c.CurrentX(), 20 + 62);
    EXPECT_EQ(c.CurrentY(), 20 + 58);
}

TEST(Barcode1D, Code39GapIsIModulesButNeverLessThanAPixel)
{
    struct Case {
        int X, I, gap;
    };
    for (const Case& k : {Case{2, 1, 2}, Case{2, 0, 1}, Case{3, 2, 6}, Case{1, 0, 1}}) {
        TBarcode1D c;
        c.Font.reset();
        c.X = k.X;
        c.N = 3;
        c.I = k.I;
        c.BarHeightPixels = 10;
        c.checkCharacter = false;
        c.Code = u"";
        TBitmap image(300, 100);
        c.paintBarcode(image.Canvas());
        // Start and stop take 15 modules each; the stop character's first bar follows the gap.
        const int stop = 20 + 15 * k.X + k.gap;
        EXPECT_EQ(c.CurrentX(), stop + 15 * k.X) << k.X << " " << k.I;
        // The pixel just before the stop character must be part of the gap, and the stop character
        // must start with a bar.
        EXPECT_EQ(image.pixel(stop - 1, 25), clWhite) << k.X << " " << k.I;
        EXPECT_EQ(image.pixel(stop, 25), clBlack) << k.X << " " << k.I;
    }
}

// Compares two otherwise identical controls: the offsets shift both the reported extent and the
// text position by exactly offsetX and offsetY.
TEST(Barcode1D, ExtentAndTextFollowTheOffsets)
{
    TBarcode1D a, b;
    b.offsetX = 100;
    b.offsetY = 7;
    RecordingCanvas ca(1000, 1000), cb(1000, 1000);
    a.paintBarcode(ca);
    b.paintBarcode(cb);
    EXPECT_EQ(b.CurrentX(), a.CurrentX() + 100);
    EXPECT_EQ(b.CurrentY(), a.CurrentY() + 7);
    ASSERT_EQ(ca.texts.size(), 1u);
    ASSERT_EQ(cb.texts.size(), 1u);
    EXPECT_EQ(cb.texts[0].x, ca.texts[0].x + 100);
    EXPECT_EQ(cb.texts[0].y, ca.texts[0].y + 7);
}

TEST(Barcode1D, TextIsCentredHalfALineBelowTheBars)
{
    TBarcode1D c;
    RecordingCanvas canvas(400, 200);
    c.paintBarcode(canvas);
    // The recording canvas measures with the font it holds, so it gets the control's font before
    // the text is measured.
    canvas.Font = *c.Font;
    const int th = canvas.TextHeight(u"1234567S");
    const int tw = canvas.TextWidth(u"1234567S");
    // A text height this small would make the placement checks below meaningless.
    ASSERT_GT(th, 8);
    ASSERT_EQ(canvas.texts.size(), 1u);
    const auto& t = canvas.texts[0];
    EXPECT_EQ(t.text, u"1234567S");
    EXPECT_EQ(c.codeText, u"1234567S");
    const int endOfCode = c.CurrentX();
    // The text is centred over the span from the left margin to CurrentX, using integer division.
    EXPECT_EQ(t.x, 20 + (endOfCode - 20 - tw) / 2);
    EXPECT_EQ(t.y, 20 + 58 + th / 2);
    // CurrentY includes the full text height and one more pixel below the bars.
    EXPECT_EQ(c.CurrentY(), 20 + 58 + th + 1);
    // The glyphs are painted where the text was placed.
    const Box ink = darkBox(canvas.image(), 0, 20 + 58 + 1, 400, 200);
    EXPECT_GE(ink.left, t.x);
    EXPECT_LE(ink.right, t.x + tw);
    EXPECT_GE(ink.top, t.y);
    EXPECT_LT(ink.bottom, t.y + th);
}

TEST(Barcode1D, TextPlacementCases)
{
    {   // Text on top: ends half a line above the bars; the extent is unchanged.
        TBarcode1D c;
        c.textOnTop = true;
        RecordingCanvas canvas(400, 200);
        c.paintBarcode(canvas);
        const int th = canvas.TextHeight(u"1234567S");
        ASSERT_EQ(canvas.texts.size(), 1u);
        // The text top is th / 2 + th above the first bar row, so its bottom ends half a line
        // above the bars.
        EXPECT_EQ(canvas.texts[0].y, 20 - th / 2 - th);
        EXPECT_EQ(c.CurrentY(), 20 + 58 + th + 1);
    }
    {   // A text wider than the symbol starts at the first bar.
        TBarcode1D c;
        c.Code = u"1";
        c.checkCharacter = false;
        // At 72 points the text is wider than the one-character symbol, and centring would start
        // it left of the bars.
        c.Font->setSize(72);
        RecordingCanvas canvas(400, 300);
        c.paintBarcode(canvas);
        ASSERT_EQ(canvas.texts.size(), 1u);
        EXPECT_EQ(canvas.texts[0].x, 20);
    }
    {   // No font: no text, and the extent ends below the bars.
        TBarcode1D c;
        c.Font.reset();
        RecordingCanvas canvas(400, 200);
        c.paintBarcode(canvas);
        EXPECT_TRUE(canvas.texts.empty());
        EXPECT_EQ(c.CurrentY(), 20 + 58);
    }
}

// The message gives the character, its code point and its 1-based position; the image stays
// without black pixels and Code is unchanged.
TEST(Barcode1D, UnencodableDataRaisesAndDrawsNoSymbol)
{
    TBarcode1D c;
    c.Code = u"12a4";
    TBitmap image(300, 200);
    try {
        c.paintBarcode(image.Canvas());
        FAIL() << "lower case accepted by Code 39";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Code 39: character 'a' (U+0061) at position 3 is not in the character set "
                  "(0-9, A-Z, space and - . $ / + %)");
    }
    EXPECT_EQ(darkBox(image, 0, 0, 300, 200).right, -1);
    EXPECT_EQ(c.Code, u"12a4");
}

TEST(Barcode1D, OutOfRangeElementWidthsRaise)
{
    struct Case {
        int TBarcode1D::*field;
        int value;
        const char* message;
    };
    const Case cases[] = {
        {&TBarcode1D::X, 0, "Barcode1D: X must be between 1 and 1000 (is 0)"},
        {&TBarcode1D::X, 5000, "Barcode1D: X must be between 1 and 1000 (is 5000)"},
        {&TBarcode1D::N, -2, "Barcode1D: N must be between 1 and 100 (is -2)"},
        {&TBarcode1D::I, -1, "Barcode1D: I must be between 0 and 100 (is -1)"},
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        c.*k.field = k.value;
        TBitmap image(100, 100);
        try {
            c.paintBarcode(image.Canvas());
            ADD_FAILURE() << k.message;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
    }
}

// Every width sits at its upper limit, with 200 wide characters and the largest offset accepted.
// Painting into a small bitmap must still work, and CurrentX above offsetX shows the extent did
// not wrap around; testing::render is expected to throw.
TEST(Barcode1D, ExtremeButValidSettingsPaintWithoutTrouble)
{
    TBarcode1D c;
    c.X = 1000;
    c.N = 100;
    c.I = 100;
    c.Code = std::u16string(200, u'W');
    c.offsetX = 268435456; // the largest offset allowed
    TBitmap image(100, 100);
    c.paintBarcode(image.Canvas()); // far outside the bitmap: clipped
    EXPECT_GT(c.CurrentX(), c.offsetX);
    EXPECT_THROW(testing::render(c), Exception); // far too large an image
}

TEST(Barcode1D, PaintsTheSamePixelsOnFreshAndUsedBitmaps)
{
    // A fresh bitmap is painted by whole bands; one already written to goes
    // pixel by pixel. Both must come out the same, also on a coloured background.
    for (TSymbology type : {TSymbology::CODE128, TSymbology::EAN13, TSymbology::POSTNET}) {
        TBarcode1D c;
        c.barType = type;
        // EAN-13 takes twelve digits; the other two symbologies take 12345.
        c.Code = type == TSymbology::EAN13 ? u"400638133393" : u"12345";
        c.BackColor = RGB(255, 255, 0);
        c.Width = 150;
        c.Height = 100;
        TBitmap fresh(300, 160), used(300, 160);
        // The corner lies outside the 150 × 100 control, so painting does not cover it.
        used.setPixel(299, 159, clBlack); // written once: no longer one colour
        c.paintBarcode(fresh.Canvas());
        c.paintBarcode(used.Canvas());
        // Restores the corner to the colour the fresh bitmap has there, so only painted pixels can
        // differ.
        used.setPixel(299, 159, clWhite);
        EXPECT_TRUE(std::ranges::equal(fresh.pixels(), used.pixels())) << symbologyNames[static_cast<int>(type)];
    }
}

TEST(Barcode1D, AutoFitStretchesTheSymbolOverTheControl)
{
    TBarcode1D c;
    c.Font.reset();
    // Paint draws into the control's own area bitmap rather than a canvas given by the caller.
    c.Paint();
    const TBitmap& area = c.areaBitmap();
    // 169 x 98 pixels with quiet zones stretched to 200 x 200: the first bar starts near 20 * 200 / 169.
    const Box bars = darkBox(area, 0, 0, 200, 200);
    // (20 × 200 + 168) / 169 is 4000 / 169 rounded up: 4168 / 169 = 24.
    EXPECT_EQ(bars.left, (20 * 200 + 168) / 169);
    // A right edge past 170 and a height over 110 show that the bars grew beyond their unscaled
    // 129 × 58 pixels.
    EXPECT_GT(bars.right, 170);
    EXPECT_GT(bars.bottom - bars.top, 110);
}

} // namespace
} // namespace quenzo
