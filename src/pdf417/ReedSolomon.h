#pragma once
// Reed-Solomon error correction over GF(929), as PDF417 (ISO/IEC 15438) and
// MicroPDF417 (ISO/IEC 24728) compute it. The generator polynomial for k
// check codewords is the product of (x - 3^i) for i = 1 ... k; its
// coefficients are derived once, at first use, for every k the two symbologies use.
#include <span>

namespace quenzo::pdf417 {

inline constexpr int GaloisPrime = 929;

// Coefficients a[0 ... k-1] of the generator for k check codewords, lowest
// order first, the leading 1 left out (k = 2: 27, 917). k must be one of
// 2, 4, ..., 512 (PDF417 levels 0 to 8) or a MicroPDF417 format's count.
std::span<const int> generatorCoefficients(int k);

// Writes the k check codewords of codewords[0 ... n-1] at positions n ... n+k-1.
void computeErrorCorrection(std::span<int> codewords, int n, int k);

} // namespace quenzo::pdf417
