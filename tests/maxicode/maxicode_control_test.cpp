// TMaxicode: defaults, the pixel geometry at the usual resolutions, the
// hexagon patterns, painting (bull's-eye, modules, offsets, extent) and the
// errors a paint raises.
#include "frame/PropertyChecks.h"
#include "maxicode/Geometry.h"
#include "quenzo/maxicode/Maxicode.h"
#include "support/PaintError.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace quenzo {
namespace {

using testing::paintError;

// Only pixels exactly equal to clBlack count as dark, so these checks assume the default BarColor.
bool isDark(const TBitmap& image, int x, int y) { return image.pixel(x, y) == clBlack; }

// The defaults fix the 200 dpi geometry. preferredWidth 210 is 30 module columns at the 7-pixel
// pitch. Width and Height stay at 200 and do not follow it.
TEST(MaxicodeControl, Defaults)
{
    TMaxicode c;
    EXPECT_EQ(c.data, u"");
    EXPECT_EQ(c.mode, 4);
    EXPECT_EQ(c.numberOfCodes, 1);
    EXPECT_EQ(c.positionOfCode, 1);
    EXPECT_TRUE(c.processTilde);
    EXPECT_TRUE(c.AutoFit);
    EXPECT_EQ(c.L(), 25.5);
    EXPECT_EQ(c.resolution(), 200);
    EXPECT_EQ(c.WHexagon, 7);
    EXPECT_EQ(c.HHexagon, 8);
    EXPECT_EQ(c.preferredWidth(), 210);
    EXPECT_EQ(c.preferredHeight(), 200);
    EXPECT_EQ(c.LeftMargin, 0);
    EXPECT_EQ(c.TopMargin, 0);
    EXPECT_EQ(c.Width, 200);
    EXPECT_EQ(c.Height, 200);
    EXPECT_EQ(c.BackColor, clWhite);
    EXPECT_EQ(c.BarColor, clBlack);
}

TEST(MaxicodeGeometry, UsualResolutions)
{
    // In every row, preferredWidth and extentX equal 30 times the pitch, and extentY equals 33
    // times the row pitch. For example, at 200 dpi: 30 * 7 = 210 and 33 * 6 = 198. lPixels is 25.5
    // mm times dpi / 25, for example 25.5 * 8 = 204.
    const struct {
        int dpi;
        int lPixels, pitch, height, rowPitch, centerX, centerY, gap;
        std::array<int, 6> radii;
        int preferredWidth, preferredHeight, extentX, extentY;
    } cases[] = {
        {200, 204, 7, 8, 6, 101, 100, 1, {4, 9, 15, 20, 26, 31}, 210, 200, 210, 198},
        {250, 255, 9, 10, 8, 130, 133, 1, {5, 12, 19, 25, 32, 39}, 270, 266, 270, 264},
        // 11 x 13 first, which is too tall: one pitch less.
        {300, 306, 10, 12, 9, 145, 150, 1, {6, 14, 22, 30, 38, 46}, 300, 300, 300, 297},
        {400, 408, 14, 16, 12, 203, 200, 2, {8, 19, 30, 40, 51, 62}, 420, 400, 420, 396},
        {500, 510, 18, 21, 16, 261, 266, 2, {10, 24, 37, 51, 64, 77}, 540, 533, 540, 528},
        {600, 612, 21, 24, 18, 304, 300, 3, {12, 28, 45, 61, 77, 93}, 630, 600, 630, 594},
    };
    for (const auto& c : cases) {
        TMaxicode m;
        m.setResolution(c.dpi);
        // 700 x 700 pixels holds the largest extent in the table, 630 x 594 at 600 dpi.
        TBitmap image(700, 700);
        // The geometry is read only after a paint, so the values checked are the ones the paint
        // worked out for this resolution.
        m.paintBarcode(image.Canvas());
        const TMaxicodeGeometry& g = m.geometry();
        EXPECT_EQ(g.Fdpm, c.dpi / 25.0) << c.dpi;
        EXPECT_EQ(g.FLpixels, c.lPixels) << c.dpi;
        EXPECT_EQ(g.FXpixels, c.pitch) << c.dpi;
        EXPECT_EQ(g.FWpixels, c.pitch) << c.dpi;
        EXPECT_EQ(g.FVpixels, c.height) << c.dpi;
        EXPECT_EQ(g.FYpixels, c.rowPitch) << c.dpi;
        EXPECT_EQ(g.centerX, c.centerX) << c.dpi;
        EXPECT_EQ(g.centerY, c.centerY) << c.dpi;
        EXPECT_EQ(g.FtolerancePixels, c.gap) << c.dpi;
        EXPECT_EQ(g.radii, c.radii) << c.dpi;
        EXPECT_EQ(m.preferredWidth(), c.preferredWidth) << c.dpi;
        EXPECT_EQ(m.preferredHeight(), c.preferredHeight) << c.dpi;
        EXPECT_EQ(m.CurrentX(), c.extentX) << c.dpi;
        EXPECT_EQ(m.CurrentY(), c.extentY) << c.dpi;
        EXPECT_EQ(m.WHexagon, c.pitch) << c.dpi;
        EXPECT_EQ(m.HHexagon, c.height) << c.dpi;
        // La is the width that 29 pitches give in millimetres. At 200 dpi this is 29 * 7 / 8 =
        // 25.375 mm. FV depends only on L, not on the resolution.
        EXPECT_NEAR(g.La, 29.0 * c.pitch / g.Fdpm, 1e-9);
        EXPECT_NEAR(g.FV, 2 / std::sqrt(3.0) * 25.5 / 29, 1e-12);
    }
}

// Each row of the matrix becomes one text line, with '#' for a set module and '.' for a clear one.
// get takes the column first and the row second.
std::string art(const ModuleMatrix& m)
{
    std::string s;
    for (int r = 0; r < m.height(); ++r) {
        for (int c = 0; c < m.width(); ++c)
            s += m.get(c, r) ? '#' : '.';
        s += '\n';
    }
    return s;
}

TEST(MaxicodeGeometry, HexagonPatterns)
{
    // 250 dots per inch has no fixed pattern: the computed hexagon.
    EXPECT_EQ(art(maxicode::hexagonPattern(maxicode::computeGeometry(25.5, 250, 0, 0))),
              ".........\n"
              "....##...\n"
              "...####..\n"
              "..######.\n"
              ".########\n"
              ".########\n"
              ".########\n"
              "..######.\n"
              "...####..\n"
              "....##...\n");
    // At 200 dpi the pattern is 7 x 8, the same as the pitch and hexagon height in the table. The
    // computed 250 dpi pattern above is likewise 9 x 10.
    EXPECT_EQ(art(maxicode::hexagonPattern(maxicode::computeGeometry(25.5, 200, 0, 0))),
              ".......\n"
              "...##..\n"
              "..####.\n"
              ".######\n"
              ".######\n"
              ".######\n"
              "..####.\n"
              "...##..\n");
    // At 300 and 400 dpi the fixed patterns match the pitch and height in the table. At 500 and
    // 600 dpi they are narrower than the pitch (17 against 18, 20 against 21), and at 500 dpi the
    // pattern is also shorter than the height (20 against 21).
    const struct {
        int dpi, width, height;
    } fixed[] = {{300, 10, 12}, {400, 14, 16}, {500, 17, 20}, {600, 20, 24}};
    for (const auto& f : fixed) {
        const ModuleMatrix p = maxicode::hexagonPattern(maxicode::computeGeometry(25.5, f.dpi, 0, 0));
        EXPECT_EQ(p.width(), f.width) << f.dpi;
        EXPECT_EQ(p.height(), f.height) << f.dpi;
    }
}

// Every module's centre pixel shows the module; the bull's-eye rings
// alternate from the dark outer ring to the light centre.
void expectModulesPainted(TMaxicode& m, const TBitmap& image, int left, int top)
{
    const TMaxicodeGeometry& g = m.geometry();
    const ModuleMatrix& modules = m.modules();
    // radii[5] is the outermost bull's-eye radius. Modules within it plus one pitch of the centre
    // are skipped, because the rings cover them.
    const int outer = g.radii[5];
    for (int row = 0; row < 33; ++row)
        for (int col = 0; col < 30; ++col) {
            // Odd rows hold only 29 modules, so their column 29 is not checked.
            if (row % 2 == 1 && col == 29)
                continue;
            // Example at 200 dpi, row 1, column 0: 0 + 3 + (7 + 1) / 2 = 7. The odd row's
            // half-pitch shift moves the centre pixel 3 pixels right of the even-row position 4.
            const int x = left + col * g.FXpixels + (row % 2 == 1 ? g.FXpixels / 2 : 0) + (g.FXpixels + 1) / 2;
            const int y = top + row * g.FYpixels + g.FVpixels / 2;
            const int dx = x - g.centerX, dy = y - g.centerY;
            if (dx * dx + dy * dy <= (outer + g.FXpixels) * (outer + g.FXpixels))
                continue;
            ASSERT_EQ(isDark(image, x, y), modules.get(col, row)) << "row " << row << ", column " << col;
        }
    for (int k = 0; k < 6; ++k) {
        // Just inside ring k (counting from the centre) the colour is dark for r2, r4, r6.
        const int x = g.centerX + g.radii[static_cast<std::size_t>(k)] - 2;
        EXPECT_EQ(isDark(image, x, g.centerY), k % 2 == 1) << "ring " << k + 1;
    }
}

TEST(MaxicodePaint, ModulesAndBullseyeAtEveryResolution)
{
    for (int dpi : {200, 250, 300, 400, 500, 600}) {
        TMaxicode m;
        m.setResolution(dpi);
        m.data = u"Modules at every resolution";
        const auto image = testing::render(m);
        // The rendered bitmap must be exactly as wide as the painted extent.
        EXPECT_EQ(image->Width(), m.CurrentX());
        expectModulesPainted(m, *image, 0, 0);
    }
}

TEST(MaxicodePaint, OddRowsStartHalfAPitchRight)
{
    TMaxicode m;
    m.data = u"ABC";
    const auto image = testing::render(m);
    // The always-dark module (0, 28) of an even row starts at x = 28 * 7,
    // with the pattern's blank first column; the always-dark (9, 10) of an
    // odd row at 10 * 7 + 3. Both are checked in their fourth pixel row, the
    // hexagon's widest.
    EXPECT_FALSE(isDark(*image, 196, 4));
    EXPECT_TRUE(isDark(*image, 197, 4));
    // The odd row 9 begins 9 row pitches of 6 down. Pixel 73 is that pattern's blank first column,
    // and 74 is its first dark pixel.
    EXPECT_FALSE(isDark(*image, 73, 9 * 6 + 4));
    EXPECT_TRUE(isDark(*image, 74, 9 * 6 + 4));
    // Pixel 79 is 73 + 6, the last column of the pattern row ".######", which is still dark.
    EXPECT_TRUE(isDark(*image, 79, 9 * 6 + 4));
}

TEST(MaxicodePaint, MarginsAndOffsetsMoveEverything)
{
    TMaxicode plain;
    plain.data = u"Margins";
    TBitmap a(260, 260);
    plain.paintBarcode(a.Canvas());

    TMaxicode moved;
    moved.data = u"Margins";
    moved.LeftMargin = 10;
    moved.offsetX = 5;
    moved.TopMargin = 3;
    TBitmap b(260, 260);
    moved.paintBarcode(b.Canvas());
    // The left margin and offsetX add up to a shift of 15, and TopMargin alone gives a shift of 3.
    // So the default centre (101, 100) moves to (116, 103), and the extent (210, 198) moves to
    // (225, 201).
    EXPECT_EQ(moved.geometry().centerX, 116);
    EXPECT_EQ(moved.geometry().centerY, 103);
    EXPECT_EQ(moved.CurrentX(), 225);
    EXPECT_EQ(moved.CurrentY(), 201);
    // A 230-pixel square shifted by 15 still fits inside the 260-pixel bitmaps.
    for (int y = 0; y < 230; ++y)
        for (int x = 0; x < 230; ++x)
            ASSERT_EQ(a.pixel(x, y), b.pixel(x + 15, y + 3)) << x << "," << y;
    // Auto-sized: the margins again right of and below the extent.
    EXPECT_EQ(moved.measure(), (TPoint{235, 204}));
}

TEST(MaxicodePaint, OtherCanvasesGetTheSamePixelsThroughTheirOperations)
{
    for (int dpi : {200, 250, 600}) {
        TMaxicode m;
        m.setResolution(dpi);
        m.data = u"Same pixels on every canvas 0123456789";
        m.LeftMargin = 4;
        m.offsetY = -2;
        TBitmap raster(700, 700);
        m.paintBarcode(raster.Canvas());
        testing::RecordingCanvas other(700, 700); // not a raster canvas: receives the calls
        m.paintBarcode(other);
        // The size check comes first, so std::equal never reads past the end of a shorter buffer.
        EXPECT_TRUE(raster.pixels().size() == other.image().pixels().size() &&
                    std::equal(raster.pixels().begin(), raster.pixels().end(), other.image().pixels().begin()))
            << dpi;
    }
}

TEST(MaxicodePaint, WrittenHexagonSizesDoNotLast)
{
    TMaxicode m;
    m.WHexagon = 20;
    m.HHexagon = 3;
    TBitmap image(300, 300);
    m.paintBarcode(image.Canvas());
    // The paint overwrites the written values with the 200 dpi pitch and height. CurrentX 210
    // shows the written width of 20 was not used, since that would give 600.
    EXPECT_EQ(m.WHexagon, 7);
    EXPECT_EQ(m.HHexagon, 8);
    EXPECT_EQ(m.CurrentX(), 210);
}

TEST(MaxicodePaint, AutoSizeBitmapAndRepeatablePaints)
{
    TMaxicode m;
    m.mode = 2;
    m.data = u"[)>\x1e" u"01\x1d" u"96B1050\x1d" u"056\x1d" u"999\x1d" u"carrier message";
    // With no margins, measure returns the painted extent, 210 x 198.
    EXPECT_EQ(m.measure(), (TPoint{210, 198}));
    const auto first = testing::render(m);
    const auto codewords = m.codewords();
    // The postal field B1050 in the carrier message contains a letter, and the symbol is encoded
    // as mode 3 while the mode property stays 2.
    EXPECT_EQ(m.encodedMode(), 3);
    // Painting writes none of the published encoding properties.
    EXPECT_EQ(m.mode, 2);
    EXPECT_EQ(m.zipCode, u"");
    EXPECT_EQ(m.country, u"");
    EXPECT_EQ(m.serviceClass, u"");
    const auto second = testing::render(m);
    EXPECT_EQ(m.codewords(), codewords);
    EXPECT_TRUE(std::equal(first->pixels().begin(), first->pixels().end(), second->pixels().begin()));

    // paintBarcodeAutoSize paints twice; its result matches too.
    TBitmap target(210, 198);
    // Width and Height are set to the measured size so that the auto-sized paint fills the 210 x
    // 198 target.
    m.Width = 210;
    m.Height = 198;
    m.paintBarcodeAutoSize(target.Canvas());
    EXPECT_TRUE(std::equal(first->pixels().begin(), first->pixels().end(), target.pixels().begin()));
}

TEST(MaxicodePaint, ErrorsRaiseBeforeDrawing)
{
    // Each case starts from a valid control holding "ABC", applies one change, and returns the
    // message of the error the paint raises.
    const auto error = [](auto change) {
        TMaxicode m;
        m.data = u"ABC";
        change(m);
        return paintError(m);
    };
    // At 150 dpi, dpi / 25 gives 6 pixels per mm. A pitch of 6 then spans 29 * 6 / 6 = 29.00 mm,
    // which is wider than the 27 mm limit.
    EXPECT_EQ(error([](TMaxicode& m) { m.setResolution(150); }),
              "MaxiCode: no module size fits L = 25.50 mm at 150 dpi (pitch 6 pixels gives 29.00 x 26.67 mm; a symbol "
              "must be 24 to 27 mm wide and 22.9 to 25.8 mm high)");
    // At 200 dpi, a pitch of 12 spans 29 * 12 / 8 = 43.50 mm.
    EXPECT_EQ(error([](TMaxicode& m) { m.setL(40); }),
              "MaxiCode: no module size fits L = 40.00 mm at 200 dpi (pitch 12 pixels gives 43.50 x 40.00 mm; a symbol "
              "must be 24 to 27 mm wide and 22.9 to 25.8 mm high)");
    EXPECT_EQ(error([](TMaxicode& m) { m.setL(std::nan("")); }),
              "MaxiCode: L must be a width in millimetres above 0 and at most 1000.00 (is nan)");
    EXPECT_EQ(error([](TMaxicode& m) { m.setL(-25.5); }),
              "MaxiCode: L must be a width in millimetres above 0 and at most 1000.00 (is -25.50)");
    // A negative resolution gives no usable geometry, however the signs combine.
    EXPECT_EQ(error([](TMaxicode& m) { m.setResolution(-200); }),
              "MaxiCode: resolution must be between 1 and 2400 (is -200)");
    EXPECT_FALSE(maxicode::computeGeometry(25.5, -200, 0, 0).usable);
    EXPECT_FALSE(maxicode::computeGeometry(25.5, -2147483647, 0, 0).usable);
    EXPECT_EQ(error([](TMaxicode& m) { m.setResolution(0); }), "MaxiCode: resolution must be between 1 and 2400 (is 0)");
    EXPECT_EQ(error([](TMaxicode& m) { m.setResolution(2401); }),
              "MaxiCode: resolution must be between 1 and 2400 (is 2401)");
    EXPECT_EQ(error([](TMaxicode& m) { m.mode = 7; }), "MaxiCode: mode must be between 2 and 6 (is 7)");
    EXPECT_EQ(error([](TMaxicode& m) { m.numberOfCodes = 0; }), "MaxiCode: numberOfCodes must be between 1 and 8 (is 0)");
    // 94 letters need one codeword more than the 93 that mode 4 holds. The decode tests fill mode
    // 4 with exactly 93.
    EXPECT_EQ(error([](TMaxicode& m) { m.data = std::u16string(94, u'A'); }),
              "MaxiCode: the data needs 94 codewords, more than the 93 that mode 4 holds");
    // Positions are counted from 1: 'A' is position 1 and '~' is position 2.
    EXPECT_EQ(error([](TMaxicode& m) { m.data = u"A~1"; }),
              "MaxiCode: the ~ at position 2 is incomplete: it needs three digits after ~ (has 1); write ~~ for a tilde");
    // Nothing was drawn: the canvas stays as it was.
    TMaxicode m;
    m.mode = 9;
    TBitmap image(50, 50);
    // The canvas is filled with a colour the control never paints, so any drawing would change
    // pixel (10, 10).
    image.Canvas().Brush.Color = TColor{0x0000FF};
    image.Canvas().FillRect(Rect(0, 0, 50, 50));
    EXPECT_ANY_THROW(m.paintBarcode(image.Canvas()));
    EXPECT_EQ(image.pixel(10, 10), TColor{0x0000FF});
}

TEST(MaxicodePaint, UnusableSizesKeepTheLastGeometry)
{
    TMaxicode m;
    // 100 dpi gives no usable size. setResolution does not throw, and pitch 7 and preferredWidth
    // 210 from the default 200 dpi geometry remain.
    m.setResolution(100);
    EXPECT_EQ(m.WHexagon, 7);
    EXPECT_EQ(m.preferredWidth(), 210);
    m.setResolution(300);
    // A usable resolution afterwards replaces the geometry again.
    EXPECT_EQ(m.WHexagon, 10);
}

// Margins and offsets take the coordinate range every control shares, and
// the largest of them measure without overflow.
TEST(MaxicodePaint, CoordinateRange)
{
    for (const char* name : {"LeftMargin", "TopMargin", "offsetX", "offsetY", "Width", "Height"}) {
        TMaxicode m;
        // The value is written as a string through the property table. maxCoordinate + 1 =
        // 268435457 is one past the accepted range.
        setProperty(m, m.properties(), name, std::to_string(maxCoordinate + 1));
        EXPECT_EQ(paintError(m, 10, 10), std::string("MaxiCode: ") + name +
                                             " must be between -268435456 and 268435456 (is 268435457)");
    }
    for (int sign : {1, -1}) {
        TMaxicode m;
        m.setResolution(2400);
        // At 2400 dpi every margin and offset is at the range limit. The sums are compared in 64
        // bits, so a wrapped int result would show up as a mismatch.
        m.LeftMargin = m.TopMargin = m.offsetX = m.offsetY = sign * maxCoordinate;
        const TPoint size = m.measure();
        EXPECT_EQ(std::int64_t{size.x}, std::int64_t{m.CurrentX()} + m.LeftMargin);
        EXPECT_EQ(std::int64_t{size.y}, std::int64_t{m.CurrentY()} + m.TopMargin);
        if (sign > 0) {
            // CurrentX already contains LeftMargin and offsetX, and measure adds LeftMargin again.
            // So the width is above 3 * 268435456 = 805306368, which is still below INT_MAX.
            EXPECT_GT(size.x, 3 * maxCoordinate);
        }
    }
    // Margins written past the range are refused by the paint, and setting
    // L or the resolution with them in place is harmless (a fuzz finding).
    TMaxicode m;
    m.TopMargin = INT_MAX;
    m.offsetY = INT_MAX;
    m.setResolution(300);
    // The resolution change still computes the 300 dpi pitch of 10 with INT_MAX margins in place.
    EXPECT_EQ(m.WHexagon, 10);
    // The error names TopMargin even though offsetY is also out of range.
    EXPECT_EQ(paintError(m, 10, 10), "MaxiCode: TopMargin must be between -268435456 and 268435456 (is 2147483647)");
}

} // namespace
} // namespace quenzo
