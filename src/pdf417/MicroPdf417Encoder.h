#pragma once
// The MicroPDF417 codeword sequence: mode latch, data, pad codewords, the
// structured append control block and the check codewords of one of the 34
// formats, which is chosen for the data. Pure data in, data out.
#include "pdf417/MicroFormatTable.h"
#include "quenzo/pdf417/Compaction.h"

#include <cstdint>
#include <span>
#include <string>

namespace quenzo::pdf417 {

struct MicroOptions {
    TEncoding mode = TEncoding::PDF_BINARY;
    int preferredFormat = 1; // index into microFormats
    bool autoConfigure = true;
    bool structured = false; // a structured append segment: data beyond the capacity goes on in the next one
    int reserved = 0;        // codewords kept free in a structured append segment (see Pdf417Options)
    // Codewords written before the data, such as an ECI designator (eciCodewords).
    TVector prefix;
};

struct MicroCodewords {
    TVector codewords; // the format's total codewords
    int format = 0;    // index into microFormats
    std::size_t end = 0;
};

// The first format from `preferred` on whose data capacity is at least
// `need` when auto-configuring; otherwise, or when none is, `preferred`.
int selectMicroFormat(std::int64_t need, int preferred, bool autoConfigure);

std::string microFormatName(int format);

// Encodes input[start ...] with the control block. Raises Exception when the
// control block leaves no room, and, outside structured append, when the
// input does not fit whole.
MicroCodewords encodeMicroPdf417(std::span<const std::uint8_t> input, std::size_t start,
                                 std::span<const int> controlBlock, const MicroOptions& options);

} // namespace quenzo::pdf417
