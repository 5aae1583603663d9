// TQRCode: properties, version choice, errors and painting.
#include "quenzo/frame/Exception.h"
#include "support/PaintError.h"
#include "quenzo/qr/QRCode.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using testing::paintError;

// n copies of c, for data long enough to drive the version search.
std::u16string repeat(char16_t c, std::size_t n) { return std::u16string(n, c); }

TEST(QRCodeControl, Defaults)
{
    // A fresh control has no matrix until something encodes it, and selectedVersion stays -1 until
    // then.
    const TQRCode c;
    EXPECT_EQ(c.code, u"");
    EXPECT_EQ(c.encoding, TQRCodeEncoding::ENC_AUTO);
    EXPECT_EQ(c.correctionLevel, TQRCodeECLevel::LEVEL_L);
    EXPECT_EQ(c.preferredVersion, 1);
    EXPECT_EQ(c.selectedVersion, -1);
    EXPECT_TRUE(c.autoConfigurate);
    EXPECT_EQ(c.eci, -1);
    EXPECT_EQ(c.fnc1Mode, TQRCodeFNC1Mode::NO);
    EXPECT_EQ(c.applicationIndicator, 0);
    EXPECT_FALSE(c.structuredAppend);
    EXPECT_EQ(c.structuredAppendCounter, 1);
    EXPECT_EQ(c.structuredAppendIndex, 1);
    EXPECT_FALSE(c.processTilde);
    EXPECT_EQ(c.moduleWidth, 4);
    EXPECT_EQ(c.marginPixels, 30);
    EXPECT_EQ(c.rotation, 0);
    EXPECT_EQ(c.barColor, clBlack);
    EXPECT_EQ(c.backColor, clWhite);
    EXPECT_FALSE(c.AutoFit);
    EXPECT_EQ(c.Width, 200);
    EXPECT_EQ(c.Height, 200);
    EXPECT_EQ(c.CurrentX(), 0);
    EXPECT_EQ(c.bitmap(), nullptr);
}

TEST(QRCodeControl, PropertiesByName)
{
    TQRCode c;
    const PropertyTable table = c.properties();
    // Each value is given as text and parsed by the property's type: enumeration names, decimal
    // numbers, true, and a colour in #RRGGBB form.
    setProperty(c, table, "code", "HELLO");
    setProperty(c, table, "encoding", "ENC_ALPHA");
    setProperty(c, table, "correctionLevel", "LEVEL_Q");
    setProperty(c, table, "fnc1Mode", "SECOND");
    setProperty(c, table, "applicationIndicator", "37");
    setProperty(c, table, "preferredVersion", "3");
    setProperty(c, table, "structuredAppend", "true");
    setProperty(c, table, "rotation", "90");
    // The colour is stored with red in the low byte, so #FF0000 reads back as 0x0000FF.
    setProperty(c, table, "barColor", "#FF0000");
    EXPECT_EQ(c.code, u"HELLO");
    EXPECT_EQ(c.encoding, TQRCodeEncoding::ENC_ALPHA);
    EXPECT_EQ(c.correctionLevel, TQRCodeECLevel::LEVEL_Q);
    EXPECT_EQ(c.fnc1Mode, TQRCodeFNC1Mode::SECOND);
    EXPECT_EQ(c.applicationIndicator, 37);
    EXPECT_EQ(c.rotation, 90);
    EXPECT_EQ(c.barColor, 0x0000FFu);
    // selectedVersion is filled in by encoding, so it is read only after rendering; HELLO fits the
    // preferred version 3 at level Q, and the search never goes below it.
    testing::render(c);
    EXPECT_EQ(getProperty(c, table, "selectedVersion"), "3");
    EXPECT_EQ(getProperty(c, table, "CurrentX"), std::to_string(c.CurrentX()));
    // CurrentX can be read by name but not written: setting it throws.
    EXPECT_THROW(setProperty(c, table, "CurrentX", "1"), Exception);
    // These names must have entries in the table, although none of them is set here.
    for (std::string_view name : {"eci", "structuredAppendCounter", "structuredAppendIndex", "processTilde",
                                  "moduleWidth", "marginPixels", "backColor", "offsetX", "offsetY", "AutoFit",
                                  "autoConfigurate", "Width", "Height", "CurrentY"})
        EXPECT_NE(findProperty(table, name), nullptr) << name;
}

