// The data text of an Aztec Code symbol as bytes and markers.
#include "aztec/AztecText.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>

namespace quenzo::aztec {

namespace {

constexpr std::string_view symbology = "Aztec Code";

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The value of the six digits of a ~e escape starting at text[at].
int eciNumber(std::u16string_view text, std::size_t tilde)
{
    // substr stops at the end of the text, but readText has already made sure six characters
    // follow the letter.
    const std::u16string_view digits = text.substr(tilde + 2, 6);
    if (!std::all_of(digits.begin(), digits.end(), isDigit))
        throw Exception("Aztec Code: the ~" + std::string(1, static_cast<char>(text[tilde + 1])) +
                        " escape at position " + std::to_string(tilde + 1) + " needs six digits (has " +
                        quoteText(digits) + ")");
    // By this point all six characters are digits, so the value lies in 0 to 999999.
    return lenientStrToInt(digits);
}

} // namespace

MarkedText readText(std::u16string_view code, bool processTilde, std::string_view what)
{
    // Every code unit is checked before any escape is read, so the reported position is in the
    // unescaped input and counts from 1.
    for (std::size_t i = 0; i < code.size(); ++i)
        if (code[i] > 255)
            throw Exception("Aztec Code: character " + describeChar(code[i]) + " at position " + std::to_string(i + 1) +
                            " of " + std::string(what) + " is outside the supported range U+0000 to U+00FF");
    MarkedText out;
    if (!processTilde) {
        out.text = code;
        return out;
    }
    out.text.reserve(code.size());
    std::size_t i = 0;
    while (i < code.size()) {
        if (code[i] != u'~') {
            out.text.push_back(code[i++]);
            continue;
        }
        // For "ab~", with the tilde at index 2, rest is 0.
        const std::size_t rest = code.size() - i - 1; // characters after the ~
        if (rest == 0)
            throw Exception("Aztec Code: the ~ at position " + std::to_string(i + 1) +
                            " ends the data: an escape needs a character after it (~~ for a tilde)");
        const char16_t letter = code[i + 1];
        if (letter == u'~') {
            out.text.push_back(u'~');
            i += 2;
        } else if (letter == u'f' || letter == u'F') {
            // The marker takes the current output length, so it comes before the next character
            // written. At the end of the data it equals the text length.
            out.markers.push_back({out.text.size(), Marker::fnc1});
            i += 2;
        } else if (letter == u'e' || letter == u'E') {
            // The letter and six digits need rest of at least 7. For "~e12", rest is 3 and 2
            // digits are reported as present.
            if (rest < 7)
                incompleteEscape(symbology, i, letter, "six digits", rest - 1);
            out.markers.push_back({out.text.size(), eciNumber(code, i)});
            // Skips the tilde, the letter and the six digits.
            i += 8;
        } else if (letter == u'd' || letter == u'D') {
            if (rest < 4)
                incompleteEscape(symbology, i, letter, "three digits", rest - 1);
            // The three characters are not checked to be digits. The clamp turns "~d300" into 255.
            const int value = std::clamp(lenientStrToInt(code.substr(i + 2, 3)), 0, 255);
            out.text.push_back(static_cast<char16_t>(value));
            i += 5;
        } else {
            ++i; // a ~ that starts no escape is dropped; the next character is copied as it is
        }
    }
    return out;
}

MarkedText gs1Text(const gs1::Message& message)
{
    // The separator is a character no element contains.
    constexpr char separator = '\x1d';
    MarkedText out;
    // The leading FNC1 at position 0 marks the symbol as GS1.
    out.markers.push_back({0, Marker::fnc1});
    for (const char c : message.encoded(separator)) {
        if (c == separator)
            out.markers.push_back({out.text.size(), Marker::fnc1});
        else
            out.text.push_back(static_cast<unsigned char>(c));
    }
    return out;
}

} // namespace quenzo::aztec
