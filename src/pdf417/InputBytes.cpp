/*
 * Turns control text into bytes, one per code unit, rejecting any unit above 255, and for
 * MicroPDF417 optionally replaces tilde escapes with single bytes.
 */
#include "pdf417/InputBytes.h"

#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>

namespace quenzo::pdf417 {

TByteVector inputBytes(std::u16string_view code, std::string_view symbology)
{
    TByteVector bytes(code.size());
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] > 255)
            throw Exception(std::string(symbology) + ": character " + describeChar(code[i]) + " at position " +
                            std::to_string(i + 1) + " is not a byte (only the characters 0 to 255 can be encoded)");
        bytes[i] = static_cast<std::uint8_t>(code[i]);
    }
    return bytes;
}

TByteVector microInputBytes(std::u16string_view code, bool processTilde)
{
    // Conversion runs first, so a character above 255 raises even when it sits inside an escape.
    TByteVector bytes = inputBytes(code, "MicroPDF417");
    if (!processTilde)
        return bytes;
    TByteVector out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < code.size()) {
        // bytes[i] matches code[i] index for index, so the scan reads the text and copies from
        // bytes; an escape consumes five characters and the clamp keeps its value within 0 to 255.
        if (code[i] == u'~' && i + 4 < code.size() && code[i + 1] == u'd') {
            out.push_back(static_cast<std::uint8_t>(std::clamp(lenientStrToInt(code.substr(i + 2, 3)), 0, 255)));
            i += 5;
        } else {
            out.push_back(bytes[i++]);
        }
    }
    return out;
}

} // namespace quenzo::pdf417
