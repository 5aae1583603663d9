/*
 * Tests TBitString, a sequence of bits that addBits extends with the low bits of a value, most
 * significant first. getAndRemoveBits reads from the front and getAndRemoveBitsFILO reads from the
 * back. Fixed cases pin the edges: an empty front read gives 1 but an empty back read gives 0, a
 * short front read is padded with ones, back reads never are, and widths of zero or less read 0
 * and remove nothing. Results keep only the last 32 bits read. A seeded random run then checks
 * every operation against a plain string of '0' and '1' characters.
 */
#include "quenzo/core/BitString.h"

#include <gtest/gtest.h>

#include <random>

namespace quenzo {
namespace {

// Builds a bit string from a text of '0' and '1'. Any other character counts as 0.
TBitString bits(const std::string& s)
{
    TBitString b;
    for (char c : s)
        b.addBits(c == '1', 1);
    return b;
}

TEST(BitString, AddBitsTakesTheLowBitsMostSignificantFirst)
{
    struct Case {
        int value, width;
        const char* expected;
    };
    // Widths of zero or less add nothing. In the width 40 case, the 32 bits of -2 are preceded by
    // eight more ones.
    const Case cases[] = {
        {5, 4, "0101"}, {-1, 4, "1111"}, {300, 8, "00101100"}, {0, 0, ""}, {7, -3, ""}, {1, 21, "000000000000000000001"},
        {-2, 40, "1111111111111111111111111111111111111110"},
    };
    for (const Case& c : cases) {
        TBitString b;
        b.addBits(c.value, c.width);
        EXPECT_EQ(b.toString(), c.expected) << c.value << "/" << c.width;
        EXPECT_EQ(b.getLength(), static_cast<int>(std::string(c.expected).size()));
    }
}

TEST(BitString, EmptyStringReadsOneFrontFirstAndZeroBackFirst)
{
    TBitString b;
    EXPECT_EQ(b.getLength(), 0);
    // On an empty string the front read returns 1, which fits padding a read with ones. The back
    // read returns 0.
    EXPECT_EQ(b.getAndRemoveBits(8), 1);
    EXPECT_EQ(b.getAndRemoveBitsFILO(8), 0);
    EXPECT_EQ(b.getLength(), 0);
}

TEST(BitString, FrontReadsFillAShortFinalReadWithOnes)
{
    TBitString b;
    b.addBits(6, 3);
    b.addBits(1, 2);
    EXPECT_EQ(b.toString(), "11001");
    EXPECT_EQ(b.getAndRemoveBits(3), 6);
    EXPECT_EQ(b.toString(), "01");
    // Only "01" is left, so a read of 4 pads it to "0111", which is 7.
    EXPECT_EQ(b.getAndRemoveBits(4), 7);
    EXPECT_EQ(b.getLength(), 0);

    TBitString exact = bits("1010");
    EXPECT_EQ(exact.getAndRemoveBits(4), 10); // exactly the bits held: no fill
    EXPECT_EQ(exact.getLength(), 0);
}

TEST(BitString, BackReadsYieldLeastSignificantFirstWithoutFill)
{
    TBitString b;
    // 13 is 1101, so single back reads give its bits from the end: 1, 0, 1, 1.
    b.addBits(13, 4);
    const int expected[] = {1, 0, 1, 1};
    for (int e : expected)
        EXPECT_EQ(b.getAndRemoveBitsFILO(1), e);
    EXPECT_EQ(b.getLength(), 0);

    TBitString s = bits("101");
    // Asking for 10 bits from the back of "101" gives just those three bits, 5, with no padding.
    EXPECT_EQ(s.getAndRemoveBitsFILO(10), 5);
    EXPECT_EQ(s.getLength(), 0);

    TBitString t = bits("110100");
    // The back three bits of "110100" are "100", which is 4. The front "110" remains.
    EXPECT_EQ(t.getAndRemoveBitsFILO(3), 4);
    EXPECT_EQ(t.toString(), "110");
}

TEST(BitString, NonPositiveWidthsReadZeroAndKeepTheBits)
{
    TBitString b = bits("1101");
    EXPECT_EQ(b.getAndRemoveBits(0), 0);
    EXPECT_EQ(b.getAndRemoveBits(-5), 0);
    EXPECT_EQ(b.getAndRemoveBitsFILO(0), 0);
    EXPECT_EQ(b.toString(), "1101");
}

TEST(BitString, ConvertStringToIntCountsOnlyOnesAndTheLast32Characters)
{
    EXPECT_EQ(TBitString::convertStringToInt(std::string_view("0110")), 6);
    EXPECT_EQ(TBitString::convertStringToInt(std::string_view("1x1")), 5);
    EXPECT_EQ(TBitString::convertStringToInt(std::u16string_view(u"")), 0);
    // A 1 followed by 31 zeros sets bit 31, which is INT32_MIN. In the second case the extra
    // leading 1 lies beyond the last 32 characters and is dropped, giving the same value.
    EXPECT_EQ(TBitString::convertStringToInt(std::string_view("1" + std::string(31, '0'))), INT32_MIN);
    EXPECT_EQ(TBitString::convertStringToInt(std::string_view("11" + std::string(31, '0'))), INT32_MIN);
}

TEST(BitString, LongReadsKeepOnlyTheLast32Bits)
{
    TBitString b;
    b.addBits(0x7, 8);
    b.addBits(-1, 32);
    b.addBits(0, 1);
    // The string holds 8 + 32 + 1 bits. Reading 40 takes 00000111 followed by 32 ones, and the
    // last 32 of those are all ones, so the result is -1.
    EXPECT_EQ(b.getAndRemoveBits(40), -1); // 00000111 1...1: the last 32 taken bits are ones
    EXPECT_EQ(b.toString(), "0");
    TBitString fill = bits("1");
    // One bit padded with 99 ones reads as 32 ones, which is -1.
    EXPECT_EQ(fill.getAndRemoveBits(100), -1);
}

// The packed representation must behave exactly as a plain string of bits,
// across word boundaries and after many front removals.
TEST(BitString, MatchesAStringModelUnderRandomOperations)
{
    std::mt19937 rng(12345);
    TBitString b;
    std::string model;
    auto value = [](const std::string& s) { return TBitString::convertStringToInt(std::string_view(s)); };
    for (int step = 0; step < 20000; ++step) {
        // Half the steps append, three in ten read from the front, one in ten reads from the back,
        // and one in ten appends the string to itself. Widths run from -2 to 37, so non-positive
        // widths and reads longer than 32 bits both occur.
        const int op = static_cast<int>(rng() % 10);
        const int width = static_cast<int>(rng() % 40) - 2;
        if (op < 5) {
            const int v = static_cast<int>(rng());
            // Appends are capped at 32 bits so that the model can take exactly those bits from v.
            b.addBits(v, std::min(width, 32));
            for (int i = std::min(width, 32) - 1; i >= 0; --i)
                model.push_back(((static_cast<unsigned>(v) >> i) & 1) ? '1' : '0');
        } else if (op < 8) {
            // The model follows the front-read rules: 1 when empty, 0 for non-positive widths, a
            // prefix when enough bits are held, and otherwise every bit padded with ones to the
            // width.
            int expected;
            if (model.empty())
                expected = 1;
            else if (width <= 0)
                expected = 0;
            else if (width < static_cast<int>(model.size())) {
                expected = value(model.substr(0, width));
                model.erase(0, width);
            } else {
                std::string taken = model + std::string(width - model.size(), '1');
                expected = value(taken);
                model.clear();
            }
            ASSERT_EQ(b.getAndRemoveBits(width), expected) << "step " << step;
        } else if (op < 9) {
            // Back reads never pad. An empty string or a non-positive width gives 0 and keeps the
            // bits.
            int expected = 0;
            if (!model.empty() && width > 0) {
                if (width < static_cast<int>(model.size())) {
                    expected = value(model.substr(model.size() - width));
                    model.erase(model.size() - width);
                } else {
                    expected = value(model);
                    model.clear();
                }
            }
            ASSERT_EQ(b.getAndRemoveBitsFILO(width), expected) << "step " << step;
        } else {
            const TBitString copy = b;
            b.concatenate(copy);
            model += model;
            // Doubling would grow without bound, so past 5000 bits both the string and the model
            // start over.
            if (model.size() > 5000) {
                b = TBitString();
                model.clear();
            }
        }
        ASSERT_EQ(b.getLength(), static_cast<int>(model.size()));
    }
    EXPECT_EQ(b.toString(), model);
}

TEST(BitString, ConcatenateAppendsAndLeavesTheArgumentAlone)
{
    TBitString a = bits("101");
    const TBitString b = bits("0011");
    a.concatenate(b);
    EXPECT_EQ(a.toString(), "1010011");
    EXPECT_EQ(b.toString(), "0011");
    // Appending a string to itself must copy its bits before growing it, as the doubled result
    // shows.
    a.concatenate(a);
    EXPECT_EQ(a.toString(), "10100111010011");
}

} // namespace
} // namespace quenzo