TEST(QRCodeControl, VersionChoice)
{
    struct Case {
        int line;
        std::u16string code;
        TQRCodeECLevel level;
        int preferred;
        bool automatic;
        int version;
    };
    // 40 bytes take 4 + 8 + 320 = 332 bits, 42 codewords: more than the 34 of 2-L, within the 55
    // of 3-L. The last three cases fill version 40 exactly: 2953 bytes take 4 + 16 + 23624 = 23644
    // bits, rounded up to 2956 codewords; 7089 digits, 18 header bits and 2363 groups of 10, make
    // 23648 bits, again 2956; 3057 digits make 10208 bits, the 1276 codewords of 40-H.
    const Case cases[] = {
        {__LINE__, u"0123456789", TQRCodeECLevel::LEVEL_L, 1, true, 1},
        {__LINE__, u"0123456789", TQRCodeECLevel::LEVEL_L, 0, true, 1}, // below 1 counts as 1
        // The search never goes down.
        {__LINE__, repeat(u'a', 40), TQRCodeECLevel::LEVEL_L, 5, true, 5},
        {__LINE__, repeat(u'a', 40), TQRCodeECLevel::LEVEL_L, 1, true, 3},
        {__LINE__, u"A", TQRCodeECLevel::LEVEL_H, 12, false, 12},
        // 240 bytes fit no version up to 9 with 8-bit counts; rebuilt with
        // 16-bit counts they fit version 10.
        {__LINE__, repeat(u'a', 240), TQRCodeECLevel::LEVEL_L, 1, true, 10},
        {__LINE__, repeat(u'a', 1400), TQRCodeECLevel::LEVEL_L, 1, true, 27},
        {__LINE__, repeat(u'a', 2953), TQRCodeECLevel::LEVEL_L, 1, true, 40},
        {__LINE__, repeat(u'1', 7089), TQRCodeECLevel::LEVEL_L, 1, true, 40},
        {__LINE__, repeat(u'1', 3057), TQRCodeECLevel::LEVEL_H, 1, true, 40},
    };
    for (const Case& c : cases) {
        TQRCode q;
        q.code = c.code;
        q.correctionLevel = c.level;
        q.preferredVersion = c.preferred;
        q.autoConfigurate = c.automatic;
        // A value no search would choose, so the check shows that encodeSymbol replaces it.
        q.selectedVersion = 99;
        q.encodeSymbol();
        EXPECT_EQ(q.selectedVersion, c.version) << "line " << c.line;
        EXPECT_EQ(q.bitmap()->version(), c.version) << "line " << c.line;
    }
}

