// Micro QR Code encoder: the data streams and codewords of each version,
// the version search, the checks and their texts, and the compiled version
// table against the reference table.
#include "qr/MicroQREncoder.h"
#include "qr/MicroQRTables.h"
#include "quenzo/core/ReedSolomon.h"
#include "quenzo/core/GaloisField.h"
#include "support/TsvTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace quenzo {
namespace {

using Values = std::vector<std::int32_t>;

Values values(std::u16string_view text) { return {text.begin(), text.end()}; }

std::string bitsOf(TBitString s)
{
    std::string out;
    while (s.getLength() > 0)
        out += s.getAndRemoveBits(1) ? '1' : '0';
    return out;
}

// Whole bytes of a string of 0 and 1, most significant first; a final group
// of 4 gives its value.
std::vector<std::uint8_t> bytesOf(const std::string& bits)
{
    std::vector<std::uint8_t> out;
    for (std::size_t at = 0; at < bits.size(); at += 8)
        out.push_back(static_cast<std::uint8_t>(std::stoi(bits.substr(at, 8), nullptr, 2)));
    return out;
}

// The message `f` raises as TMicroQRCodeException; "(no exception)" when it
// returns, "(other class) ..." for any other exception.
std::string microError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const TMicroQRCodeException& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("(other class) ") + e.what();
    }
    return "(no exception)";
}

struct Encoded {
    int selected = -1;
    qr::MicroQRCodewords result;
};

Encoded encode(const Values& data, TMicroQRCodeEncoding encoding = TMicroQRCodeEncoding::ENC_AUTO,
               TMicroQRCodeECLevel level = TMicroQRCodeECLevel::LEVEL_L, int version = 1, bool automatic = true)
{
    Encoded e;
    e.result = qr::encodeMicroCodewords({data, encoding, level, version, automatic}, e.selected);
    return e;
}

TEST(MicroQREncoder, TheTableAgreesWithTheReference)
{
    const auto t = testing::TsvTable::load("microqr_ec.tsv");
    ASSERT_EQ(t.size(), 8u);
    int found = 0;
    for (int v = 1; v <= 4; ++v)
        for (int level = 0; level < 3; ++level) {
            const qr::MicroECLevel& l = qr::microECTable[v][level];
            if (l.dataBits < 0)
                continue;
            const std::size_t row = static_cast<std::size_t>(found++);
            EXPECT_EQ(t.text(row, "version"), (std::string{'M', static_cast<char>('0' + v)}));
            EXPECT_EQ(t.text(row, "level"), std::string(1, "LMQ"[level]));
            EXPECT_EQ(t.integer(row, "size"), qr::microSymbolSize(v));
            EXPECT_EQ(t.integer(row, "data_modules"), qr::microDataModules(v));
            EXPECT_EQ(t.integer(row, "data_cw"), l.dataCodewords);
            EXPECT_EQ(t.integer(row, "ec_cw"), l.ecCodewords);
            EXPECT_EQ(t.integer(row, "total_cw"), l.dataCodewords + l.ecCodewords);
            EXPECT_EQ(t.integer(row, "data_bits"), l.dataBits);
            EXPECT_EQ(t.integer(row, "last_data_cw_4bit"), l.dataBits % 8 != 0 ? 1 : 0);
        }
    EXPECT_EQ(found, 8);
}

