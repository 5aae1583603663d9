#include "qr/QRTilde.h"

#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <algorithm>

namespace quenzo::qr {

TildeText applyTilde(std::u16string_view text)
{
    TildeText out;
    out.text.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != u'~') {
            out.text.push_back(text[i++]);
            continue;
        }
        const std::size_t rest = text.size() - i - 1; // characters after the ~
        const char16_t letter = rest >= 1 ? text[i + 1] : u'\0';
        if (letter == u'~') {
            out.text.push_back(u'~');
            i += 2;
        } else if ((letter == u'd' || letter == u'D') && rest >= 4) {
            const int code = std::clamp(lenientStrToInt(text.substr(i + 2, 3)), 0, 255);
            out.text.push_back(static_cast<char16_t>(code));
            i += 5;
        } else if ((letter == u'e' || letter == u'E') && rest >= 8) {
            const int eci = lenientStrToInt(text.substr(i + 2, 6));
            if (eci < 0 || eci > 999999)
                throw Exception("QR Code: the ~e escape at position " + std::to_string(i + 1) + " gives ECI " +
                                std::to_string(eci) + " (allowed: 0 to 999999)");
            out.ecis.push_back({out.text.size(), eci});
            i += 8;
        } else {
            ++i; // a lone ~ is dropped; the next character is copied normally
        }
    }
    return out;
}

} // namespace quenzo::qr
