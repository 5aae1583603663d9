/*
 * Splits the padded data codewords round-robin into Reed-Solomon blocks and appends each block's
 * check codewords in a fixed buffer. It then interleaves all blocks position by position into the
 * final sequence.
 */
#include "datamatrix/ErrorCorrection.h"
#include "datamatrix/Reed.h"

#include <array>
#include <cassert>

namespace quenzo::datamatrix {

namespace {

inline constexpr int maxBlocks = 10;
inline constexpr int maxBlockLength = 255;

struct Block {
    std::array<std::uint8_t, maxBlockLength> codewords{};
    int length = 0;
};

} // namespace

Codewords addErrorCorrection(const Codewords& data, const SymbolSize& size)
{
    assert(static_cast<int>(data.size()) == size.totaldata);
    assert(size.reedblocks <= maxBlocks);
    const int blocks = size.reedblocks;
    // Fixed storage for the largest case (10 blocks of up to 255 codewords); the assert keeps the
    // block count within it.
    std::array<Block, maxBlocks> work;
    for (int b = 0; b < blocks; ++b) {
        Block& block = work[b];
        const int d = dataCodewordsOfBlock(size, b);
        for (int p = 0; p < d; ++p)
            block.codewords[p] = data[static_cast<std::size_t>(p * blocks + b)];
        reed::computeErrorCodewords(std::span<const std::uint8_t>(block.codewords.data(), static_cast<std::size_t>(d)),
                                    std::span<std::uint8_t>(block.codewords.data() + d, static_cast<std::size_t>(size.reederr)));
        block.length = d + size.reederr;
    }

    Codewords all;
    all.reserve(static_cast<std::size_t>(size.totaldata + blocks * size.reederr));
    // Block 0 is never shorter than any other, so its length bounds the columns. The p < length
    // test skips positions that shorter blocks lack.
    for (int p = 0; p < work[0].length; ++p)
        for (int b = 0; b < blocks; ++b)
            if (p < work[b].length)
                all.push_back(work[b].codewords[p]);
    return all;
}

} // namespace quenzo::datamatrix
