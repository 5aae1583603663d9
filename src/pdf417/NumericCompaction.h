#pragma once
// Numeric compaction, shared by PDF417 and MicroPDF417: groups of up to 44
// decimal digits, each read as the number "1" followed by the group's digits
// and written in base 900, most significant digit first (a full group gives
// 15 codewords).
#include "quenzo/pdf417/Compaction.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quenzo::pdf417 {

inline constexpr std::size_t NumericGroupDigits = 44;

struct NumericGroup {
    std::array<int, 15> codewords{};
    int count = 0;
};

// `digits` holds 0 to 44 ASCII digits.
NumericGroup numericGroup(std::span<const std::uint8_t> digits);

// Raises Exception naming `what` for the first byte that is not a digit.
void requireDigits(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view what);

// A Macro PDF417 numeric field: "1" followed by the digits (at most 18),
// in base 900. Raises Exception naming `what` for other text.
TVector encodeNumericField(std::u16string_view digits, std::string_view what);

} // namespace quenzo::pdf417
