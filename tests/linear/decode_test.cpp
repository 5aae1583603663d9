// Symbols read back by zxing-cpp, an independent decoder.
#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"
#include "support/Decode.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

struct RoundTrip {
    TSymbology type;
    std::u16string data;
    bool check;
    int X = 1;
    int N = 2;
};

void expectDecodes(const RoundTrip& r)
{
    TBarcode1D c;
    c.barType = r.type;
    c.Code = r.data;
    c.checkCharacter = r.check;
    c.X = r.X;
    c.N = r.N;
    const auto image = testing::render(c);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code39);
    hints.setTryCode39ExtendedMode(r.type == TSymbology::CODE39EXT);
    hints.setValidateCode39CheckSum(r.check);
    hints.setTryRotate(false);
    const auto decoded = testing::decode(*image, hints);
    ASSERT_TRUE(decoded.has_value()) << toUtf8(r.data);
    EXPECT_EQ(decoded->text, toUtf8(r.data));
}

TEST(LinearDecode, Code39)
{
    const RoundTrip cases[] = {
        {TSymbology::CODE39, u"1234567", true},
        {TSymbology::CODE39, u"CODE39", false},
        {TSymbology::CODE39, u"HELLO-39", true, 3, 2},
        {TSymbology::CODE39, u"HELLO WORLD", true},
        {TSymbology::CODE39, u"PART-0042/B.7", true},
        {TSymbology::CODE39, u"$100 +5%", false},
        {TSymbology::CODE39, u"A1B2C3D4E5F6G7H8I9J0", true},
        {TSymbology::CODE39, u"0", true},
        {TSymbology::CODE39, u"9", false},
        {TSymbology::CODE39, u"SN 20261213-0815", true},
        {TSymbology::CODE39, u"LOT.A/17", true},
        {TSymbology::CODE39, u"ISBN 978-3-16", false},
        {TSymbology::CODE39, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true},
        {TSymbology::CODE39, u"0123456789", false},
        {TSymbology::CODE39, u"-. $/+%", true},
        {TSymbology::CODE39, u"AISLE 12 BIN 4", true},
        {TSymbology::CODE39, u"M%2B", true},
        {TSymbology::CODE39, u"X", true, 2, 3},
        {TSymbology::CODE39, u"WIDE RATIO 3", false, 3, 3},
        {TSymbology::CODE39, u"DEPOT/07", true, 2, 2},
        {TSymbology::CODE39, u"LONG DATA 0123456789 ABCDEFGHIJ", true},
    };
    for (const RoundTrip& r : cases)
        expectDecodes(r);
}

TEST(LinearDecode, Code39FullAscii)
{
    const RoundTrip cases[] = {
        {TSymbology::CODE39EXT, u"hello world", true},
        {TSymbology::CODE39EXT, u"Mixed Case 123!", false},
        {TSymbology::CODE39EXT, u"user@example.com", true},
        {TSymbology::CODE39EXT, u"{key: [1, 2]}~", true},
        {TSymbology::CODE39EXT, u"tab\there", false},
        {TSymbology::CODE39EXT, u"a", true, 2, 3},
        {TSymbology::CODE39EXT, u"https://quenzo.example/a?b=c&d=e", true},
        {TSymbology::CODE39EXT, u"Order #4711; qty=3", false},
        {TSymbology::CODE39EXT, u"line1\r\nline2", true},
        {TSymbology::CODE39EXT, u"C:\\labels\\x.txt", true},
        {TSymbology::CODE39EXT, u"\"quoted\" 'single'", false},
        {TSymbology::CODE39EXT, u"<tag attr=\"1\"/>", true},
        {TSymbology::CODE39EXT, u"under_score|pipe`grave^caret", true},
        {TSymbology::CODE39EXT, u"DEL\x7f and NUL\x01", false},
        {TSymbology::CODE39EXT, u"100% (approx.) * 2", true},
        {TSymbology::CODE39EXT, u"abcdefghijklmnopqrstuvwxyz", true},
        {TSymbology::CODE39EXT, u"ESC\x1b[0m", false},
        {TSymbology::CODE39EXT, u"Lot: 2026/12-A", true, 2, 3},
        {TSymbology::CODE39EXT, u"CAPS ONLY 123", true},
        {TSymbology::CODE39EXT, u"x", false},
        {TSymbology::CODE39EXT, u"e=mc^2, a+b", true},
    };
    for (const RoundTrip& r : cases)
        expectDecodes(r);
}

} // namespace
} // namespace quenzo
