/*
 * Expands the tilde escapes of QR Code family text into a new UTF-16 string, recording each ECI
 * escape as a mark at the output position where it appeared. Characters other than ~ are copied
 * unchanged. Each escape is checked for a following letter, for ECI permission and for length
 * before it is decoded.
 */
#include "qr/QRTilde.h"

#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>

namespace quenzo::qr {

TildeText applyTilde(std::u16string_view text, std::string_view symbology, bool allowEci)
{
    const std::string name(symbology);
    TildeText out;
    out.text.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != u'~') {
            out.text.push_back(text[i++]);
            continue;
        }
        // The escape letter is counted in rest.
        const std::size_t rest = text.size() - i - 1; // characters after the ~
        if (rest == 0)
            throw Exception("QR Code: the ~ at position " + std::to_string(i + 1) +
                            " ends the data: an escape needs a character after it (~~ for a tilde)");
        const char16_t letter = text[i + 1];
        const bool isD = letter == u'd' || letter == u'D';
        const bool isE = letter == u'e' || letter == u'E';
        // Checked before the length, so a short ~e in a family without ECI reports the missing ECI
        // support.
        if (isE && !allowEci)
            throw Exception(name + ": the ~" + static_cast<char>(letter) + " escape at position " +
                            std::to_string(i + 1) + " asks for an ECI header, which " + name +
                            " symbols cannot carry");
        // rest - 1 counts the characters after the letter; a final ~d1 gives rest 2 and reports 1.
        if (isD && rest < 4)
            incompleteEscape(name, i, letter, "three digits", rest - 1);
        if (isE && rest < 7)
            incompleteEscape(name, i, letter, "six digits", rest - 1);
        if (letter == u'~') {
            out.text.push_back(u'~');
            i += 2;
        } else if (isD) {
            // The decoded number is clamped into 0 to 255.
            const int code = std::clamp(lenientStrToInt(text.substr(i + 2, 3)), 0, 255);
            out.text.push_back(static_cast<char16_t>(code));
            i += 5;
        } else if (isE) {
            const int eci = lenientStrToInt(text.substr(i + 2, 6));
            if (eci < 0 || eci > 999999)
                throw Exception(name + ": the ~e escape at position " + std::to_string(i + 1) + " gives ECI " +
                                std::to_string(eci) + " (allowed: 0 to 999999)");
            // The mark's position is the output length so far, so an ECI at the end of the data
            // points just past the last character.
            out.ecis.push_back({out.text.size(), eci});
            i += 8;
        } else {
            ++i; // a ~ that starts no escape is dropped; the next character is copied normally
        }
    }
    return out;
}

} // namespace quenzo::qr
