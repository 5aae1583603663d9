/*
 * Packs bytes for byte compaction: each run of six becomes five base-900 codewords through
 * writeGroup, the bytes left over are copied one per codeword, and the latch is chosen from which
 * of the two kinds were written.
 */
#include "pdf417/ByteCompaction.h"

#include <cassert>

namespace quenzo::pdf417 {

namespace {

void writeGroup(const std::uint8_t* six, int* five)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 6; ++i)
        value = value << 8 | six[i];
    for (int i = 4; i >= 0; --i) {
        // Six bytes reach at most 2^48 - 1, below 900^5, so five base-900 digits always hold the
        // value, most significant in five[0].
        five[i] = static_cast<int>(value % 900);
        value /= 900;
    }
}

} // namespace

ByteCompaction compactBytes(std::span<const std::uint8_t> input, std::size_t start, TVector& codewords, int first,
                            int capacity, int spare)
{
    assert(capacity <= static_cast<int>(codewords.size()));
    ByteCompaction r{start, first, ByteLatch};
    const std::size_t length = input.size();
    bool groups = false;
    while (length - r.end >= 6 && r.next + 5 + spare <= capacity) {
        writeGroup(input.data() + r.end, codewords.data() + r.next);
        groups = true;
        r.next += 5;
        r.end += 6;
    }
    bool singles = false;
    while (r.end < length && r.next < capacity) {
        codewords[static_cast<std::size_t>(r.next++)] = input[r.end++];
        singles = true;
    }
    r.latch = groups && !singles ? ByteLatchSix : ByteLatch;
    return r;
}

} // namespace quenzo::pdf417
