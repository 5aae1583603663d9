#pragma once
// Escape sequences in the text of the QR Code family.
#include "qr/QRDataStream.h"

#include <string>
#include <string_view>
#include <vector>

namespace quenzo::qr {

struct TildeText {
    std::u16string text;
    std::vector<EciMark> ecis; // ECI headers by position in `text`
};

// ~~ gives ~; ~dNNN (or ~D) the character with the decimal code NNN (above
// 255 gives 255); ~eNNNNNN (or ~E), when at least one more character follows,
// an ECI header with the assignment number NNNNNN at that point of the data.
// A ~ that starts no escape is dropped. Raises Exception for an ECI number
// outside 0 to 999999.
TildeText applyTilde(std::u16string_view text);

} // namespace quenzo::qr
