/*
 * Gives each printable ASCII character a sub-mode and a 5-bit value from a compile-time table,
 * then emits latch or shift half-values as the sub-mode changes. TextCompactor carries its state
 * from one character to the next, so a field's characters must pass through one compactor in
 * order. appendTextCodewords then pairs the result into codewords.
 */
#include "pdf417/TextCompaction.h"

#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <array>

namespace quenzo::pdf417 {

namespace {

using namespace std::string_view_literals;

// Sub-mode (high bits) and value (low 5 bits) of every printable character,
// indexed by code - 32.
constexpr int ModeShift = 5;
// The sub-mode, 0 to 3, sits in bits 5 and 6 with the value below it, so each entry fits in a
// byte.
constexpr std::uint8_t valueOf(int mode, int value) { return static_cast<std::uint8_t>(mode << ModeShift | value); }

constexpr std::array<std::uint8_t, 95> buildTable()
{
    std::array<std::uint8_t, 95> t{};
    for (int i = 0; i < 26; ++i) {
        t['A' + i - 32] = valueOf(0, i);
        t['a' + i - 32] = valueOf(1, i);
    }
    // Mixed: 0-9 & CR HT , : # - . $ / + % * = ^ (25 = punctuation latch), space 26
    constexpr std::string_view mixed = "0123456789&\0\0,:#-.$/+%*=^"sv;
    for (std::size_t i = 0; i < mixed.size(); ++i)
        if (mixed[i] != '\0')
            t[static_cast<std::size_t>(mixed[i] - 32)] = valueOf(2, static_cast<int>(i));
    // The Mixed string ends at value 24 ('^'), so the space, at index 0, gets value 26 on its own.
    t[0] = valueOf(2, 26);
    // Punctuation, for the characters that are not in Mixed
    constexpr std::string_view punctuation = ";<>@[\\]_`~!\0\0,:\0-.$/\"|*()?{}'"sv;
    for (std::size_t i = 0; i < punctuation.size(); ++i) {
        const char c = punctuation[i];
        // Only empty slots are filled, so ',', listed at 13 in both strings, keeps its Mixed
        // entry.
        if (c != '\0' && t[static_cast<std::size_t>(c - 32)] == 0)
            t[static_cast<std::size_t>(c - 32)] = valueOf(3, static_cast<int>(i));
    }
    return t;
}

constexpr auto table = buildTable();

static_assert(table['a' - 32] == valueOf(1, 0) && table[' ' - 32] == valueOf(2, 26));
static_assert(table[',' - 32] == valueOf(2, 13) && table['"' - 32] == valueOf(3, 20));
static_assert(table['\'' - 32] == valueOf(3, 28) && table['^' - 32] == valueOf(2, 24));

constexpr std::uint8_t PunctuationShift = 29;

} // namespace

// From a fresh state, 'a' gives 27 0 (lower latch), 'B' gives 27 1 (alpha shift, FLatched stays
// Lower) and 'c' gives just 2, because the pending shift first restores Lower.
bool TextCompactor::add(int code, HalfValues& out)
{
    if (!isTextCompactable(code))
        return false;
    const std::uint8_t entry = table[static_cast<std::size_t>(code - 32)];
    const auto mode = static_cast<SubMode>(entry >> ModeShift);
    const auto value = static_cast<std::uint8_t>(entry & 31);

    if (FLatched == SubMode::Lower && FCurrent == SubMode::Alpha)
        FCurrent = SubMode::Lower; // the previous character was an alpha shift
    if (mode == FCurrent) {
        out.push_back(value);
    } else if (mode == SubMode::Punctuation) {
        out.insert(out.end(), {PunctuationShift, value});
    } else if (mode == SubMode::Mixed) {
        out.insert(out.end(), {28, value}); // mixed latch
        FCurrent = SubMode::Mixed;
    } else if (mode == SubMode::Lower) {
        out.insert(out.end(), {27, value}); // lower latch
        FCurrent = FLatched = SubMode::Lower;
    } else if (FCurrent == SubMode::Lower) {
        out.insert(out.end(), {27, value}); // alpha shift: one character only
        FCurrent = SubMode::Alpha;
    } else {
        out.insert(out.end(), {28, value}); // alpha latch from Mixed
        FCurrent = FLatched = SubMode::Alpha;
    }
    return true;
}

void appendTextCodewords(HalfValues& halves, TVector& out)
{
    // Both halves are below 30, so a codeword is at most 899. The halves 27 0 27 1 2 become 810,
    // 811 and 89 after padding.
    if (halves.size() % 2 != 0)
        halves.push_back(PunctuationShift);
    for (std::size_t i = 0; i < halves.size(); i += 2)
        out.push_back(30 * halves[i] + halves[i + 1]);
}

TVector encodeTextField(std::u16string_view text, std::string_view what)
{
    TextCompactor compactor;
    HalfValues halves;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!compactor.add(text[i], halves))
            throw Exception(std::string(what) + ": character " + describeChar(text[i]) + " at position " +
                            std::to_string(i + 1) + " is not in the text compaction set (printable ASCII 32 to 126)");
    TVector out;
    appendTextCodewords(halves, out);
    return out;
}

} // namespace quenzo::pdf417
