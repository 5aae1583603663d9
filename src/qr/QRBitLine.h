#pragma once
// A row or column of modules as packed bits, for scoring masks with word
// operations. Module i sits at bit lineOffset + i, so that the four light
// modules assumed beyond either end of a line are real zero bits. A line has
// as many 64-bit words as its symbol needs (Line<1> up to 56 modules, which
// covers versions 1 to 9; Line<3> up to 184, every version).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// Scoring counts bits all the time, and the baseline x86-64 instruction set
// has no population count: the compiler calls a library routine for each
// word. So the functions that score masks are compiled twice, with the rules
// inlined (GCC: flatten), and the processor's own instruction is used where
// it has one. Same results.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define QUENZO_POPCOUNT_CLONES __attribute__((flatten, target_clones("popcnt", "default")))
#elif defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define QUENZO_POPCOUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define QUENZO_POPCOUNT_CLONES
#endif

namespace quenzo::qr {

inline constexpr int lineOffset = 4;

template <std::size_t N>
struct Line {
    static constexpr int bits = 64 * static_cast<int>(N);
    // The longest line of modules that leaves four clear bits at either end.
    static constexpr int maxLength = bits - 2 * lineOffset;

    std::array<std::uint64_t, N> w{};

    constexpr bool test(int bit) const { return (w[static_cast<unsigned>(bit) / 64] >> (bit % 64)) & 1u; }
    constexpr void set(int bit) { w[static_cast<unsigned>(bit) / 64] |= std::uint64_t{1} << (bit % 64); }
    constexpr void reset(int bit) { w[static_cast<unsigned>(bit) / 64] &= ~(std::uint64_t{1} << (bit % 64)); }
    constexpr void assign(int bit, bool value)
    {
        if (value)
            set(bit);
        else
            reset(bit);
    }
    constexpr int count() const
    {
        int n = 0;
        for (const std::uint64_t word : w)
            n += std::popcount(word);
        return n;
    }
    constexpr bool none() const
    {
        std::uint64_t any = 0;
        for (const std::uint64_t word : w)
            any |= word;
        return any == 0;
    }

    friend constexpr Line operator&(const Line& a, const Line& b)
    {
        Line r;
        for (std::size_t i = 0; i < N; ++i)
            r.w[i] = a.w[i] & b.w[i];
        return r;
    }
    friend constexpr Line operator|(const Line& a, const Line& b)
    {
        Line r;
        for (std::size_t i = 0; i < N; ++i)
            r.w[i] = a.w[i] | b.w[i];
        return r;
    }
    friend constexpr Line operator^(const Line& a, const Line& b)
    {
        Line r;
        for (std::size_t i = 0; i < N; ++i)
            r.w[i] = a.w[i] ^ b.w[i];
        return r;
    }
    constexpr Line operator~() const
    {
        Line r;
        for (std::size_t i = 0; i < N; ++i)
            r.w[i] = ~w[i];
        return r;
    }
    constexpr Line& operator&=(const Line& b) { return *this = *this & b; }
    constexpr Line& operator|=(const Line& b) { return *this = *this | b; }

    // Bit i moves to i + k (k from 1 to 63).
    constexpr Line operator<<(int k) const
    {
        Line r;
        r.w[0] = w[0] << k;
        for (std::size_t i = 1; i < N; ++i)
            r.w[i] = (w[i] << k) | (w[i - 1] >> (64 - k));
        return r;
    }
    // Bit i moves to i - k (k from 1 to 63).
    constexpr Line operator>>(int k) const
    {
        Line r;
        for (std::size_t i = 0; i + 1 < N; ++i)
            r.w[i] = (w[i] >> k) | (w[i + 1] << (64 - k));
        r.w[N - 1] = w[N - 1] >> k;
        return r;
    }

    friend constexpr bool operator==(const Line&, const Line&) = default;
};

// The line every symbol fits: up to 184 modules.
using BitLine = Line<3>;
inline constexpr int maxLineLength = BitLine::maxLength;

// Bits [from, from + count), 0 <= from, 0 <= count, from + count <= 64 N.
template <std::size_t N>
constexpr Line<N> bitRange(int from, int count)
{
    Line<N> r;
    for (std::size_t i = 0; i < N; ++i) {
        const int lo = 64 * static_cast<int>(i);
        const int a = from > lo ? from - lo : 0;
        const int b = from + count < lo + 64 ? from + count - lo : 64;
        if (b > a)
            r.w[i] = (b - a == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (b - a)) - 1)) << a;
    }
    return r;
}
constexpr BitLine bitRange(int from, int count) { return bitRange<3>(from, count); }

// The first clear bit at or after `bit` (64 N when there is none).
template <std::size_t N>
constexpr int firstClear(const Line<N>& line, int bit)
{
    std::size_t i = static_cast<std::size_t>(bit) / 64;
    std::uint64_t clear = ~line.w[i] & (~std::uint64_t{0} << (bit % 64));
    while (clear == 0) {
        if (++i == N)
            return Line<N>::bits;
        clear = ~line.w[i];
    }
    return 64 * static_cast<int>(i) + std::countr_zero(clear);
}

// Calls f(bit) for every set bit, lowest first.
template <std::size_t N, class F>
constexpr void forEachBit(const Line<N>& line, F f)
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::uint64_t word = line.w[i]; word != 0; word &= word - 1)
            f(64 * static_cast<int>(i) + std::countr_zero(word));
}

// Bits [bit, bit + 64) as one word, bit 0 first; bits beyond the line are clear.
template <std::size_t N>
constexpr std::uint64_t wordAt(const Line<N>& line, int bit)
{
    const auto i = static_cast<std::size_t>(bit) / 64;
    const int shift = bit % 64;
    const std::uint64_t low = line.w[i] >> shift;
    if (shift == 0 || i + 1 == N)
        return low;
    return low | (line.w[i + 1] << (64 - shift));
}

// The first N words of a line.
template <std::size_t N, std::size_t M>
constexpr Line<N> firstWords(const Line<M>& line)
{
    static_assert(N <= M);
    Line<N> r;
    for (std::size_t i = 0; i < N; ++i)
        r.w[i] = line.w[i];
    return r;
}

static_assert(bitRange(60, 10).count() == 10 && bitRange(0, 192).count() == 192 && bitRange(128, 64).test(191));
static_assert(bitRange(64, 0).none() && bitRange<1>(4, 60) == ~bitRange<1>(0, 4));
static_assert((bitRange(63, 1) << 1).test(64) && (bitRange(64, 1) >> 1).test(63));
static_assert(wordAt(bitRange(60, 10), 60) == 0x3FF && wordAt(bitRange(130, 3), 129) == 0xE);
static_assert(firstClear(bitRange(5, 70), 7) == 75 && firstClear(bitRange(5, 70), 0) == 0 &&
              firstClear(bitRange<1>(0, 64), 3) == 64);

} // namespace quenzo::qr
