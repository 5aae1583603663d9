#pragma once
// Types shared by TPDF417 and TMicroPDF417: the compaction mode chosen by the
// caller and the integer and byte lists of the encoders.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quenzo::pdf417 {

using TVector = std::vector<int>;
using TByteVector = std::vector<std::uint8_t>;

// Compaction mode. The first three hold for the whole data (the encoders
// never switch inside it); PDF_AUTO mixes all three for the fewest codewords.
enum class TEncoding {
    PDF_BINARY,  // byte compaction
    PDF_TEXT,    // text compaction (the 95 printable ASCII characters)
    PDF_NUMERIC, // numeric compaction (decimal digits)
    PDF_AUTO,    // text (the whole table), byte and numeric compaction, switched where shortest
};

inline constexpr std::array<std::string_view, 4> encodingNames{"PDF_BINARY", "PDF_TEXT", "PDF_NUMERIC", "PDF_AUTO"};

} // namespace quenzo::pdf417
