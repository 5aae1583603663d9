/*
 * Micro QR symbol matrix: a TQRBitMap built on the Micro QR layout, whose codeword placement is
 * told which data codeword holds only 4 bits in M1 and M3.
 */
#include "quenzo/qr/MicroQRBitMap.h"

#include "qr/MicroQRTables.h"
#include "qr/QRLayout.h"

namespace quenzo {

TMicroQRBitMap::TMicroQRBitMap(int version) : TQRBitMap(qr::microQrLayout, version) {}

int TMicroQRBitMap::shortCodewordIndex(int version, int ecLevel)
{
    if ((version != 1 && version != 3) || ecLevel < 0 || ecLevel > 2)
        return -1;
    const qr::MicroECLevel& l = qr::microECTable[static_cast<std::size_t>(version)][static_cast<std::size_t>(ecLevel)];
    // M3-L has 11 data codewords, so its short codeword is at index 10; a level the version lacks
    // gives -1.
    return l.dataBits < 0 ? -1 : l.dataCodewords - 1;
}

void TMicroQRBitMap::placeCodewords(std::span<const std::uint8_t> codewords, int ecLevel)
{
    const int index = shortCodewordIndex(version(), ecLevel);
    if (index < 0)
        TQRBitMap::placeCodewords(codewords);
    else
        TQRBitMap::placeCodewords(codewords, static_cast<std::size_t>(index));
}

} // namespace quenzo
