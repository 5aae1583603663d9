// Text to data codewords, before size selection.
#include "datamatrix/Encodation.h"
#include "datamatrix/Printers.h"
#include "quenzo/frame/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quenzo::datamatrix {
namespace {

Encodation encode(std::u16string_view code, TEncoding encoding, bool tilde = false)
{
    return encodeText(readInput(code, tilde), encoding);
}

std::vector<int> codewords(std::u16string_view code, TEncoding encoding, bool tilde = false)
{
    const Encodation e = encode(code, encoding, tilde);
    return {e.codewords.begin(), e.codewords.end()};
}

// Undoes the 255-state randomisation of Base 256 for the codeword at 0-based index i.
int unrandomise255(int value, std::size_t i)
{
    const int r = static_cast<int>((149 * (i + 1)) % 255) + 1;
    const int v = value - r;
    return v < 0 ? v + 256 : v;
}

struct CodewordCase {
    std::u16string code;
    TEncoding encoding;
    bool tilde;
    std::vector<int> expected;
};

TEST(DatamatrixEncodation, CodewordsOfTheDocumentedExamples)
{
    using enum TEncoding;
    const CodewordCase cases[] = {
        {u"123456", E_ASCII, false, {142, 164, 186}},
        {u"12345", E_ASCII, false, {142, 164, 54}},
        {u"a1b22", E_ASCII, false, {98, 50, 99, 152}},
        {u"\u00E9", E_ASCII, false, {235, 106}},
        {u"~101", E_ASCII, true, {232, 131}},
        {u"~2abcXY", E_ASCII, true, {233, 97, 98, 99, 89, 90}},
        {u"~2abc", E_ASCII, true, {233, 97, 98, 99}}, // complete at the very end
        {u"A~5", E_ASCII, true, {66, 54}},
        {u"~5A", E_ASCII, true, {236, 66}},
        {u"~7000026A", E_ASCII, true, {241, 27, 66}},
        // C40: groups of three values, V = 1600 a + 40 b + c + 1.
        {u"%P", E_C40, false, {230, 6, 254, 254}},                 // (Shift 2, 4, 29): V = 1790
        {u"AIM", E_C40, false, {230, 91, 11, 254}},                // (14, 22, 26)
        {u"AB", E_C40, false, {230, 89, 217, 254}},                // (14, 15, Shift 1 pad)
        {u"AB~1", E_C40, true, {230, 89, 218, 254, 232}},          // (14, 15, Shift 2), then FNC1 in ASCII
        {u"ABCD", E_C40, false, {230, 89, 233, 254, 69}},          // D left alone: unlatch, ASCII
        {u"Aa", E_TEXT, false, {239, 12, 183, 254}},               // (Shift 3, 1, 14): V = 3255
        // Latin-1 letters exchange case too: (Shift 2, Upper Shift, Shift 3) (1, Shift 2, Upper Shift),
        // then 14 is left alone: unlatch and the last character again in ASCII.
        {u"\u00C1\u00E1", E_TEXT, false, {239, 10, 243, 6, 135, 254, 235, 98}},
        // Base 256: latch, length, bytes; all but the latch randomised by position.
        {u"abc", E_BASE256, false, {231, 47, 34, 185, 79}},
        {u"\u0001\u00FF", E_NONE, false, {1, 255}},
        {u"~d200~d013", E_NONE, true, {200, 13}},
        {u"~2abc!", E_NONE, true, {233, 97, 98, 99, 33}}, // the escape keeps its codewords
        {u"123456789012", E_AUTO, false, {142, 164, 186, 208, 220, 142}},
    };
    for (const CodewordCase& c : cases)
        EXPECT_EQ(codewords(c.code, c.encoding, c.tilde), c.expected)
            << std::string(c.code.begin(), c.code.end()) << " / " << static_cast<int>(c.encoding);
}

TEST(DatamatrixEncodation, PendingC40ValuesAreReported)
{
    EXPECT_EQ(encode(u"AIM", TEncoding::E_C40).c40Rest, 0);
    EXPECT_EQ(encode(u"ABCD", TEncoding::E_C40).c40Rest, 1);
    EXPECT_EQ(encode(u"ab", TEncoding::E_TEXT).c40Rest, 2);
    EXPECT_EQ(encode(u"AB", TEncoding::E_C40).finalEncoding, TEncoding::E_C40);
    EXPECT_EQ(encode(u"AB", TEncoding::E_NONE).finalEncoding, TEncoding::E_NONE);
}

TEST(DatamatrixEncodation, Base256LengthField)
{
    const std::u16string shortText(249, u'x');
    const std::u16string longText(300, u'x');
    const Encodation one = encode(shortText, TEncoding::E_BASE256);
    ASSERT_EQ(one.codewords.size(), 1 + 1 + 249u);
    EXPECT_EQ(unrandomise255(one.codewords[1], 1), 249);

    const Encodation two = encode(longText, TEncoding::E_BASE256);
    ASSERT_EQ(two.codewords.size(), 1 + 2 + 300u);
    EXPECT_EQ(two.codewords[0], 231);
    EXPECT_EQ(unrandomise255(two.codewords[1], 1), 250); // 300 div 250 + 249
    EXPECT_EQ(unrandomise255(two.codewords[2], 2), 50);  // 300 mod 250
    for (std::size_t i = 3; i < two.codewords.size(); ++i)
        ASSERT_EQ(unrandomise255(two.codewords[i], i), 'x') << i;

    // A run that no symbol holds is refused before its length field overflows.
    EXPECT_THROW(encode(std::u16string(1556, u'x'), TEncoding::E_BASE256), Exception);
    EXPECT_EQ(encode(std::u16string(1555, u'x'), TEncoding::E_BASE256).codewords.size(), 1558u);
}

TEST(DatamatrixEncodation, AutoChoosesTheSchemeByLookAhead)
{
    using enum TEncoding;
    EXPECT_EQ(codewords(u"ABCDEFGHIJKLMNOP", E_AUTO).front(), 230);
    EXPECT_EQ(codewords(u"abcdefghijklmnop", E_AUTO).front(), 239);
    EXPECT_EQ(codewords(u"\u00E4\u00F6\u00FC\u00DF\u00E9\u00E8\u00EA\u00E0", E_AUTO).front(), 231);
    EXPECT_EQ(codewords(u"Hi", E_AUTO), (std::vector<int>{73, 106}));
    // An escape ends the look-ahead in favour of ASCII.
    EXPECT_EQ(codewords(u"~1ABCDEFGHIJKLMNOP", E_AUTO, true).front(), 232);
    EXPECT_EQ(encode(u"ABCDEFGHIJKLMNOP", E_AUTO).finalEncoding, E_C40);
    EXPECT_EQ(encode(u"1234", E_AUTO).finalEncoding, E_ASCII);
}

TEST(DatamatrixEncodation, AutoSegmentsSwitchWithUnlatches)
{
    // Upper-case C40, then digits in ASCII: the unlatch comes first.
    const std::vector<int> cw = codewords(u"ABCDEFGHIJKL123456789012", TEncoding::E_AUTO);
    ASSERT_GE(cw.size(), 10u);
    EXPECT_EQ(cw.front(), 230);
    const auto unlatch = std::find(cw.begin(), cw.end(), 254);
    ASSERT_NE(unlatch, cw.end());
    EXPECT_EQ(std::vector<int>(unlatch + 1, cw.end()), (std::vector<int>{142, 164, 186, 208, 220, 142}));
}

TEST(DatamatrixEncodation, AutoLeavesC40BeforeAnEscapeItCannotCarry)
{
    // From the fourth C40 segment on, the look-ahead decides on C40 five
    // characters ahead, and the segment "AAaAa" meets the ECI escape with one
    // value pending: it closes there as at the end of a text (unlatch, the
    // last character in ASCII) and the ECI goes out in ASCII.
    EXPECT_EQ(codewords(u"AAAAAAAAAAAaAa~7000026Z", TEncoding::E_AUTO, true),
              (std::vector<int>{230, 89, 191, 89, 191, 89, 191, 89, 179, 8, 115, 254, 98, 241, 27, 91}));
}

TEST(DatamatrixEncodation, WholeTextSchemesRefuseEscapesTheyCannotCarry)
{
    struct Case {
        std::u16string code;
        TEncoding encoding;
        const char* message;
    };
    const Case cases[] = {
        {u"~2abcHELLO", TEncoding::E_C40,
         "Datamatrix: E_C40 cannot carry the escape Structured Append (~2); use E_ASCII or E_AUTO"},
        {u"~5HELLO", TEncoding::E_TEXT, "Datamatrix: E_TEXT cannot carry the escape Macro 05 (~5); use E_ASCII or E_AUTO"},
        {u"AB~7000003C", TEncoding::E_C40, "Datamatrix: E_C40 cannot carry the escape ECI (~7); use E_ASCII or E_AUTO"},
        {u"~1AB", TEncoding::E_BASE256, "Datamatrix: E_BASE256 cannot carry the escape FNC1 (~1); use E_ASCII or E_AUTO"},
    };
    for (const Case& c : cases) {
        try {
            encode(c.code, c.encoding, true);
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // FNC1 has a C40 value of its own.
    EXPECT_EQ(codewords(u"~1AB", TEncoding::E_C40, true).front(), 230);
}

} // namespace
} // namespace quenzo::datamatrix
