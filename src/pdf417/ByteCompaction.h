#pragma once
// Byte compaction, shared by PDF417 and MicroPDF417: groups of six bytes
// become five base-900 codewords, the bytes after the last group one codeword
// each. The latch is 924 when the data is whole groups only, else 901.
#include "quenzo/pdf417/Compaction.h"

#include <cstdint>
#include <span>

namespace quenzo::pdf417 {

inline constexpr int ByteLatch = 901;
inline constexpr int ByteLatchSix = 924;

struct ByteCompaction {
    std::size_t end = 0; // input position after the last byte written
    int next = 0;        // codeword position after the data
    int latch = ByteLatch;
};

// Writes bytes from input[start] on into codewords[first ...], using
// positions below `capacity` only. A group of six is taken while six bytes
// remain and its five codewords end at most at capacity - 1 - spare
// (spare = 0 for PDF417, 1 for MicroPDF417); then single bytes fill the rest.
ByteCompaction compactBytes(std::span<const std::uint8_t> input, std::size_t start, TVector& codewords, int first,
                            int capacity, int spare);

} // namespace quenzo::pdf417
