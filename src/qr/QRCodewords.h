#pragma once
// From data bit stream to the final codeword sequence of a QR Code symbol:
// terminator, pad codewords, error-correction blocks and interleaving.
#include "quenzo/core/BitString.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quenzo::qr {

// The data codewords: the stream (at most 8 x dataCodewords bits, consumed),
// a terminator of up to four zero bits, zero bits to the next codeword
// boundary, then the pad codewords 236 and 17 alternately.
std::vector<std::uint8_t> padDataCodewords(TBitString& stream, int dataCodewordCount);

// The same for a capacity of `capacityBits` and a terminator of up to
// `terminatorBits` zero bits. A capacity of 8 x n - 4 bits (Micro QR M1 and
// M3) ends in a 4-bit codeword, returned in the low 4 bits of the last value:
// the final 4 bits of a stream that fills the capacity, 0 otherwise, the pad
// codewords standing before it.
std::vector<std::uint8_t> padDataCodewords(TBitString& stream, int capacityBits, int terminatorBits);

// Splits the data codewords into the blocks of (version, level), appends the
// Reed-Solomon codewords of each and interleaves: data codewords first, then
// error-correction codewords, each taken block by block.
std::vector<std::uint8_t> interleaveBlocks(std::span<const std::uint8_t> data, int version, int level);

// Both steps; the stream must fit the version at the level.
std::vector<std::uint8_t> buildCodewords(TBitString& stream, int version, int level);

} // namespace quenzo::qr
