#pragma once
// The C40 and Text character sets of ISO/IEC 16022 (5.2.5): every character
// value 0 to 255 as one to four C40 values. Built at compile time from the
// set definitions:
//   basic set: 0, 1, 2 shift to sets 1, 2, 3; 3 space; 4-13 digits; 14-39 A-Z
//   shift 1:   0-31 the control characters 0-31
//   shift 2:   0-14 !"#$%&'()*+,-./, 15-21 :;<=>?@, 22-26 [\]^_, 27 FNC1, 30 Upper Shift
//   shift 3:   0 `, 1-26 a-z, 27-31 {|}~ DEL
// A value from 128 up is Upper Shift (shift 2, 30) followed by the values
// of value - 128. The Text set is the C40 set with the case of letters
// exchanged.
#include <array>
#include <cstdint>

namespace quenzo::datamatrix {

struct C40Values {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 4> values{};
};

inline constexpr std::uint8_t c40Shift1 = 0;
inline constexpr std::uint8_t c40Shift2 = 1;
inline constexpr std::uint8_t c40Fnc1 = 27;     // in shift 2
inline constexpr std::uint8_t c40UpperShift = 30; // in shift 2

namespace c40_detail {

constexpr C40Values basic(int v)
{
    auto one = [](int a) { return C40Values{1, {static_cast<std::uint8_t>(a)}}; };
    auto two = [](int shift, int a) { return C40Values{2, {static_cast<std::uint8_t>(shift), static_cast<std::uint8_t>(a)}}; };
    if (v == ' ')
        return one(3);
    if (v >= '0' && v <= '9')
        return one(v - '0' + 4);
    if (v >= 'A' && v <= 'Z')
        return one(v - 'A' + 14);
    if (v < 32)
        return two(0, v);
    if (v >= '!' && v <= '/')
        return two(1, v - '!');
    if (v >= ':' && v <= '@')
        return two(1, v - ':' + 15);
    if (v >= '[' && v <= '_')
        return two(1, v - '[' + 22);
    return two(2, v - '`'); // ` a-z { | } ~ DEL
}

constexpr std::array<C40Values, 256> buildTable()
{
    std::array<C40Values, 256> table{};
    for (int v = 0; v < 256; ++v) {
        if (v < 128) {
            table[v] = basic(v);
            continue;
        }
        const C40Values low = basic(v - 128);
        C40Values& e = table[v];
        e.values[0] = c40Shift2;
        e.values[1] = c40UpperShift;
        for (int i = 0; i < low.count; ++i)
            e.values[2 + i] = low.values[i];
        e.count = static_cast<std::uint8_t>(2 + low.count);
    }
    return table;
}

} // namespace c40_detail

inline constexpr std::array<C40Values, 256> c40Table = c40_detail::buildTable();

// Exchanges the case of the letters A-Z / a-z.
constexpr int swapAsciiCase(int v)
{
    if (v >= 'A' && v <= 'Z')
        return v + 32;
    if (v >= 'a' && v <= 'z')
        return v - 32;
    return v;
}

// The Text set lookup: ASCII letters and the Latin-1 letters 0xC1-0xDA /
// 0xE1-0xFA exchange case, everything else keeps its value.
constexpr int textLookupValue(int v)
{
    if (v >= 0xC1 && v <= 0xDA)
        return v + 32;
    if (v >= 0xE1 && v <= 0xFA)
        return v - 32;
    return swapAsciiCase(v);
}

static_assert(c40Table['%'].count == 2 && c40Table['%'].values[1] == 4);
static_assert(c40Table['P'].count == 1 && c40Table['P'].values[0] == 29);
static_assert(c40Table[0xE9].count == 4 && c40Table[0xE9].values[2] == 2 && c40Table[0xE9].values[3] == 9);
static_assert(c40Table[127].values[1] == 31 && c40Table['_'].values[1] == 26);

} // namespace quenzo::datamatrix
