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
// 255 gives 255); ~eNNNNNN (or ~E) an ECI header with the assignment number
// NNNNNN at that point of the data (also at its very end). A ~ followed by
// any other character is dropped. Raises Exception for an ECI number outside
// 0 to 999999 and for an escape that the end of the data cuts short (a final
// ~, ~d with fewer than three characters after it, ~e with fewer than six).
// Messages start with `symbology`. A family without ECI (allowEci false)
// raises Exception for any ~e instead.
TildeText applyTilde(std::u16string_view text, std::string_view symbology = "QR Code", bool allowEci = true);

} // namespace quenzo::qr
