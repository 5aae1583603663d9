/*
 * Tests the Code 39 encoders at the element level. encodeCode39 and encodeCode39FullAscii return a
 * LinearSymbol whose elements carry bar or space, a width in modules and a role. modules()
 * flattens them into a 1/0 string that is compared with reference patterns. options() sets the
 * wide width, the gap and the check flag, while {} takes the defaults, which include a check
 * character. Error tests expect an Exception naming the character and its 1-based position.
 */
#include "linear/Encoders.h"
#include "quenzo/frame/Exception.h"

#include <gtest/gtest.h>

namespace quenzo::linear {
namespace {

// Modules of a symbol, 1 = bar, one character per module.
std::string modules(const LinearSymbol& s)
{
    std::string out;
    for (const Element& e : s.elements)
        out.append(static_cast<std::size_t>(e.modules), e.bar ? '1' : '0');
    return out;
}

LinearOptions options(int wide, int gap, bool check)
{
    LinearOptions o;
    o.wide = wide;
    o.gap = gap;
    o.checkCharacter = check;
    return o;
}

// Patterns at wide:narrow = 3:1, one module per character.
constexpr const char* start = "100010111011101";
// Each pattern has 3 wide and 6 narrow elements, 3 × 3 + 6 = 15 modules; start is also used as the
// stop pattern.
constexpr const char* A = "111010100010111";
constexpr const char* plus = "100010100010001";
constexpr const char* eight = "111010001011101";
constexpr const char* zero = "101000111011101";

TEST(Code39, DrawsStartDataCheckAndStopWithGaps)
{
    // A has value 10, and 10 mod 43 is A itself, so A appears twice and codeText is AA.
    const LinearSymbol s = encodeCode39(u"A", options(3, 1, true));
    EXPECT_EQ(modules(s), std::string(start) + "0" + A + "0" + A + "0" + start);
    EXPECT_EQ(s.codeText, u"AA");

    const LinearSymbol plain = encodeCode39(u"A0", options(3, 1, false));
    EXPECT_EQ(modules(plain), std::string(start) + "0" + A + "0" + zero + "0" + start);
    // Without a check character codeText holds no value at all.
    EXPECT_FALSE(plain.codeText.has_value());
}

TEST(Code39, ElementWidthsAreModulesWithWideAndGapFromTheOptions)
{
    // N = 3: narrow 1 module, wide 3; the gap is I modules, also 0 (the
    // control still draws one pixel there).
    for (int gap : {2, 0}) {
        // Empty data leaves start, one gap and stop: 9 + 1 + 9 elements.
        const LinearSymbol s = encodeCode39(u"", options(3, gap, false));
        ASSERT_EQ(s.elements.size(), 9u + 1 + 9);
        const int expected[] = {1, 3, 1, 1, 3, 1, 3, 1, 1, gap};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(s.elements[i].modules, expected[i]) << i;
        EXPECT_EQ(s.elements[9].role, ElementRole::CharacterGap);
        EXPECT_FALSE(s.elements[9].bar);
    }
}

TEST(Code39, CheckCharacterIsTheSumModulo43)
{
    // Values: digits 0-9, A-Z 10-35, - 36, . 37, space 38, $ 39, / 40, + 41, % 42.
    struct Case {
        const char16_t* data;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"1234567", u"1234567S"}, // 28
        {u"CODE 39", u"CODE 39R"}, // 113 mod 43 = 27
        {u"%%", u"%%+"},           // 84 mod 43 = 41
        {u"", u"0"},
    };
    // Empty data sums to 0 and gets the check 0, so codeText is just 0.
    for (const Case& c : cases)
        EXPECT_EQ(encodeCode39(c.data, {}).codeText, c.text);
}

TEST(Code39FullAscii, LowerCaseUsesShiftPairs)
{
    // a is encoded as the pair + A; the check is (41 + 10) mod 43 = 8, added after the original a
    // in codeText.
    const LinearSymbol s = encodeCode39FullAscii(u"a", options(3, 1, true));
    EXPECT_EQ(modules(s), std::string(start) + "0" + plus + "0" + A + "0" + eight + "0" + start);
    EXPECT_EQ(s.codeText, u"a8");
}

TEST(Code39, UnencodableCharactersRaiseNamingCharacterAndPosition)
{
    struct Case {
        bool fullAscii;
        const char16_t* data;
        const char* message;
    };
    const Case cases[] = {
        {false, u"AB*C", "Code 39: character '*' (U+002A) at position 3 is not in the character set (0-9, A-Z, space and - . $ / + %)"},
        {false, u"abc", "Code 39: character 'a' (U+0061) at position 1 is not in the character set (0-9, A-Z, space and - . $ / + %)"},
        {true, u"caf\u00e9", "Code 39 full ASCII: character '\xc3\xa9' (U+00E9) at position 4 is not in the character set (ASCII 0 to 127)"},
        {true, u"x\u0141", "Code 39 full ASCII: character '\xc5\x81' (U+0141) at position 2 is not in the character set (ASCII 0 to 127)"},
    };
    for (const Case& c : cases) {
        try {
            // The ternary selects the encoder; its result is discarded because only the exception
            // matters.
            c.fullAscii ? encodeCode39FullAscii(c.data, {}) : encodeCode39(c.data, {});
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
} // namespace quenzo::linear
