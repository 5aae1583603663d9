#pragma once
// POSTNET digit patterns (USPS Publication 25), transcribed from
// tables/postnet_patterns.tsv: five bars, 1 = tall, 0 = short.
#include <array>
#include <string_view>

namespace quenzo::postnet {

inline constexpr std::array<std::string_view, 10> digits{{
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
}};

} // namespace quenzo::postnet