TEST(QRCodeControl, DataThatDoNotFitRaise)
{
    struct Case {
        int line;
        std::u16string code;
        TQRCodeECLevel level;
        int preferred;
        bool automatic;
        std::string message;
    };
    // Needed counts round up to whole codewords: 2954 bytes take 23652 bits, 2956.5 codewords, so
    // 2957; 3058 digits at versions 30 to 40 take 10212 bits, 1277 codewords; 20 digits in version
    // 1 take 4 + 10 + 60 + 7 = 81 bits, 11 codewords. Past 7089 values the message gives the value
    // count instead of codewords.
    const Case cases[] = {
        {__LINE__, repeat(u'a', 2954), TQRCodeECLevel::LEVEL_L, 1, true,
         "QR Code: data do not fit any version from 1 to 40 at level L (2957 data codewords needed, version 40 holds 2956)"},
        {__LINE__, repeat(u'1', 3058), TQRCodeECLevel::LEVEL_H, 30, true,
         "QR Code: data do not fit any version from 30 to 40 at level H (1277 data codewords needed, version 40 holds 1276)"},
        {__LINE__, repeat(u'1', 20), TQRCodeECLevel::LEVEL_H, 1, false,
         "QR Code: data do not fit version 1 at level H (11 data codewords needed, version 1 holds 9)"},
        // Two bits beyond the capacity: no room even for the stream.
        {__LINE__, repeat(u'1', 42), TQRCodeECLevel::LEVEL_L, 1, false,
         "QR Code: data do not fit version 1 at level L (20 data codewords needed, version 1 holds 19)"},
        {__LINE__, repeat(u'1', 8000), TQRCodeECLevel::LEVEL_M, 1, true,
         "QR Code: data do not fit any version from 1 to 40 at level M (8000 values given, no version holds more "
         "than 7089)"},
    };
    for (const Case& c : cases) {
        TQRCode q;
        q.code = c.code;
        q.correctionLevel = c.level;
        q.preferredVersion = c.preferred;
        q.autoConfigurate = c.automatic;
        EXPECT_EQ(paintError(q), c.message) << "line " << c.line;
    }

    // 41 digits fill version 1-L but for one bit: they fit.
    TQRCode exact;
    // 41 digits take 4 + 10 + 130 + 7 = 151 bits against the 152 of version 1-L, leaving room for
    // a 1-bit terminator; 42 digits need 154.
    exact.code = repeat(u'1', 41);
    exact.autoConfigurate = false;
    EXPECT_NO_THROW(exact.encodeSymbol());
}

TEST(QRCodeControl, InvalidPropertiesRaise)
{
    struct Case {
        int line;
        void (*set)(TQRCode&);
        std::string message;
    };
    // The comma operator lets one lambda set two or three properties. The index bound follows
    // structuredAppendCounter, whose default of 1 gives the range 1 to 1.
    const Case cases[] = {
        {__LINE__, [](TQRCode& c) { c.preferredVersion = 41; },
         "QR Code: preferredVersion must be between 1 and 40 (is 41)"},
        {__LINE__, [](TQRCode& c) { c.eci = 1000000; },
         "QR Code: eci must be between 0 and 999999, or negative for none (is 1000000)"},
        {__LINE__, [](TQRCode& c) { c.fnc1Mode = TQRCodeFNC1Mode::SECOND, c.applicationIndicator = 256; },
         "QR Code: applicationIndicator must be between 0 and 255 (is 256)"},
        {__LINE__, [](TQRCode& c) { c.fnc1Mode = TQRCodeFNC1Mode::SECOND, c.applicationIndicator = -1; },
         "QR Code: applicationIndicator must be between 0 and 255 (is -1)"},
        {__LINE__, [](TQRCode& c) { c.structuredAppend = true, c.structuredAppendCounter = 17; },
         "QR Code: structuredAppendCounter must be between 1 and 16 (is 17)"},
        {__LINE__, [](TQRCode& c) { c.structuredAppend = true, c.structuredAppendIndex = 0; },
         "QR Code: structuredAppendIndex must be between 1 and 1 (is 0)"},
        {__LINE__, [](TQRCode& c) { c.structuredAppend = true, c.structuredAppendCounter = 3, c.structuredAppendIndex = 4; },
         "QR Code: structuredAppendIndex must be between 1 and 3 (is 4)"},
        {__LINE__, [](TQRCode& c) { c.moduleWidth = 0; }, "QR Code: moduleWidth must be between 1 and 1000 (is 0)"},
        {__LINE__, [](TQRCode& c) { c.offsetX = 2000000000; },
         "QR Code: offsetX must be between -268435456 and 268435456 (is 2000000000)"},
        {__LINE__, [](TQRCode& c) { c.marginPixels = -2000000000; },
         "QR Code: marginPixels must be between -268435456 and 268435456 (is -2000000000)"},
        {__LINE__, [](TQRCode& c) { c.correctionLevel = static_cast<TQRCodeECLevel>(4); },
         "QR Code: correctionLevel has no value 4"},
        {__LINE__, [](TQRCode& c) { c.encoding = TQRCodeEncoding::ENC_NUMERIC, c.code = u"12AB"; },
         "QR Code: character 'A' (U+0041) at position 3 cannot be encoded in numeric mode (digits 0-9)"},
        {__LINE__, [](TQRCode& c) { c.code = u"\u00e9t\u00e9 \u20ac"; },
         "QR Code: character '\u20ac' (U+20AC) at position 5 cannot be encoded in any mode (values 0 to 255 and "
         "Shift JIS codes 8140-9FFC, E040-EBBF hexadecimal, second byte 40 or more)"},
        {__LINE__, [](TQRCode& c) { c.processTilde = true, c.code = u"~e999999~e-12345x"; },
         "QR Code: the ~e escape at position 9 gives ECI -12345 (allowed: 0 to 999999)"},
    };
    // Positions in the messages count from 1: 'A' is the third value of 12AB, the euro sign the
    // fifth of été €, and the failing ~e escape begins at the ninth character, after a first
    // escape with ECI 999999 is accepted.
    for (const Case& c : cases) {
        TQRCode q;
        q.code = u"A";
        // Every case starts from the valid code A, so only what the lambda changes can fail.
        c.set(q);
        EXPECT_EQ(paintError(q), c.message) << "line " << c.line;
    }
    // Header values are checked only where they are written.
    TQRCode unused;
    // fnc1Mode stays NO and structuredAppend stays false, so neither out-of-range value reaches a
    // check.
    unused.applicationIndicator = 999;
    unused.structuredAppendCounter = 0;
    EXPECT_NO_THROW(unused.encodeSymbol());
}

