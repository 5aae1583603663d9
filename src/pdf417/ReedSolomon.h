#pragma once
// Reed-Solomon error correction over GF(929), as PDF417 (ISO/IEC 15438) and
// MicroPDF417 (ISO/IEC 24728) compute it. The generator polynomial for k
// check codewords is the product of (x - 3^i) for i = 1 ... k.
#include <array>
#include <span>

namespace quenzo::pdf417 {

inline constexpr int GaloisPrime = 929;
inline constexpr int firstRoot = 1;

// Every check-codeword count in use: PDF417 levels 0 to 8, then the
// MicroPDF417 counts that are not among them.
inline constexpr std::array<int, 23> checkCounts{2, 4, 8, 16, 32, 64, 128, 256, 512, 7, 9, 10,
                                                 11, 12, 13, 14, 15, 18, 21, 26, 38, 44, 50};

// Coefficients a[0 ... k-1] of the generator for k check codewords, lowest
// order first, the leading 1 left out (k = 2: 27, 917). k must be one of
// checkCounts.
std::span<const int> generatorCoefficients(int k);

// Writes the k check codewords of codewords[0 ... n-1] at positions n ... n+k-1.
void computeErrorCorrection(std::span<int> codewords, int n, int k);

} // namespace quenzo::pdf417
