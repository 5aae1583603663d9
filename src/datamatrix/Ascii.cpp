// ASCII encodation: digit pairs, characters as value + 1, Upper Shift for
// values from 128, and the special codewords of the tilde escapes.
#include "datamatrix/Encodation.h"

namespace quenzo::datamatrix {

void appendAsciiChar(Codewords& out, const InputChar& c)
{
    if (c.special) {
        out.push_back(c.value);
        out.insert(out.end(), c.extra.begin(), c.extra.begin() + c.extraCount);
    } else if (c.value < 128) {
        out.push_back(static_cast<std::uint8_t>(c.value + 1));
    } else {
        out.push_back(cwUpperShift);
        out.push_back(static_cast<std::uint8_t>(c.value - 127));
    }
}

void encodeAscii(const InputText& text, Codewords& out)
{
    for (std::size_t i = 0; i < text.size();) {
        if (i + 1 < text.size() && isDigit(text[i]) && isDigit(text[i + 1])) {
            out.push_back(digitPair(text[i], text[i + 1]));
            i += 2;
        } else {
            appendAsciiChar(out, text[i++]);
        }
    }
}

} // namespace quenzo::datamatrix
