// Symbols read back by zxing-cpp, an independent decoder.
#include "quenzo/frame/Text.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/linear/Barcode1D.h"
#include "support/Decode.h"
#include "support/Render.h"
#include "support/LinearFormats.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using testing::formatOf;

// One case for expectDecodes: the symbology, the data put in Code, whether a check character is
// added, values copied into the control's X and N, and the reader's text when it differs from the
// data. EAN and UPC need that last field because their reported text carries the check digit the
// control appended.
struct RoundTrip {
    TSymbology type;
    std::u16string data;
    bool check;
    int X = 1;
    int N = 2;
    std::string expected = {}; // what the reader reports, when it is not the data itself
};

// Renders the control 1:1 and reads it back; returns the reader's text.
std::optional<testing::Decoded> readBack(TBarcode1D& c, ZXing::DecodeHints hints = {})
{
    const auto image = testing::render(c);
    // hints is taken by value, so a caller's own setting such as the required EAN add-on survives,
    // while these four settings are overwritten on every call.
    hints.setFormats(formatOf(c.barType));
    // Full-ASCII reading is on only for CODE39EXT. Plain Code 39 data containing $, +, % or /
    // therefore comes back exactly as typed.
    hints.setTryCode39ExtendedMode(c.barType == TSymbology::CODE39EXT);
    // The reader validates the Code 39 check character only when the control added one, and then
    // leaves it out of the text. That is why Code 39 cases with check set still expect the bare
    // data.
    hints.setValidateCode39CheckSum(c.checkCharacter);
    // Rotation is off, so a symbol is found only in the orientation the control painted it.
    hints.setTryRotate(false);
    // An empty optional means nothing was read; callers assert on it before touching the text.
    return testing::decode(*image, hints);
}

// Configures a fresh control from one case, decodes its rendering and compares the text. The
// failure messages name the symbology and the data, so a failing row in a table loop can be
// identified.
void expectDecodes(const RoundTrip& r)
{
    TBarcode1D c;
    c.barType = r.type;
    c.Code = r.data;
    c.checkCharacter = r.check;
    c.X = r.X;
    c.N = r.N;
    const auto decoded = readBack(c);
    // An empty expected means the reader must return the data unchanged. For example, {CODE39,
    // u"HELLO-39", true} expects "HELLO-39", because the reader strips its check character.
    const std::string expected = r.expected.empty() ? toUtf8(r.data) : r.expected;
    // On failure ASSERT_TRUE leaves only this helper, so the dereference below is skipped and the
    // calling loop still runs the remaining cases.
    ASSERT_TRUE(decoded.has_value()) << symbologyNames[static_cast<int>(r.type)] << " " << toUtf8(r.data);
    EXPECT_EQ(decoded->text, expected) << symbologyNames[static_cast<int>(r.type)] << " " << toUtf8(r.data);
}

// Plain Code 39 over its whole character set, with and without a check character, at several X and
// N values and with one-character data.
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

// Full ASCII Code 39: lower case, punctuation and control characters such as tab, CR LF, DEL and
// ESC must come back unchanged. This needs both the control's encoding and the reader's extended
// mode.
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

// The reported Code 128 text never includes the check symbol, so every case sets check true and
// still expects the data. Digit runs of odd and even length, such as 12345 and 123456, exercise
// the switching between character sets.
TEST(LinearDecode, Code128)
{
    const RoundTrip cases[] = {
        {TSymbology::CODE128, u"Hello, World!", true},
        {TSymbology::CODE128, u"HELLO WORLD", true},
        {TSymbology::CODE128, u"123456", true},
        {TSymbology::CODE128, u"1234567890123456", true},
        {TSymbology::CODE128, u"12345", true},
        {TSymbology::CODE128, u"ABC12345678xyz", true},
        {TSymbology::CODE128, u"order 4711/2026-12-13", true},
        {TSymbology::CODE128, u"tab\tseparated\tvalues", true},
        {TSymbology::CODE128, u"CR\rLF\nmixed lower", true},
        {TSymbology::CODE128, u"{braces} |pipe| ~tilde\x7f", true},
        {TSymbology::CODE128, u"\"quoted\" back\\slash", true},
        {TSymbology::CODE128, u"\x01\x02" u"abc\x03", true},
        {TSymbology::CODE128, u"a\x1b" u"b\x1b" u"c", true},
        {TSymbology::CODE128, u"https://quenzo.example/p?id=42", true},
        {TSymbology::CODE128, u"00123456789012345678", true},
        {TSymbology::CODE128, u"X1Y22Z333W4444V55555", true},
        {TSymbology::CODE128, u"lower case only", true},
        {TSymbology::CODE128, u"9", true},
        {TSymbology::CODE128, u"MIXED 12 ab 3456 CD", true},
        {TSymbology::CODE128, u"wide bars", true, 2},
        {TSymbology::CODE128, u"A\u00c712345", true, 1, 2, "A12345"}, // explicit switch to set C
    };
    for (const RoundTrip& r : cases)
        expectDecodes(r);
}

