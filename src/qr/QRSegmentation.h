#pragma once
// Automatic mode switching: every value receives a mode by looking a few
// values ahead, and runs of equal modes become segments.
#include "qr/QRSegments.h"

#include <array>
#include <vector>

namespace quenzo::qr {

// How many values of a class must follow before the segmentation switches
// modes (named from-to); the counts grow with the version.
struct LookAhead {
    int alphaToByte;
    int digitToByte;
    int digitToAlpha;
    int byteToDigit;
    int byteToAlpha;
    int alphaToDigit;
};

// The counts for a QR Code version: below 9, 9 to 26, above 26.
LookAhead qrLookAhead(int version);
// Micro QR Code uses the counts of the smallest QR Code versions.
inline constexpr LookAhead microQRLookAhead{6, 4, 6, 6, 11, 13};

// The mode of every value. Each value must be a byte value or a Kanji code.
std::vector<Mode> labelModes(std::span<const std::int32_t> values, const LookAhead& lookAhead);

// Writes the values as one segment per run of equal modes, with the segment
// headers of the version (indexed by Mode).
void encodeAutomatic(std::span<const std::int32_t> values, const LookAhead& lookAhead,
                     const std::array<SegmentHeader, 4>& headers, TBitString& out);
// The same with the modes already chosen (labels from labelModes).
void encodeAutomatic(std::span<const std::int32_t> values, std::span<const Mode> labels,
                     const std::array<SegmentHeader, 4>& headers, TBitString& out);

} // namespace quenzo::qr
