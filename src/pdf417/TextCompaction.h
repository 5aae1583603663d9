#pragma once
// Text compaction, shared by PDF417 and MicroPDF417: the 95 printable ASCII
// characters, each in one of four sub-modes, become half-values 0 to 29 (two
// per codeword). Characters that the Mixed and Punctuation sub-modes share are
// always taken from Mixed, and the space always as Mixed 26. Tab, carriage
// return and line feed are not encodable here.
#include "quenzo/pdf417/Compaction.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace quenzo::pdf417 {

using HalfValues = std::vector<std::uint8_t>;

class TextCompactor {
public:
    // Appends the half-values of the character with this code (a latch or
    // shift when needed, then its value). Returns false, appending nothing,
    // when the character is not encodable.
    bool add(int code, HalfValues& out);

private:
    enum class SubMode : std::uint8_t { Alpha, Lower, Mixed, Punctuation };
    SubMode FCurrent = SubMode::Alpha;
    SubMode FLatched = SubMode::Alpha; // Lower while an alpha shift is pending
};

// Whether the character is in the text compaction set (32 to 126).
inline bool isTextCompactable(int code) { return code >= 32 && code <= 126; }

// Pads an odd count with 29 (punctuation shift) and appends the codewords
// 30 x first + second of each pair.
void appendTextCodewords(HalfValues& halves, TVector& out);

// A Macro PDF417 text field: the characters from a fresh state, padded and
// paired. Raises Exception naming `what` for a character outside the set.
TVector encodeTextField(std::u16string_view text, std::string_view what);

} // namespace quenzo::pdf417
