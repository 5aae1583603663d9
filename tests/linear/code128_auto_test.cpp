// Code 128 with Code128Set "AUTO": no more modules than zint's symbol for the
// same data, read back exactly by zxing-cpp, and never longer than a start in
// any fixed set.
#include "linear/Encoders.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"
#include "support/Decode.h"
#include "support/Render.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <random>
#include <string>

namespace quenzo {
namespace {

// Maps each byte to the char16_t of the same value; every message here is ASCII, so no byte is
// negative.
std::u16string toCode(const std::string& bytes) { return std::u16string(bytes.begin(), bytes.end()); }

// Modules from the start character to the end of the stop character.
int modules(const linear::Code128Values& v) { return 11 * static_cast<int>(v.values.size() - 1) + 13; }

// Encodes the same bytes with zint's Code 128 in DATA_MODE and returns its width in modules, to
// compare with modules(). The unique_ptr frees the symbol on every path, and an encode error is
// counted as a test failure while the width is still returned.
int zintModules(const std::string& data)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_CODE128;
    s->input_mode = DATA_MODE;
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    EXPECT_LT(rc, ZINT_ERROR) << s->errtxt;
    return s->width;
}

// Digit runs, mixed case, control characters and DEL make the search choose between sets A, B and
// C and their switches; the first entry is reused in FortyDigitsTakeSetCFromTheStart.
const std::string messages[] = {
    "0123456789012345678901234567890123456789", // 40 digits: 255 modules, as few as set C allows
    "12345",
    "A1234567B",
    "Order 4711-0815 qty 12",
    "SN1234567890ABC",
    "https://example.com/p?id=1234567890",
    "lower case text with 123456 digits",
    "CTRL\tTAB\rCR\x01SOH",
    "aB\x01" "cD\x02" "eF",
    "00123456789012345678",
    "X1Y22Z333W4444V55555",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
    "9",
    "{|}~ DEL\x7f and `grave`",
};

// Each message must encode in no more modules than zint uses, and the painted control must decode
// to the same bytes; decoding accepts only Code 128 and does not rotate.
TEST(Code128Auto, NoMoreModulesThanZintAndZxingReadsItBack)
{
    for (const std::string& m : messages) {
        const linear::Code128Values v = linear::code128Values(toCode(m), u"AUTO", true);
        EXPECT_LE(modules(v), zintModules(m)) << m;
        TBarcode1D c;
        c.barType = TSymbology::CODE128;
        c.Code128Set = u"AUTO";
        c.Code = toCode(m);
        // Without a font no text is painted under the bars.
        c.Font.reset();
        const auto image = testing::render(c);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::Code128);
        hints.setTryRotate(false);
        const auto decoded = testing::decode(*image, hints);
        ASSERT_TRUE(decoded.has_value()) << m;
        EXPECT_EQ(decoded->text, m);
        EXPECT_EQ(c.Code128Set, u"AUTO"); // the property keeps asking for the search
    }
}

TEST(Code128Auto, FortyDigitsTakeSetCFromTheStart)
{
    const linear::Code128Values v = linear::code128Values(toCode(messages[0]), u"AUTO", true);
    // Start, 20 digit pairs, check and stop are 23 values: 11 × 22 + 13 = 255 modules.
    EXPECT_EQ(modules(v), 255);
    EXPECT_EQ(v.startSet, u"C");
    EXPECT_EQ(v.human, toCode(messages[0]));
    // A single character of set B inside set A data takes SHIFT, not two switches.
    const linear::Code128Values shifted = linear::code128Values(u"\x01\x02" u"a\x03\x04", u"AUTO", false);
    // 103 is start A, SOH and STX are 65 and 66 in set A, 98 is SHIFT, 'a' is 65 in set B, then
    // 67, 68 and stop 106; there is no check value because the flag is false.
    EXPECT_EQ(shifted.values, (std::vector<int>{103, 65, 66, 98, 65, 67, 68, 106}));
}

TEST(Code128Auto, NeverLongerThanAnyFixedStartSet)
{
    // A fixed seed makes the 300 random strings the same on every run.
    std::mt19937 random(15417);
    // Digits 0 to 5 appear twice, which tilts the data towards runs that set C can pair.
    const std::string alphabet = std::string("0123456789012345ab AB\t\x01", 24);
    for (int n = 0; n < 300; ++n) {
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 30);
        std::string data;
        for (std::size_t i = length(random); i > 0; --i)
            data.push_back(alphabet[pick(random)]);
        const int automatic = modules(linear::code128Values(toCode(data), u"AUTO", true));
        for (const char16_t* set : {u"A", u"B", u"C"})
            EXPECT_LE(automatic, modules(linear::code128Values(toCode(data), set, true))) << data;
    }
}

// The shortcut for an even number of digits and the width measured without
// building the symbol agree with the full search, digits or not.
TEST(Code128Auto, ShortcutAndLengthAgreeWithTheSearch)
{
    std::mt19937 random(128);
    const std::u16string alphabets[] = {u"0123456789", u"0123456789aZ \x01\u00ca"};
    for (const std::u16string& alphabet : alphabets)
        for (int n = 0; n < 400; ++n) {
            std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 41);
            std::u16string data;
            for (std::size_t i = length(random); i > 0; --i)
                data.push_back(alphabet[pick(random)]);
            for (const bool check : {true, false}) {
                // The shortcut and the full search must agree on values, text and start set, both
                // with and without the check character.
                const linear::Code128Values fast = linear::code128AutoValues(data, check);
                const linear::Code128Values searched = linear::code128SearchValues(data, check);
                EXPECT_EQ(fast.values, searched.values) << toUtf8(data);
                EXPECT_EQ(fast.human, searched.human);
                EXPECT_EQ(fast.startSet, searched.startSet);
                // code128AutoLength must count the values without building the symbol.
                EXPECT_EQ(linear::code128AutoLength(data, check), searched.values.size());
            }
        }
}

// In AUTO mode the hand switch characters are refused, and é is outside the character set; each
// message gives the 1-based position.
TEST(Code128Auto, HandSwitchesAndCharactersNoSetHoldsRaise)
{
    struct Case {
        std::u16string data;
        std::string message;
    };
    const Case cases[] = {
        {u"12\u00c734", "Code 128: character \xc3\x87 at position 3 switches code sets by hand, which Code128Set AUTO "
                        "does itself; choose the set A, B or C to switch by hand"},
        {u"AB\u00c9", "Code 128: character \xc3\x89 at position 3 switches code sets by hand, which Code128Set AUTO "
                      "does itself; choose the set A, B or C to switch by hand"},
        {u"caf\u00e9", "Code 128: character '\xc3\xa9' (U+00E9) at position 4 is not in the character set (ASCII 0 to "
                       "127 and the function characters \xc3\x8a \xc3\x85 \xc3\x84)"},
    };
    for (const Case& k : cases) {
        try {
            linear::code128Values(k.data, u"AUTO", true);
            ADD_FAILURE() << toUtf8(k.data);
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), k.message);
        }
    }
}

} // namespace
} // namespace quenzo
