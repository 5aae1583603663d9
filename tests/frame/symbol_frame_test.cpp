// The painting protocol shared by every control, seen through a minimal
// control that paints one black square of `side` pixels at its margin.
#include "quenzo/frame/SymbolControl.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

// Paints a black square of side pixels at margin plus the offsets and reports its far corner as
// the extent. paints counts the calls, and fail makes painting throw.
class SquareControl : public TSymbolControl {
public:
    SquareControl() : TSymbolControl(nullptr) {}
    int side = 10;
    int margin = 5;
    bool fail = false;
    FrameLayout layout{5, 5, BackgroundShape::OpenRectangle, clWhite, true, false};
    int paints = 0;

    void paintBarcode(TCanvas& canvas) override
    {
        ++paints;
        if (fail)
            throw Exception("Square: cannot paint");
        fillBackground(canvas);
        canvas.Pen.Color = canvas.Brush.Color = clBlack;
        fillInclusiveRect(canvas, margin + offsetX, margin + offsetY, side, side);
        // The square's far corner becomes CurrentX and CurrentY, in unscaled units.
        FCurrentX = margin + offsetX + side;
        FCurrentY = margin + offsetY + side;
    }
    FrameLayout frameLayout() const override
    {
        FrameLayout s = layout;
        // The right and bottom quiet zones follow margin, so with the defaults the symbol with its
        // quiet zone is 5 + 10 + 5 = 20 pixels each way.
        s.rightMargin = s.bottomMargin = margin;
        return s;
    }
    PropertyTable properties() const override { return {}; }
};

// Counts black pixels in the half-open box [x0, x1) x [y0, y1).
int blackPixels(const TBitmap& image, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += image.pixel(x, y) == clBlack;
    return n;
}

TEST(SymbolFrame, NewControlHasTheCommonDefaults)
{
    SquareControl c;
    EXPECT_EQ(c.Width, 200);
    EXPECT_EQ(c.Height, 200);
    EXPECT_EQ(c.offsetX, 0);
    EXPECT_EQ(c.offsetY, 0);
    EXPECT_EQ(c.CurrentX(), 0);
    EXPECT_EQ(c.CurrentY(), 0);
}

TEST(SymbolFrame, AutoFitStretchesTheSymbolWithItsQuietZoneOverTheWholeArea)
{
    SquareControl c; // symbol with margins: 20 x 20 pixels, stretched 10 times
    c.Paint();
    const TBitmap& area = c.areaBitmap();
    ASSERT_EQ(area.Width(), 200);
    // Stretching 20 pixels to 200 puts the square at 50 to 149, so 100 x 100 pixels are black.
    EXPECT_EQ(blackPixels(area, 0, 0, 200, 200), 100 * 100);
    EXPECT_EQ(area.pixel(50, 50), clBlack);
    EXPECT_EQ(area.pixel(149, 149), clBlack);
    EXPECT_EQ(area.pixel(150, 150), clWhite);
    EXPECT_EQ(area.pixel(49, 100), clWhite);
    EXPECT_EQ(c.paints, 2); // measure, then draw
    // The extent stays in unscaled units: 5 + 10.
    EXPECT_EQ(c.CurrentX(), 15);
    EXPECT_EQ(c.CurrentY(), 15);
}

TEST(SymbolFrame, AutoFitShrinksALargerSymbolIntoTheArea)
{
    SquareControl c;
    c.side = 390; // 400 x 400 with margins, shown at half size
    c.Paint();
    // At half size the square spans 2.5 to 197.5, so pixels 1 and 198 stay white.
    EXPECT_EQ(c.areaBitmap().pixel(1, 1), clWhite);
    EXPECT_EQ(c.areaBitmap().pixel(3, 3), clBlack);
    EXPECT_EQ(c.areaBitmap().pixel(197, 197), clBlack);
    EXPECT_EQ(c.areaBitmap().pixel(198, 198), clWhite);
}

TEST(SymbolFrame, WithoutAutoFitALargeSymbolIsCutAtTheArea)
{
    SquareControl c;
    c.layout.autoFit = false;
    c.side = 300;
    c.Paint();
    // Without fitting there is no measuring pass.
    EXPECT_EQ(c.paints, 1);
    EXPECT_EQ(c.areaBitmap().pixel(4, 4), clWhite);
    EXPECT_EQ(c.areaBitmap().pixel(5, 5), clBlack);
    EXPECT_EQ(c.areaBitmap().pixel(199, 199), clBlack);
}

