/*
 * Checks the text helpers through tables of inputs and expected outputs: lenient integer parsing,
 * UTF-16 to UTF-8 conversion that turns malformed input into U+FFFD, character descriptions, and
 * quoting that writes control characters and lone surrogates as <U+XXXX> so user text stays on one
 * line.
 */
#include "quenzo/frame/Text.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(LenientStrToInt, FollowsTheLenientRules)
{
    struct Case {
        const char16_t* text;
        int expected;
    };
    // "$1F", "0x1f" and "X10" are read as hex, "065" as decimal 65, parsing stops at the first
    // character that does not fit, and out-of-range values clamp to the int32 limits.
    const Case cases[] = {
        {u"", 0},        {u"123", 123},   {u"  42", 42},  {u"-17", -17},     {u"+8", 8},
        {u"12ab", 12},   {u"-12ab", 12},  {u"abc", 0},    {u"-", 0},         {u"$1F", 31},
        {u"0x1f", 31},   {u"X10", 16},    {u"-$10", -16}, {u"065", 65},      {u"9 9", 9},
        {u"99999999999", INT32_MAX},      {u"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lenientStrToInt(c.text), c.expected) << toUtf8(c.text);
}

TEST(Utf, RoundTripsAndReplacesMalformedInput)
{
    // U+1F600 is stored as a surrogate pair and must survive the round trip.
    const std::u16string text = u"A\u00e9\u20ac\U0001F600z";
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(toUtf8(u"\u00e9"), "\xc3\xa9");
    // Both a stray 0xFF and a truncated two-byte sequence become one U+FFFD each.
    EXPECT_EQ(fromUtf8("a\xff" "b"), u"a\ufffdb");
    EXPECT_EQ(fromUtf8("\xc3"), u"\ufffd");
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
}

TEST(DescribeChar, ShowsPrintableCharactersWithTheirCode)
{
    EXPECT_EQ(describeChar(u'A'), "'A' (U+0041)");
    EXPECT_EQ(describeChar(u'\u00e9'), "'\xc3\xa9' (U+00E9)");
    EXPECT_EQ(describeChar(u'\n'), "U+000A");
    EXPECT_EQ(describeChar(char16_t(0xDC00)), "U+DC00");
}

TEST(QuoteText, KeepsUserTextOnOneLine)
{
    struct Case {
        std::u16string text;
        std::string expected;
    };
    // DEL and the C1 control U+0085 are escaped like the C0 controls, while a valid pair is
    // written as one four-byte UTF-8 character.
    const Case cases[] = {
        {u"", "\"\""},
        {u"out.png", "\"out.png\""},
        {u"a\nb\r\tc", "\"a<U+000A>b<U+000D><U+0009>c\""},
        {u"\x7f\x85\u00e9", "\"<U+007F><U+0085>\xc3\xa9\""},
        {u"\U0001F600", "\"\xf0\x9f\x98\x80\""},                                       // a pair stays one character
        {std::u16string{char16_t(0xD800), u'x', char16_t(0xDC00)}, "\"<U+D800>x<U+DC00>\""}, // lone halves
    };
    for (const Case& c : cases)
        EXPECT_EQ(quoteText(c.text), c.expected) << c.expected;
    EXPECT_EQ(quoteUtf8("line\none"), "\"line<U+000A>one\"");
    EXPECT_EQ(quoteUtf8("bad\xff"), "\"bad\xef\xbf\xbd\"");
}

} // namespace
} // namespace quenzo
