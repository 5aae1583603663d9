#pragma once
// Where each Macro PDF417 / structured append segment begins in the input.
// Entry k is the input position of segment k's first byte; encoding segment k
// writes entry k + 1 (a plain symbol, segment -1, writes entry 0).
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace quenzo::pdf417 {

class SegmentTable {
public:
    static constexpr int Size = 5000;
    static constexpr int MaxSegment = Size - 2; // segment k writes entry k + 1

    SegmentTable() { reset(); }

    void reset() { FEntries.assign(Size, 0); }
    std::size_t entry(int index) const { return FEntries[static_cast<std::size_t>(index)]; }
    // Input position where `segment` begins: its entry, 0 for segments 0 and -1.
    std::size_t start(int segment) const { return segment > 0 ? entry(segment) : 0; }
    void record(int segment, std::size_t end) { FEntries[static_cast<std::size_t>(segment + 1)] = end; }

    // Encodes segment 0, 1, ... through encodeSegment while entry i is below
    // `length`, and returns the number of segments. Raises Exception when a
    // segment takes no data or the table runs out of entries.
    int prepare(std::size_t length, const std::function<void(int)>& encodeSegment, std::string_view symbology);

private:
    std::vector<std::size_t> FEntries;
};

} // namespace quenzo::pdf417