TEST(MicroQREncoder, StreamsOfEachVersion)
{
    struct Case {
        int line;
        std::u16string text;
        TMicroQRCodeEncoding encoding;
        int version;
        std::string bits; // "" : the version cannot carry the data
    };
    using E = TMicroQRCodeEncoding;
    const Case cases[] = {
        // M1: no mode indicator, a 3-bit count.
        {__LINE__, u"12345", E::ENC_AUTO, 1, "101" "0001111011" "0101101"},
        {__LINE__, u"12345", E::ENC_NUMERIC, 1, "101" "0001111011" "0101101"},
        // M2: 1-bit mode indicators, counts of 4 (numeric) and 3 (alphanumeric) bits.
        {__LINE__, u"0123456789", E::ENC_AUTO, 2, "0" "1010" "0000001100" "0101011001" "1010100110" "1001"},
        {__LINE__, u"AC-DE", E::ENC_AUTO, 2, "1" "101" "00111001110" "11101000010" "001110"},
        // M3: 2-bit indicators; byte count of 4 bits, Kanji count of 3.
        {__LINE__, u"ab", E::ENC_AUTO, 3, "10" "0010" "01100001" "01100010"},
        {__LINE__, u"\x935F", E::ENC_KANJI, 3, "11" "001" "0110110011111"},
        // M4: 3-bit indicators; numeric count of 6 bits.
        {__LINE__, u"01234567", E::ENC_AUTO, 4, "000" "001000" "0000001100" "0101011001" "1000011"},
        {__LINE__, u"ab", E::ENC_BYTE, 4, "010" "00010" "01100001" "01100010"},
        // Versions without the mode that the segmentation chose.
        {__LINE__, u"AB", E::ENC_AUTO, 1, ""},
        {__LINE__, u"ab", E::ENC_AUTO, 2, ""},
        {__LINE__, u"\x935F", E::ENC_AUTO, 2, ""},
    };
    for (const Case& c : cases) {
        const Values data = values(c.text);
        TBitString out;
        const bool built = qr::buildMicroStream({data, c.encoding, TMicroQRCodeECLevel::LEVEL_L, c.version, true},
                                                c.version, out);
        EXPECT_EQ(built, !c.bits.empty()) << "line " << c.line;
        if (built) {
            EXPECT_EQ(bitsOf(out), c.bits) << "line " << c.line;
        }
    }
}

TEST(MicroQREncoder, DataCodewordsAndTheFourBitCodeword)
{
    struct Case {
        int line;
        Values data;
        TMicroQRCodeEncoding encoding;
        int version;
        int selected;
        std::string dataBits; // the data codewords as bits; a final group of 4 is the 4-bit codeword
    };
    using E = TMicroQRCodeEncoding;
    const Case cases[] = {
        // 20 bits fill M1 exactly: no terminator; 163, 218 and the final 4 bits, 13.
        {__LINE__, values(u"12345"), E::ENC_AUTO, 1, 1, "10100011" "11011010" "1101"},
        // M1 is too small (37 bits); rebuilt for M2 (39 bits), a 1-bit terminator.
        {__LINE__, values(u"0123456789"), E::ENC_AUTO, 1, 2,
         "0" "1010" "0000001100" "0101011001" "1010100110" "1001" "0"},
        // 23 digits give exactly 84 bits in M3-L: the last codeword is the final 4 bits.
        {__LINE__, values(u"01234567890123456789012"), E::ENC_AUTO, 1, 3,
         "00" "10111" "0000001100" "0101011001" "1010100110" "1110000101" "0011101010" "1000110111" "1101111010"
         "0001100"},
        // A 50-bit stream in M3-L: 7-bit terminator, 7 zero bits, 8 codewords, 236 and 17, then 0.
        {__LINE__, values(u"ABCDEFGH"), E::ENC_ALPHA, 3, 3,
         "01" "1000" "00111001101" "01000101001" "01010000101" "01011100001" "0000000" "0000000" "11101100"
         "00010001" "0000"},
        // M1 with no data: a count of 0 and its terminator, pad codewords, then 0.
        {__LINE__, {}, E::ENC_NUMERIC, 1, 1, "000" "000" "00" "11101100" "0000"},
        // M4-L: the pad codewords alternate up to the 16th.
        {__LINE__, values(u"1"), E::ENC_AUTO, 4, 4,
         "000" "000001" "0001" "000000000" "00" "11101100" "00010001" "11101100" "00010001" "11101100"
         "00010001" "11101100" "00010001" "11101100" "00010001" "11101100" "00010001" "11101100"},
    };
    for (const Case& c : cases) {
        const Encoded e = encode(c.data, c.encoding, TMicroQRCodeECLevel::LEVEL_L, c.version);
        EXPECT_EQ(e.selected, c.selected) << "line " << c.line;
        const qr::MicroECLevel& l = qr::microECTable[c.selected][0];
        ASSERT_EQ(c.dataBits.size(), static_cast<std::size_t>(l.dataBits)) << "line " << c.line;
        const std::vector<std::uint8_t> expected = bytesOf(c.dataBits);
        ASSERT_EQ(e.result.codewords.size(), static_cast<std::size_t>(l.dataCodewords + l.ecCodewords));
        EXPECT_EQ(std::vector<std::uint8_t>(e.result.codewords.begin(), e.result.codewords.begin() + l.dataCodewords),
                  expected)
            << "line " << c.line;
        const bool shortLast = l.dataBits % 8 != 0;
        EXPECT_EQ(e.result.shortIndex, shortLast ? expected.size() - 1 : e.result.codewords.size());
    }
}

