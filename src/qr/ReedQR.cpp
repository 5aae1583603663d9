/*
 * Builds, on first use, one encoder for each count of 1 to maxECCodewords check codewords over
 * GF(256) with polynomial 285, then serves the encoder matching the number of check codewords
 * requested.
 */
#include "qr/ReedQR.h"

#include <array>
#include <numeric>

namespace quenzo::qr {

const core::ReedSolomonEncoder& reedSolomonEncoder(int e)
{
    static const core::ReedSolomonEncoders encoders = [] {
        std::array<int, maxECCodewords> counts{};
        std::iota(counts.begin(), counts.end(), 1);
        return core::ReedSolomonEncoders(core::fields::gf256Poly285(), firstRoot, counts);
    }();
    return encoders.at(e);
}

void computeECCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec)
{
    // The length of ec selects the encoder, and with it the number of check codewords written.
    reedSolomonEncoder(static_cast<int>(ec.size())).encode(data, ec);
}

} // namespace quenzo::qr