TEST(QRCodeControl, FailedEncodingPaintsNothingAndKeepsTheLastMatrix)
{
    TQRCode c;
    c.code = u"first";
    // The first encoding leaves a matrix whose address is kept for comparison.
    c.encodeSymbol();
    const TQRBitMap* first = c.bitmap();
    c.code = repeat(u'a', 3000);
    TBitmap image(40, 40);
    // 3000 bytes exceed the 2953 that version 40-L holds, so painting throws.
    EXPECT_THROW(c.paintBarcode(image.Canvas()), Exception);
    // The old matrix object survives the failure, and every pixel of the canvas still reads white
    // afterwards.
    EXPECT_EQ(c.bitmap(), first);
    for (TColor p : image.pixels())
        ASSERT_EQ(p, clWhite);
}

TEST(QRCodeControl, BinaryValuesReplaceTheText)
{
    TQRCode c;
    c.code = u"ignored once binary values are set";
    // Binary values take precedence over code: the symbol equals the one for the text 123, and
    // assigning code again afterwards does not change it.
    c.setCodeBinary({'1', '2', '3'});
    c.encodeSymbol();
    TQRCode digits;
    digits.code = u"123";
    digits.encodeSymbol();
    EXPECT_EQ(c.bitmap()->modules(), digits.bitmap()->modules());
    c.code = u"x";
    c.encodeSymbol();
    EXPECT_EQ(c.bitmap()->modules(), digits.bitmap()->modules());
}


