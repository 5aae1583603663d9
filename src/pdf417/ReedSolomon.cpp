#include "pdf417/ReedSolomon.h"

#include <array>
#include <cassert>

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

// All generators one after another, in the order of checkCounts.
constexpr std::array<int, totalCoefficients()> buildGenerators()
{
    std::array<int, totalCoefficients()> out{};
    int offset = 0;
    for (int k : checkCounts) {
        std::array<int, 513> g{}; // g[j] is the coefficient of x^j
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

constexpr auto generators = buildGenerators();

static_assert(generators[0] == 27 && generators[1] == 917, "level 0 of ISO/IEC 15438");

} // namespace

std::span<const int> generatorCoefficients(int k)
{
    std::size_t offset = 0;
    for (int count : checkCounts) {
        if (count == k)
            return std::span<const int>(generators).subspan(offset, static_cast<std::size_t>(k));
        offset += static_cast<std::size_t>(count);
    }
    assert(false && "no generator for this number of check codewords");
    return {};
}

void computeErrorCorrection(std::span<int> codewords, int n, int k)
{
    const std::span<const int> a = generatorCoefficients(k);
    assert(static_cast<int>(a.size()) == k && static_cast<std::size_t>(n + k) <= codewords.size());
    std::array<int, 512> e{};
    // e[j] = (e[j-1] - t * a[j]) mod 929, with one reduction per step
    const auto subtract = [](int from, int product) {
        const int v = from - product % Prime;
        return v < 0 ? v + Prime : v;
    };
    for (int i = 0; i < n; ++i) {
        const int t = (codewords[static_cast<std::size_t>(i)] + e[k - 1]) % Prime;
        for (int j = k - 1; j >= 1; --j)
            e[j] = subtract(e[j - 1], t * a[j]);
        e[0] = subtract(0, t * a[0]);
    }
    for (int j = 0; j < k; ++j)
        codewords[static_cast<std::size_t>(n + j)] = e[k - 1 - j] == 0 ? 0 : Prime - e[k - 1 - j];
}

} // namespace quenzo::pdf417
