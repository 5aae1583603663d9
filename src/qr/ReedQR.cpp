#include "qr/ReedQR.h"

#include <algorithm>
#include <stdexcept>

namespace quenzo::qr {

void computeECCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> ec)
{
    const std::size_t e = ec.size();
    if (e < 1 || e > maxECCodewords)
        throw std::logic_error("reedQR: unsupported number of error-correction codewords");
    using gf256::tables;
    std::array<std::uint8_t, maxECCodewords> logGenerator{};
    const gf256::Generator& g = gf256::generators[e];
    for (std::size_t i = 0; i < e; ++i)
        logGenerator[i] = tables.log[g[i]]; // no coefficient is 0
    std::fill(ec.begin(), ec.end(), std::uint8_t{0});
    for (std::uint8_t d : data) {
        const std::uint8_t factor = static_cast<std::uint8_t>(d ^ ec[0]);
        std::copy(ec.begin() + 1, ec.end(), ec.begin());
        ec[e - 1] = 0;
        if (factor == 0)
            continue;
        const int logFactor = tables.log[factor];
        for (std::size_t i = 0; i < e; ++i)
            ec[i] ^= tables.exp[logFactor + logGenerator[i]];
    }
}

} // namespace quenzo::qr
