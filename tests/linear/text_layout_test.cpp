// Where the human-readable text goes, from the recorded text calls and the
// painted pixels. With X = 1 the EAN/UPC guards sit at fixed columns: the
// left guard ends at 23, the centre guard spans 65..70, the right guard starts
// at 112 (EAN-13, UPC-A), EAN-8 at 51..56 and 84.
#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quenzo {
namespace {

using testing::RecordingCanvas;

// What one paint leaves for the checks: the recorded texts, the height of "0" and width of "8" in
// the control's font, and BarHeightPixels as it stands after painting.
struct Painted {
    std::vector<RecordingCanvas::Text> texts;
    int th = 0;
    int w8 = 0;
    int barHeight = 0;
};

// The font is copied onto the canvas after paintBarcode, so TextHeight, TextWidth and later
// centred calls measure with the control's font.
Painted paint(TBarcode1D& c, RecordingCanvas& canvas)
{
    c.paintBarcode(canvas);
    canvas.Font = *c.Font;
    return {canvas.texts, canvas.TextHeight(u"0"), canvas.TextWidth(u"8"), c.BarHeightPixels};
}

// Returns the left x of text centred between a and b, clamped so a text wider than the span starts
// at a. With a 23, b 65 and width 36 it gives 23 + 3 = 26.
int centred(RecordingCanvas& canvas, int a, int b, const std::u16string& text) { return a + std::max(0, (b - a - canvas.TextWidth(text)) / 2); }

// The EAN-13 lead digit stands w8 + 2 left of the symbol, and the two six-digit halves are centred
// between the guards. All three texts share one line just under the bars.
TEST(LinearText, Ean13DigitsStandBetweenTheGuards)
{
    TBarcode1D c;
    c.barType = TSymbology::EAN13;
    c.Code = u"400638133393";
    RecordingCanvas canvas(300, 200);
    const Painted p = paint(c, canvas);
    const int below = 20 + p.barHeight + 1;
    ASSERT_EQ(p.texts.size(), 3u);
    EXPECT_EQ(p.texts[0].text, u"4");
    EXPECT_EQ(p.texts[0].x, 20 - p.w8 - 2);
    EXPECT_EQ(p.texts[1].text, u"006381");
    EXPECT_EQ(p.texts[1].x, centred(canvas, 23, 65, u"006381"));
    EXPECT_EQ(p.texts[2].text, u"333931");
    EXPECT_EQ(p.texts[2].x, centred(canvas, 70, 112, u"333931"));
    for (const auto& t : p.texts)
        EXPECT_EQ(t.y, below);
    // CurrentY is top 20, plus bar height, plus 1, plus th: the first row below the text line.
    EXPECT_EQ(c.CurrentY(), 20 + p.barHeight + p.th + 1);
}

TEST(LinearText, GuardBarsReachIntoTheTextLineAndTheDigitsStayBetweenThem)
{
    // With X = 2 the guards are at 20..25, 110..119 and 204..209, and the digits fit between them.
    TBarcode1D c;
    c.barType = TSymbology::EAN13;
    c.Code = u"400638133393";
    c.X = 2;
    RecordingCanvas canvas(300, 250);
    const Painted p = paint(c, canvas);
    const int below = 20 + p.barHeight + 1;
    const TBitmap& image = canvas.image();
    // Each listed column lies in a guard bar. They are still black on the text line's last row, so
    // guards reach th rows below the data bars, while two rows lower column 20 is white.
    for (int x : {20, 24, 112, 116, 204, 208})
        EXPECT_EQ(image.pixel(x, below + p.th - 1), clBlack) << x;
    EXPECT_EQ(image.pixel(20, below + p.th + 1), clWhite);
    EXPECT_EQ(image.pixel(30, below), clWhite); // a data bar ends above the text line
    bool inkLeft = false, inkFirstHalf = false, inkSecondHalf = false;
    // Every non-white pixel on the text line outside the guard bars must fall in one of three
    // digit zones. The flags then show that each zone received some ink, so no group was left
    // undrawn.
    for (int y = below; y < below + p.th; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool guard = (x >= 20 && x < 22) || (x >= 24 && x < 26) || (x >= 112 && x < 114) ||
                               (x >= 116 && x < 118) || (x >= 204 && x < 206) || (x >= 208 && x < 210);
            if (image.pixel(x, y) == clWhite || guard)
                continue;
            inkLeft |= x < 20;
            inkFirstHalf |= x >= 26 && x < 110;
            inkSecondHalf |= x >= 120 && x < 204;
            EXPECT_TRUE(x < 20 || (x >= 26 && x < 110) || (x >= 120 && x < 204)) << "ink at " << x << "," << y;
        }
    EXPECT_TRUE(inkLeft && inkFirstHalf && inkSecondHalf);
}

// UPC-A splits into number system, five digits, five digits and check digit, with the outer two
// outside the guards; EAN-8 has no outer digit. The appended check digit shows as if typed:
// 9638507 gives 9·3+6+3·3+8+5·3+0+7·3 = 86, so 4.
TEST(LinearText, UpcAAndEan8ShowTheFullNumberInTheStandardGroups)
{
    // The same layout whether the data carries its check digit or the control appends it.
    struct Case {
        TSymbology type;
        const char16_t* code;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {TSymbology::UPCA, u"012345678905", {u"0", u"12345", u"67890", u"5"}},
        {TSymbology::UPCA, u"01234567890", {u"0", u"12345", u"67890", u"5"}},
        {TSymbology::EAN8, u"96385074", {u"9638", u"5074"}},
        {TSymbology::EAN8, u"9638507", {u"9638", u"5074"}},
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        c.barType = k.type;
        c.Code = k.code;
        RecordingCanvas canvas(300, 200);
        const Painted p = paint(c, canvas);
        ASSERT_EQ(p.texts.size(), k.texts.size()) << toUtf8(k.code);
        for (std::size_t i = 0; i < p.texts.size(); ++i) {
            EXPECT_EQ(p.texts[i].text, k.texts[i]) << toUtf8(k.code);
            EXPECT_EQ(p.texts[i].y, 20 + p.barHeight + 1) << toUtf8(k.code);
        }
        if (k.type == TSymbology::UPCA) {
            EXPECT_EQ(p.texts[0].x, 20 - p.w8 - 2);
            EXPECT_EQ(p.texts[1].x, centred(canvas, 23, 65, u"12345"));
            EXPECT_EQ(p.texts[2].x, centred(canvas, 70, 112, u"67890"));
            EXPECT_EQ(p.texts[3].x, 20 + 95 + 3);
        } else {
            EXPECT_EQ(p.texts[0].x, centred(canvas, 23, 51, u"9638"));
            EXPECT_EQ(p.texts[1].x, centred(canvas, 56, 84, u"5074"));
        }
    }
}

// UPC-E prints the number system left of the symbol and the six compressed digits centred from 23
// to 65; no separate check digit text is drawn.
TEST(LinearText, Ean8AndUpcE)
{
    {
        TBarcode1D c;
        c.barType = TSymbology::EAN8;
        c.Code = u"96385074";
        RecordingCanvas canvas(300, 200);
        const Painted p = paint(c, canvas);
        ASSERT_EQ(p.texts.size(), 2u);
        EXPECT_EQ(p.texts[0].text, u"9638");
        EXPECT_EQ(p.texts[0].x, centred(canvas, 23, 51, u"9638"));
        EXPECT_EQ(p.texts[1].text, u"5074");
        EXPECT_EQ(p.texts[1].x, centred(canvas, 56, 84, u"5074"));
    }
    {
        TBarcode1D c;
        c.barType = TSymbology::UPCE;
        c.Code = u"01200000345";
        RecordingCanvas canvas(300, 200);
        const Painted p = paint(c, canvas);
        ASSERT_EQ(p.texts.size(), 2u);
        EXPECT_EQ(p.texts[0].text, u"0");
        EXPECT_EQ(p.texts[0].x, 20 - p.w8 - 2);
        EXPECT_EQ(p.texts[1].text, u"123450");
        EXPECT_EQ(p.texts[1].x, centred(canvas, 23, 65, u"123450"));
    }
}

// ~d followed by three decimal digits becomes that character (~d065 is A), and ~~ becomes one ~.
// The Code 39 check character shows in the text: A and B are values 10 and 11, sum 21, giving L.
// Code itself must keep the escapes as typed.
TEST(LinearText, TheTextShowsTheDataAfterEscapes)
{
    struct Case {
        TSymbology type;
        const char16_t* code;
        bool check;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {TSymbology::CODE39, u"~d065B", false, {u"AB"}},
        {TSymbology::CODE39, u"~d065B", true, {u"ABL"}},
        {TSymbology::CODE39EXT, u"a~~b", false, {u"a~b"}},
        {TSymbology::POSTNET, u"~d04923", true, {u"123"}},
        {TSymbology::EAN13, u"~d052006381333931", false, {u"4", u"006381", u"333931"}},
        {TSymbology::UPCE, u"~d0481200000345", true, {u"0", u"123450"}},
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        c.barType = k.type;
        c.Code = k.code;
        c.checkCharacter = k.check;
        c.ProcessTilde = true;
        RecordingCanvas canvas(400, 200);
        const Painted p = paint(c, canvas);
        std::vector<std::u16string> texts;
        for (const auto& t : p.texts)
            texts.push_back(t.text);
        EXPECT_EQ(texts, k.texts) << toUtf8(k.code);
        EXPECT_EQ(c.Code, k.code);
    }
}

// Without guard bars the whole 13-digit number is one text rather than three groups.
TEST(LinearText, WithoutGuardBarsTheTextIsCentred)
{
    TBarcode1D c;
    c.barType = TSymbology::EAN13;
    c.Code = u"400638133393";
    c.guardBars = false;
    RecordingCanvas canvas(300, 200);
    const Painted p = paint(c, canvas);
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].text, u"4006381333931");
    EXPECT_EQ(canvas.image().pixel(20, 20 + p.barHeight + 1), clWhite); // guards as long as the data bars
}