TEST(SymbolFrame, OffsetsMoveTheSymbolAndTheExtent)
{
    SquareControl a, b;
    b.offsetX = 100;
    TBitmap pa(1000, 1000), pb(1000, 1000);
    a.paintBarcode(pa.Canvas());
    b.paintBarcode(pb.Canvas());
    EXPECT_EQ(b.CurrentX(), a.CurrentX() + 100);
    EXPECT_EQ(pa.pixel(5, 5), clBlack);
    EXPECT_EQ(pb.pixel(5, 5), clWhite);
    // The square has moved from x 5 to 105.
    EXPECT_EQ(pb.pixel(105, 5), clBlack);
}

TEST(SymbolFrame, BackgroundShapesFollowTheirConventions)
{
    // A red background shows exactly which pixels each shape covers.
    struct Case {
        BackgroundShape shape;
        int width, height; // covered pixels with offsets 2, 3 and a 10 x 20 control
    };
    // FillRect covers exactly the control's 10 x 20 pixels from the offset; the other two shapes
    // reach further.
    const Case cases[] = {
        {BackgroundShape::BarRectangle, 12, 24},
        {BackgroundShape::OpenRectangle, 13, 24},
        {BackgroundShape::FillRect, 10, 20},
    };
    for (const Case& k : cases) {
        SquareControl c;
        c.Width = 10;
        c.Height = 20;
        c.offsetX = 2;
        c.offsetY = 3;
        c.side = 0;
        c.layout.background = k.shape;
        c.layout.backColor = RGB(255, 0, 0);
        TBitmap image(60, 60);
        c.paintBarcode(image.Canvas());
        // Sentinels beyond any coordinate of the 60 x 60 image.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (image.pixel(x, y) == RGB(255, 0, 0)) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        EXPECT_EQ(minX, 2);
        EXPECT_EQ(minY, 3);
        EXPECT_EQ(maxX - minX + 1, k.width) << static_cast<int>(k.shape);
        EXPECT_EQ(maxY - minY + 1, k.height) << static_cast<int>(k.shape);
    }
}

TEST(SymbolFrame, FailuresPropagateFromEveryPaint)
{
    SquareControl c;
    c.fail = true;
    TBitmap image(50, 50);
    // The exception from paintBarcode passes through every entry point, with and without auto-fit.
    EXPECT_THROW(c.paintBarcode(image.Canvas()), Exception);
    EXPECT_THROW(c.paintBarcodeAutoSize(image.Canvas()), Exception);
    EXPECT_THROW(c.Paint(), Exception);
    c.layout.autoFit = false;
    EXPECT_THROW(c.Paint(), Exception);
}

TEST(SymbolFrame, MeasureGivesTheExtentPlusTheQuietZone)
{
    SquareControl c;
    c.offsetX = 7;
    // The extent is 5 + 7 + 10 = 22, plus a right margin of 5. offsetY is 0, so the height is 5 +
    // 10 + 5.
    EXPECT_EQ(c.measure(), (TPoint{5 + 7 + 10 + 5, 5 + 10 + 5}));
}

TEST(SymbolFrame, SumsBeyondTheIntRangeRaiseInsteadOfWrappingAround)
{
    SquareControl c;
    c.layout.symbology = "Square";
    c.margin = 1610612736; // 1.5 x 2^30: the extent fits, the extent plus the margin does not
    try {
        c.measure();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // 3221225482 is the extent 1610612746 plus the right margin 1610612736.
        EXPECT_EQ(e.Message(), "Square: the symbol reaches outside the drawable range (width 3221225482)");
    }
    c.margin = 5;
    c.offsetX = 1073741824; // the background's right edge lies at 2 x offsetX + Width
    try {
        c.measure();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // 2 x 1073741824 + 200 = 2147483848, which is past INT_MAX.
        EXPECT_EQ(e.Message(), "Square: the symbol reaches outside the drawable range (right edge 2147483848)");
    }
}

} // namespace
} // namespace quenzo
