#pragma once
// Codabar symbol characters, transcribed from tables/codabar_patterns.tsv:
// values 0..19 in the order of the modulo-16 check, seven elements, n = narrow, w = wide.
#include <array>
#include <string_view>

namespace quenzo::codabar {

inline constexpr std::u16string_view characters = u"0123456789-$:/.+ABCD";
inline constexpr std::array<std::string_view, 20> patterns{{
    "nnnnnww", "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn", "wnnnnwn", "nwnnnnw", "nwnnwnn", "nwwnnnn", "wnnwnnn",
    "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw", "wnwnwnn", "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn",
}};

} // namespace quenzo::codabar
