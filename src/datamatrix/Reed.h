#pragma once
// reed: the Reed-Solomon coder of Data Matrix ECC 200 (ISO/IEC 16022,
// Annex E). Arithmetic in GF(256) with the field polynomial
// x^8 + x^5 + x^3 + x^2 + 1 (301); the generator of n check codewords is
// (x + 2^1)(x + 2^2)...(x + 2^n). Log/antilog tables and generators are
// computed at compile time.
#include <array>
#include <cstdint>
#include <span>

namespace quenzo::datamatrix::reed {

inline constexpr int fieldPolynomial = 301;

struct GaloisTables {
    std::array<std::uint8_t, 256> log{}; // log[0] is unused
    // antilog[i] = 2^i, stored twice over so that a sum of two logs needs no
    // reduction modulo 255.
    std::array<std::uint8_t, 510> antilog{};
};

constexpr GaloisTables buildGaloisTables()
{
    GaloisTables t;
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        t.antilog[i] = t.antilog[i + 255] = static_cast<std::uint8_t>(x);
        t.log[x] = static_cast<std::uint8_t>(i);
        x <<= 1;
        if (x & 0x100)
            x ^= fieldPolynomial;
    }
    return t;
}

inline constexpr GaloisTables gf = buildGaloisTables();

constexpr std::uint8_t multiply(std::uint8_t a, std::uint8_t b)
{
    if (a == 0 || b == 0)
        return 0;
    return gf.antilog[gf.log[a] + gf.log[b]];
}

inline constexpr int maxDegree = 68;

// A generator polynomial without its leading 1, highest degree first:
// coefficients[0] belongs to x^(degree - 1).
struct Generator {
    int degree = 0;
    std::array<std::uint8_t, maxDegree> coefficients{};
    std::array<std::uint8_t, maxDegree> logs{}; // log of each coefficient (none is 0)
};

constexpr Generator buildGenerator(int degree)
{
    // Lowest degree first while multiplying out.
    std::array<std::uint8_t, maxDegree + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= degree; ++i) {
        const std::uint8_t root = gf.antilog[i];
        for (int j = i; j >= 1; --j)
            p[j] = static_cast<std::uint8_t>(p[j - 1] ^ multiply(p[j], root));
        p[0] = multiply(p[0], root);
    }
    Generator g;
    g.degree = degree;
    for (int k = 0; k < degree; ++k) {
        g.coefficients[k] = p[degree - 1 - k];
        g.logs[k] = gf.log[g.coefficients[k]];
    }
    return g;
}

// The check codeword counts per block that the ECC 200 sizes use.
inline constexpr std::array<int, 16> degrees{5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48, 56, 62, 68};

inline constexpr std::array<Generator, degrees.size()> generators = [] {
    std::array<Generator, degrees.size()> all{};
    for (std::size_t i = 0; i < degrees.size(); ++i)
        all[i] = buildGenerator(degrees[i]);
    return all;
}();

namespace generator_checks {
constexpr bool noZeroCoefficient()
{
    for (const Generator& g : generators)
        for (int k = 0; k < g.degree; ++k)
            if (g.coefficients[k] == 0)
                return false;
    return true;
}
} // namespace generator_checks
static_assert(generator_checks::noZeroCoefficient());
static_assert(gf.antilog[8] == 45 && gf.antilog[255] == 1);

// The generator of `degree` check codewords; null for other counts.
const Generator* generatorFor(int degree);

// The check codewords of one block: the remainder of data(x) x^n divided by
// the generator of degree n = ecc.size(). The degree must be one of `degrees`.
void computeErrorCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> ecc);

} // namespace quenzo::datamatrix::reed