TEST(QRCodeControl, PaintedExtentAndRotation)
{
    TQRCode c;
    c.code = u"HELLO";
    TBitmap image(200, 200);
    c.paintBarcode(image.Canvas());
    // 144 = margin 30 + 21 modules × 4 pixels + margin 30.
    EXPECT_EQ(c.CurrentX(), 144);
    EXPECT_EQ(c.CurrentY(), 144);
    // Version 1 covers the pixels 30 to 113 in both directions.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixel(x, y) == clBlack) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // The finder patterns reach the symbol's corners, so dark pixels span the full 84 pixels from
    // 30 to 113.
    EXPECT_EQ(minX, 30);
    EXPECT_EQ(maxX, 113);
    EXPECT_EQ(minY, 30);
    EXPECT_EQ(maxY, 113);

    // Every module lands where the rotation puts it; the offsets trade
    // places for quarter turns.
    c.offsetX = 10;
    // The symbol origin becomes 10 + 30 = 40 across and 50 + 30 = 80 down.
    c.offsetY = 50;
    c.moduleWidth = 3;
    for (int rotation : {0, 90, 180, 270, 45}) {
        c.rotation = rotation;
        TBitmap turned(300, 300);
        c.paintBarcode(turned.Canvas());
        // The extents do not change with rotation: 40 + 63 + 30 = 133 across and 80 + 63 + 30 =
        // 173 down.
        EXPECT_EQ(c.CurrentX(), 40 + 21 * 3 + 30) << rotation;
        EXPECT_EQ(c.CurrentY(), 80 + 21 * 3 + 30) << rotation;
        const TQRBitMap& m = *c.bitmap();
        const int last = 20;
        for (int y = 0; y <= last; ++y)
            for (int x = 0; x <= last; ++x) {
                int left = 40 + x * 3, top = 80 + y * 3;
                // At 90 degrees row y goes to column last - y and the top starts at 40 instead of
                // 80, so the offsets swap with the axes; the angle 45 expects the unrotated
                // positions.
                if (rotation == 90)
                    left = 80 + (last - y) * 3, top = 40 + x * 3;
                else if (rotation == 180)
                    left = 40 + (last - x) * 3, top = 80 + (last - y) * 3;
                else if (rotation == 270)
                    left = 80 + y * 3, top = 40 + (last - x) * 3;
                const TColor expected = m.isBlack(x, y) ? clBlack : clWhite;
                ASSERT_EQ(turned.pixel(left, top), expected) << rotation << ": " << x << "," << y;
                // Both the top-left and the bottom-right pixel of each 3-by-3 module are checked.
                ASSERT_EQ(turned.pixel(left + 2, top + 2), expected) << rotation << ": " << x << "," << y;
            }
    }
}

TEST(QRCodeControl, BackgroundAndColours)
{
    TQRCode c;
    c.code = u"1";
    c.offsetX = 5;
    c.offsetY = 7;
    c.Width = 150;
    c.Height = 160;
    c.backColor = RGB(0, 0, 255);
    c.barColor = RGB(255, 0, 0);
    TBitmap image(400, 400);
    // The background covers Width by Height pixels from the offsets, whatever the symbol's own
    // extent.
    c.paintBarcode(image.Canvas());
    // FillRect (offsetX, offsetY, offsetX + Width, offsetY + Height), right and bottom excluded.
    EXPECT_EQ(image.pixel(5, 7), RGB(0, 0, 255));
    // 5 + 150 - 1 = 154 and 7 + 160 - 1 = 166 are the last covered column and row.
    EXPECT_EQ(image.pixel(154, 166), RGB(0, 0, 255));
    EXPECT_EQ(image.pixel(155, 166), clWhite);
    EXPECT_EQ(image.pixel(154, 167), clWhite);
    EXPECT_EQ(image.pixel(4, 7), clWhite);
    // The symbol starts at the offsets plus the 30-pixel margin: 35 across, 37 down.
    EXPECT_EQ(image.pixel(35, 37), RGB(255, 0, 0)); // the top-left finder corner
}

TEST(QRCodeControl, AutoSizeStretchesOverTheControl)
{
    TQRCode c;
    c.code = u"AUTO";
    c.AutoFit = true;
    c.Width = 288;
    c.Height = 288;
    // Paint draws into the control's own area bitmap, stretching the measured size to Width and
    // Height, while CurrentX keeps the unstretched 144.
    c.Paint();
    // Measured 144 + 30 = 174 pixels, stretched to 288: the first dark module starts near 30 * 288 / 174.
    EXPECT_EQ(c.CurrentX(), 144);
    const TBitmap& area = c.areaBitmap();
    EXPECT_EQ(area.pixel(45, 45), clWhite);
    // 30 × 288 / 174 is about 49.7, so pixel 45 is still margin, 52 lies in the first finder
    // module, and 287 lies in the stretched bottom-right margin.
    EXPECT_EQ(area.pixel(52, 52), clBlack);
    EXPECT_EQ(area.pixel(287, 287), clWhite);
}

} // namespace
} // namespace quenzo
