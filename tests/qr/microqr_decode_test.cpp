// Micro QR Code symbols painted through the real paint path and read back by
// zxing-cpp: every version and level, every mode, automatic and fixed
// versions. Every one must decode to its input.
#include "qr/QRCharClass.h"
#include "quenzo/qr/MicroQRCode.h"
#include "support/DecodeResult.h"
#include "support/Render.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

using Values = std::vector<std::int32_t>;
using E = TMicroQRCodeEncoding;
using L = TMicroQRCodeECLevel;

// Widens each UTF-16 code unit to one value, with no joining of surrogate pairs.
Values values(std::u16string_view text) { return {text.begin(), text.end()}; }

// Builds the bytes the decoder is expected to return: a value that qr::isKanji accepts gives its
// high byte and then its low byte, and any other value gives only its low 8 bits. For example,
// 0x935F gives 0x93 0x5F, and u'é' (0xE9) gives 0xE9.
std::vector<std::uint8_t> expectedBytes(const Values& data)
{
    std::vector<std::uint8_t> out;
    for (std::int32_t v : data) {
        if (qr::isKanji(v))
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    return out;
}

// One round trip: line holds __LINE__ so that a failure names its case.
struct RoundTrip {
    int line;
    Values data;
    L level;
    int version;          // preferredVersion
    bool automatic;       // autoConfigurate
    int expectedVersion;  // selectedVersion
    E encoding = E::ENC_AUTO;
    // When true, the values go in through setCodeBinary instead of the code text.
    bool binary = false;  // through setCodeBinary
};

// Encodes through the paint path, checks the chosen version, decodes with zxing-cpp, and compares
// the bytes.
void expectRoundTrip(const RoundTrip& r)
{
    TMicroQRCode c;
    if (r.binary)
        c.setCodeBinary(r.data);
    else
        c.code.assign(r.data.begin(), r.data.end());
    c.correctionLevel = r.level;
    c.preferredVersion = r.version;
    c.autoConfigurate = r.automatic;
    c.encoding = r.encoding;
    const auto image = testing::render(c);
    // selectedVersion is set by the encode that render runs, so it is checked only after
    // rendering.
    EXPECT_EQ(c.selectedVersion, r.expectedVersion) << "line " << r.line;
    ZXing::DecodeHints hints;
    // Limiting zxing-cpp to Micro QR Code keeps it from reading the symbol as some other format.
    hints.setFormats(ZXing::BarcodeFormat::MicroQRCode);
    const auto result = testing::decodeResult(*image, hints);
    ASSERT_TRUE(result.has_value()) << "line " << r.line << ", M" << c.selectedVersion;
    EXPECT_TRUE(std::vector<std::uint8_t>(result->bytes().begin(), result->bytes().end()) == expectedBytes(r.data))
        << "line " << r.line << ": read " << result->text();
    // M1 offers error detection only, with no selectable level, so the level is compared only from
    // M2 upward.
    if (r.expectedVersion > 1) {
        // The enum value indexes "LMQ": LEVEL_L (0) gives "L", LEVEL_Q (2) gives "Q".
        EXPECT_EQ(result->ecLevel(), std::string(1, "LMQ"[static_cast<int>(r.level)])) << "line " << r.line;
    }
}

TEST(MicroQRDecode, EveryVersionAndLevel)
{
    // The automatic cases start at preferredVersion 1 and expect the smallest version that holds
    // the data at the given level; for example, "12345" fits M1 at L but needs M2 at M.
    const RoundTrip cases[] = {
        // Automatic version from M1.
        {__LINE__, values(u"12345"), L::LEVEL_L, 1, true, 1},
        {__LINE__, values(u"0123456789"), L::LEVEL_L, 1, true, 2},
        {__LINE__, values(u"12345"), L::LEVEL_M, 1, true, 2},
        {__LINE__, values(u"01234567890123456789012"), L::LEVEL_L, 1, true, 3},
        {__LINE__, values(u"HELLO WORLD"), L::LEVEL_M, 1, true, 3},
        {__LINE__, values(u"Micro QR code"), L::LEVEL_L, 1, true, 4},
        {__LINE__, values(u"HELLO WORLD 42"), L::LEVEL_M, 1, true, 4},
        {__LINE__, values(u"ABC-123"), L::LEVEL_Q, 4, true, 4},
        // Full symbols.
        {__LINE__, values(std::u16string(35, u'9')), L::LEVEL_L, 1, true, 4},
        {__LINE__, values(std::u16string(21, u'X')), L::LEVEL_L, 4, true, 4},
        {__LINE__, values(std::u16string(21, u'5')), L::LEVEL_Q, 4, true, 4},
        {__LINE__, values(u"abcdefghi"), L::LEVEL_M, 1, true, 4},
        // Fixed versions, also larger than needed.
        {__LINE__, values(u"123"), L::LEVEL_L, 1, false, 1},
        {__LINE__, values(u"123"), L::LEVEL_L, 2, false, 2},
        {__LINE__, values(u"123"), L::LEVEL_M, 2, false, 2},
        {__LINE__, values(u"123"), L::LEVEL_L, 3, false, 3},
        {__LINE__, values(u"123"), L::LEVEL_M, 3, false, 3},
        {__LINE__, values(u"123"), L::LEVEL_L, 4, false, 4},
        {__LINE__, values(u"123"), L::LEVEL_M, 4, false, 4},
        {__LINE__, values(u"123"), L::LEVEL_Q, 4, false, 4},
        {__LINE__, {}, L::LEVEL_L, 1, true, 1}, // no data at all
    };
    for (const RoundTrip& r : cases)
        expectRoundTrip(r);
}

TEST(MicroQRDecode, EveryMode)
{
    // Kanji values are double-byte codes passed through setCodeBinary; each decodes to two bytes
    // through expectedBytes.
    const Values kanji{0x935F, 0xE4AA, 0x8ABF}; // 点茗漢
    // In a fixed mode the version can still grow past the preferred one; for example, "2718281828"
    // at level M starting from 2 ends at M3.
    const RoundTrip cases[] = {
        {__LINE__, values(u"31415"), L::LEVEL_L, 1, true, 1, E::ENC_NUMERIC},
        {__LINE__, values(u"2718281828"), L::LEVEL_M, 2, true, 3, E::ENC_NUMERIC},
        {__LINE__, values(u"AB12"), L::LEVEL_L, 2, true, 2, E::ENC_ALPHA},
        {__LINE__, values(u"$%*+-./: "), L::LEVEL_L, 2, true, 3, E::ENC_ALPHA},
        {__LINE__, values(u"caf\u00e9"), L::LEVEL_L, 3, true, 3, E::ENC_BYTE},
        {__LINE__, values(u"12345"), L::LEVEL_M, 3, true, 3, E::ENC_BYTE},
        {__LINE__, kanji, L::LEVEL_L, 3, true, 3, E::ENC_KANJI, true},
        {__LINE__, kanji, L::LEVEL_M, 4, false, 4, E::ENC_KANJI, true},
        // Automatic switching: modes mixed in one symbol.
        {__LINE__, values(u"ab1234567"), L::LEVEL_L, 1, true, 3},
        {__LINE__, {0x935F, 'A', 'B', 'C', '1', '2', '3', '4', '5'}, L::LEVEL_L, 1, true, 4, E::ENC_AUTO, true},
        {__LINE__, values(u"\u00ff\u0001~"), L::LEVEL_L, 1, true, 3},
        {__LINE__, kanji, L::LEVEL_L, 1, true, 3, E::ENC_AUTO, true},
    };
    for (const RoundTrip& r : cases)
        expectRoundTrip(r);
}

// Every byte value in M4, eight at a time.
TEST(MicroQRDecode, EveryByteValue)
{
    // There are 32 groups of eight consecutive byte values, covering 0 to 255.
    for (int from = 0; from < 256; from += 8) {
        Values bytes;
        for (int b = from; b < from + 8; ++b)
            bytes.push_back(b);
        // The line is offset by from * 1000 so each group reports a distinct number; for example,
        // from = 16 reports __LINE__ + 16000. The version is fixed at M4, and the byte mode is
        // forced.
        expectRoundTrip({__LINE__ + from * 1000, bytes, L::LEVEL_L, 4, false, 4, E::ENC_BYTE, true});
    }
}

} // namespace
} // namespace quenzo
