#include "pdf417/ReedSolomon.h"

#include "quenzo/core/ReedSolomon.h"

#include <cassert>

namespace quenzo::pdf417 {

namespace {

const core::ReedSolomonEncoders& encoders()
{
    static const core::ReedSolomonEncoders all(core::fields::gf929(), firstRoot, checkCounts);
    return all;
}

} // namespace

std::span<const int> generatorCoefficients(int k) { return encoders().at(k).generator(); }

void computeErrorCorrection(std::span<int> codewords, int n, int k)
{
    assert(n >= 0 && static_cast<std::size_t>(n + k) <= codewords.size());
    encoders().at(k).encode(codewords.first(static_cast<std::size_t>(n)),
                            codewords.subspan(static_cast<std::size_t>(n), static_cast<std::size_t>(k)));
}

} // namespace quenzo::pdf417
