// MaxiCode symbols painted by TMaxicode at the usual resolutions and read
// back by zxing-cpp, which reports modes 2 and 3 as the postal code, the
// three-digit country and class of service, each followed by GS, placed
// after the "[)>" RS "01" GS yy header when the message starts with one.
#include "quenzo/maxicode/Maxicode.h"
#include "support/DecodeResult.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quenzo {
namespace {

// numberOfCodes and positionOfCode default to 1, so only the structured-append case has to set
// them.
struct Case {
    const char* name;
    int mode;
    std::u16string data;
    std::u16string zipCode, country, serviceClass;
    // expected is compared with the reader's raw bytes, so a character above 0x7F stands for one
    // byte.
    std::string expected; // the bytes the reader reports (Latin-1)
    int numberOfCodes = 1, positionOfCode = 1;
};

// Each UTF-16 unit is cut to its low byte. This gives the Latin-1 bytes only for text up to
// U+00FF, which latinText satisfies.
std::string latin1(std::u16string_view text)
{
    std::string s;
    for (char16_t c : text)
        s += static_cast<char>(c);
    return s;
}

std::u16string repeat(std::u16string_view piece, int times)
{
    std::u16string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// These are the "[)>" RS "01" GS "96" header bytes that the reader moves the postal fields behind.
const std::u16string header = u"[)>\x1e" u"01\x1d" u"96";
const std::u16string latinText = u"\u00c6r\u00f8sk\u00f8bing caf\u00e9 d\u00e9j\u00e0 vu \u00a3\u00a5\u00a9\u00ae "
                                 u"\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5 \u00e0\u00e1\u00e2\u00e3\u00e4 \u0080\u0095\u009f";
// 12 repeats of ten digits plus six more make 126 digits.
const std::u16string digits126 = repeat(u"0123456789", 12) + u"012345";

std::vector<Case> cases()
{
    // In the expected strings the reader pads the country and the service class to three digits
    // ("7" becomes "007", "56" becomes "056"). It pads the alphanumeric postal code B1050 with a
    // trailing space. "~~" becomes a single tilde, and "~200" becomes the byte 200.
    return {
        {"mode 4 text", 4, u"MaxiCode mode 4: Hello, World! [brackets] {braces} a|b", u"", u"", u"",
         "MaxiCode mode 4: Hello, World! [brackets] {braces} a|b"},
        {"mode 5", 5, u"Enhanced error correction 12345 ~~ tilde", u"", u"", u"",
         "Enhanced error correction 12345 ~ tilde"},
        {"mode 6", 6, u"Reader programming", u"", u"", u"", "Reader programming"},
        {"mode 2 fields", 2, u"Package 1 of 2", u"152382802", u"840", u"001",
         "152382802\x1d" "840\x1d" "001\x1dPackage 1 of 2"},
        {"mode 2 carrier with header", 2, header + u"152382802\x1d" u"840\x1d" u"001\x1d" u"1Z00004951\x1dUPSN",
         u"", u"", u"", "[)>\x1e" "01\x1d" "96152382802\x1d" "840\x1d" "001\x1d" "1Z00004951\x1dUPSN"},
        {"mode 2 carrier without header", 2, u"12345\x1d" u"276\x1d" u"7\x1dREST of the message", u"", u"", u"",
         "12345\x1d" "276\x1d" "007\x1dREST of the message"},
        {"mode 2 zip with leading zeros", 2, u"leading zeros", u"00501", u"840", u"12",
         "00501\x1d" "840\x1d" "012\x1dleading zeros"},
        {"mode 3 switched by the zip code", 2, u"Canada", u"B1050", u"56", u"999",
         "B1050 \x1d" "056\x1d" "999\x1d" "Canada"},
        {"mode 3 carrier with header", 3, header + u"K1A0B1\x1d" u"124\x1d" u"315\x1dOTTAWA", u"", u"", u"",
         "[)>\x1e" "01\x1d" "96K1A0B1\x1d" "124\x1d" "315\x1dOTTAWA"},
        {"Latin-1, code sets C, D and E", 4, latinText, u"", u"", u"", latin1(latinText)},
        // No carriage return: zxing-cpp 1.4 reads value 0 of code set A, CR
        // in the standard, as a line feed.
        {"control characters", 4, u"line\nnext\ttab\x1b" u"esc\x01\x02\x03\x04\x05\x7f", u"", u"", u"",
         "line\nnext\ttab\x1b" "esc\x01\x02\x03\x04\x05\x7f"},
        {"long digit run", 4, digits126, u"", u"", u"", latin1(digits126)},
        {"digits with text", 6, u"ORDER 000123456789 QTY 12345678 LOT 987654321", u"", u"", u"",
         "ORDER 000123456789 QTY 12345678 LOT 987654321"},
        {"mode 4 full", 4, std::u16string(93, u'Z'), u"", u"", u"", std::string(93, 'Z')},
        {"mode 5 full", 5, std::u16string(77, u'Y'), u"", u"", u"", std::string(77, 'Y')},
        {"mode 2 full", 2, u"a" + std::u16string(82, u'b'), u"90210", u"840", u"1",
         "90210\x1d" "840\x1d" "001\x1d" "a" + std::string(82, 'b')},
        {"mode 4 full of digits", 4, repeat(u"987654321", 15) + u"ABC", u"", u"", u"",
         latin1(repeat(u"987654321", 15) + u"ABC")},
        {"structured append", 4, u"second of three", u"", u"", u"", "second of three", 3, 2},
        {"tilde escapes", 4, u"~065~066C ~~ ~200", u"", u"", u"", "ABC ~ \xc8"},
    };
}

TEST(MaxicodeDecode, EveryCaseAtEveryResolution)
{
    // Each case is painted at four resolutions and read back by zxing-cpp.
    for (int dpi : {200, 300, 400, 600}) {
        for (const Case& c : cases()) {
            TMaxicode m;
            m.setResolution(dpi);
            m.mode = c.mode;
            m.data = c.data;
            m.zipCode = c.zipCode;
            m.country = c.country;
            m.serviceClass = c.serviceClass;
            m.numberOfCodes = c.numberOfCodes;
            m.positionOfCode = c.positionOfCode;
            const auto image = testing::render(m);
            ZXing::DecodeHints hints;
            hints.setFormats(ZXing::BarcodeFormat::MaxiCode);
            // The hints restrict decoding to MaxiCode.
            const auto result = testing::decodeResult(*image, hints);
            ASSERT_TRUE(result) << c.name << " at " << dpi << " dpi: nothing read";
            EXPECT_EQ(std::string(result->bytes().begin(), result->bytes().end()), c.expected)
                << c.name << " at " << dpi << " dpi";
            // The reader's ecLevel is compared with encodedMode and not with the case's mode. A
            // mode 2 case whose postal code holds a letter is encoded as mode 3.
            EXPECT_EQ(result->ecLevel(), std::to_string(m.encodedMode())) << c.name;
            if (c.numberOfCodes > 1) {
                // The reader counts sequence positions from 0, and positionOfCode counts from 1.
                // Position 2 of 3 therefore reads as index 1.
                EXPECT_EQ(result->sequenceIndex(), c.positionOfCode - 1) << c.name;
                EXPECT_EQ(result->sequenceSize(), c.numberOfCodes) << c.name;
            }
        }
    }
}

} // namespace
} // namespace quenzo

