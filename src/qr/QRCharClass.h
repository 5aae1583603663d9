#pragma once
// Classes of input values for QR Code and Micro QR Code. Values are taken as
// they are: code units 0 to 255 are bytes, and values in the two Shift JIS
// double-byte ranges are Kanji.
#include <array>
#include <cstdint>

namespace quenzo::qr {

constexpr bool isNumeric(std::int32_t v) { return v >= '0' && v <= '9'; }

namespace detail {
// Value of each character in alphanumeric mode, -1 when it has none:
// ISO/IEC 18004 Table 5 ("0"-"9" 0-9, "A"-"Z" 10-35, then space $ % * + - . / :).
constexpr std::array<std::int8_t, 128> makeAlphanumericValues()
{
    std::array<std::int8_t, 128> t{};
    for (auto& v : t)
        v = -1;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = static_cast<std::int8_t>(c - '0');
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<std::int8_t>(c - 'A' + 10);
    const char symbols[] = " $%*+-./:";
    for (int i = 0; i < 9; ++i)
        t[static_cast<unsigned char>(symbols[i])] = static_cast<std::int8_t>(36 + i);
    return t;
}
inline constexpr std::array<std::int8_t, 128> alphanumericValues = makeAlphanumericValues();
} // namespace detail

// Value 0 to 44 of an alphanumeric character, -1 for any other value.
constexpr int alphanumericValue(std::int32_t v) { return v >= 0 && v < 128 ? detail::alphanumericValues[v] : -1; }
constexpr bool isAlphanumeric(std::int32_t v) { return alphanumericValue(v) >= 0; }
constexpr bool isByte(std::int32_t v) { return v >= 0 && v <= 255; }
// Shift JIS double-byte codes 8140-9FFC and E040-EBBF (hexadecimal) with a
// second byte of 40 or more. Kanji mode writes (first byte - 81 or C1) x C0 +
// (second byte - 40), so a code with a smaller second byte would be read back
// as another one (8200 as 8240).
constexpr bool isKanji(std::int32_t v)
{
    return ((v >= 0x8140 && v <= 0x9FFC) || (v >= 0xE040 && v <= 0xEBBF)) && (v & 0xFF) >= 0x40;
}
constexpr bool isExclusiveAlphanumeric(std::int32_t v) { return isAlphanumeric(v) && !isNumeric(v); }
constexpr bool isExclusiveByte(std::int32_t v) { return isByte(v) && !isAlphanumeric(v); }

static_assert(alphanumericValue('Z') == 35 && alphanumericValue(' ') == 36 && alphanumericValue(':') == 44);
static_assert(!isAlphanumeric('a') && isExclusiveAlphanumeric('$') && !isExclusiveAlphanumeric('7'));

} // namespace quenzo::qr
