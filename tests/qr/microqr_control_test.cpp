// TMicroQRCode: properties, errors and their class, escapes, painting and
// extent, and the facts of the Micro QR module matrix.
#include "qr/MicroQRTables.h"
#include "qr/QRLayout.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/qr/MicroQRCode.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

// The message a paint raises as TMicroQRCodeException; "(no exception)" when
// it succeeds, "(other class) ..." for any other exception.
std::string microPaintError(TMicroQRCode& c)
{
    TBitmap image(300, 300);
    try {
        c.paintBarcode(image.Canvas());
    } catch (const TMicroQRCodeException& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("(other class) ") + e.what();
    }
    return "(no exception)";
}

int count(const TQRBitMap& m, Cell c)
{
    int n = 0;
    for (int y = 0; y < m.getMaxY(); ++y)
        for (int x = 0; x < m.getMaxX(); ++x)
            n += m.getBit(x, y) == c ? 1 : 0;
    return n;
}

TEST(MicroQRCodeControl, Defaults)
{
    const TMicroQRCode c;
    EXPECT_EQ(c.code, u"");
    EXPECT_EQ(c.encoding, TMicroQRCodeEncoding::ENC_AUTO);
    EXPECT_EQ(c.correctionLevel, TMicroQRCodeECLevel::LEVEL_L);
    EXPECT_EQ(c.preferredVersion, 1);
    EXPECT_EQ(c.selectedVersion, -1);
    EXPECT_TRUE(c.autoConfigurate);
    EXPECT_FALSE(c.processTilde);
    EXPECT_EQ(c.moduleWidth, 4);
    EXPECT_EQ(c.marginPixels, 30);
    EXPECT_EQ(c.barColor, clBlack);
    EXPECT_EQ(c.backColor, clWhite);
    EXPECT_EQ(c.offsetX, 0);
    EXPECT_EQ(c.offsetY, 0);
    EXPECT_FALSE(c.AutoFit);
    EXPECT_EQ(c.Width, 200);
    EXPECT_EQ(c.Height, 200);
    EXPECT_EQ(c.CurrentX(), 0);
    EXPECT_EQ(c.CurrentY(), 0);
    EXPECT_EQ(c.bitmap(), nullptr);
    EXPECT_EQ(static_cast<int>(TMicroQRCodeEncoding::ENC_NUMERIC), 2);
    EXPECT_EQ(static_cast<int>(TMicroQRCodeECLevel::LEVEL_Q), 2);
}

TEST(MicroQRCodeControl, PropertiesByName)
{
    TMicroQRCode c;
    const PropertyTable table = c.properties();
    setProperty(c, table, "code", "HELLO");
    setProperty(c, table, "encoding", "ENC_ALPHA");
    setProperty(c, table, "correctionLevel", "LEVEL_Q");
    setProperty(c, table, "preferredVersion", "4");
    setProperty(c, table, "autoConfigurate", "false");
    setProperty(c, table, "processTilde", "true");
    setProperty(c, table, "barColor", "#FF0000");
    EXPECT_EQ(c.code, u"HELLO");
    EXPECT_EQ(c.encoding, TMicroQRCodeEncoding::ENC_ALPHA);
    EXPECT_EQ(c.correctionLevel, TMicroQRCodeECLevel::LEVEL_Q);
    EXPECT_EQ(c.preferredVersion, 4);
    EXPECT_FALSE(c.autoConfigurate);
    EXPECT_TRUE(c.processTilde);
    EXPECT_EQ(c.barColor, RGB(255, 0, 0));
    c.encodeSymbol();
    EXPECT_EQ(c.selectedVersion, 4);
    EXPECT_EQ(getProperty(c, table, "selectedVersion"), "4");
}

