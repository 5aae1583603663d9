// Reed-Solomon error correction of MaxiCode over GF(64) (x^6 + x + 1), with
// the generator roots a^1 to a^k: one block for the primary message, and
// the secondary message split into an even and an odd block, interleaved.
#include "maxicode/Encoder.h"
#include "quenzo/core/GaloisField.h"
#include "quenzo/core/ReedSolomon.h"

#include <array>

namespace quenzo::maxicode {

namespace {

constexpr int blockCodewords = secondaryCodewords / 2; // 62

const core::ReedSolomonEncoders& encoders()
{
    static constexpr std::array<int, 3> counts{primaryCodewords, blockCodewords - secondaryDataCodewords(4) / 2,
                                               blockCodewords - secondaryDataCodewords(5) / 2};
    static const core::ReedSolomonEncoders set(core::fields::gf64(), 1, counts);
    return set;
}

} // namespace

void addErrorCorrection(Codewords& symbol, int mode)
{
    const core::ReedSolomonEncoders& rs = encoders();
    rs.at(primaryCodewords)
        .encode(std::span<const std::uint8_t>(symbol.data(), primaryCodewords),
                std::span<std::uint8_t>(symbol.data() + primaryCodewords, primaryCodewords));

    const int data = secondaryDataCodewords(mode) / 2;
    const core::ReedSolomonEncoder& secondary = rs.at(blockCodewords - data);
    for (int parity = 0; parity < 2; ++parity) {
        std::array<std::uint8_t, blockCodewords> block{};
        for (int k = 0; k < data; ++k)
            block[static_cast<std::size_t>(k)] = symbol[static_cast<std::size_t>(secondaryStart + parity + 2 * k)];
        secondary.encode(std::span<const std::uint8_t>(block.data(), static_cast<std::size_t>(data)),
                         std::span<std::uint8_t>(block.data() + data, static_cast<std::size_t>(blockCodewords - data)));
        for (int k = data; k < blockCodewords; ++k)
            symbol[static_cast<std::size_t>(secondaryStart + parity + 2 * k)] = block[static_cast<std::size_t>(k)];
    }
}

} // namespace quenzo::maxicode