TEST(MicroQREncoder, CheckCodewordsSeeTheFourBitCodewordAsAHighHalf)
{
    // M1 with 12345: the check codewords are those of 163, 218, 208 (13 << 4).
    const Encoded e = encode(values(u"12345"));
    std::vector<std::uint8_t> check(2);
    core::ReedSolomonEncoder(core::fields::gf256Poly285(), 2, 0).encode(std::vector<std::uint8_t>{163, 218, 208},
                                                                       check);
    EXPECT_EQ(e.result.codewords, (std::vector<std::uint8_t>{163, 218, 13, check[0], check[1]}));
}

TEST(MicroQREncoder, VersionSearch)
{
    struct Case {
        int line;
        std::u16string text;
        TMicroQRCodeECLevel level;
        int version;
        int selected;
        int symbolNumber;
    };
    using L = TMicroQRCodeECLevel;
    const Case cases[] = {
        {__LINE__, u"12345", L::LEVEL_L, 1, 1, 0},
        {__LINE__, u"12345", L::LEVEL_L, 0, 1, 0},  // below 1 counts as 1
        {__LINE__, u"12345", L::LEVEL_L, 3, 3, 3},  // the search starts at the preferred version
        {__LINE__, u"12345", L::LEVEL_M, 1, 2, 2},  // M1 has no level M
        {__LINE__, u"12345", L::LEVEL_Q, 4, 4, 7},
        // Six digits take 23 bits: three whole bytes, but more than the 20 bits of M1.
        {__LINE__, u"123456", L::LEVEL_L, 1, 2, 1},
        // The segmentation chooses alphanumeric, which M1 lacks: M2 holds it.
        {__LINE__, u"A", L::LEVEL_L, 1, 2, 1},
        // Byte mode needs M3.
        {__LINE__, u"a", L::LEVEL_L, 1, 3, 3},
        {__LINE__, u"a", L::LEVEL_M, 1, 3, 4},
        // 35 digits fill M4-L.
        {__LINE__, std::u16string(35, u'7'), L::LEVEL_L, 1, 4, 5},
        {__LINE__, u"HELLO WORLD", L::LEVEL_M, 1, 3, 4}, // 67 of the 68 bits of M3-M
        {__LINE__, u"HELLO WORLD!", L::LEVEL_M, 1, 4, 6},
    };
    for (const Case& c : cases) {
        const Encoded e = encode(values(c.text), TMicroQRCodeEncoding::ENC_AUTO, c.level, c.version);
        EXPECT_EQ(e.selected, c.selected) << "line " << c.line;
        EXPECT_EQ(e.result.version, c.selected) << "line " << c.line;
        EXPECT_EQ(e.result.symbolNumber, c.symbolNumber) << "line " << c.line;
    }
}