TEST(MicroQRCodeControl, FailuresRaiseTheControlsExceptionClass)
{
    struct Case {
        int line;
        std::function<void(TMicroQRCode&)> set;
        std::string message;
    };
    const Case cases[] = {
        {__LINE__, [](TMicroQRCode& c) { c.encoding = TMicroQRCodeEncoding::ENC_ALPHA; },
         "Alphanumeric mode is not available in Version M1 Micro QR Code symbols"},
        {__LINE__,
         [](TMicroQRCode& c) {
             c.correctionLevel = TMicroQRCodeECLevel::LEVEL_Q;
             c.preferredVersion = 3;
         },
         "Correction level Q valid only for version 4 barcodes"},
        {__LINE__, [](TMicroQRCode& c) { c.code = std::u16string(40, u'5'); }, "Could not find any version to encode"},
        {__LINE__,
         [](TMicroQRCode& c) {
             c.code = u"0123456789";
             c.correctionLevel = TMicroQRCodeECLevel::LEVEL_M;
             c.preferredVersion = 2;
             c.autoConfigurate = false;
         },
         "Too many data bits 39 for version 2"},
        // The frame's checks and the escapes raise the control's class too.
        {__LINE__, [](TMicroQRCode& c) { c.moduleWidth = 0; },
         "Micro QR Code: moduleWidth must be between 1 and 1000 (is 0)"},
        {__LINE__,
         [](TMicroQRCode& c) {
             c.processTilde = true;
             c.code = u"12~d0";
         },
         "Micro QR Code: the ~d escape at position 3 is incomplete: it needs three digits after ~d (has 1)"},
        // Micro QR has no ECI: ~e raises instead of writing a header no symbol can carry.
        {__LINE__,
         [](TMicroQRCode& c) {
             c.processTilde = true;
             c.code = u"AB~e000026CD";
         },
         "Micro QR Code: the ~e escape at position 3 asks for an ECI header, which Micro QR Code symbols cannot "
         "carry"},
        {__LINE__,
         [](TMicroQRCode& c) {
             c.processTilde = true;
             c.code = u"~E000003";
         },
         "Micro QR Code: the ~E escape at position 1 asks for an ECI header, which Micro QR Code symbols cannot "
         "carry"},
        // A fixed mode raises at a value outside its class instead of dropping the rest.
        {__LINE__,
         [](TMicroQRCode& c) {
             c.encoding = TMicroQRCodeEncoding::ENC_NUMERIC;
             c.code = u"123-45";
         },
         "Micro QR Code: character '-' (U+002D) at position 4 cannot be encoded in numeric mode (digits 0-9)"},
        {__LINE__,
         [](TMicroQRCode& c) {
             c.offsetX = 2147483000;
         },
         "Micro QR Code: offsetX must be between -268435456 and 268435456 (is 2147483000)"},
    };
    for (const Case& k : cases) {
        TMicroQRCode c;
        c.code = u"12345";
        k.set(c);
        EXPECT_EQ(microPaintError(c), k.message) << "line " << k.line;
    }
}

TEST(MicroQRCodeControl, FailedEncodingKeepsTheLastMatrix)
{
    TMicroQRCode c;
    c.code = u"12345";
    c.encodeSymbol();
    const TMicroQRBitMap* before = c.bitmap();
    ASSERT_NE(before, nullptr);
    c.code = std::u16string(40, u'1');
    EXPECT_THROW(c.encodeSymbol(), TMicroQRCodeException);
    EXPECT_EQ(c.bitmap(), before);
    EXPECT_EQ(c.selectedVersion, 4);
}

TEST(MicroQRCodeControl, TildeAndBinaryValues)
{
    TMicroQRCode a;
    a.processTilde = true;
    a.code = u"~d049~d050~~";
    a.encodeSymbol();
    TMicroQRCode b;
    b.code = u"12~";
    b.encodeSymbol();
    EXPECT_EQ(a.bitmap()->modules(), b.bitmap()->modules());

    // setCodeBinary replaces the text from then on.
    TMicroQRCode c;
    c.code = u"ignored text that no version holds at all";
    c.setCodeBinary({'1', '2', '~'});
    c.encodeSymbol();
    EXPECT_EQ(c.bitmap()->modules(), b.bitmap()->modules());
    // Kanji as Shift JIS codes.
    c.setCodeBinary({0x935F, 0xE4AA});
    c.encodeSymbol();
    EXPECT_EQ(c.selectedVersion, 3);
}

TEST(MicroQRCodeControl, MatrixFacts)
{
    for (int v = 1; v <= 4; ++v) {
        const TMicroQRBitMap m(v);
        const int size = 9 + 2 * v;
        ASSERT_EQ(m.getMaxX(), size);
        EXPECT_EQ(count(m, Cell::Unset), qr::microDataModules(v)) << v;
        // Timing along the top row and the left column: dark at even indices.
        for (int i = 8; i < size; ++i) {
            EXPECT_EQ(m.isBlack(i, 0), i % 2 == 0) << v << ": " << i;
            EXPECT_EQ(m.isBlack(0, i), i % 2 == 0) << v << ": " << i;
        }
        EXPECT_FALSE(m.isBlack(7, 0));
        EXPECT_FALSE(m.isBlack(0, 7));
    }
    const TMicroQRBitMap m1(1);
    EXPECT_EQ(count(m1, Cell::Unset), 36);
    EXPECT_EQ(count(TMicroQRBitMap(4), Cell::Unset), 192);
    EXPECT_TRUE(m1.isBlack(8, 0));
    EXPECT_FALSE(m1.isBlack(9, 0));
    EXPECT_TRUE(m1.isBlack(0, 8));
    // Format bit k: (8, k + 1) for k = 0 to 7, then (15 - k, 8).
    const int bits = qr::microFormatInfoBits(5, 2);
    TMicroQRBitMap m4(4);
    m4.placeMask(5, 2);
    for (int k = 0; k < 15; ++k) {
        const int x = k <= 7 ? 8 : 15 - k;
        const int y = k <= 7 ? k + 1 : 8;
        EXPECT_EQ(m4.isBlack(x, y), ((bits >> k) & 1) == 1) << k;
    }
    EXPECT_THROW(TMicroQRBitMap(0), Exception);
    EXPECT_THROW(TMicroQRBitMap(5), Exception);
}

