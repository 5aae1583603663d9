#pragma once
// The Macro PDF417 control block (called structured append in MicroPDF417),
// which ties the segments of one file together:
//   928, segment index (5 digits, numeric), file ID (one codeword per
//   character), then the optional fields 923 n ... (0 file name, 1 segment
//   count, and in segment 0 only 2 time stamp, 3 sender, 4 addressee,
//   5 file size), and 922 in the last segment.
#include "quenzo/pdf417/Compaction.h"

#include <string>
#include <string_view>

namespace quenzo::pdf417 {

inline constexpr int ControlBlockMarker = 928;
inline constexpr int OptionalField = 923;
inline constexpr int Terminator = 922;

struct MacroFields {
    int segment = -1;      // -1: no control block
    int segmentCount = -1; // encoded when >= 0
    std::u16string_view fileId;
    std::u16string_view fileName;
    std::u16string_view timeStamp;
    std::u16string_view sender;
    std::u16string_view addressee;
    int fileSize = 0; // encoded when > 0
    bool terminator = false;
    // For messages: "PDF417: PDFMacro" or "MicroPDF417: PDFStructuredAppend",
    // followed by the field's name.
    std::string_view symbology;
    std::string_view propertyPrefix;
};

// The block's codewords; empty when fields.segment < 0. Raises Exception for
// a field the block cannot carry (file ID characters above 899, a time stamp
// that is not up to 18 digits, text outside the text compaction set, a
// segment count above 99999).
TVector buildControlBlock(const MacroFields& fields);

} // namespace quenzo::pdf417
