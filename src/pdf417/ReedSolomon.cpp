#include "pdf417/ReedSolomon.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <utility>

namespace quenzo::pdf417 {

namespace {

constexpr int Prime = GaloisPrime;

// Every check-codeword count in use: PDF417 levels 0 to 8, then the
// MicroPDF417 counts that are not among them.
constexpr std::array<int, 23> checkCounts{2, 4, 8, 16, 32, 64, 128, 256, 512, 7, 9, 10,
                                          11, 12, 13, 14, 15, 18, 21, 26, 38, 44, 50};

constexpr int totalCoefficients()
{
    int sum = 0;
    for (int k : checkCounts)
        sum += k;
    return sum;
}

using GeneratorTable = std::array<int, totalCoefficients()>;

// All generators one after another, in the order of checkCounts. Built once,
// at first use: deriving the 512-term generator takes some 10^6 steps, more
// than a compiler allows a constant expression by default.
GeneratorTable buildGenerators()
{
    GeneratorTable out{};
    std::array<int, 513> g{}; // g[j] is the coefficient of x^j
    int offset = 0;
    for (int k : checkCounts) {
        g.fill(0);
        g[0] = 1;
        int root = 1;
        for (int degree = 0; degree < k; ++degree) {
            root = root * 3 % Prime;
            // multiply by (x - root)
            for (int j = degree + 1; j >= 1; --j)
                g[j] = (g[j - 1] + Prime - root * g[j] % Prime) % Prime;
            g[0] = (Prime - root * g[0] % Prime) % Prime;
        }
        for (int j = 0; j < k; ++j)
            out[offset + j] = g[j];
        offset += k;
    }
    return out;
}

const GeneratorTable& generators()
{
    static const GeneratorTable table = buildGenerators();
    return table;
}

} // namespace

std::span<const int> generatorCoefficients(int k)
{
    std::size_t offset = 0;
    for (int count : checkCounts) {
        if (count == k)
            return std::span<const int>(generators()).subspan(offset, static_cast<std::size_t>(k));
        offset += static_cast<std::size_t>(count);
    }
    assert(false && "no generator for this number of check codewords");
    return {};
}

void computeErrorCorrection(std::span<int> codewords, int n, int k)
{
    const std::span<const int> a = generatorCoefficients(k);
    assert(static_cast<int>(a.size()) == k && static_cast<std::size_t>(n + k) <= codewords.size());
    // The remainder registers e[j] = (e[j-1] - t * a[j]) mod 929, kept
    // unreduced as e[j-1] + (929^2 - t * a[j]): every data codeword adds one
    // term below 929^2 to each register and moves it up one place, so a
    // register holds at most k <= 512 terms (below 2^32) when it reaches the
    // top, where it is reduced to feed t, and at the end. The values are the
    // same mod 929 at every step; one reduction per codeword instead of one
    // per register makes the loop plain multiply-adds.
    constexpr std::uint32_t square = Prime * Prime;
    static_assert(512 * std::uint64_t{square} < (std::uint64_t{1} << 32));
    std::array<std::uint32_t, 512> coefficients{};
    for (int j = 0; j < k; ++j)
        coefficients[static_cast<std::size_t>(j)] = static_cast<std::uint32_t>(a[static_cast<std::size_t>(j)]);
    std::array<std::uint32_t, 512> first{};
    std::array<std::uint32_t, 512> second{};
    std::uint32_t* e = first.data();
    std::uint32_t* next = second.data();
    for (int i = 0; i < n; ++i) {
        const std::uint32_t t = (static_cast<std::uint32_t>(codewords[static_cast<std::size_t>(i)]) + e[k - 1]) % Prime;
        next[0] = square - t * coefficients[0];
        for (int j = 1; j < k; ++j)
            next[j] = e[j - 1] + (square - t * coefficients[static_cast<std::size_t>(j)]);
        std::swap(e, next);
    }
    for (int j = 0; j < k; ++j) {
        const auto r = static_cast<int>(e[k - 1 - j] % Prime);
        codewords[static_cast<std::size_t>(n + j)] = r == 0 ? 0 : Prime - r;
    }
}

} // namespace quenzo::pdf417
