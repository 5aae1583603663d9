#pragma once
// Code 11 symbol characters, transcribed from tables/code11_patterns.tsv:
// 0-9 and "-" with values 0..10, five elements, n = narrow, w = wide.
#include <array>
#include <string_view>

namespace quenzo::code11 {

inline constexpr std::u16string_view characters = u"0123456789-";
inline constexpr std::array<std::string_view, 11> patterns{{
    "nnnnw", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "wnnnn", "nnwnn",
}};

} // namespace quenzo::code11
