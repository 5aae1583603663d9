#pragma once
// The text as the encodations see it: one 8-bit value per character, and for
// the characters that a tilde escape turned into a special codeword (FNC1,
// Structured Append, Reader Programming, Macro 05/06, ECI) the mark and the
// codewords that follow it.
#include "datamatrix/SizeTable.h"
#include "quenzo/core/Gs1.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quenzo::datamatrix {

inline constexpr std::uint8_t cwFnc1 = 232;
inline constexpr std::uint8_t cwStructuredAppend = 233;
inline constexpr std::uint8_t cwReaderProgramming = 234;
inline constexpr std::uint8_t cwMacro05 = 236;
inline constexpr std::uint8_t cwMacro06 = 237;
inline constexpr std::uint8_t cwEci = 241;

struct InputChar {
    std::uint8_t value = 0;    // character value, or the special codeword
    bool special = false;      // produced by a tilde escape: value is a codeword
    std::uint8_t extraCount = 0;
    std::array<std::uint8_t, 3> extra{}; // codewords after the special one (233, 241)

    static constexpr InputChar plain(std::uint8_t v) { return {v, false, 0, {}}; }
    static constexpr InputChar marker(std::uint8_t codeword) { return {codeword, true, 0, {}}; }
};

using InputText = std::vector<InputChar>;

constexpr bool isDigit(const InputChar& c) { return c.value >= '0' && c.value <= '9'; }

// Longest text that any symbol can hold: two digits per codeword.
inline constexpr std::size_t maxInputLength = 2 * largestCapacity;

// The characters of `code`, with the tilde escapes applied when
// `processTilde` is set. Throws Exception for a code unit above 255 and, with
// "Datamatrix: No configuration available", for a text longer than any
// symbol holds.
InputText readInput(std::u16string_view code, bool processTilde);

// The tilde escapes alone; `code` holds only code units up to 255. Throws
// Exception for an escape that the end of the data cuts short (a final ~,
// ~2 with fewer than three characters after it, ~7 with fewer than six,
// ~d with fewer than three).
InputText applyTilde(std::u16string_view code);

// GS1 element strings: FNC1 first, then the elements with FNC1 after each
// one that needs a separator. Throws like readInput for data too long for any symbol.
InputText gs1Input(const gs1::Message& message);

} // namespace quenzo::datamatrix
