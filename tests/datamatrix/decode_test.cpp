// Symbols painted through the control and read back by two independent
// decoders, zxing-cpp and libdmtx.
#include "datamatrix/Printers.h"
#include "datamatrix/SizeTable.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Text.h"
#include "support/Decode.h"
#include "support/DmtxDecode.h"
#include "support/Render.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenzo {
namespace {

using TEncoding = TDatamatrix::TEncoding;
using TFormat = TDatamatrix::TFormat;

// Latin-1 text as the bytes libdmtx returns.
std::string latin1(std::u16string_view text) { return std::string(text.begin(), text.end()); }

ZXing::DecodeHints dataMatrixHints()
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    hints.setCharacterSet("ISO-8859-1"); // the standard's default; zxing-cpp would guess otherwise
    return hints;
}

class DatamatrixDecode : public ::testing::Test {
protected:
    std::unique_ptr<TBitmap> paint(std::u16string_view code, TEncoding encoding, TFormat preferred = TFormat::AUTO)
    {
        control.Code = code;
        control.Encoding = encoding;
        control.PreferredFormat = preferred;
        control.rebuild = true;
        return testing::render(control);
    }

    // Both decoders must read the text back; libdmtx can be left out.
    void expectRoundTrip(std::u16string_view code, TEncoding encoding, TFormat preferred = TFormat::AUTO,
                         bool withDmtx = true)
    {
        const auto image = paint(code, encoding, preferred);
        const auto z = testing::decode(*image, dataMatrixHints());
        ASSERT_TRUE(z.has_value()) << "zxing-cpp: " << toUtf8(code);
        EXPECT_EQ(z->text, toUtf8(code));
        if (!withDmtx)
            return;
        const auto d = testing::dmtxDecode(*image);
        ASSERT_TRUE(d.has_value()) << "libdmtx: " << toUtf8(code);
        EXPECT_EQ(*d, latin1(code));
    }

    TDatamatrix control;
};

TEST_F(DatamatrixDecode, EveryEncodationOverRealisticTexts)
{
    const std::u16string texts[] = {
        u"Quenzo GmbH, Hauptstra\u00DFe 12, 80331 M\u00FCnchen",
        u"https://quenzo.example/track?id=4711&lang=de",
        u"1 Infinite Loop, Cupertino, CA 95014",
        u"01234567890123456789012345678901234567890123",
        u"Mixed Case Text With Spaces and 42 numbers",
        u"SN:ABC-123/XYZ.45 LOT 2026-12",
        u"caf\u00E9 cr\u00E8me br\u00FBl\u00E9e \u00A3 4,50 \u00C1\u00C9\u00CD",
        u"Tab\tand\r\nnew line",
        u"{\"id\":17,\"ok\":true,\"tags\":[\"a\",\"b\"]}",
        u"A",
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789",
        u"lower case words only here",
        std::u16string(u"\u0000\u0001\u0002\u00FF\u00FE\u0080 bytes", 13),
    };
    for (TEncoding encoding : {TEncoding::E_ASCII, TEncoding::E_C40, TEncoding::E_TEXT, TEncoding::E_BASE256,
                               TEncoding::E_AUTO}) {
        SCOPED_TRACE(std::string(enumValueNames<TEncoding>[static_cast<int>(encoding)]));
        for (const std::u16string& text : texts) {
            // A lone C40/Text character is written latch, unlatch, ASCII; libdmtx
            // does not expect an unlatch right after the latch (zxing-cpp does).
            const bool lone = text.size() == 1 && (encoding == TEncoding::E_C40 || encoding == TEncoding::E_TEXT);
            expectRoundTrip(text, encoding, TFormat::AUTO, !lone);
        }
    }
}

TEST_F(DatamatrixDecode, AutoOverMixedSegments)
{
    const std::u16string texts[] = {
        u"ORDER 4711 shipped to Ms. Anna Schmidt 0123456789 \u00E4\u00F6\u00FC\u00E4\u00F6\u00FC\u00E4\u00F6 END",
        u"ABCDEFGHIJKL123456789012abcdefghijklmnopABCDEFGH",
        u"AAAAAAAAAAAaAa",
        u"\u00E4\u00F6\u00FC\u00DF\u00E9\u00E8\u00EA\u00E0\u00E4\u00F6\u00FC\u00DF 1234 ABCDEF",
        u"HTTP://EXAMPLE.COM/PATH/TO/RESOURCE?Q=1",
    };
    for (const std::u16string& text : texts)
        expectRoundTrip(text, TEncoding::E_AUTO);
}

