// The tilde escapes and the checks on the data text.
#include "datamatrix/InputText.h"
#include "quenzo/frame/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quenzo::datamatrix {
namespace {

// Plain characters as themselves (control characters as <n>), specials as
// [codeword] or [codeword:extra,extra,...].
std::string show(const InputText& text)
{
    // Builds one string per result so a whole case is compared in one EXPECT; for example the
    // input "~@~A~Z" comes out as "<0><1><26>" and "~2abcX" as "[233:97,98,99]X".
    std::string s;
    for (const InputChar& c : text) {
        if (c.special) {
            s += '[';
            s += std::to_string(c.value);
            for (int i = 0; i < c.extraCount; ++i) {
                // The first extra follows a colon and each later one follows a comma, so the
                // extras 97, 98 and 99 print as ":97,98,99".
                s += i == 0 ? ':' : ',';
                s += std::to_string(c.extra[i]);
            }
            s += "]";
        } else if (c.value < 32 || c.value > 126) {
            s += '<';
            s += std::to_string(c.value);
            s += '>';
        } else {
            s += static_cast<char>(c.value);
        }
    }
    return s;
}

struct TildeCase {
    std::u16string code;
    std::string expected;
};

TEST(DatamatrixTilde, EscapesAndTheirLimits)
{
    // In the ~7 rows the number of extras grows with the six digits: up to 000126 there is one
    // extra (000026 gives 27), from 000127 there are two (128,1, and 016382 gives 191,254), and
    // from 016383 there are three (192,1,1).
    const TildeCase cases[] = {
        {u"~@~A~Z", "<0><1><26>"},
        {u"~D", "<4>"}, // upper-case D is a control character, not ~d
        {u"a~~b", "a~b"},
        {u"~101", "[232]01"},
        {u"A~1B", "A[232]B"},
        {u"~2abcX", "[233:97,98,99]X"},
        {u"~2abc", "[233:97,98,99]"}, // complete at the very end
        {u"~3X", "[234]X"},
        {u"A~3", "A3"}, // only at the start
        {u"~5X", "[236]X"},
        {u"A~5X", "A5X"},
        {u"~6", "[237]"},
        {u"~7000026X", "[241:27]X"},
        {u"~7000126X", "[241:127]X"},
        {u"~7000127X", "[241:128,1]X"},
        {u"~7016382X", "[241:191,254]X"},
        {u"~7016383X", "[241:192,1,1]X"},
        {u"~7999999X", "[241:207,63,129]X"},
        {u"~712AB34X", "[241:13]X"}, // the digits before the first non-digit
        {u"~7000026", "[241:27]"},   // complete at the very end
        {u"~d065", "A"},
        {u"~d999x", "<255>x"},
        {u"A~d066", "AB"},
        {u"~0", "0"},
        {u"~xy", "xy"}, // unknown escape: the tilde is dropped
        {u"~x~~", "x~"},
        {u"A~1", "A[232]"},
        {u"A~Z", "A<26>"},
        {u"~3", "[234]"},
        {u"~5", "[236]"},
        {u"~~1", "~1"},
        {u"", ""},
    };
    // The streamed text is the input cut to one char per code unit, so a failing case names its
    // input.
    for (const TildeCase& c : cases)
        EXPECT_EQ(show(applyTilde(c.code)), c.expected) << std::string(c.code.begin(), c.code.end());
}

TEST(DatamatrixTilde, EscapesCutShortByTheEndOfTheDataAreRefused)
{
    const std::pair<std::u16string, std::string> cases[] = {
        {u"abc~", "Datamatrix: the ~ at position 4 ends the data: an escape needs a character after it (~~ for a tilde)"},
        {u"~", "Datamatrix: the ~ at position 1 ends the data: an escape needs a character after it (~~ for a tilde)"},
        {u"X~2ab", "Datamatrix: the ~2 escape at position 2 is incomplete: it needs three characters after ~2 (has 2)"},
        {u"~2", "Datamatrix: the ~2 escape at position 1 is incomplete: it needs three characters after ~2 (has 0)"},
        {u"~700002", "Datamatrix: the ~7 escape at position 1 is incomplete: it needs six digits after ~7 (has 5)"},
        {u"AB~7", "Datamatrix: the ~7 escape at position 3 is incomplete: it needs six digits after ~7 (has 0)"},
        {u"~d06", "Datamatrix: the ~d escape at position 1 is incomplete: it needs three digits after ~d (has 2)"},
        {u"~d065~d", "Datamatrix: the ~d escape at position 6 is incomplete: it needs three digits after ~d (has 0)"},
    };
    // Each text must be refused with exactly this message when escapes are on; the positions in
    // the messages count characters from 1.
    for (const auto& [code, message] : cases) {
        try {
            readInput(code, true);
            ADD_FAILURE() << "no exception: " << message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
        // The same text must be accepted when tilde processing is off, because a plain ~ is then
        // an ordinary character.
        EXPECT_NO_THROW(readInput(code, false)) << "without escapes the text is plain";
    }
}

TEST(DatamatrixTilde, EscapesApplyOnlyWhenEnabled)
{
    EXPECT_EQ(show(readInput(u"~1A", false)), "~1A");
    EXPECT_EQ(show(readInput(u"~1A", true)), "[232]A");
}

TEST(DatamatrixInput, CodeUnitsAbove255AreRefused)
{
    // Both modes are tried because the range check applies whether or not escapes are processed;
    // the euro sign is the sixth character, hence position 6.
    for (bool tilde : {false, true}) {
        try {
            readInput(u"Pay 5\u20AC", tilde);
            FAIL() << "no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(),
                         "Datamatrix: character '\u20AC' (U+20AC) at position 6 is outside the supported range U+0000 to U+00FF");
        }
    }
    // Also inside the parameters of an escape.
    EXPECT_THROW(readInput(u"~2\u0100bcX", true), Exception);
}

TEST(DatamatrixInput, TextsLongerThanAnySymbolHoldsAreRefusedEarly)
{
    // A text of exactly maxInputLength characters is accepted, and one more is refused in both
    // modes with the generic message.
    EXPECT_EQ(readInput(std::u16string(maxInputLength, u'7'), false).size(), maxInputLength);
    for (bool tilde : {false, true}) {
        try {
            readInput(std::u16string(maxInputLength + 1, u'7'), tilde);
            FAIL() << "no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Datamatrix: No configuration available");
        }
    }
    // Escapes shrink the text before the check.
    std::u16string escaped;
    // Each "~d055" is five code units that become the single character '7', so the raw text is
    // five times the limit, yet it is accepted at exactly maxInputLength characters.
    for (std::size_t i = 0; i < maxInputLength; ++i)
        escaped += u"~d055";
    EXPECT_EQ(readInput(escaped, true).size(), maxInputLength);
}

} // namespace
} // namespace quenzo::datamatrix