// Whatever start set Code128Set forces, the decoded text must equal the data. Data outside that
// set, such as lower case after A or a tab after B, must still be reachable from it; three sets
// times five strings gives 15 runs.
TEST(LinearDecode, Code128StartsInEverySet)
{
    for (const char16_t* set : {u"A", u"B", u"C"})
        for (const char16_t* data : {u"ABC", u"abc", u"12345", u"\x09tab", u"99 bottles"}) {
            TBarcode1D c;
            c.barType = TSymbology::CODE128;
            c.Code128Set = set;
            c.Code = data;
            const auto decoded = readBack(c);
            ASSERT_TRUE(decoded) << toUtf8(set) << " " << toUtf8(data);
            EXPECT_EQ(decoded->text, toUtf8(data)) << toUtf8(set);
        }
}

// GS1-128 with tilde processing: the ~d202 escape in the data shows up as the separator 0x1D in
// the reader's text. For example, "3103000750~d20217261231" reads as "3103000750", GS, "17261231".
// The "]C1" identifier shows the reader saw GS1-128 rather than plain Code 128.
TEST(LinearDecode, Ean128CarriesGs1Data)
{
    struct Case {
        const char16_t* data;
        const char* text;
    };
    const Case cases[] = {
        {u"0112345678901231", "0112345678901231"},
        {u"10ABC123", "10ABC123"},
        {u"0112345678901231~d20210LOT42", "0112345678901231\x1d" "10LOT42"},
        {u"00123456789012345675", "00123456789012345675"},
        {u"3103000750~d20217261231", "3103000750\x1d" "17261231"},
        {u"4001234567", "4001234567"},
        {u"21SERIAL~d202240012345", "21SERIAL\x1d" "240012345"},
        {u"8005000123", "8005000123"},
        {u"9912ab", "9912ab"},
        {u"010950600013435210ABC", "010950600013435210ABC"},
        {u"37100~d20210XYZ", "37100\x1d" "10XYZ"},
        {u"1712123110BATCH~d20221SN9", "1712123110BATCH\x1d" "21SN9"},
        {u"02095011010209171531251237100", "02095011010209171531251237100"},
        {u"414123456789012", "414123456789012"},
        {u"15261231", "15261231"},
        {u"11261130", "11261130"},
        {u"7003123456789", "7003123456789"},
        {u"8100123456", "8100123456"},
        {u"2412345", "2412345"},
        {u"3922123", "3922123"},
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        c.barType = TSymbology::EAN128;
        c.ProcessTilde = true;
        c.Code = k.data;
        const auto decoded = readBack(c);
        ASSERT_TRUE(decoded) << toUtf8(k.data);
        EXPECT_EQ(decoded->text, k.text) << toUtf8(k.data);
        EXPECT_EQ(decoded->symbologyIdentifier, "]C1") << toUtf8(k.data);
    }
}

// With check true the control appends the check digit and the reader's text carries it. For
// 400638133393, weights 1,3,1,3… give a sum of 89, so the check digit is 1 and "4006381333931" is
// read. UPC-E cases pass the UPC-A number and read back number system, six compressed digits and
// check digit: 01200000345 gives 0, 123450, 5.
TEST(LinearDecode, EanUpc)
{
    const RoundTrip cases[] = {
        {TSymbology::EAN13, u"400638133393", true, 1, 2, "4006381333931"},
        {TSymbology::EAN13, u"4006381333931", false},
        {TSymbology::EAN13, u"978316148410", true, 1, 2, "9783161484100"},
        {TSymbology::EAN13, u"5901234123457", true},
        {TSymbology::EAN13, u"000000000000", true, 1, 2, "0000000000000"},
        {TSymbology::EAN13, u"871125300120", true, 2, 2, "8711253001202"},
        {TSymbology::EAN8, u"9638507", true, 1, 2, "96385074"},
        {TSymbology::EAN8, u"40170725", false},
        {TSymbology::EAN8, u"5512345", true, 1, 2, "55123457"},
        {TSymbology::EAN8, u"0000000", true, 2, 2, "00000000"},
        {TSymbology::UPCA, u"01234567890", true, 1, 2, "012345678905"},
        {TSymbology::UPCA, u"036000291452", false},
        {TSymbology::UPCA, u"72527273070", true, 1, 2, "725272730706"},
        {TSymbology::UPCA, u"04210000526", true, 2, 2, "042100005264"},
        {TSymbology::UPCE, u"01200000345", true, 1, 2, "01234505"},
        {TSymbology::UPCE, u"01234000005", true, 1, 2, "01234543"},
        {TSymbology::UPCE, u"04210000526", true, 1, 2, "04252614"},
        {TSymbology::UPCE, u"012345000058", false, 2, 2, "01234558"},
    };
    for (const RoundTrip& r : cases)
        expectDecodes(r);
}

