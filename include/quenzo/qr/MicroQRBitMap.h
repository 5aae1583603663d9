#pragma once
// TMicroQRBitMap: the module matrix of one Micro QR Code symbol, M1 to M4
// (11 to 17 modules per side): one finder pattern with its separator, timing
// along the top row and the left column, one copy of the format information,
// the data region and the four Micro QR masks chosen by the edge score. It
// is TQRBitMap built from the Micro QR layout.
#include "quenzo/qr/QRBitMap.h"

namespace quenzo {

class TMicroQRBitMap : public TQRBitMap {
public:
    // Version 1 to 4; raises Exception for any other.
    explicit TMicroQRBitMap(int version);

    // Places data and error-correction codewords. `ecLevel` (0 L, 1 M, 2 Q)
    // says which codeword of M3 is its last data codeword, given as the 4
    // low bits of its value, as is codeword 2 of M1.
    void placeCodewords(std::span<const std::uint8_t> codewords, int ecLevel);

    // The index of the 4-bit data codeword in (version, ecLevel), or -1.
    static int shortCodewordIndex(int version, int ecLevel);
};

} // namespace quenzo