namespace quenzo {
namespace {

// Text beyond Latin-1 through the UTF-8 entry point: written as UTF-8 under
// ECI 26 and read back as the same text, in every kind of symbol.
TEST(MaxicodeDecode, TextBeyondLatin1ReadsBackUnderEci26)
{
    // text is UTF-8 and goes through setText. prefix holds the postal fields the reader reports
    // ahead of the text in modes 2 and 3.
    struct Utf8Case {
        int mode;
        std::string text;
        std::u16string zipCode, country, serviceClass;
        std::string prefix; // what the reader puts before the text
        int numberOfCodes = 1;
    };
    const Utf8Case cases[] = {
        {4, "Привет, 世界", u"", u"", u"", ""},
        {5, "Ελληνικά & עברית 12345", u"", u"", u"", ""},
        {6, "emoji 😀 ∑", u"", u"", u"", ""},
        {2, "Доставка", u"152382802", u"840", u"001", "152382802\x1d" "840\x1d" "001\x1d"},
        {3, "Колет", u"K1A0B1", u"124", u"315", "K1A0B1\x1d" "124\x1d" "315\x1d"},
        {4, "第二", u"", u"", u"", "", 3},
    };
    for (const Utf8Case& c : cases) {
        TMaxicode m;
        m.setResolution(300);
        m.mode = c.mode;
        m.zipCode = c.zipCode;
        m.country = c.country;
        m.serviceClass = c.serviceClass;
        m.numberOfCodes = c.numberOfCodes;
        // setText must select ECI 26 for text beyond Latin-1, which the next line checks.
        m.setText(c.text);
        EXPECT_EQ(m.eci, 26);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::MaxiCode);
        const auto result = testing::decodeResult(*testing::render(m), hints);
        ASSERT_TRUE(result) << c.text << ": nothing read";
        // text() is compared with the original UTF-8, so the characters must survive the round
        // trip unchanged.
        EXPECT_EQ(result->text(), c.prefix + c.text);
    }
}

} // namespace
} // namespace quenzo

namespace quenzo {
namespace {

// Every length of the ECI designator reads back as its number.
TEST(MaxicodeDecode, EciNumbersOfEveryLengthReadBack)
{
    for (const int eci : {3, 26, 31, 32, 899, 1023, 1024, 32767, 32768, 811799, 999999}) {
        TMaxicode m;
        m.setResolution(300);
        m.data = u"ECI text";
        m.eci = eci;
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::MaxiCode);
        // Every ECI number is painted at 300 dpi with the same short message.
        const auto result = testing::decodeResult(*testing::render(m), hints);
        ASSERT_TRUE(result) << "ECI " << eci << ": nothing read";
        const ZXing::ByteArray withEci = result->bytesECI();
        // A backslash, six digits and the terminating zero fill the 8 bytes. 999999 is the largest
        // value "%06d" writes in six digits.
        char designator[8];
        std::snprintf(designator, sizeof designator, "\\%06d", eci);
        // The designator must be followed directly by the message in the bytes that include the
        // ECI.
        EXPECT_NE(std::string(withEci.begin(), withEci.end()).find(std::string(designator) + "ECI text"),
                  std::string::npos)
            << std::string(withEci.begin(), withEci.end());
    }
}

} // namespace
} // namespace quenzo