TEST(MicroQRCodeControl, TheShortCodewordLiesWhereTheLevelSays)
{
    EXPECT_EQ(TMicroQRBitMap::shortCodewordIndex(1, 0), 2);
    EXPECT_EQ(TMicroQRBitMap::shortCodewordIndex(3, 0), 10);
    EXPECT_EQ(TMicroQRBitMap::shortCodewordIndex(3, 1), 8);
    EXPECT_EQ(TMicroQRBitMap::shortCodewordIndex(2, 0), -1);
    EXPECT_EQ(TMicroQRBitMap::shortCodewordIndex(4, 2), -1);
    // Every codeword of M3-M fills the data region exactly once its 4-bit one is short.
    TMicroQRBitMap m(3);
    const std::vector<std::uint8_t> codewords(17, 0xFF);
    m.placeCodewords(codewords, 1);
    EXPECT_EQ(count(m, Cell::Unset), 0);
    EXPECT_EQ(count(m, Cell::DataDark), 132);
}

// Each version's function patterns and data module order are kept once
// built: a new matrix starts from a copy, and a placement into a matrix that
// already holds codewords walks to the free modules as before.
TEST(MicroQRCodeControl, KeptMatricesStayUntouchedAndPlacementContinues)
{
    std::vector<std::uint8_t> codewords(10);
    for (std::size_t i = 0; i < codewords.size(); ++i)
        codewords[i] = static_cast<std::uint8_t>(37 * i + 11);
    TMicroQRBitMap whole(2);
    whole.placeCodewords(codewords, 0);
    TMicroQRBitMap parts(2);
    const std::span<const std::uint8_t> all(codewords);
    parts.TQRBitMap::placeCodewords(all.first(4));
    parts.TQRBitMap::placeCodewords(all.subspan(4));
    EXPECT_EQ(parts.cells(), whole.cells());
    EXPECT_THROW(parts.TQRBitMap::placeCodewords(all.first(1)), std::logic_error); // no free module left
    whole.placeMask(1);

    const TMicroQRBitMap fresh(2);
    EXPECT_EQ(count(fresh, Cell::Unset), qr::microDataModules(2));
    EXPECT_EQ(fresh.mask(), -1);
}

TEST(MicroQRCodeControl, PaintedExtent)
{
    TMicroQRCode c;
    c.code = u"0123456789";
    TBitmap image(200, 200);
    c.paintBarcode(image.Canvas());
    EXPECT_EQ(c.selectedVersion, 2);
    EXPECT_EQ(c.CurrentX(), 112);
    EXPECT_EQ(c.CurrentY(), 112);
    // M2 (13 modules) covers the pixels 30 to 81 in both directions.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixel(x, y) == clBlack) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minX, 30);
    EXPECT_EQ(maxX, 81);
    EXPECT_EQ(minY, 30);
    EXPECT_EQ(maxY, 81);

    // Every module at its place, with offsets, another module size and colours.
    c.offsetX = 10;
    c.offsetY = 50;
    c.moduleWidth = 3;
    c.barColor = RGB(255, 0, 0);
    c.backColor = RGB(0, 0, 255);
    TBitmap moved(300, 300);
    c.paintBarcode(moved.Canvas());
    EXPECT_EQ(c.CurrentX(), 40 + 13 * 3 + 30);
    EXPECT_EQ(c.CurrentY(), 80 + 13 * 3 + 30);
    const TMicroQRBitMap& m = *c.bitmap();
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            const TColor expected = m.isBlack(x, y) ? RGB(255, 0, 0) : RGB(0, 0, 255);
            ASSERT_EQ(moved.pixel(40 + x * 3, 80 + y * 3), expected) << x << "," << y;
            ASSERT_EQ(moved.pixel(42 + x * 3, 82 + y * 3), expected) << x << "," << y;
        }
    // The background: FillRect (offsetX, offsetY, offsetX + Width, offsetY + Height).
    EXPECT_EQ(moved.pixel(10, 50), RGB(0, 0, 255));
    EXPECT_EQ(moved.pixel(209, 249), RGB(0, 0, 255));
    EXPECT_EQ(moved.pixel(210, 249), clWhite);
    EXPECT_EQ(moved.pixel(9, 50), clWhite);
}

TEST(MicroQRCodeControl, AutoSizeStretchesOverTheControl)
{
    TMicroQRCode c;
    c.code = u"12345"; // M1: 11 modules, CurrentX 30 + 44 + 30 = 104
    c.AutoFit = true;
    c.Width = 268;
    c.Height = 268;
    c.Paint();
    EXPECT_EQ(c.CurrentX(), 104);
    // Measured 104 + 30 = 134 pixels, stretched twice: the finder starts at 60.
    const TBitmap& area = c.areaBitmap();
    EXPECT_EQ(area.pixel(58, 58), clWhite);
    EXPECT_EQ(area.pixel(61, 61), clBlack);
    EXPECT_EQ(area.pixel(267, 267), clWhite);
}

} // namespace
} // namespace quenzo
