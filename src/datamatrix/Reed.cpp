/*
 * Builds one shared set of GF(256) Reed-Solomon encoders on first use, with polynomial 301, first
 * root 1 and one encoder per listed degree.
 */
#include "datamatrix/Reed.h"

namespace quenzo::datamatrix::reed {

namespace {

const core::ReedSolomonEncoders& encoders()
{
    static const core::ReedSolomonEncoders all(core::fields::gf256Poly301(), firstRoot, degrees);
    return all;
}

} // namespace

const core::ReedSolomonEncoder* encoderFor(int degree) { return encoders().find(degree); }

void computeErrorCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> ecc)
{
    encoders().at(static_cast<int>(ecc.size())).encode(data, ecc);
}

} // namespace quenzo::datamatrix::reed