// The reader's text is the main number, a space and the add-on digits. An empty supplement leaves
// the add-on digits to the control, and the cases at X 2 to 4 check that the wider gap still lets
// the reader separate the add-on.
TEST(LinearDecode, EanUpcAddOns)
{
    struct Case {
        TSymbology type;
        const char16_t* data;
        bool two;
        const char16_t* supplement;
        const char* text;
        int X = 1;
    };
    const Case cases[] = {
        {TSymbology::EAN13, u"978316148410", true, u"12", "9783161484100 12"},
        {TSymbology::EAN13, u"978316148410", false, u"52495", "9783161484100 52495"},
        {TSymbology::EAN13, u"400638133393", true, u"", "4006381333931 06"}, // the add-on digits from the data
        {TSymbology::UPCA, u"01234567890", false, u"", "012345678905 12345"},
        {TSymbology::UPCA, u"72527273070", true, u"99", "725272730706 99"},
        {TSymbology::EAN8, u"9638507", true, u"", "96385074 38"},
        {TSymbology::EAN8, u"9638507", false, u"00199", "96385074 00199"},
        {TSymbology::UPCE, u"01200000345", true, u"", "01234505 12"},
        {TSymbology::UPCE, u"01200000345", false, u"", "01234505 12345"},
        {TSymbology::UPCE, u"01234000005", false, u"90000", "01234543 90000"},
        // Wider modules widen the gap before the add-on with them.
        {TSymbology::UPCA, u"03600029145", true, u"12", "036000291452 12", 3},
        {TSymbology::UPCA, u"72527273070", false, u"52495", "725272730706 52495", 2},
        {TSymbology::EAN13, u"978316148410", true, u"12", "9783161484100 12", 3},
        {TSymbology::EAN8, u"9638507", false, u"00199", "96385074 00199", 2},
        {TSymbology::UPCE, u"01200000345", true, u"", "01234505 12", 4},
    };
    for (const Case& k : cases) {
        TBarcode1D c;
        c.barType = k.type;
        c.Code = k.data;
        // Exactly one of the two add-on flags is set per case, chosen by two.
        c.UPCEANSupplement2 = k.two;
        c.UPCEANSupplement5 = !k.two;
        c.supplement = k.supplement;
        c.X = k.X;
        ZXing::DecodeHints hints;
        // Require makes a read without the add-on fail. A lost or merged add-on is therefore
        // caught by the ASSERT below instead of passing on the main number alone.
        hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
        const auto decoded = readBack(c, hints);
        ASSERT_TRUE(decoded) << toUtf8(k.data) << " + " << toUtf8(k.supplement) << " at X " << k.X;
        EXPECT_EQ(decoded->text, k.text);
    }
}

// Interleaved 2 of 5 needs an even digit count, so 1234567 without check gains a leading zero. For
// 987654 the check digit is 5 (weights 3,1 from the right: 4·3+5+6·3+7+8·3+9 = 75), and a leading
// zero then gives 09876545. Interleaved 2 of 5 and Codabar texts include the check digit; Code 93
// texts carry neither C nor K.
TEST(LinearDecode, DiscreteSymbologies)
{
    const RoundTrip cases[] = {
        {TSymbology::INTERLEAVED25, u"12345", true, 1, 2, "123457"},
        {TSymbology::INTERLEAVED25, u"123456", false},
        {TSymbology::INTERLEAVED25, u"1234567890", false},
        {TSymbology::INTERLEAVED25, u"00012345678905", false},
        {TSymbology::INTERLEAVED25, u"1234567", false, 1, 2, "01234567"},
        {TSymbology::INTERLEAVED25, u"987654", true, 1, 3, "09876545"},
        {TSymbology::CODABAR, u"1234", true, 1, 2, "12345"},
        {TSymbology::CODABAR, u"40156", false},
        {TSymbology::CODABAR, u"$12.50", false},
        {TSymbology::CODABAR, u"31117013206375", false},
        {TSymbology::CODABAR, u"-1/2:3+4", false},
        {TSymbology::CODABAR, u"0123456789", false, 2, 3},
        {TSymbology::CODE93, u"CODE 93", true},
        {TSymbology::CODE93, u"TEST93", true},
        {TSymbology::CODE93, u"-. $/+%", true},
        {TSymbology::CODE93, u"0123456789ABCDEFGHIJ", true, 2, 2},
        {TSymbology::CODE93EXT, u"Code 93 full ASCII!", true},
        {TSymbology::CODE93EXT, u"a", true},
        {TSymbology::CODE93EXT, u"user@example.com", true},
        {TSymbology::CODE93EXT, u"{tabs\tand ~}", true},
        {TSymbology::CODE93EXT, u"$12.50 +5% a/b", true},
    };
    for (const RoundTrip& r : cases)
        expectDecodes(r);
}

} // namespace
} // namespace quenzo
