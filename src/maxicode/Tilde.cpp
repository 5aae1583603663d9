// The ~ escapes of the data text.
#include "maxicode/Encoder.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>

namespace quenzo::maxicode {

// Turns ~~ into one ~ and turns ~ followed by three characters into the single character whose
// code lenientStrToInt reads from them. For example, "a~~b" becomes "a~b".
std::u16string expandTilde(std::u16string_view data)
{
    std::u16string out;
    out.reserve(data.size());
    std::size_t i = 0;
    while (i < data.size()) {
        if (data[i] != u'~') {
            out.push_back(data[i++]);
            continue;
        }
        if (i + 1 < data.size() && data[i + 1] == u'~') {
            out.push_back(u'~');
            i += 2;
            continue;
        }
        const std::size_t following = data.size() - (i + 1);
        // The position is 1-based; a ~ with only two characters after it raises rather than
        // reading past the end.
        if (following < 3)
            throw Exception(std::string(symbology) + ": the ~ at position " + std::to_string(i + 1) +
                            " is incomplete: it needs three digits after ~ (has " + std::to_string(following) +
                            "); write ~~ for a tilde");
        // Clamping to 0 to 255 keeps every expanded character within the range that requireBytes
        // accepts; for example, 999 becomes 255.
        const int code = std::clamp(lenientStrToInt(data.substr(i + 1, 3)), 0, 255);
        out.push_back(static_cast<char16_t>(code));
        i += 4;
    }
    return out;
}

void requireBytes(std::u16string_view text)
{
    // Reports the first character above 255, with its 1-based position.
    const auto wide = std::find_if(text.begin(), text.end(), [](char16_t c) { return c > 255; });
    if (wide != text.end())
        throw Exception(std::string(symbology) + ": character " + describeChar(*wide) + " at position " +
                        std::to_string(wide - text.begin() + 1) +
                        " is not in the character set (MaxiCode carries the characters 0 to 255)");
}

} // namespace quenzo::maxicode
