#pragma once
// reedQR: the Reed-Solomon parameters of QR Code and Micro QR Code (ISO/IEC
// 18004): GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1
// (285) and generators (x - a^0)(x - a^1)...(x - a^(e-1)), a = 2.
#include "quenzo/core/ReedSolomon.h"

#include <cstdint>
#include <span>

namespace quenzo::qr {

inline constexpr int maxECCodewords = 30;
inline constexpr int firstRoot = 0;

// The encoder of e = 1 to 30 error-correction codewords per block.
const core::ReedSolomonEncoder& reedSolomonEncoder(int e);

// Writes the ec.size() (1 to 30) error-correction codewords of `data` into
// `ec`: the remainder of data(x) * x^e divided by the generator of degree e.
void computeECCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec);

} // namespace quenzo::qr
