#pragma once
// reedQR: Reed-Solomon error correction of QR Code and Micro QR Code over
// GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1 (285),
// generator polynomials (x - a^0)(x - a^1)...(x - a^(e-1)) with a = 2.
#include <array>
#include <cstdint>
#include <span>

namespace quenzo::qr {

inline constexpr int maxECCodewords = 30;

namespace gf256 {

struct Tables {
    std::array<std::uint8_t, 512> exp{}; // a^i, doubled so that sums of logarithms need no reduction
    std::array<std::uint8_t, 256> log{}; // log[0] unused
};

constexpr Tables makeTables()
{
    Tables t;
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        t.exp[i] = static_cast<std::uint8_t>(x);
        t.log[x] = static_cast<std::uint8_t>(i);
        x <<= 1;
        if (x & 0x100)
            x ^= 285;
    }
    for (int i = 255; i < 512; ++i)
        t.exp[i] = t.exp[i - 255];
    return t;
}
inline constexpr Tables tables = makeTables();

constexpr std::uint8_t multiply(std::uint8_t a, std::uint8_t b)
{
    return a == 0 || b == 0 ? 0 : tables.exp[tables.log[a] + tables.log[b]];
}

// Coefficients of the generator of degree e without its leading 1, from the
// x^(e-1) term down to the constant term; entry [e] for e = 1 to 30.
using Generator = std::array<std::uint8_t, maxECCodewords>;
constexpr std::array<Generator, maxECCodewords + 1> makeGenerators()
{
    std::array<Generator, maxECCodewords + 1> gens{};
    // poly[0..e] holds the product so far, poly[0] = 1 being the highest term.
    std::array<std::uint8_t, maxECCodewords + 1> poly{};
    poly[0] = 1;
    for (int e = 1; e <= maxECCodewords; ++e) {
        // Multiply by (x + a^(e-1)).
        const std::uint8_t root = tables.exp[e - 1];
        for (int i = e; i >= 1; --i)
            poly[i] = static_cast<std::uint8_t>(poly[i] ^ multiply(poly[i - 1], root));
        for (int i = 0; i < e; ++i)
            gens[e][i] = poly[i + 1];
    }
    return gens;
}
inline constexpr std::array<Generator, maxECCodewords + 1> generators = makeGenerators();

constexpr bool noZeroCoefficient()
{
    for (int e = 1; e <= maxECCodewords; ++e)
        for (int i = 0; i < e; ++i)
            if (generators[e][i] == 0)
                return false;
    return true;
}
static_assert(noZeroCoefficient(), "the coder multiplies through logarithms of the coefficients");

// Generator of degree 7: ISO/IEC 18004 Annex A lists a^87, a^229, a^146, a^149, a^238, a^102, a^21.
static_assert(generators[7][0] == tables.exp[87] && generators[7][1] == tables.exp[229] &&
              generators[7][6] == tables.exp[21]);

} // namespace gf256

// Writes the ec.size() (1 to 30) error-correction codewords of `data` into
// `ec`: the remainder of data(x) * x^e divided by the generator of degree e.
void computeECCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec);

} // namespace quenzo::qr
