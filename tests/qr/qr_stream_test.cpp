// Data bit streams: segment encoders, automatic segmentation, header fields
// and escape sequences.
#include "qr/QRDataStream.h"
#include "qr/QRSegmentation.h"
#include "qr/QRTilde.h"
#include "quenzo/frame/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace quenzo::qr {
namespace {

// Each UTF-16 code unit becomes one value; surrogate pairs are not combined.
std::vector<std::int32_t> values(std::u16string_view text) { return {text.begin(), text.end()}; }

// The stream for `version`, as "0"/"1" text.
std::string stream(const std::vector<std::int32_t>& data, int version = 1, DataRequest request = {})
{
    // The request is taken by value, so the data can be filled into a default request or into a
    // copy of the caller's request.
    request.values = data;
    return buildDataStream(request, version).toString();
}

std::string stream(std::u16string_view text, int version = 1, DataRequest request = {})
{
    return stream(values(text), version, request);
}

TEST(QRStream, WorkedExamples)
{
    struct Case {
        int line;
        std::u16string text;
        std::string bits;
    };
    // In "ab1234567890" the digits are split into 123, 456 and 789, each written in 10 bits, and
    // the final 0 in 4 bits; "ab12345" has only five digits, so it stays in byte mode: 4 + 8 + 7 x
    // 8 = 68 bits.
    const Case cases[] = {
        // 0001, count 10, then 012 345 678 in 10 bits and 9 in 4 bits: 48 bits.
        {__LINE__, u"0123456789", "0001" "0000001010" "0000001100" "0101011001" "1010100110" "1001"},
        // 0010, count 11, HE LL "O " WO RL in 11 bits and D in 6: 74 bits.
        {__LINE__, u"HELLO WORLD",
         "0010" "000001011" "01100001011" "01111000110" "10001011100" "10110111000" "10011010100" "001101"},
        {__LINE__, u"abc", "0100" "00000011" "01100001" "01100010" "01100011"},
        // Six digits or more after bytes switch to numeric before the first digit.
        {__LINE__, u"ab1234567890",
         "0100" "00000010" "01100001" "01100010" "0001" "0000001010" "0001111011" "0111001000" "1100010101" "0000"},
        {__LINE__, u"ab12345",
         "0100" "00000111" "01100001" "01100010" "00110001" "00110010" "00110011" "00110100" "00110101"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stream(c.text), c.bits) << "line " << c.line;
}

TEST(QRStream, KanjiTakesThirteenBitsPerCharacter)
{
    // Shift JIS 935F and E4AA: 0D9F and 1AAA after the subtraction and folding.
    EXPECT_EQ(stream({0x935F, 0xE4AA}), "1000" "00000010" "0110110011111" "1101010101010");
    DataRequest kanji;
    kanji.encoding = TQRCodeEncoding::ENC_KANJI;
    // The ends of the two ranges fill the whole 13-bit span: 0x8140 becomes 0 and 0xEBBF becomes
    // 0x2A x 0xC0 + 0x7F = 8191; 0x9FFC becomes 0x1E x 0xC0 + 0xBC = 0x173C.
    EXPECT_EQ(stream({0x8140, 0x9FFC, 0xE040, 0xEBBF}, 1, kanji),
              "1000" "00000100" "0000000000000" "1011100111100" "1011101000000" "1111111111111");
}

TEST(QRStream, CountLengthsFollowTheVersionGroup)
{
    // Numeric counts take 10, 12 and 14 bits for versions up to 9, 10 to 26 and 27 on;
    // alphanumeric counts take 9, 11 and 13 bits, byte counts 8 and then 16, and Kanji counts 8,
    // 10 and 12. The letter A has the alphanumeric value 10, written in 6 bits as 001010.
    EXPECT_EQ(stream(u"1", 9), "0001" "0000000001" "0001");
    EXPECT_EQ(stream(u"1", 10), "0001" "000000000001" "0001");
    EXPECT_EQ(stream(u"1", 27), "0001" "00000000000001" "0001");
    EXPECT_EQ(stream(u"A", 26), "0010" "00000000001" "001010");
    EXPECT_EQ(stream(u"A", 40), "0010" "0000000000001" "001010");
    EXPECT_EQ(stream(u"a", 10), "0100" "0000000000000001" "01100001");
    EXPECT_EQ(stream({0x8140}, 26), "1000" "0000000001" "0000000000000");
    EXPECT_EQ(stream({0x8140}, 27), "1000" "000000000001" "0000000000000");
}

TEST(QRStream, SegmentsLongerThanTheCountFieldAreSplit)
{
    // 300 bytes in a version of 8-bit byte counts: 255 and 45.
    const std::vector<std::int32_t> data(300, 'a');
    const std::string bits = stream(data);
    // Each piece carries its own 12-bit header, 4 mode bits and 8 count bits: 12 + 2040 + 12 + 360
    // = 2424 bits.
    ASSERT_EQ(bits.size(), 12u + 255 * 8 + 12 + 45 * 8);
    EXPECT_EQ(bits.substr(0, 12), "0100" "11111111");
    // 45 in 8 bits is 00101101.
    EXPECT_EQ(bits.substr(12 + 255 * 8, 12), "0100" "00101101");
}

TEST(QRStream, HeaderFields)
{
    struct Case {
        int line;
        DataRequest request;
        std::string header;
    };
    DataRequest eci3;
    eci3.eci = 3;
    DataRequest eci1000;
    eci1000.eci = 1000;
    DataRequest eci20000;
    eci20000.eci = 20000;
    DataRequest first;
    first.fnc1 = TQRCodeFNC1Mode::FIRST;
    DataRequest second;
    second.fnc1 = TQRCodeFNC1Mode::SECOND;
    second.applicationIndicator = 37;
    DataRequest append;
    append.structuredAppend = true;
    append.structuredAppendCounter = 3;
    append.structuredAppendIndex = 2;
    DataRequest all = append;
    all.eci = 26;
    all.fnc1 = TQRCodeFNC1Mode::FIRST;
    // ECI 3 fits in one byte; 1000 takes the prefix 10 and 14 bits; 20000 takes the prefix 110 and
    // 21 bits. FNC1 second is followed by the application indicator, 37 = 00100101. In structured
    // append the index 2 is written as 1 and the count 3 as 2, and the parity 0x41 ^ 0x42 = 3
    // fills the last byte.
    const Case cases[] = {
        {__LINE__, eci3, "0111" "00000011"},
        {__LINE__, eci1000, "0111" "10" "00001111101000"},
        {__LINE__, eci20000, "0111" "110" "000000100111000100000"},
        {__LINE__, first, "0101"},
        {__LINE__, second, "1001" "00100101"},
        // Index 2 of 3; the parity of AB is 01000001 XOR 01000010.
        {__LINE__, append, "0011" "0001" "0010" "00000011"},
        // Structured append, then ECI, then FNC1.
        {__LINE__, all, "0011" "0001" "0010" "00000011" "0111" "00011010" "0101"},
    };
    // The data bits of AB alone, which every header must precede unchanged.
    const std::string data = stream(u"AB");
    for (const Case& c : cases)
        EXPECT_EQ(stream(u"AB", 1, c.request), c.header + data) << "line " << c.line;
}

TEST(QRStream, StructuredAppendParityCountsBothBytesOfKanji)
{
    EXPECT_EQ(structuredAppendParity(values(u"AB")), 0x41 ^ 0x42);
    // A value above 255 adds both of its bytes to the XOR; empty data gives 0.
    EXPECT_EQ(structuredAppendParity(std::vector<std::int32_t>{0x935F, 'a'}), 0x93 ^ 0x5F ^ 0x61);
    EXPECT_EQ(structuredAppendParity(std::vector<std::int32_t>{}), 0);
}

TEST(QRStream, EciMarksSplitTheData)
{
    const std::vector<std::int32_t> data = values(u"AB12");
    // Marks at positions 0 and 2 cut the data into AB and 12, and each piece gets its own ECI
    // header; 26 is 00011010.
    const EciMark marks[] = {{0, 26}, {2, 3}};
    DataRequest r;
    r.ecis = marks;
    // Every piece is segmented on its own.
    EXPECT_EQ(stream(data, 1, r), "0111" "00011010" + stream(u"AB") + "0111" "00000011" + stream(u"12"));
    r.encoding = TQRCodeEncoding::ENC_BYTE;
    // A fixed encoding applies to every piece, so the digits are also written as bytes here.
    EXPECT_EQ(stream(data, 1, r), "0111" "00011010" "0100" "00000010" "01000001" "01000010" "0111" "00000011"
                                  "0100" "00000010" "00110001" "00110010");
}

TEST(QRStream, FixedModeWritesAnEmptySegmentForNoData)
{
    DataRequest numeric;
    numeric.encoding = TQRCodeEncoding::ENC_NUMERIC;
    // With a fixed mode, empty data still gives a mode indicator and a zero count; the automatic
    // mode writes nothing.
    EXPECT_EQ(stream(u"", 1, numeric), "0001" "0000000000");
    EXPECT_EQ(stream(u""), "");
}

TEST(QRStream, ValuesOutsideTheEncodingRaise)
{
    struct Case {
        int line;
        std::vector<std::int32_t> data;
        TQRCodeEncoding encoding;
        std::string message;
    };
    // Positions in the messages count from 1: in 12AB the A is at position 3.
    const Case cases[] = {
        {__LINE__, values(u"12AB"), TQRCodeEncoding::ENC_NUMERIC,
         "QR Code: character 'A' (U+0041) at position 3 cannot be encoded in numeric mode (digits 0-9)"},
        {__LINE__, values(u"AbC"), TQRCodeEncoding::ENC_ALPHA,
         "QR Code: character 'b' (U+0062) at position 2 cannot be encoded in alphanumeric mode "
         "(0-9, A-Z, space, $ % * + - . / :)"},
        {__LINE__, values(u"x\u20AC"), TQRCodeEncoding::ENC_BYTE,
         "QR Code: character '\u20AC' (U+20AC) at position 2 cannot be encoded in byte mode (values 0 to 255)"},
        {__LINE__, {0x935F, 'A'}, TQRCodeEncoding::ENC_KANJI,
         "QR Code: character 'A' (U+0041) at position 2 cannot be encoded in Kanji mode "
         "(Shift JIS codes 8140-9FFC and E040-EBBF hexadecimal, second byte 40 or more)"},
        {__LINE__, {'a', 0x20AC}, TQRCodeEncoding::ENC_AUTO,
         "QR Code: character '\u20AC' (U+20AC) at position 2 cannot be encoded in any mode "
         "(values 0 to 255 and Shift JIS codes 8140-9FFC, E040-EBBF hexadecimal, second byte 40 or more)"},
        // a second byte below 40 has no Kanji mode value of its own (8200 would read back as 8240)
        {__LINE__, {0x935F, 0x8200}, TQRCodeEncoding::ENC_KANJI,
         "QR Code: character '\u8200' (U+8200) at position 2 cannot be encoded in Kanji mode "
         "(Shift JIS codes 8140-9FFC and E040-EBBF hexadecimal, second byte 40 or more)"},
        {__LINE__, {'a', 0xE03F}, TQRCodeEncoding::ENC_AUTO,
         "QR Code: character '\uE03F' (U+E03F) at position 2 cannot be encoded in any mode "
         "(values 0 to 255 and Shift JIS codes 8140-9FFC, E040-EBBF hexadecimal, second byte 40 or more)"},
        {__LINE__, {0x9F00}, TQRCodeEncoding::ENC_AUTO,
         "QR Code: character '\u9F00' (U+9F00) at position 1 cannot be encoded in any mode "
         "(values 0 to 255 and Shift JIS codes 8140-9FFC, E040-EBBF hexadecimal, second byte 40 or more)"},
        {__LINE__, {-1}, TQRCodeEncoding::ENC_AUTO,
         "QR Code: value -1 at position 1 cannot be encoded in any mode "
         "(values 0 to 255 and Shift JIS codes 8140-9FFC, E040-EBBF hexadecimal, second byte 40 or more)"},
    };
    for (const Case& c : cases) {
        try {
            checkValues(c.data, c.encoding);
            ADD_FAILURE() << "no exception, line " << c.line;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message) << "line " << c.line;
        }
    }
    // The range ends 0, 255, 0x8140 and 0xEBBF are all accepted.
    EXPECT_NO_THROW(checkValues(std::vector<std::int32_t>{0, 255, 0x8140, 0xEBBF}, TQRCodeEncoding::ENC_AUTO));
}

// Modes as letters: N numeric, A alphanumeric, B byte, K Kanji.
std::string labels(const std::vector<std::int32_t>& data, int version = 1)
{
    std::string out;
    // Each mode indexes the string "NABK", so numeric, alphanumeric, byte and Kanji map to N, A, B
    // and K in that enum order; qrLookAhead(version) supplies the run lengths for the version's
    // group.
    for (Mode m : labelModes(data, qrLookAhead(version)))
        out.push_back("NABK"[static_cast<int>(m)]);
    return out;
}

TEST(QRSegmentation, LabelsFollowTheLookAheadRules)
{
    struct Case {
        int line;
        std::vector<std::int32_t> data;
        std::string modes;
        int version = 1;
    };
    // At version 1 six digits after bytes are enough to switch ("ab123456" at version 8 gives six
    // N), but at version 9 they are not; at version 26 eight digits are enough and at 27 they are
    // not. After alphanumeric characters, twelve digits stay alphanumeric and thirteen switch.
    const Case cases[] = {
        {__LINE__, values(u"0123456789"), "NNNNNNNNNN"},
        {__LINE__, values(u"HELLO WORLD"), "AAAAAAAAAAA"},
        {__LINE__, values(u"ab1234567890"), "BBNNNNNNNNNN"},
        {__LINE__, values(u"ab12345"), "BBBBBBB"},
        // A digit run of four followed by a byte starts in byte mode.
        {__LINE__, values(u"123a"), "BBBB"},
        // Digits that end in an alphanumeric character before six start alphanumeric.
        {__LINE__, values(u"12345A"), "AAAAAA"},
        {__LINE__, values(u"123456A"), "NNNNNNA"},
        // Any byte value, digits included, breaking the alphanumeric run starts bytes.
        {__LINE__, values(u"ABC123"), "BBBBBB"},
        {__LINE__, values(u"ABCDEF1"), "AAAAAAA"},
        // Thirteen digits in alphanumeric mode switch to numeric.
        {__LINE__, values(u"ABCDEF1234567890123"), "AAAAAANNNNNNNNNNNNN"},
        {__LINE__, values(u"ABCDEF123456789012"), "AAAAAAAAAAAAAAAAAA"},
        // Eleven exclusive alphanumeric characters in byte mode switch.
        {__LINE__, values(u"aABCDEFGHIJK"), "BAAAAAAAAAAA"},
        {__LINE__, values(u"aABCDEFGHIJ"), "BBBBBBBBBBB"},
        {__LINE__, {0x935F, 0xE4AA, 'a', '1'}, "KKBB"},
        {__LINE__, {'1', '2', '3', '4', 0x935F}, "NNNNK"},
        {__LINE__, {'A', 0x935F, 'B', 'C', 'D', 'E', 'F', 'G'}, "AKAAAAAA"},
        // The counts depend on the version: below 9, 9 to 26, above 26.
        {__LINE__, values(u"ab123456"), "BBNNNNNN", 8},
        {__LINE__, values(u"ab123456"), "BBBBBBBB", 9},
        {__LINE__, values(u"ab12345678"), "BBNNNNNNNN", 26},
        {__LINE__, values(u"ab12345678"), "BBBBBBBBBB", 27},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels(c.data, c.version), c.modes) << "line " << c.line;
}

TEST(QRTilde, Escapes)
{
    struct Case {
        int line;
        std::u16string text;
        std::u16string result;
    };
    // ~~ gives one tilde; ~d or ~D with three digits gives the character with that decimal code,
    // and 999 comes out as U+00FF; a tilde before any other character is dropped.
    const Case cases[] = {
        {__LINE__, u"A~~B", u"A~B"},
        {__LINE__, u"A~~", u"A~"},
        {__LINE__, u"A~d065B", u"AAB"},
        {__LINE__, u"A~D065", u"AA"},
        {__LINE__, u"A~d999", u"A\u00FF"},
        {__LINE__, u"A~d066", u"AB"},
        {__LINE__, u"~x", u"x"},
        {__LINE__, u"~d1x2", u"\u0001"},
        {__LINE__, u"plain", u"plain"},
    };
    for (const Case& c : cases) {
        const TildeText t = applyTilde(c.text);
        EXPECT_EQ(t.text, c.result) << "line " << c.line;
        // Escapes other than ~e and ~E record no ECI marks.
        EXPECT_TRUE(t.ecis.empty()) << "line " << c.line;
    }
}

TEST(QRTilde, EscapesCutShortByTheEndOfTheDataAreRefused)
{
    struct Case {
        int line;
        std::u16string text;
        std::string message;
    };
    // "has" counts the characters left after the escape letter, not only digits: in xy~E3z the 3
    // and the z make 2.
    const Case cases[] = {
        {__LINE__, u"A~", "QR Code: the ~ at position 2 ends the data: an escape needs a character after it (~~ for a tilde)"},
        {__LINE__, u"A~d0", "QR Code: the ~d escape at position 2 is incomplete: it needs three digits after ~d (has 1)"},
        {__LINE__, u"~D", "QR Code: the ~D escape at position 1 is incomplete: it needs three digits after ~D (has 0)"},
        {__LINE__, u"xy~E3z", "QR Code: the ~E escape at position 3 is incomplete: it needs six digits after ~E (has 2)"},
        {__LINE__, u"~e00002", "QR Code: the ~e escape at position 1 is incomplete: it needs six digits after ~e (has 5)"},
    };
    for (const Case& c : cases) {
        try {
            applyTilde(c.text);
            ADD_FAILURE() << "no exception, line " << c.line;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message) << "line " << c.line;
        }
    }
}