TEST_F(DatamatrixDecode, EverySizeThroughPreferredFormat)
{
    // One pad codeword short of each size's capacity, one codeword per character.
    control.PixelsDot = 3;
    for (int f = 1; f < datamatrix::formatCount; ++f) {
        const auto format = static_cast<TFormat>(f);
        SCOPED_TRACE(std::string(enumValueNames<TFormat>[static_cast<std::size_t>(f)]));
        std::u16string text;
        for (int i = 0; i + 1 < datamatrix::symbolSizes[f].totaldata; ++i)
            text += static_cast<char16_t>((i % 3 == 0 ? u'a' : u'A') + (i * 7) % 26);
        // libdmtx expects another order of the check codewords in 144 x 144 (see below).
        expectRoundTrip(text, TEncoding::E_ASCII, format, format != TFormat::C144X144);
        EXPECT_EQ(control.CalculatedFormat(), format);
    }
}

TEST_F(DatamatrixDecode, TheLargestSymbolFilledToCapacity)
{
    // zxing-cpp reads the check codewords of 144 x 144 with the two shorter
    // blocks first, as this encoder writes them; libdmtx reads them in plain
    // block order and cannot read these symbols.
    control.PixelsDot = 3;
    std::u16string digits;
    for (int i = 0; i < 2 * datamatrix::largestCapacity; ++i)
        digits += static_cast<char16_t>(u'0' + (i * 7 + i / 10) % 10);
    expectRoundTrip(digits, TEncoding::E_ASCII, TFormat::AUTO, false);
    EXPECT_EQ(control.CalculatedFormat(), TFormat::C144X144);

    // 778 C40 groups, one character left: latch, 1556, unlatch and one ASCII
    // codeword make 1559; the unlatch goes and the symbol is exactly full.
    std::u16string upper;
    for (int i = 0; i < 3 * 778 + 1; ++i)
        upper += static_cast<char16_t>(u'A' + i % 26);
    expectRoundTrip(upper, TEncoding::E_C40, TFormat::AUTO, false);
    EXPECT_EQ(control.CalculatedFormat(), TFormat::C144X144);
}

// zxing-cpp's full result, for the escapes whose meaning lies beyond the text.
ZXing::Result readFull(const TBitmap& image)
{
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(image.Width()) * image.Height());
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = image.pixels()[i] == clBlack ? 0 : 255;
    return ZXing::ReadBarcode({grey.data(), image.Width(), image.Height(), ZXing::ImageFormat::Lum}, dataMatrixHints());
}

