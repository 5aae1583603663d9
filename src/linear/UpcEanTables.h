#pragma once
// EAN/UPC tables (ISO/IEC 15420), transcribed from tables/upcean_patterns.tsv
// and tables/upcean_parity.tsv.
#include <array>
#include <string_view>

namespace quenzo::upcean {

// Number set A (odd parity) widths of the digits 0..9, space first (Table 1).
// Set B is set A read backwards; the right-hand set C is set A drawn bar first.
inline constexpr std::array<std::string_view, 10> setA{{
    "3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112",
}};

// Number sets (A or B) of the left-half digits 2..7, by the leading digit (Table 3).
inline constexpr std::array<std::string_view, 10> ean13Parity{{
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
}};

// Number sets of the six UPC-E digits by check digit, number system 0 (Table 4);
// the number system 1 row is its complement.
inline constexpr std::array<std::string_view, 10> upceParityNs0{{
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA", "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",
}};

// Number sets of the 5-digit add-on by its check value (Table 7).
inline constexpr std::array<std::string_view, 10> ean5Parity{{
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA", "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB",
}};

// Number sets of the 2-digit add-on by its value mod 4 (Table 6).
inline constexpr std::array<std::string_view, 4> ean2Parity{{
    "AA", "AB", "BA", "BB",
}};

} // namespace quenzo::upcean