TEST(QRTilde, EciEscapeMarksItsPlace)
{
    // ECI escapes are removed from the text and recorded with the output position they precede:
    // ~e000026 after AB is at 2, and ~E000003 after ABxy is at 4.
    const TildeText t = applyTilde(u"AB~e000026xy~E000003");
    EXPECT_EQ(t.text, u"ABxy");
    ASSERT_EQ(t.ecis.size(), 2u);
    EXPECT_EQ(t.ecis[0].position, 2u);
    EXPECT_EQ(t.ecis[0].eci, 26);
    EXPECT_EQ(t.ecis[1].position, 4u); // complete at the very end: after the last character
    EXPECT_EQ(t.ecis[1].eci, 3);

    // Exactly six digits are read, so the final 1 of ~e0000261 stays as text and both marks come
    // before it.
    const TildeText two = applyTilde(u"~e000003~e0000261");
    EXPECT_EQ(two.text, u"1");
    ASSERT_EQ(two.ecis.size(), 2u);
    EXPECT_EQ(two.ecis[0].position, 0u);
    EXPECT_EQ(two.ecis[1].eci, 26);

    try {
        // The six characters -00001 are read as -1, outside 0 to 999999.
        applyTilde(u"A~e-00001B");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "QR Code: the ~e escape at position 2 gives ECI -1 (allowed: 0 to 999999)");
    }
}

} // namespace
} // namespace quenzo::qr
