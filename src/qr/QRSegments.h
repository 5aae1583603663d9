#pragma once
// Segment encoders shared by QR Code and Micro QR Code: each writes a mode
// indicator, a character count and the data bits of one mode.
#include "quenzo/core/BitString.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace quenzo::qr {

enum class Mode : std::uint8_t { Numeric, Alphanumeric, Byte, Kanji };

// How a segment of one mode starts in one version: the mode indicator, its
// length in bits, and the length of the character count.
struct SegmentHeader {
    int indicator;
    int indicatorBits;
    int countBits;
    // FNC1 mode: in alphanumeric segments '%' stands for FNC1 (the group
    // separator), so a '%' of the data is written as "%%" and counted twice.
    bool doublePercent = false;
};

// Whether `v` can be written in a segment of `mode` (a byte segment takes
// the values 0 to 255).
bool belongsTo(Mode mode, std::int32_t v);

// Writes a segment of `mode` over at most `n` values from position `p` on,
// taking values while they belong to the mode, and returns the position after
// the last value taken. More values than the count field can hold are written
// as several segments of the same mode. With n = 0 an empty segment (count 0)
// is written.
std::size_t encodeSegment(Mode mode, std::span<const std::int32_t> values, std::size_t p, std::size_t n,
                          SegmentHeader header, TBitString& out);

} // namespace quenzo::qr
