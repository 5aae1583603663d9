// The TDatamatrix control: properties, the kept encoding, painting, errors.
#include "datamatrix/Printers.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Exception.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace quenzo {
namespace {

using TEncoding = TDatamatrix::TEncoding;
using TFormat = TDatamatrix::TFormat;

// Painting is where the symbol gets built, so a build error surfaces as an exception from
// paintBarcode; the 10 x 10 bitmap is only a throwaway target, and a paint that does not throw
// counts as a failure.
void expectMessage(TDatamatrix& c, const std::string& message)
{
    TBitmap canvas(10, 10);
    try {
        c.paintBarcode(canvas.Canvas());
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const Exception& e) {
        EXPECT_EQ(e.what(), message);
    }
}

TEST(Datamatrix, NewControlHasTheDocumentedDefaults)
{
    TDatamatrix c;
    EXPECT_EQ(c.Code, u"This is a test of the barcode DataMatrix");
    EXPECT_FALSE(c.ProcessTilde);
    EXPECT_EQ(c.Encoding, TEncoding::E_ASCII);
    EXPECT_EQ(c.PreferredFormat, TFormat::AUTO);
    // No symbol has been built yet, so the calculated format is still AUTO and the extent reads 0.
    EXPECT_EQ(c.CalculatedFormat(), TFormat::AUTO);
    EXPECT_TRUE(c.rebuild);
    EXPECT_EQ(c.PixelsDot, 4);
    EXPECT_EQ(c.Margin, 30);
    EXPECT_TRUE(c.AutoFit);
    EXPECT_EQ(c.BackColor, clWhite);
    EXPECT_EQ(c.BarColor, clBlack);
    EXPECT_EQ(c.Width, 200);
    EXPECT_EQ(c.Height, 200);
    EXPECT_EQ(c.offsetX, 0);
    EXPECT_EQ(c.CurrentX(), 0);
    EXPECT_EQ(c.CurrentY(), 0);
}

TEST(Datamatrix, PropertiesByName)
{
    TDatamatrix c;
    const PropertyTable table = c.properties();
    std::vector<std::string> names;
    for (const PropertyInfo& p : table)
        names.emplace_back(p.name);
    // The table lists the properties in this exact order, so adding or moving one changes this
    // list.
    EXPECT_EQ(names, (std::vector<std::string>{"Code", "ProcessTilde", "gs1", "Encoding", "PreferredFormat", "CalculatedFormat",
                                               "rebuild", "PixelsDot", "Margin", "offsetX", "offsetY", "AutoFit",
                                               "BackColor", "BarColor", "Width", "Height", "CurrentX", "CurrentY"}));
    setProperty(c, table, "Encoding", "E_AUTO");
    setProperty(c, table, "PreferredFormat", "C16X48");
    setProperty(c, table, "Code", "HELLO");
    EXPECT_EQ(c.Encoding, TEncoding::E_AUTO);
    EXPECT_EQ(c.PreferredFormat, TFormat::C16X48);
    EXPECT_THROW(setProperty(c, table, "Encoding", "E_X12"), Exception);
    // A value text the property does not accept throws, and so does any write to CalculatedFormat,
    // which can only be read.
    EXPECT_THROW(setProperty(c, table, "CalculatedFormat", "C10X10"), Exception);
    // measure builds the symbol without a canvas; afterwards CalculatedFormat reports the chosen
    // format as text and the rebuild flag has been cleared.
    c.measure();
    EXPECT_EQ(getProperty(c, table, "CalculatedFormat"), "C16X48");
    EXPECT_EQ(getProperty(c, table, "rebuild"), "false");
}

// Each test gets a new control with default properties and its own 400 x 400 bitmap.
class DatamatrixPaint : public ::testing::Test {
protected:
    void paint() { c.paintBarcode(canvas.Canvas()); }

