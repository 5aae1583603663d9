#include "linear/Encoders.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <gtest/gtest.h>

namespace quenzo::linear {
namespace {

TEST(Code128, ValuesSetSwitchingAndCheckCharacter)
{
    struct Case {
        const char16_t* set;
        std::u16string data;
        std::vector<int> values; // start .. check
        const char16_t* human;
    };
    const Case cases[] = {
        {u"B", u"ABC", {104, 33, 34, 35, 1}, u"ABC"},
        // CODE C at weight 1, pairs at weights 2..4: (104 + 99 + 24 + 102 + 224) mod 103 = 38.
        {u"B", u"123456", {104, 99, 12, 34, 56, 38}, u"123456"},
        // The last digit goes to set B: (105 + 12 + 68 + 300 + 84) mod 103 = 54.
        {u"C", u"12345", {105, 12, 34, 100, 21, 54}, u"12345"},
        {u"A", u"aB", {103, 100, 65, 34, 23}, u"aB"},
        {u"B", u"\t", {104, 101, 73, 42}, u"\t"},
        // A control character between lower case: CODE A, then CODE B again.
        {u"B", u"a\tb", {104, 65, 101, 73, 100, 66, (104 + 65 + 202 + 219 + 400 + 330) % 103}, u"a\tb"},
        // In set A, a set B character with a control character ahead: SHIFT for the one character.
        {u"A", u"`\t", {103, 98, 64, 73, 33}, u"`\t"},
        // A final Ç draws CODE C, then CODE B, and ends the data.
        {u"B", u"A\u00c7", {104, 33, 99, 100, (104 + 33 + 99 * 2 + 100 * 3) % 103}, u"A"},
        // Ç switches to set C explicitly, also before fewer than four digits.
        {u"B", u"A\u00c712", {104, 33, 99, 12, (104 + 33 + 99 * 2 + 12 * 3) % 103}, u"A12"},
        // Ç followed by É or È: CODE A or CODE B.
        {u"B", u"\u00c7\u00c9\t", {104, 99, 101, 73, (104 + 99 + 101 * 2 + 73 * 3) % 103}, u"\t"},
        {u"B", u"\"\\", {104, 2, 60, (104 + 2 + 120) % 103}, u"\"\\"},
        // { | } ~ DEL are the set B values 91 to 95.
        {u"B", u"{|}~\x7f", {104, 91, 92, 93, 94, 95, (104 + 91 + 184 + 279 + 376 + 475) % 103}, u"{|}~\x7f"},
        // Ê is FNC1 in any set; its token shows in the text of set A or B.
        {u"B", u"A\u00caB", {104, 33, 102, 34, (104 + 33 + 204 + 102) % 103}, u"A_102B"},
        {u"C", u"12\u00ca34", {105, 12, 102, 34, (105 + 12 + 204 + 102) % 103}, u"1234"},
        // È in set B is FNC4 and keeps set B; É in set B is CODE A and moves to set A.
        {u"B", u"\u00c9\t", {104, 101, 73, (104 + 101 + 146) % 103}, u"_101\t"},
    };
    for (const Case& c : cases) {
        const Code128Values v = code128Values(c.data, c.set, true);
        std::vector<int> expected = c.values;
        expected.push_back(106);
        EXPECT_EQ(v.values, expected) << toUtf8(c.data);
        EXPECT_EQ(v.human, c.human) << toUtf8(c.data);
    }
    EXPECT_EQ(code128Values(u"ABC", u"B", false).values, (std::vector<int>{104, 33, 34, 35, 106}));
}

TEST(Ean128, StartsWithFnc1AndBracketsTheApplicationIdentifiers)
{
    struct Case {
        std::u16string data;
        std::vector<int> values; // without check and stop
        const char16_t* startSet;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"0112345678901234", {105, 102, 1, 12, 34, 56, 78, 90, 12, 34}, u"C", u"(01)12345678901234"},
        {u"10ABC", {104, 102, 17, 16, 33, 34, 35}, u"B", u"(10)ABC"},
        {u"01123456789012341012AB",
         {105, 102, 1, 12, 34, 56, 78, 90, 12, 34, 10, 12, 100, 33, 34},
         u"C",
         u"(01)12345678901234 (10)12AB"},
        {u"0112345678901234\u00ca1012AB",
         {105, 102, 1, 12, 34, 56, 78, 90, 12, 34, 102, 10, 12, 100, 33, 34},
         u"C",
         u"(01)12345678901234 (10)12AB"},
        {u"5512", {105, 102, 55, 12}, u"C", u"5512"}, // no known AI: the text is the data
        {u"10AB", {104, 102, 17, 16, 33, 34}, u"B", u"(10)AB"},
        {u"", {104}, u"B", u""},
    };
    for (const Case& c : cases) {
        const Code128Values v = ean128Values(c.data, false);
        std::vector<int> expected = c.values;
        expected.push_back(106);
        EXPECT_EQ(v.values, expected) << toUtf8(c.data);
        EXPECT_EQ(v.startSet, c.startSet) << toUtf8(c.data);
        EXPECT_EQ(v.human, c.text) << toUtf8(c.data);
    }
}

TEST(Ean128, HumanReadableGroups)
{
    struct Case {
        const char16_t* data;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"3103000750 17261231", u"(3103)000750 (17)261231"},
        {u"4011234567", u"(401)1234567"},
        {u"21ABC 240XYZ", u"(21)ABC (240)XYZ"},
        {u"8005000123", u"(8005)000123"},
        {u"0", u"(0)"},
        {u"38123", u"38123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatEan128Text(c.data), c.text) << toUtf8(c.data);
}

TEST(Code128, CharactersNoSetHoldsRaise)
{
    struct Case {
        bool ean;
        const char16_t* data;
        const char* message;
    };
    const Case cases[] = {
        {false, u"caf\u00e9", "Code 128: character '\xc3\xa9' (U+00E9) at position 4 is not in the character set (ASCII 0 to 127 and the function characters \xc3\x8a \xc3\x89 \xc3\x88 \xc3\x85 \xc3\x84)"},
        {false, u"\u20ac5", "Code 128: character '\xe2\x82\xac' (U+20AC) at position 1 is not in the character set (ASCII 0 to 127 and the function characters \xc3\x8a \xc3\x89 \xc3\x88 \xc3\x85 \xc3\x84)"},
        {true, u"10\u00c7", "EAN-128: character '\xc3\x87' (U+00C7) at position 3 is not in the character set (ASCII 0 to 127 and the function characters \xc3\x8a \xc3\x89 \xc3\x88 \xc3\x85 \xc3\x84)"},
    };
    for (const Case& c : cases) {
        try {
            c.ean ? ean128Values(c.data, true) : code128Values(c.data, u"B", true);
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
} // namespace quenzo::linear
