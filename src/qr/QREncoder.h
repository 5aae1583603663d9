#pragma once
// QR Code encoder, data in, codewords out: checks the values, builds the
// data bit stream, chooses the version and forms the final codewords.
#include "qr/QRDataStream.h"

#include <vector>

namespace quenzo::qr {

struct QRRequest {
    DataRequest data;
    TQRCodeECLevel level = TQRCodeECLevel::LEVEL_L;
    int preferredVersion = 1; // 1 to 40 (below 1 counts as 1)
    bool autoConfigurate = true;
};

struct VersionChoice {
    int version = 0;  // the version chosen, or the one the last search started from
    bool fits = false;
    TBitString stream; // built with the count lengths of `version`
};

// Builds the stream for the preferred version. With autoConfigurate the
// search goes up to the end of the version group (9, 26, 40); when nothing
// there holds the stream, it is built again for the first version of the next
// group and the search continues there.
VersionChoice chooseVersion(const QRRequest& request);

struct QRCodewords {
    int version = 0;
    std::vector<std::uint8_t> codewords; // data and error correction, interleaved
};

// The whole encoding. Raises Exception for values the encoding cannot carry
// and for data that fit no version (or not the version fixed by the request).
// `selectedVersion` receives the version as soon as it is known, also when
// the data do not fit.
QRCodewords encodeCodewords(const QRRequest& request, int& selectedVersion);

// The two error-correction bits of the format information: L 01, M 00, Q 11, H 10.
constexpr int formatLevelBits(TQRCodeECLevel level)
{
    constexpr int bits[4] = {1, 0, 3, 2};
    return bits[static_cast<int>(level)];
}

} // namespace quenzo::qr