    TDatamatrix c;
    TBitmap canvas{400, 400};
};

TEST_F(DatamatrixPaint, TheEncodingIsKeptUntilRebuildIsSet)
{
    c.Code = u"first";
    paint();
    // The paint consumed the rebuild flag, so later changes to Code or PreferredFormat take effect
    // only after it is set again.
    EXPECT_FALSE(c.rebuild);
    const ModuleMatrix first = c.modules();
    c.Code = u"second, and longer than the first";
    c.PreferredFormat = TFormat::C26X26;
    paint();
    EXPECT_EQ(c.modules(), first);
    // The format is still the one chosen for "first", not the newly preferred C26X26.
    EXPECT_EQ(c.CalculatedFormat(), TFormat::C12X12);
    c.rebuild = true;
    paint();
    EXPECT_NE(c.modules(), first);
    EXPECT_EQ(c.CalculatedFormat(), TFormat::C26X26);
}

TEST_F(DatamatrixPaint, NothingToEncodeLeavesThePreviousSymbol)
{
    // Before any symbol: only the background, extent = margin + offset.
    c.Code.clear();
    c.offsetX = 5;
    paint();
    // With no symbol the extent is only Margin plus offset: 30 + 5 = 35 across and 30 + 0 down.
    EXPECT_EQ(c.CurrentX(), 35);
    EXPECT_EQ(c.CurrentY(), 30);
    EXPECT_EQ(c.CalculatedFormat(), TFormat::AUTO);

    c.Code = u"kept";
    c.rebuild = true;
    paint();
    const ModuleMatrix kept = c.modules();
    // An empty Code, even with ProcessTilde on, leaves nothing to encode: the rebuild flag is
    // consumed, but the symbol and format from "kept" stay.
    for (const char16_t* empty : {u""}) {
        c.Code = empty;
        c.ProcessTilde = true;
        c.rebuild = true;
        paint();
        EXPECT_FALSE(c.rebuild);
        EXPECT_EQ(c.modules(), kept);
        EXPECT_EQ(c.CalculatedFormat(), TFormat::C12X12);
    }
}

TEST_F(DatamatrixPaint, AFailedBuildLeavesThePreviousSymbol)
{
    c.Code = u"kept";
    paint();
    const ModuleMatrix kept = c.modules();
    const int currentX = c.CurrentX();

    // A text too long for any format, so the build throws.
    c.Code = std::u16string(1559, u'A');
    c.Encoding = TEncoding::E_NONE;
    c.rebuild = true;
    expectMessage(c, "Datamatrix: No configuration available");
    // The rebuild flag is cleared even though the build failed, while the symbol, format and
    // extent of "kept" remain.
    EXPECT_FALSE(c.rebuild);
    EXPECT_EQ(c.modules(), kept);
    EXPECT_EQ(c.CalculatedFormat(), TFormat::C12X12);
    EXPECT_EQ(c.CurrentX(), currentX);
    // The next paint draws the previous symbol without trying again.
    paint();
    EXPECT_EQ(c.modules(), kept);

    c.Code = u"price 5 \u20AC";
    c.rebuild = true;
    // Positions count from 1: the euro sign is the ninth character of "price 5 €".
    expectMessage(c, "Datamatrix: character '\u20AC' (U+20AC) at position 9 is outside the supported range U+0000 to U+00FF");
    EXPECT_EQ(c.modules(), kept);
}

TEST_F(DatamatrixPaint, PropertyRangesAreChecked)
{
    struct Case {
        void (*set)(TDatamatrix&);
        const char* message;
    };
    const Case cases[] = {
        {[](TDatamatrix& d) { d.PixelsDot = 0; }, "Datamatrix: PixelsDot must be between 1 and 1000 (is 0)"},
        {[](TDatamatrix& d) { d.PixelsDot = 1001; }, "Datamatrix: PixelsDot must be between 1 and 1000 (is 1001)"},
        {[](TDatamatrix& d) { d.Margin = INT_MAX; },
         "Datamatrix: Margin must be between -268435456 and 268435456 (is 2147483647)"},
        {[](TDatamatrix& d) { d.offsetX = INT_MIN; },
         "Datamatrix: offsetX must be between -268435456 and 268435456 (is -2147483648)"},
        {[](TDatamatrix& d) { d.Height = 1 << 29; },
         "Datamatrix: Height must be between -268435456 and 268435456 (is 536870912)"},
        {[](TDatamatrix& d) { d.Encoding = static_cast<TEncoding>(6); },
         "Datamatrix: Encoding has no value with ordinal 6 (0 to 5)"},
        {[](TDatamatrix& d) { d.PreferredFormat = static_cast<TFormat>(-1); },
         "Datamatrix: PreferredFormat has no value with ordinal -1 (0 to 30)"},
    };
    for (const Case& k : cases) {
        TDatamatrix d;
        // The new control still has rebuild set, so the check must come before the flag is
        // consumed.
        k.set(d);
        expectMessage(d, k.message);
        EXPECT_TRUE(d.rebuild) << "a refused property must not consume the rebuild";
    }
}

TEST_F(DatamatrixPaint, ModulesAreSquaresOfPixelsDotFromTheMargin)
{
    c.Code = u"123456"; // 10 x 10
    c.PixelsDot = 3;
    paint();
    // 10 modules of 3 pixels after a margin of 30: 30 + 30 = 60 in each direction.
    EXPECT_EQ(c.CurrentX(), 60);
    EXPECT_EQ(c.CurrentY(), 60);
    const ModuleMatrix& m = c.modules();
    ASSERT_EQ(m.width(), 10);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            for (int d = 0; d < 9; ++d) {
                const TColor expected = m.get(j, i) ? clBlack : clWhite;
                // d walks the 3 x 3 pixels of module (j, i): d % 3 gives the column inside the
                // module and d / 3 the row.
                ASSERT_EQ(canvas.pixel(30 + 3 * j + d % 3, 30 + 3 * i + d / 3), expected) << j << "," << i;
            }
    EXPECT_EQ(canvas.pixel(29, 59), clWhite); // left of the solid column
    EXPECT_EQ(canvas.pixel(30, 60), clWhite); // below the solid row

    // Offsets move the symbol and the extent.
    TBitmap moved(400, 400);
    c.offsetX = 100;
    c.offsetY = 20;
    c.paintBarcode(moved.Canvas());
    // Each extent grows by its offset: 60 + 100 = 160 and 60 + 20 = 80, and the symbol's top left
    // moves from (30, 30) to (130, 50).
    EXPECT_EQ(c.CurrentX(), 160);
    EXPECT_EQ(c.CurrentY(), 80);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(moved.pixel(130 + x, 50 + y), canvas.pixel(30 + x, 30 + y));
}

TEST_F(DatamatrixPaint, OnePixelModulesCoverOnePixelEach)
{
    c.Code = u"123456"; // 10 x 10
    c.PixelsDot = 1;
    c.Margin = 10;
    c.BackColor = RGB(200, 200, 200);
    // m is a reference that is read only after the paints below, so it shows the symbol they
    // build.
    const ModuleMatrix& m = c.modules();
    // On a bitmap the symbol may reach the image's edge; any other canvas
    // receives one polygon per module and must show the same pixels.
    TBitmap exact(20, 20);
    testing::RecordingCanvas other(20, 20);
    for (TBitmap* image : {&canvas, &exact, &other.image()}) {
        c.rebuild = true;
        c.paintBarcode(image == &other.image() ? static_cast<TCanvas&>(other) : image->Canvas());
        EXPECT_EQ(c.CurrentX(), 20);
        // Checking up to 21 pixels, where the image is large enough, includes one row and column
        // beyond the symbol, so drawing past it would show.
        for (int y = 0; y < 21 && y < image->Height(); ++y)
            for (int x = 0; x < 21 && x < image->Width(); ++x) {
                const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
                ASSERT_EQ(image->pixel(x, y), inside && m.get(x - 10, y - 10) ? clBlack : c.BackColor)
                    << x << "," << y << " on a " << image->Width() << " x " << image->Height() << " image";
            }
    }
}

TEST_F(DatamatrixPaint, PaintDrawsTheControlsOwnArea)
{
    c.Code = u"123456"; // 10 x 10 at 4 pixels: 40 + 2 x 30 = 100, stretched to 200
    c.Paint();
    const TBitmap& area = c.areaBitmap();
    ASSERT_EQ(area.Width(), 200);
    // At scale 2 the symbol spans pixels 60 to 139 on both axes, so (59, 140) lies outside it
    // while (61, 138) lies inside.
    EXPECT_EQ(area.pixel(59, 140), clWhite);
    EXPECT_EQ(area.pixel(61, 138), clBlack); // the solid column starts at 2 x 30
    EXPECT_EQ(area.pixel(100, 139), clBlack); // the solid row ends at 2 x 70
    EXPECT_EQ(area.pixel(100, 141), clWhite);

    // Without AutoFit the symbol is drawn unscaled: 10 modules of 4 pixels fill pixels 30 to 69,
    // starting at the margin.
    c.AutoFit = false; // 1:1
    c.Paint();
    EXPECT_EQ(c.areaBitmap().pixel(30, 30), clBlack);
    EXPECT_EQ(c.areaBitmap().pixel(29, 30), clWhite);
    EXPECT_EQ(c.areaBitmap().pixel(69, 69), clBlack);
    EXPECT_EQ(c.areaBitmap().pixel(70, 69), clWhite);
}

} // namespace
} // namespace quenzo
