#pragma once
// 2 of 5 digit patterns (ISO/IEC 16390 and the AIM Industrial and Matrix 2 of 5 standards),
// transcribed from tables/twoof5_patterns.tsv: five elements, n = narrow, w = wide.
#include <array>
#include <string_view>

namespace quenzo::twoof5 {

inline constexpr std::array<std::string_view, 10> digits{{
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn",
}};

} // namespace quenzo::twoof5
