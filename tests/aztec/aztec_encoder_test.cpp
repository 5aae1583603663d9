// The message bits of Aztec Code: the mode-switching encoder, the binary
// shifts, FNC1 and ECI flags, the structured-append header and the escapes.
#include "aztec/AztecText.h"
#include "quenzo/core/Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace quenzo::aztec {
namespace {

// Fields of "width:value" separated by spaces, as a bit string.
std::string bits(std::initializer_list<std::pair<int, int>> fields)
{
    TBitString bs;
    for (const auto& [width, value] : fields)
        bs.addBits(value, width);
    return bs.toString();
}

std::string normal(std::u16string_view code, bool tilde = false)
{
    return encodeMessage(readText(code, tilde), false, nullptr).bits.toString();
}

TEST(AztecEncoder, TheBitStringsOfTheModeSwitchingEncoder)
{
    const struct {
        std::u16string code;
        bool tilde;
        std::string expected;
    } cases[] = {
        {u"AB", false, bits({{5, 2}, {5, 3}})},
        {u"ab", false, bits({{5, 28}, {5, 2}, {5, 3}})},
        // A digit run latches to Digit: D/L, then 4-bit codes.
        {u"A12", false, bits({{5, 2}, {5, 30}, {4, 3}, {4, 4}})},
        // One digit after letters: D/L, '1', and U/S back for the last letter.
        {u"AB1C", false, bits({{5, 2}, {5, 3}, {5, 30}, {4, 3}, {4, 15}, {5, 4}})},
        // ',' is a Digit character: D/L, then U/L and L/L for 'b'.
        {u"a,b", false, bits({{5, 28}, {5, 2}, {5, 30}, {4, 12}, {4, 14}, {5, 28}, {5, 3}})},
        // A character outside the table: B/S, length 1, the byte.
        {u"\u00e9", false, bits({{5, 31}, {5, 1}, {8, 233}})},
        // Digits back to Upper: a shift, unless the next two characters are Upper too.
        {u"12AB", false, bits({{5, 30}, {4, 3}, {4, 4}, {4, 15}, {5, 2}, {4, 15}, {5, 3}})},
        {u"12ABC", false, bits({{5, 30}, {4, 3}, {4, 4}, {4, 14}, {5, 2}, {5, 3}, {5, 4}})},
        // Mixed and Punct: M/L '@', then P/S '!' (the mode stays Mixed).
        {u"@!", false, bits({{5, 29}, {5, 20}, {5, 0}, {5, 6}})},
        // Lower to Upper is a shift: U/S 'A', still Lower for 'b'.
        {u"aAb", false, bits({{5, 28}, {5, 2}, {5, 28}, {5, 2}, {5, 3}})},
        // A byte after Digit: U/L, B/S, then Upper.
        {u"12\u00ff", false, bits({{5, 30}, {4, 3}, {4, 4}, {4, 14}, {5, 31}, {5, 1}, {8, 255}})},
        // FNC1: P/S, FLG(n), 0 in 3 bits.
        {u"~f", true, bits({{5, 0}, {5, 0}, {3, 0}})},
        // ECI 26: P/S, FLG(n), 2 digits, '2' and '6' in Digit codes; then text.
        {u"~e000026A", true, bits({{5, 0}, {5, 0}, {3, 2}, {4, 4}, {4, 8}, {5, 2}})},
        // ECI 0 is an ECI of its own (one digit), not an FNC1.
        {u"~e000000", true, bits({{5, 0}, {5, 0}, {3, 1}, {4, 2}})},
        // In Digit mode the P/S before FLG(n) has 4 bits.
        {u"12~f3", true, bits({{5, 30}, {4, 3}, {4, 4}, {4, 0}, {5, 0}, {3, 0}, {4, 5}})},
        {u"~~~d065~x", true, bits({{5, 29}, {5, 26}, {5, 29}, {5, 2}, {5, 28}, {5, 25}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code.begin(), c.code.end()));
        EXPECT_EQ(normal(c.code, c.tilde), c.expected);
    }
    EXPECT_EQ(normal(u""), "");
}

TEST(AztecEncoder, BinaryEncodingIsOneShiftWithItsLength)
{
    const auto binary = [](std::u16string_view code, bool tilde = false) {
        return encodeMessage(readText(code, tilde), true, nullptr).bits.toString();
    };
    EXPECT_EQ(binary(u"AB"), bits({{5, 31}, {5, 2}, {8, 'A'}, {8, 'B'}}));
    const std::u16string long40(40, u'x');
    TBitString expected;
    expected.addBits(31, 5);
    expected.addBits(0, 5);
    expected.addBits(40 - 31, 11);
    for (int i = 0; i < 40; ++i)
        expected.addBits('x', 8);
    EXPECT_EQ(binary(long40), expected.toString());
    // Markers split the shift: FLG(n) from Upper between two shifts.
    EXPECT_EQ(binary(u"a~fb", true),
              bits({{5, 31}, {5, 1}, {8, 'a'}, {5, 0}, {5, 0}, {3, 0}, {5, 31}, {5, 1}, {8, 'b'}}));
    // Beyond 2,078 bytes a second shift follows.
    const std::u16string huge(2079, u'z');
    const std::string all = binary(huge);
    EXPECT_EQ(all.size(), 5u + 5 + 11 + 8 * 2078 + 5 + 5 + 8);
    EXPECT_EQ(all.substr(0, 21), bits({{5, 31}, {5, 0}, {11, 2047}}));
    EXPECT_EQ(all.substr(21 + 8 * 2078, 10), bits({{5, 31}, {5, 1}}));
}

TEST(AztecEncoder, StructuredAppendHeaderEndsInUpperMode)
{
    const auto header = [](std::u16string id, int index, int counter) {
        const StructuredAppend h{std::move(id), index, counter};
        return encodeMessage(readText(u"A", false), false, &h).bits.toString();
    };
    // M/L U/L, space, id, space, index letter, counter letter, then the text.
    EXPECT_EQ(header(u"", 1, 3), bits({{5, 29}, {5, 29}, {5, 1}, {5, 1}, {5, 2}, {5, 4}, {5, 2}}));
    EXPECT_EQ(header(u"ID", 2, 26),
              bits({{5, 29}, {5, 29}, {5, 1}, {5, 10}, {5, 5}, {5, 1}, {5, 3}, {5, 27}, {5, 2}}));
    // An identifier ending in Lower latches back to Upper (D/L, U/L) first.
    EXPECT_EQ(header(u"x", 1, 2),
              bits({{5, 29}, {5, 29}, {5, 1}, {5, 28}, {5, 25}, {5, 30}, {4, 14}, {5, 1}, {5, 2}, {5, 3}, {5, 2}}));
}

std::string errorOf(std::u16string_view code, bool tilde = true)
{
    try {
        readText(code, tilde);
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(AztecEncoder, EscapesAndCharactersThatCannotBeCarriedAreRefused)
{
    EXPECT_EQ(errorOf(u"ab\u0100", false),
              "Aztec Code: character '\u0100' (U+0100) at position 3 of Code is outside the supported range U+0000 to "
              "U+00FF");
    EXPECT_EQ(errorOf(u"abc~"),
              "Aztec Code: the ~ at position 4 ends the data: an escape needs a character after it (~~ for a tilde)");
    EXPECT_EQ(errorOf(u"~d12"), "Aztec Code: the ~d escape at position 1 is incomplete: it needs three digits after ~d (has 2)");
    EXPECT_EQ(errorOf(u"x~e00002"),
              "Aztec Code: the ~e escape at position 2 is incomplete: it needs six digits after ~e (has 5)");
    EXPECT_EQ(errorOf(u"~e00a026"), "Aztec Code: the ~e escape at position 1 needs six digits (has \"00a026\")");
    // An ECI at the very end is read; ~d above 255 gives 255.
    const MarkedText t = readText(u"~d999~E000003", true);
    EXPECT_EQ(t.text, u"\u00ff");
    ASSERT_EQ(t.markers.size(), 1u);
    EXPECT_EQ(t.markers[0].position, 1u);
    EXPECT_EQ(t.markers[0].value, 3);
}

} // namespace
} // namespace quenzo::aztec
