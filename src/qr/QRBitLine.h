#pragma once
// A row or column of modules as 192 packed bits, for scoring masks with word
// operations. Module i sits at bit lineOffset + i, so that the four light
// modules assumed beyond either end of a line are real zero bits.
#include <array>
#include <bit>
#include <cstdint>

namespace quenzo::qr {

inline constexpr int lineOffset = 4;
inline constexpr int lineBits = 192;
inline constexpr int maxLineLength = lineBits - 2 * lineOffset;

struct BitLine {
    std::array<std::uint64_t, 3> w{};

    constexpr bool test(int bit) const { return (w[static_cast<unsigned>(bit) / 64] >> (bit % 64)) & 1u; }
    constexpr void set(int bit) { w[static_cast<unsigned>(bit) / 64] |= std::uint64_t{1} << (bit % 64); }
    constexpr void reset(int bit) { w[static_cast<unsigned>(bit) / 64] &= ~(std::uint64_t{1} << (bit % 64)); }
    constexpr int count() const { return std::popcount(w[0]) + std::popcount(w[1]) + std::popcount(w[2]); }
    constexpr bool none() const { return (w[0] | w[1] | w[2]) == 0; }

    friend constexpr BitLine operator&(const BitLine& a, const BitLine& b)
    {
        return {{a.w[0] & b.w[0], a.w[1] & b.w[1], a.w[2] & b.w[2]}};
    }
    friend constexpr BitLine operator|(const BitLine& a, const BitLine& b)
    {
        return {{a.w[0] | b.w[0], a.w[1] | b.w[1], a.w[2] | b.w[2]}};
    }
    friend constexpr BitLine operator^(const BitLine& a, const BitLine& b)
    {
        return {{a.w[0] ^ b.w[0], a.w[1] ^ b.w[1], a.w[2] ^ b.w[2]}};
    }
    constexpr BitLine operator~() const { return {{~w[0], ~w[1], ~w[2]}}; }
    constexpr BitLine& operator|=(const BitLine& b) { return *this = *this | b; }

    // Bit i moves to i + k (k from 1 to 63).
    constexpr BitLine operator<<(int k) const
    {
        return {{w[0] << k, (w[1] << k) | (w[0] >> (64 - k)), (w[2] << k) | (w[1] >> (64 - k))}};
    }
    // Bit i moves to i - k (k from 1 to 63).
    constexpr BitLine operator>>(int k) const
    {
        return {{(w[0] >> k) | (w[1] << (64 - k)), (w[1] >> k) | (w[2] << (64 - k)), w[2] >> k}};
    }
};

namespace detail {
// prefixes[k]: bits [0, k).
constexpr std::array<BitLine, lineBits + 1> makePrefixes()
{
    std::array<BitLine, lineBits + 1> t{};
    for (int k = 1; k <= lineBits; ++k) {
        t[static_cast<std::size_t>(k)] = t[static_cast<std::size_t>(k - 1)];
        t[static_cast<std::size_t>(k)].set(k - 1);
    }
    return t;
}
inline constexpr std::array<BitLine, lineBits + 1> prefixes = makePrefixes();
} // namespace detail

// Bits [from, from + count), within the line's 192 bits.
constexpr BitLine bitRange(int from, int count)
{
    return detail::prefixes[static_cast<std::size_t>(from + count)] & ~detail::prefixes[static_cast<std::size_t>(from)];
}

// Calls f(bit) for every set bit, lowest first.
template <class F>
constexpr void forEachBit(const BitLine& line, F f)
{
    for (int i = 0; i < 3; ++i)
        for (std::uint64_t word = line.w[static_cast<std::size_t>(i)]; word != 0; word &= word - 1)
            f(64 * i + std::countr_zero(word));
}

static_assert(bitRange(60, 10).count() == 10 && bitRange(0, 192).count() == 192 && bitRange(128, 64).test(191));
static_assert((bitRange(63, 1) << 1).test(64) && (bitRange(64, 1) >> 1).test(63));

} // namespace quenzo::qr
