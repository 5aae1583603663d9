#pragma once
// Automatic compaction, shared by PDF417 and MicroPDF417 (PDF_AUTO): text,
// byte and numeric compaction mixed wherever each is shorter, chosen by a
// shortest-path search over (input position, compaction state), so that the
// data takes the fewest codewords any mix of the three modes allows. Text
// uses the whole ISO/IEC 15438 table: the space in Alpha, Lower and Mixed,
// CR, LF and HT, punctuation and alpha shifts as well as latches, and the
// byte shift 913 for a single byte inside text.
#include "quenzo/pdf417/Compaction.h"

#include <cstdint>
#include <span>

namespace quenzo::pdf417 {

struct AutoCompaction {
    TVector codewords;   // the data codewords, latches included
    std::size_t end = 0; // input position after the last byte encoded
};

// Encodes input[start ...] into at most `capacity` codewords: all of it when
// it fits, else the longest prefix that fits (whose encoding is again the
// shortest). `startsInText`: the symbol begins in text compaction, Alpha
// sub-mode (PDF417); otherwise (MicroPDF417) its first codeword is a latch.
AutoCompaction compactAuto(std::span<const std::uint8_t> input, std::size_t start, int capacity, bool startsInText);

} // namespace quenzo::pdf417