// A 5-digit add-on is 4 start modules, five 7-module digits and four 2-module separators, 47 in
// all. It starts 10 past the 95-module EAN-13 at X 1. Its bars begin a fifth of the bar height
// lower, and its text sits th + 2 above them.
TEST(LinearText, AddOnTextStandsAboveTheShorterAddOnBars)
{
    TBarcode1D c;
    c.barType = TSymbology::EAN13;
    c.Code = u"400638133393";
    c.UPCEANSupplement5 = true;
    c.supplement = u"52495";
    RecordingCanvas canvas(400, 200);
    const Painted p = paint(c, canvas);
    const int top = static_cast<int>(std::nearbyint(0.2 * p.barHeight));
    const int start = 20 + 95 + 10;
    const int end = start + 4 + 5 * 7 + 4 * 2;
    ASSERT_EQ(p.texts.size(), 4u);
    EXPECT_EQ(p.texts[0].text, u"52495");
    EXPECT_EQ(p.texts[0].x, centred(canvas, start, end, u"52495"));
    EXPECT_EQ(p.texts[0].y, 20 + top - p.th - 2);
    EXPECT_EQ(c.CurrentX(), end);
    // Add-on bars start `top` below the main bars and reach as low as the guards.
    EXPECT_EQ(canvas.image().pixel(start, 20 + top - 1), clWhite);
    EXPECT_EQ(canvas.image().pixel(start, 20 + top), clBlack);
    EXPECT_EQ(canvas.image().pixel(start, 20 + p.barHeight + p.th), clBlack);
}

