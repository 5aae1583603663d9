#pragma once
// reed: the Reed-Solomon parameters of Data Matrix ECC 200 (ISO/IEC 16022,
// Annex E): GF(256) with the field polynomial x^8 + x^5 + x^3 + x^2 + 1
// (301); the generator of n check codewords is (x + 2^1)(x + 2^2)...(x + 2^n).
#include "quenzo/core/ReedSolomon.h"

#include <array>
#include <cstdint>
#include <span>

namespace quenzo::datamatrix::reed {

inline constexpr int firstRoot = 1;

// The check codeword counts per block that the ECC 200 sizes use.
inline constexpr std::array<int, 16> degrees{5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48, 56, 62, 68};

// The encoder of `degree` check codewords; null for other counts.
const core::ReedSolomonEncoder* encoderFor(int degree);

// The check codewords of one block: the remainder of data(x) x^n divided by
// the generator of degree n = ecc.size(). The degree must be one of `degrees`.
void computeErrorCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> ecc);

} // namespace quenzo::datamatrix::reed
