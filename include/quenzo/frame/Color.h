#pragma once
#include <cstdint>

namespace quenzo {

// 32-bit RGB colour, red in the low byte, then green, then blue.
using TColor = std::uint32_t;

inline constexpr TColor clWhite = 16777215;
inline constexpr TColor clBlack = 0;

constexpr TColor RGB(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr unsigned GetRValue(TColor c) { return c & 0xFF; }
constexpr unsigned GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(TColor c) { return (c >> 16) & 0xFF; }

} // namespace quenzo
