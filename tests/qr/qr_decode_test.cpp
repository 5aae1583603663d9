// Symbols painted through the real paint path and read back by zxing-cpp,
// an independent decoder: every one must decode to its input.
#include "qr/QRCharClass.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"
#include "quenzo/qr/QRCode.h"
#include "support/DecodeResult.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using Values = std::vector<std::int32_t>;

Values values(std::u16string_view text) { return {text.begin(), text.end()}; }
Values repeated(std::string_view pattern, std::size_t n)
{
    Values v;
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(static_cast<unsigned char>(pattern[i % pattern.size()]));
    return v;
}
Values concat(std::initializer_list<Values> parts)
{
    Values v;
    for (const Values& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// The bytes a decoder reports for the values: Kanji as their two Shift JIS bytes.
std::vector<std::uint8_t> expectedBytes(const Values& data)
{
    std::vector<std::uint8_t> out;
    for (std::int32_t v : data) {
        // A Kanji value such as 0x935F gives its high byte 0x93 and then its low byte 0x5F. Any
        // other value gives only its low byte, so a non-Kanji value above 0xFF is truncated here.
        if (qr::isKanji(v))
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    return out;
}

// Renders the symbol through the test render helper, then decodes it with only the QR Code format
// enabled. An empty optional means the decoder found nothing.
std::optional<ZXing::Result> read(TQRCode& c)
{
    const auto image = testing::render(c);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    return testing::decodeResult(*image, hints);
}

// Seven two-byte codes used as text values. The cases below repeat and mix them to exercise Kanji
// mode.
const Values kanji{0x935F, 0xE4AA, 0x8ABF, 0x8E9A, 0x82A0, 0x889F, 0xEAA4}; // 点茗漢字あ亜熙

// One round-trip case. `line` only labels failure messages. The defaults are level L, version 1,
// automatic configuration, automatic encoding, data set through `code`, and no rotation.
struct RoundTrip {
    int line;
    Values data;
    TQRCodeECLevel level = TQRCodeECLevel::LEVEL_L;
    int version = 1;
    bool automatic = true;
    int expectedVersion = 0; // 0: not checked
    TQRCodeEncoding encoding = TQRCodeEncoding::ENC_AUTO;
    bool binary = false; // through setCodeBinary instead of code
    int rotation = 0;
};

void expectRoundTrip(const RoundTrip& r)
{
    TQRCode c;
    if (r.binary)
        c.setCodeBinary(r.data);
    else
        c.code.assign(r.data.begin(), r.data.end());
    c.correctionLevel = r.level;
    c.preferredVersion = r.version;
    c.autoConfigurate = r.automatic;
    c.encoding = r.encoding;
    c.rotation = r.rotation;
    // Data longer than 300 values, or a version of 10 or more, gets 3-pixel modules; everything
    // else gets 4. For example, the 240-value case that expects version 10 uses width 3.
    c.moduleWidth = r.data.size() > 300 || r.version >= 10 ? 3 : 4;
    const auto result = read(c);
    // Prints the encoder's chosen version, so a failure shows which size was drawn.
    ASSERT_TRUE(result.has_value()) << "line " << r.line << ", version " << c.selectedVersion;
    // The sizes are compared first, so a length mismatch gets its own message before the byte
    // comparison.
    EXPECT_EQ(result->bytes().size(), expectedBytes(r.data).size()) << "line " << r.line;
    EXPECT_TRUE(std::vector<std::uint8_t>(result->bytes().begin(), result->bytes().end()) == expectedBytes(r.data))
        << "line " << r.line;
    // The decoder reports the level as one letter. The enum's integer value indexes "LMQH", which
    // assumes L, M, Q and H are 0 to 3 in that order.
    EXPECT_EQ(result->ecLevel(), std::string(1, "LMQH"[static_cast<int>(r.level)])) << "line " << r.line;
    if (r.expectedVersion != 0) {
        EXPECT_EQ(c.selectedVersion, r.expectedVersion) << "line " << r.line;
    }
}

TEST(QRDecode, LevelsAndModes)
{
    using L = TQRCodeECLevel;
    const Values mixed = values(u"Invoice 2024-0815: HELLO WORLD, total 1234567.89 EUR (paid)");
    // The fields after the level are positional: version, automatic, expectedVersion, encoding,
    // binary. For example, "0123456789" at level L must select version 1.
    const RoundTrip cases[] = {
        {__LINE__, mixed, L::LEVEL_L},
        {__LINE__, mixed, L::LEVEL_M},
        {__LINE__, mixed, L::LEVEL_Q},
        {__LINE__, mixed, L::LEVEL_H},
        {__LINE__, values(u"0123456789"), L::LEVEL_L, 1, true, 1},
        {__LINE__, values(u"01234567"), L::LEVEL_M, 1, true, 1},
        {__LINE__, values(u"HELLO WORLD"), L::LEVEL_Q},
        {__LINE__, values(u"https://www.example.com/catalogue/item?id=4711"), L::LEVEL_L, 1, true, 3},
        {__LINE__, values(u"caf\u00e9 cr\u00e8me br\u00fbl\u00e9e \u00a9\u00ae\u00ff"), L::LEVEL_M},
        {__LINE__, repeated("ab1234567890ABCDEFGHIJKL%*+.", 120), L::LEVEL_M},
        {__LINE__, values(u"ABC123abc4567890123XYZ 98765432101234"), L::LEVEL_H},
        {__LINE__, values(u"ab12345"), L::LEVEL_L},
        // Kanji as text characters whose code units are Shift JIS codes, alone and mixed.
        {__LINE__, kanji, L::LEVEL_M},
        {__LINE__, concat({values(u"No. 42 "), kanji, values(u" abc 0123456789 XYZ"), {0x8140}}), L::LEVEL_Q},
        {__LINE__, concat({kanji, kanji, kanji}), L::LEVEL_H, 1, true, 0, TQRCodeEncoding::ENC_AUTO, true},
        {__LINE__, {}, L::LEVEL_L}, // no data at all
    };
    for (const RoundTrip& r : cases)
        expectRoundTrip(r);

    // Every byte value.
    Values all;
    // Every value from 0 to 255 goes in through setCodeBinary, so each one must come back as the
    // same single byte.
    for (int b = 0; b < 256; ++b)
        all.push_back(b);
    expectRoundTrip({__LINE__, all, L::LEVEL_M, 1, true, 0, TQRCodeEncoding::ENC_AUTO, true});
}

// Kanji mode takes every code whose second byte is 40 or more, and reads each
// back as itself; codes with a smaller second byte are refused (they would
// come back as other codes: 8200 as 8240).
TEST(QRDecode, KanjiCodesAtTheEdgesOfTheSecondByte)
{
    // Second bytes on both sides of 0x7F, 0x80 and 0xFC, plus the lowest accepted 0x40. Each must
    // round-trip both with Kanji mode forced and with automatic mode selection.
    const Values edges{0x8140, 0x817E, 0x817F, 0x8180, 0x81FC, 0x81FD, 0x81FF, 0x8240, 0x9FFC, 0xE040, 0xE0FF, 0xEBBF};
    expectRoundTrip({__LINE__, edges, TQRCodeECLevel::LEVEL_M, 1, true, 0, TQRCodeEncoding::ENC_KANJI, true});
    expectRoundTrip({__LINE__, edges, TQRCodeECLevel::LEVEL_M, 1, true, 0, TQRCodeEncoding::ENC_AUTO, true});
    // Each refused code follows a valid Kanji value. encodeSymbol must throw instead of writing a
    // code that would decode as a different one.
    for (std::int32_t refused : {0x8200, 0x823F, 0x9F00, 0xE03F, 0xEB3F}) {
        TQRCode c;
        c.setCodeBinary({0x935F, refused});
        EXPECT_THROW(c.encodeSymbol(), Exception) << std::hex << refused;
    }
}

TEST(QRDecode, FixedModes)
{
    using E = TQRCodeEncoding;
    using L = TQRCodeECLevel;
    // Forced modes. Digits forced into byte mode still read back, and empty data with numeric mode
    // forced must still produce a readable symbol.
    const RoundTrip cases[] = {
        {__LINE__, values(u"31415926535897932384626433832795"), L::LEVEL_M, 1, true, 0, E::ENC_NUMERIC},
        {__LINE__, values(u"HELLO WORLD $%*+-./: 0123"), L::LEVEL_Q, 1, true, 0, E::ENC_ALPHA},
        {__LINE__, values(u"0123456789"), L::LEVEL_L, 1, true, 0, E::ENC_BYTE},
        {__LINE__, kanji, L::LEVEL_H, 1, true, 0, E::ENC_KANJI, true},
        {__LINE__, {}, L::LEVEL_L, 1, true, 0, E::ENC_NUMERIC},
    };
    for (const RoundTrip& r : cases)
        expectRoundTrip(r);
}

TEST(QRDecode, VersionsForcedAndSearched)
{
    using L = TQRCodeECLevel;
    const Values text = values(u"Quenzo QR Code");
    // With automatic set to false, the preferred version is used as given. So the short text must
    // come back in exactly that version, up to 40.
    const RoundTrip cases[] = {
        {__LINE__, text, L::LEVEL_M, 1, false, 1},
        {__LINE__, text, L::LEVEL_H, 2, false, 2},
        {__LINE__, text, L::LEVEL_Q, 7, false, 7},
        {__LINE__, text, L::LEVEL_L, 10, false, 10},
        {__LINE__, text, L::LEVEL_M, 27, false, 27},
        {__LINE__, text, L::LEVEL_H, 40, false, 40},
        // One bit short of version 1-L: a 1-bit terminator, no pad codewords.
        {__LINE__, repeated("1", 41), L::LEVEL_L, 1, false, 1},
        {__LINE__, repeated("abcdefgh", 240), L::LEVEL_L, 1, true, 10},
        {__LINE__, repeated("Lorem ipsum dolor sit amet, ", 1400), L::LEVEL_L, 1, true, 27},
        {__LINE__, repeated("abcdefghijklmnopqrstuvwxyz,;!", 2953), L::LEVEL_L, 1, true, 40},
        {__LINE__, repeated("9876543210", 7089), L::LEVEL_L, 1, true, 40},
        {__LINE__, repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 1852), L::LEVEL_M, 1, true, 30},
    };
    for (const RoundTrip& r : cases)
        expectRoundTrip(r);

    Values manyKanji;
    // 1817 Kanji values at level L, with the mode chosen automatically, must fit version 40.
    for (int i = 0; i < 1817; ++i)
        manyKanji.push_back(kanji[static_cast<std::size_t>(i) % kanji.size()]);
    expectRoundTrip({__LINE__, manyKanji, TQRCodeECLevel::LEVEL_L, 1, true, 40, TQRCodeEncoding::ENC_AUTO, true});
}

TEST(QRDecode, Rotations)
{
    // The same version-3 symbol at each quarter turn must still decode to its input and keep
    // version 3.
    for (int rotation : {90, 180, 270})
        expectRoundTrip({__LINE__, values(u"Turned 123456 ABC"), TQRCodeECLevel::LEVEL_M, 3, true, 3,
                         TQRCodeEncoding::ENC_AUTO, false, rotation});
}

TEST(QRDecode, EciHeaders)
{
    // A UTF-8 string that contains multi-byte sequences.
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC 10";
    TQRCode property;
    property.code.assign(utf8.begin(), utf8.end()); // the UTF-8 bytes as code units
    // Where char is signed, bytes above 0x7F are sign-extended into code units such as 0xFFC3.
    // Masking with 0xFF restores each byte value.
    for (char16_t& c : property.code)
        c &= 0xFF;
    // The ECI is set as a field. The decoder must report an ECI and convert the bytes back to the
    // same UTF-8 text.
    property.eci = 26;
    auto result = read(property);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->hasECI());
    EXPECT_EQ(result->text(), utf8);

    TQRCode escaped;
    escaped.processTilde = true;
    // The same designator, written instead as a tilde escape in front of the data, must give the
    // same result.
    escaped.code = u"~e000026" + property.code;
    result = read(escaped);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->hasECI());
    EXPECT_EQ(result->text(), utf8);

    // An ECI in the middle: the bytes after it are ISO 8859-7 (Greek).
    TQRCode middle;
    middle.processTilde = true;
    // Only the three characters after the escape are interpreted under the new ECI; "abc " before
    // it stays as it is.
    middle.code = u"abc ~e000009\u00e1\u00e2\u00e3";
    result = read(middle);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->text(), "abc \xCE\xB1\xCE\xB2\xCE\xB3");

    // An ECI escape that ends the data is a header, not the text "e000026".
    for (const char16_t* code : {u"Order 17~e000026", u"~e000026"}) {
        TQRCode end;
        end.processTilde = true;
        end.code = code;
        result = read(end);
        ASSERT_TRUE(result.has_value()) << toUtf8(code);
        EXPECT_TRUE(result->hasECI()) << toUtf8(code);
        // The expected text is the input minus its last 8 characters, which are the escape itself.
        // For the bare escape this is empty text.
        EXPECT_EQ(result->text(), toUtf8(code).substr(0, toUtf8(code).size() - 8));
    }
}

