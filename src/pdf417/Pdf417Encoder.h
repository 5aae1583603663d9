#pragma once
// The PDF417 codeword sequence: data in one compaction mode, pad codewords,
// the Macro PDF417 control block and the error-correction codewords, sized
// into rows x columns. Pure data in, data out.
#include "quenzo/pdf417/Compaction.h"

#include <cstdint>
#include <span>

namespace quenzo::pdf417 {

inline constexpr int MinRows = 3;
inline constexpr int MaxRows = 90;
inline constexpr int MaxColumns = 30;
inline constexpr int MaxCodewords = 928;
inline constexpr int MaxEcLevel = 8;
inline constexpr int RecommendedEcLevel = -1; // the level chosen for the data (see recommendedEcLevel)

struct Pdf417Options {
    TEncoding mode = TEncoding::PDF_BINARY;
    int columns = 10;        // 1 to 30
    int ecLevel = 0;         // 0 to 8: 2^(level+1) check codewords; -1: the recommended level
    int rows = 0;            // lower bound on rows; in Macro byte compaction the rows of every segment
    int capacityLimit = 928; // codewords the data may use in all (columns x maximum rows, or 928)
    bool macro = false;      // a Macro PDF417 segment: data beyond the capacity goes on in the next one
    // Codewords kept free in a Macro segment (1 when its control block does
    // not end with the terminator, so that every segment splits where it
    // would split as the last one).
    int reserved = 0;
    // Codewords written before the data, right after the length descriptor:
    // an ECI designator (eciCodewords).
    TVector prefix;
};

// The codewords that announce ECI `eci` (0 to 811799): 927 and the number
// below 900, 926 and two codewords below 810900, 925 and one codeword above.
TVector eciCodewords(int eci);

struct Pdf417Codewords {
    TVector codewords; // rows x columns, the first one the symbol length descriptor
    int rows = 0;
    int columns = 0;
    std::size_t end = 0; // input position where the next segment begins
    int ecLevel = 0;     // the level used
    int dataCodewords = 0; // codewords before the check codewords, pad codewords not counted
};

inline int checkCodewordCount(int ecLevel) { return 2 << ecLevel; }

// The error-correction level ISO/IEC 15438 recommends for this many data
// codewords: 2 up to 40, 3 up to 160, 4 up to 320, 5 up to 863, 6 beyond.
int recommendedEcLevel(int dataCodewords);

// Encodes input[start ...] with the control block. Raises Exception when no
// symbol of at most 90 rows and 928 codewords holds the data, and, outside
// Macro PDF417, when the input does not fit whole. With the recommended
// level (-1) the level rises to the recommendation for the data the symbol
// carries; when that level leaves no room, the highest lower level that does.
Pdf417Codewords encodePdf417(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> controlBlock,
                             const Pdf417Options& options);

} // namespace quenzo::pdf417
