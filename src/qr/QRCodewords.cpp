/*
 * Turns a data bit stream into the final codeword sequence. padDataCodewords adds a terminator,
 * fills to a byte boundary and appends pad codewords. interleaveBlocks splits the result into
 * error-correction blocks, computes each block's Reed-Solomon codewords and interleaves both
 * kinds. buildCodewords runs the two in that order, and the stream is consumed as its bytes are
 * read.
 */
#include "qr/QRCodewords.h"

#include "qr/QRTables.h"
#include "qr/ReedQR.h"

#include <algorithm>
#include <stdexcept>

namespace quenzo::qr {

std::vector<std::uint8_t> padDataCodewords(TBitString& stream, int dataCodewordCount)
{
    return padDataCodewords(stream, dataCodewordCount * 8, 4);
}

std::vector<std::uint8_t> padDataCodewords(TBitString& stream, int capacityBits, int terminatorBits)
{
    if (stream.getLength() > capacityBits)
        throw std::logic_error("QR codewords: the stream exceeds the version's capacity");
    // Example with capacity 20 (8 x 3 - 4) and terminator 4: a 10-bit stream gets 4 zero bits plus
    // 2 more to reach 16, giving two whole bytes, no pad and a last codeword of 0. A 17-bit stream
    // gets 3 zero bits and fills the capacity, so its final 4 bits become the last codeword.
    const bool shortLast = capacityBits % 8 != 0;
    const int dataCodewordCount = (capacityBits + 7) / 8;
    int free = capacityBits - stream.getLength();
    const int terminator = std::min(terminatorBits, free);
    stream.addBits(0, terminator);
    free -= terminator;
    if (stream.getLength() % 8 != 0)
        stream.addBits(0, std::min(8 - stream.getLength() % 8, free));

    std::vector<std::uint8_t> codewords;
    codewords.reserve(static_cast<std::size_t>(dataCodewordCount));
    const bool full = stream.getLength() == capacityBits;
    const int whole = stream.getLength() / 8;
    for (int i = 0; i < whole; ++i)
        codewords.push_back(static_cast<std::uint8_t>(stream.getAndRemoveBits(8)));
    // The pad codewords fill the whole-byte codewords; a 4-bit last one is
    // the stream's final bits when it reaches that far, otherwise zero.
    const std::size_t padEnd = static_cast<std::size_t>(shortLast ? dataCodewordCount - 1 : dataCodewordCount);
    for (int i = 0; codewords.size() < padEnd; ++i)
        codewords.push_back(i % 2 == 0 ? 236 : 17);
    if (shortLast)
        codewords.push_back(full ? static_cast<std::uint8_t>(stream.getAndRemoveBits(4)) : 0);
    return codewords;
}

std::vector<std::uint8_t> interleaveBlocks(std::span<const std::uint8_t> data, int version, int level)
{
    const ECBlocks& b = ecBlocks(version, level);
    if (data.size() != static_cast<std::size_t>(b.dataCodewords()))
        throw std::logic_error("QR codewords: wrong number of data codewords");
    const int blocks = b.blockCount();
    const int ec = b.ecPerBlock;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(b.totalCodewords()));
    const std::size_t ecStart = data.size();
    std::array<std::uint8_t, maxECCodewords> check{};
    std::size_t from = 0;
    for (int i = 0; i < blocks; ++i) {
        const int k = i < b.blocks1 ? b.data1 : b.data2;
        const auto block = data.subspan(from, static_cast<std::size_t>(k));
        from += static_cast<std::size_t>(k);
        // Codeword j of every block is output before codeword j + 1 of any;
        // the longer blocks come last and alone carry a codeword data1.
        for (int j = 0; j < k; ++j) {
            // Example: with two blocks of 15 and two of 16 data codewords, codeword 15 exists only
            // in the last two blocks and lands at 15 x 4 + 0 = 60 and at 61, the last data
            // positions.
            const int position = j < b.data1 ? j * blocks + i : b.data1 * blocks + (i - b.blocks1);
            out[static_cast<std::size_t>(position)] = block[static_cast<std::size_t>(j)];
        }
        // check is reused for each block; only its first ec entries are written and read.
        computeECCodewords(block, std::span(check.data(), static_cast<std::size_t>(ec)));
        for (int j = 0; j < ec; ++j)
            out[ecStart + static_cast<std::size_t>(j * blocks + i)] = check[static_cast<std::size_t>(j)];
    }
    return out;
}

std::vector<std::uint8_t> buildCodewords(TBitString& stream, int version, int level)
{
    const std::vector<std::uint8_t> data = padDataCodewords(stream, dataCodewords(version, level));
    return interleaveBlocks(data, version, level);
}

} // namespace quenzo::qr