// POSTNET places its text from the tall-bar height of 20 below TopMargin 20, not from
// BarHeightPixels.
TEST(LinearText, PostnetTextIsBelowTheTallBars)
{
    TBarcode1D c;
    c.barType = TSymbology::POSTNET;
    c.Code = u"12345";
    RecordingCanvas canvas(300, 200);
    const Painted p = paint(c, canvas);
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].y, 20 + 20 + p.th + 1);
    EXPECT_EQ(c.CurrentY(), 20 + 20 + p.th + 1 + p.th); // the row below the text
}

// inkBottom is the last row with any non-white pixel in the 1:1 image. It must reach the bars'
// bottom, plus the text height and a free line when a font is set, and leave at least topMargin
// white rows below.
TEST(LinearText, PostnetImagesHoldTheTallBarsAndTheText)
{
    // The 1:1 rendering of the command line (measured from CurrentY) keeps
    // everything painted and a quiet zone below it.
    struct Case {
        bool font;
        int tall;
        int shortBar;
        int topMargin;
        int barHeight; // 0: derived
    };
    const Case cases[] = {
        {true, 20, 10, 20, 0}, {false, 20, 10, 20, 0}, {true, 45, 15, 3, 0}, {false, 45, 15, 3, 0},
        {true, 20, 10, 20, 60}, // bars of BarHeightPixels would reach lower: not used by POSTNET
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        c.barType = TSymbology::POSTNET;
        c.Code = u"12345";
        c.postnetHeightTallBar = k.tall;
        c.postnetHeightShortBar = k.shortBar;
        c.TopMargin = k.topMargin;
        c.BarHeightPixels = k.barHeight;
        int th = 0;
        if (k.font) {
            TBitmap probe(1, 1);
            // th is measured on a 1×1 probe bitmap with the control's font, the same text that is
            // painted.
            probe.Canvas().Font = *c.Font;
            th = probe.Canvas().TextHeight(u"12345");
        } else {
            // With the font gone only bars are expected, so the lower bound below omits th + 1.
            c.Font.reset();
        }
        const auto image = testing::render(c);
        int inkBottom = -1;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x)
                if (image->pixel(x, y) != clWhite)
                    inkBottom = y;
        // The bars' last row is TopMargin + tall (CurrentY then, as for other
        // bars); the text's glyphs stand below a free line under them.
        EXPECT_GE(inkBottom, k.topMargin + k.tall + (k.font ? th + 1 : 0)) << "font " << k.font << " tall " << k.tall;
        // This bound checks that at least TopMargin rows of quiet zone stay below the lowest ink.
        EXPECT_LE(inkBottom, image->Height() - k.topMargin) << "font " << k.font << " tall " << k.tall;
    }
}

} // namespace
} // namespace quenzo
