#pragma once
// From the text to the message bits of an Aztec Code symbol: the tilde
// escapes, the mode-switching encoder, the binary-shift encoder and the
// structured-append header.
#include "aztec/AztecCharacters.h"
#include "quenzo/core/BitString.h"
#include "quenzo/core/Gs1.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo::aztec {

// An FNC1 or an ECI designator written (as FLG(n)) before the character at
// `position` of the text, or after the text when position is its length.
struct Marker {
    static constexpr int fnc1 = -1;
    std::size_t position = 0;
    int value = fnc1; // fnc1, or the ECI number 0 to 999999
};

// The characters to encode, one byte each, and the markers between them in
// the order of their positions.
struct MarkedText {
    std::u16string text;
    std::vector<Marker> markers;
};

// The data text as bytes: every code unit must lie in 0 to 255. With
// `processTilde` the escapes are read: ~~ a tilde, ~dNNN the character NNN
// (above 255 gives 255), ~f or ~F an FNC1, ~eNNNNNN or ~ENNNNNN the ECI
// designator NNNNNN; a tilde followed by any other character is dropped.
// Raises Exception for a code unit above 255, a final tilde and a ~d or ~e
// that the end of the data cuts short. `what` names the property in messages.
MarkedText readText(std::u16string_view code, bool processTilde, std::string_view what = "Code");

// GS1 element strings: FNC1 first, then the elements with FNC1 after each
// element that needs a separator.
MarkedText gs1Text(const gs1::Message& message);

struct StructuredAppend {
    std::u16string fileId; // message identifier; no spaces
    int index = 1;         // 1 to 26
    int counter = 1;       // 1 to 26
};

// Appends the structured-append header: M/L U/L, the identifier between
// spaces, the letters of the index and the counter. It ends in Upper mode.
void appendStructuredAppend(TBitString& bs, const StructuredAppend& header);

// The mode-switching encoder from `start` mode (Upper, Lower, Mixed or Digit).
// Writes the markers as FLG(n); characters outside the character table go
// into binary shifts of one byte each. Returns the mode it ends in.
Mode encodeNormal(TBitString& bs, const MarkedText& text, Mode start);

// The whole text in binary shifts from Upper mode (a new shift every 2,078
// bytes and around each marker, written as FLG(n) between them).
void encodeBinary(TBitString& bs, const MarkedText& text);

// The bits of a message and the mode its last code leaves.
struct Message {
    TBitString bits;
    Mode endMode = Mode::Upper;
};

// The message bits of a data text: the header when given, then the text.
Message encodeMessage(const MarkedText& text, bool binary, const StructuredAppend* header);

} // namespace quenzo::aztec
