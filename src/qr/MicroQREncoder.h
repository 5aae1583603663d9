#pragma once
// Micro QR Code encoder, data in, codewords out: the checks of the request,
// the data bit stream of a version (QR Code's segment encoders and automatic
// segmentation with the Micro QR segment headers), the version search and
// the final codewords. Every failure raises TMicroQRCodeException.
#include "quenzo/core/BitString.h"
#include "quenzo/qr/MicroQRTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quenzo::qr {

struct MicroQRRequest {
    std::span<const std::int32_t> values;
    TMicroQRCodeEncoding encoding = TMicroQRCodeEncoding::ENC_AUTO;
    TMicroQRCodeECLevel level = TMicroQRCodeECLevel::LEVEL_L;
    int preferredVersion = 1; // 1 to 4 (below 1 counts as 1)
    bool autoConfigurate = true;
};

// The mode and level checks on the request as given, with their exact texts.
void checkMicroRequest(const MicroQRRequest& request);

// The data stream of `version` (1 to 4), or nothing when the version lacks a
// mode that the data need (an automatic segmentation choosing alphanumeric,
// byte or Kanji segments for M1, byte or Kanji for M2).
bool buildMicroStream(const MicroQRRequest& request, int version, TBitString& out);

struct MicroQRCodewords {
    int version = 0;
    int symbolNumber = 0;  // of the format information, 0 to 7
    std::vector<std::uint8_t> codewords; // data, then error correction
    // The last data codeword of M1 and M3 holds 4 bits, in its low bits; the
    // size of `codewords` in the other versions.
    std::size_t shortIndex = 0;
};

// The codewords of a stream in (version, level): terminator, pad codewords,
// the 4-bit last data codeword of M1 and M3, Reed-Solomon. Raises "Too many
// data bits %d for version %d" when the level holds fewer bits than the
// stream (or the version lacks the level).
MicroQRCodewords buildMicroCodewords(TBitString& stream, int version, TMicroQRCodeECLevel level);

// The whole encoding. `selectedVersion` receives the version as soon as it
// is known, also when the encoding then fails.
MicroQRCodewords encodeMicroCodewords(const MicroQRRequest& request, int& selectedVersion);

} // namespace quenzo::qr