TEST(MicroQREncoder, ChecksAndTheirTexts)
{
    using E = TMicroQRCodeEncoding;
    using L = TMicroQRCodeECLevel;
    struct Case {
        int line;
        Values data;
        E encoding;
        L level;
        int version;
        bool automatic;
        std::string message;
        int selected; // selectedVersion after the failure; 0: not checked
    };
    const Values digits = values(u"12345");
    const Case cases[] = {
        {__LINE__, values(u"A"), E::ENC_ALPHA, L::LEVEL_L, 1, true,
         "Alphanumeric mode is not available in Version M1 Micro QR Code symbols", 0},
        {__LINE__, values(u"A"), E::ENC_ALPHA, L::LEVEL_L, 0, true,
         "Alphanumeric mode is not available in Version M1 Micro QR Code symbols", 0},
        {__LINE__, values(u"a"), E::ENC_BYTE, L::LEVEL_L, 2, true,
         "Byte mode is not available in Version M1 or M2 Micro QR Code symbols", 0},
        {__LINE__, values(u"a"), E::ENC_BYTE, L::LEVEL_L, 1, false,
         "Byte mode is not available in Version M1 or M2 Micro QR Code symbols", 0},
        {__LINE__, {0x935F}, E::ENC_KANJI, L::LEVEL_L, 1, true,
         "Kanji mode is not available in version M1 or M2 Micro QR Code symbols", 0},
        {__LINE__, digits, E::ENC_AUTO, L::LEVEL_Q, 3, true, "Correction level Q valid only for version 4 barcodes",
         0},
        // The mode checks come first.
        {__LINE__, digits, E::ENC_KANJI, L::LEVEL_Q, 2, true,
         "Kanji mode is not available in version M1 or M2 Micro QR Code symbols", 0},
        {__LINE__, values(std::u16string(40, u'1')), E::ENC_AUTO, L::LEVEL_L, 1, true,
         "Could not find any version to encode", 4},
        {__LINE__, values(std::u16string(36, u'1')), E::ENC_NUMERIC, L::LEVEL_L, 1, true,
         "Could not find any version to encode", 4},
        {__LINE__, values(std::u16string(22, u'a')), E::ENC_AUTO, L::LEVEL_L, 1, true,
         "Could not find any version to encode", 4},
        {__LINE__, digits, E::ENC_AUTO, L::LEVEL_L, 5, true, "Could not find any version to encode", 5},
        {__LINE__, digits, E::ENC_AUTO, L::LEVEL_L, 5, false, "Could not find any version to encode", 5},
        // A fixed version: 39 bits in M2-M (32 bits); a level the version lacks holds nothing.
        {__LINE__, values(u"0123456789"), E::ENC_NUMERIC, L::LEVEL_M, 2, false, "Too many data bits 39 for version 2",
         2},
        {__LINE__, digits, E::ENC_AUTO, L::LEVEL_M, 1, false, "Too many data bits 20 for version 1", 1},
        {__LINE__, values(u"123456"), E::ENC_AUTO, L::LEVEL_L, 1, false, "Too many data bits 23 for version 1", 1},
        // A fixed version without the mode the segmentation chose.
        {__LINE__, values(u"a"), E::ENC_AUTO, L::LEVEL_L, 2, false,
         "Micro QR Code: the data need byte mode, which version M2 does not have", 2},
        {__LINE__, values(u"AB"), E::ENC_AUTO, L::LEVEL_L, 1, false,
         "Micro QR Code: the data need alphanumeric mode, which version M1 does not have", 1},
        // A fixed mode raises for the first value outside its class instead of dropping the rest.
        {__LINE__, values(u"12a45"), E::ENC_NUMERIC, L::LEVEL_L, 1, true,
         "Micro QR Code: character 'a' (U+0061) at position 3 cannot be encoded in numeric mode (digits 0-9)", 0},
        {__LINE__, values(u"AbC"), E::ENC_ALPHA, L::LEVEL_L, 2, true,
         "Micro QR Code: character 'b' (U+0062) at position 2 cannot be encoded in alphanumeric mode (0-9, A-Z, space, $ % * "
         "+ - . / :)",
         0},
        {__LINE__, {0x10000}, E::ENC_AUTO, L::LEVEL_L, 1, true,
         "Micro QR Code: value 65536 at position 1 cannot be encoded in any mode (values 0 to 255 and Shift JIS "
         "codes 8140-9FFC, E040-EBBF hexadecimal, second byte 40 or more)",
         0},
    };
    for (const Case& c : cases) {
        int selected = -1;
        EXPECT_EQ(microError([&] {
                      qr::encodeMicroCodewords({c.data, c.encoding, c.level, c.version, c.automatic}, selected);
                  }),
                  c.message)
            << "line " << c.line;
        if (c.selected != 0) {
            EXPECT_EQ(selected, c.selected) << "line " << c.line;
        }
    }
}

TEST(MicroQREncoder, InvalidEnumerationValuesRaise)
{
    const Values data = values(u"1");
    int selected = -1;
    EXPECT_EQ(microError([&] {
                  qr::encodeMicroCodewords({data, static_cast<TMicroQRCodeEncoding>(9)}, selected);
              }),
              "Micro QR Code: encoding has no value 9");
    EXPECT_EQ(microError([&] {
                  qr::encodeMicroCodewords(
                      {data, TMicroQRCodeEncoding::ENC_AUTO, static_cast<TMicroQRCodeECLevel>(3)}, selected);
              }),
              "Micro QR Code: correctionLevel has no value 3");
}

} // namespace
} // namespace quenzo
