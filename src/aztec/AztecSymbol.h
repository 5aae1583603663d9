#pragma once
// From the data codewords to the module matrix of an Aztec Code symbol: the
// Reed-Solomon check words, the mode message and the placement; and the
// Aztec Runes.
#include "aztec/AztecConfigurations.h"
#include "quenzo/aztec/AztecMap.h"
#include "quenzo/core/BitString.h"

#include <vector>

namespace quenzo::aztec {

// The n check words of the data codewords over GF(2^m) (m = 4, 6, 8, 10 or
// 12), generator (x - 2)(x - 2^2)...(x - 2^n), highest degree first.
std::vector<int> computeCheckWords(const std::vector<int>& data, int n, int m);

// The mode message: layers - 1 and data codewords - 1 (with the reader
// initialisation flag) in 8 bits and 5 check nibbles (compact), or in 16 bits
// and 6 check nibbles (full-range).
TBitString buildModeMessage(int layers, int dataCodewords, bool compact, bool readerInitialization);
// The mode message of Rune `value` (0 to 255): two data nibbles and five
// check nibbles, each nibble XORed with 1010.
TBitString buildRuneModeMessage(int value);

// The symbol of the configuration: check words fill the codewords that the
// data leave; raises Exception when the data codewords do not fit.
TAztecMap buildSymbol(TAztecConfiguration configuration, const std::vector<int>& dataCodewords,
                      bool readerInitialization);
// The 11 x 11 Rune in a 13 x 13 matrix whose outer ring stays light.
TAztecMap buildRune(int value);

} // namespace quenzo::aztec