TEST(QRDecode, Fnc1AndStructuredAppend)
{
    // FNC1 in first position: the decoder reports symbology identifier ]Q3, and the digits come
    // back unchanged.
    TQRCode gs1;
    gs1.code = u"01095060001343528";
    gs1.fnc1Mode = TQRCodeFNC1Mode::FIRST;
    auto result = read(gs1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->symbologyIdentifier(), "]Q3");
    EXPECT_EQ(result->text(), "01095060001343528");

    // FNC1 in second position with application indicator 37: the decoder reports ]Q5.
    TQRCode second;
    second.code = u"AB12";
    second.fnc1Mode = TQRCodeFNC1Mode::SECOND;
    second.applicationIndicator = 37;
    result = read(second);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->symbologyIdentifier(), "]Q5");
    EXPECT_EQ(result->text(), "37AB12"); // the decoder puts the indicator in front

    // Three structured-append parts. The encoder's index starts at 1, while the decoder's
    // sequenceIndex starts at 0, hence index - 1.
    for (int index = 1; index <= 3; ++index) {
        TQRCode part;
        part.code = u"Part " + std::u16string(1, static_cast<char16_t>('0' + index));
        part.structuredAppend = true;
        part.structuredAppendCounter = 3;
        part.structuredAppendIndex = index;
        result = read(part);
        ASSERT_TRUE(result.has_value()) << index;
        EXPECT_EQ(result->sequenceIndex(), index - 1);
        EXPECT_EQ(result->sequenceSize(), 3);
        EXPECT_EQ(result->text(), toUtf8(part.code));
    }
}

} // namespace
} // namespace quenzo