TEST_F(DatamatrixDecode, TildeEscapes)
{
    control.ProcessTilde = true;
    struct Case {
        std::u16string code;
        TEncoding encoding;
        std::string text;
        std::string symbologyIdentifier;
    };
    const Case cases[] = {
        // GS1: FNC1 first, and as the separator after a variable-length field.
        {u"~10103453120000011171911251~110ABCD1234", TEncoding::E_ASCII, "0103453120000011171911251\x1D" "10ABCD1234", "]d2"},
        {u"~10103453120000011171911251~110ABCD1234", TEncoding::E_AUTO, "0103453120000011171911251\x1D" "10ABCD1234", "]d2"},
        {u"0103453120000011~110ABCDEFGHIJKLMNOP", TEncoding::E_C40, "0103453120000011\x1D" "10ABCDEFGHIJKLMNOP", "]d1"},
        // ECI 26 (UTF-8): the bytes of "Grüße" read back as that text.
        {u"~7000026Gr\u00C3\u00BC\u00C3\u009Fe", TEncoding::E_ASCII, "Gr\u00FC\u00DFe", "]d1"},
        {u"~7000026Gr\u00C3\u00BC\u00C3\u009Fe", TEncoding::E_AUTO, "Gr\u00FC\u00DFe", "]d1"},
        {u"AAAAAAAAAAAaAa~7000026Z", TEncoding::E_AUTO, "AAAAAAAAAAAaAaZ", "]d1"},
        // An escape that ends the data is still an escape, not text.
        {u"Order 17~7000026", TEncoding::E_ASCII, "Order 17", "]d1"},
        {u"Order 17~d065", TEncoding::E_AUTO, "Order 17A", "]d1"},
        // Macros 05 and 06 stand for their header and trailer.
        {u"~5Hello", TEncoding::E_ASCII, "[)>\x1E" "05\x1DHello\x1E\x04", "]d1"},
        {u"~6HELLO WORLD", TEncoding::E_AUTO, "[)>\x1E" "06\x1DHELLO WORLD\x1E\x04", "]d1"},
        {u"~d065~d066~~", TEncoding::E_ASCII, "AB~", "]d1"},
    };
    for (const Case& c : cases) {
        const auto image = paint(c.code, c.encoding);
        const auto z = testing::decode(*image, dataMatrixHints());
        ASSERT_TRUE(z.has_value()) << toUtf8(c.code);
        EXPECT_EQ(z->text, c.text) << toUtf8(c.code);
        EXPECT_EQ(z->symbologyIdentifier, c.symbologyIdentifier) << toUtf8(c.code);
    }

    // Structured Append: symbol 1 of 2 (indicator 0x0F), file 1/2.
    const ZXing::Result sa = readFull(*paint(u"~2\u000F\u0001\u0002Part one", TEncoding::E_ASCII));
    ASSERT_TRUE(sa.isValid());
    EXPECT_EQ(sa.text(), "Part one");
    EXPECT_EQ(sa.sequenceIndex(), 0);
    EXPECT_EQ(sa.sequenceSize(), 2);
    EXPECT_EQ(sa.sequenceId(), "258");

    // Reader Programming.
    const ZXing::Result init = readFull(*paint(u"~3Config", TEncoding::E_AUTO));
    ASSERT_TRUE(init.isValid());
    EXPECT_TRUE(init.readerInit());
    EXPECT_EQ(init.text(), "Config");
}

TEST_F(DatamatrixDecode, RawCodewordsUnderENone)
{
    // "Hi" written as ASCII codewords by hand (value + 1), then digit pair 12.
    control.ProcessTilde = true;
    const auto image = paint(u"~d073~d106~d142", TEncoding::E_NONE);
    const auto z = testing::decode(*image, dataMatrixHints());
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->text, "Hi12");
    EXPECT_EQ(testing::dmtxDecode(*image), std::optional<std::string>("Hi12"));
}

// The image with every pixel as a square of `factor` pixels.
std::unique_ptr<TBitmap> enlarged(const TBitmap& image, int factor)
{
    auto out = std::make_unique<TBitmap>(image.Width() * factor, image.Height() * factor);
    for (int y = 0; y < out->Height(); ++y)
        for (int x = 0; x < out->Width(); ++x)
            out->setPixel(x, y, image.pixel(x / factor, y / factor));
    return out;
}

TEST_F(DatamatrixDecode, OnePixelPerModule)
{
    control.PixelsDot = 1;
    control.Margin = 10;
    const std::u16string texts[] = {
        u"123456",
        u"Quenzo GmbH, Hauptstra\u00DFe 12",
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 abcdefghijklmnopqrstuvwxyz",
    };
    for (const std::u16string& text : texts) {
        const auto image = paint(text, TEncoding::E_AUTO);
        ASSERT_EQ(image->Width(), control.modules().width() + 20);
        // The decoders need a few pixels per module: each pixel becomes a square.
        const auto z = testing::decode(*enlarged(*image, 3), dataMatrixHints());
        ASSERT_TRUE(z.has_value()) << "zxing-cpp: " << toUtf8(text);
        EXPECT_EQ(z->text, toUtf8(text));
        EXPECT_EQ(testing::dmtxDecode(*enlarged(*image, 4)), std::optional<std::string>(latin1(text))) << toUtf8(text);
    }
}

TEST_F(DatamatrixDecode, ColoursAndOffsets)
{
    control.BarColor = RGB(0, 0, 128);
    control.BackColor = RGB(255, 255, 224);
    control.offsetX = 15;
    control.offsetY = 7;
    control.PixelsDot = 2;
    expectRoundTrip(u"Colour and offset", TEncoding::E_AUTO);
}

} // namespace
} // namespace quenzo
