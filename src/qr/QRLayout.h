#pragma once
// The geometry of a symbol family of the QR kind: what the module matrices
// of QR Code and Micro QR Code differ in. TQRBitMap builds either from its
// description; the placement walk and the masks are shared.
#include "qr/QRFormatInfo.h"
#include "qr/QRMask.h"

#include <array>

namespace quenzo::qr {

struct SymbolLayout {
    const char* symbology; // for messages
    int minVersion;
    int maxVersion;
    int sizeBase; // modules per side: sizeBase + sizeStep x version
    int sizeStep;
    // 3: finder patterns at the top-left, top-right and bottom-left corners;
    // 1: at the top left only.
    int finderCount;
    // The row and the column of the timing patterns; the placement walk steps
    // over this column.
    int timingLine;
    // Where format bit k (0 = least significant) goes, formatCopies places.
    int formatCopies;
    std::array<ModulePosition, 2> (*formatPositions)(int k, int size);
    // The 15 format bits for the family's value (QR: the error-correction
    // bits; Micro QR: the symbol number) and the mask number.
    int (*formatBits)(int value, int mask);
    bool darkModule;      // the dark module at (8, size - 8)
    bool alignment;       // alignment patterns after alignmentTable
    int versionInfoFrom;  // first version with version information, 0 for none
    int maskCount;
    std::array<int, 8> maskPatterns; // mask m applies maskCondition(maskPatterns[m], ...)
    // The family's rule for choosing the mask of a matrix whose codewords are placed.
    int (*chooseMask)(const TQRBitMap& matrix, int formatValue);

    constexpr int size(int version) const { return sizeBase + sizeStep * version; }
    // The last module of the timing patterns (they start at 8).
    constexpr int timingEnd(int size) const { return finderCount == 3 ? size - 9 : size - 1; }
};

// Micro QR format information: the 3-bit symbol number and the 2-bit mask,
// BCH(15,5) as for QR Code, masked with 100010001000101.
constexpr int microFormatInfoBits(int symbolNumber, int mask)
{
    const int data = (symbolNumber << 2) | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    return ((data << 10) | (rem & 0x3FF)) ^ 0x4445;
}
static_assert(microFormatInfoBits(0, 0) == 0b100010001000101);

// Micro QR format bit k: down column 8 from row 1, then left along row 8. One copy.
constexpr std::array<ModulePosition, 2> microFormatInfoPositions(int k, int)
{
    const ModulePosition p = k <= 7 ? ModulePosition{8, k + 1} : ModulePosition{15 - k, 8};
    return {p, p};
}

inline constexpr SymbolLayout qrCodeLayout{.symbology = "QR Code",
                                           .minVersion = 1,
                                           .maxVersion = 40,
                                           .sizeBase = 17,
                                           .sizeStep = 4,
                                           .finderCount = 3,
                                           .timingLine = 6,
                                           .formatCopies = 2,
                                           .formatPositions = formatInfoPositions,
                                           .formatBits = formatInfoBits,
                                           .darkModule = true,
                                           .alignment = true,
                                           .versionInfoFrom = 7,
                                           .maskCount = 8,
                                           .maskPatterns = {0, 1, 2, 3, 4, 5, 6, 7},
                                           .chooseMask = selectQrMask};

// Micro QR Code: M1 to M4, 11 to 17 modules, one finder, timing along the
// top row and the left column, one copy of the format information; its four
// masks are QR's patterns 1, 4, 6 and 7.
inline constexpr SymbolLayout microQrLayout{.symbology = "Micro QR Code",
                                            .minVersion = 1,
                                            .maxVersion = 4,
                                            .sizeBase = 9,
                                            .sizeStep = 2,
                                            .finderCount = 1,
                                            .timingLine = 0,
                                            .formatCopies = 1,
                                            .formatPositions = microFormatInfoPositions,
                                            .formatBits = microFormatInfoBits,
                                            .darkModule = false,
                                            .alignment = false,
                                            .versionInfoFrom = 0,
                                            .maskCount = 4,
                                            .maskPatterns = {1, 4, 6, 7},
                                            .chooseMask = selectMicroMask};

static_assert(qrCodeLayout.size(1) == 21 && qrCodeLayout.size(40) == 177 && qrCodeLayout.timingEnd(21) == 12);
static_assert(microQrLayout.size(1) == 11 && microQrLayout.size(4) == 17 && microQrLayout.timingEnd(11) == 10);

} // namespace quenzo::qr
