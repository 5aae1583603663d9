// The tilde escapes of the data text.
#include "datamatrix/InputText.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>
#include <string>

namespace quenzo::datamatrix {

namespace {

// The ECI designator n as the one to three codewords that follow 241.
InputChar eciChar(int n)
{
    InputChar c = InputChar::marker(cwEci);
    auto add = [&c](int v) { c.extra[c.extraCount++] = static_cast<std::uint8_t>(v); };
    // Example: n = 3 gives codeword 4. For n = 200, (200 - 127) / 254 + 128 = 128 and 73 % 254 + 1
    // = 74.
    if (n <= 126) {
        add(n + 1);
    } else if (n <= 16382) {
        add((n - 127) / 254 + 128);
        add((n - 127) % 254 + 1);
    } else {
        const int m = n - 16383;
        add(m / 64516 + 192);
        add((m / 254) % 254 + 1);
        add(m % 254 + 1);
    }
    return c;
}

// The value of the decimal digits at the start of `digits` (0 when none).
int leadingDigits(std::u16string_view digits)
{
    // Stops at the first non-digit: "12a456" gives 12.
    int n = 0;
    for (char16_t d : digits) {
        if (d < u'0' || d > u'9')
            break;
        n = n * 10 + (d - u'0');
    }
    return n;
}

InputChar structuredAppend(std::u16string_view parameters)
{
    InputChar c = InputChar::marker(cwStructuredAppend);
    // Copies the three parameter characters unchanged as codewords; the caller has already checked
    // that three follow, which fills extra exactly.
    for (char16_t p : parameters)
        c.extra[c.extraCount++] = static_cast<std::uint8_t>(p);
    return c;
}

} // namespace

InputText applyTilde(std::u16string_view code)
{
    InputText out;
    out.reserve(code.size());
    std::size_t i = 0;
    while (i < code.size()) {
        if (code[i] != u'~') {
            out.push_back(InputChar::plain(static_cast<std::uint8_t>(code[i++])));
            continue;
        }
        // A tilde as the last character has no escape letter, so it is an error.
        if (i + 1 == code.size())
            throw Exception("Datamatrix: the ~ at position " + std::to_string(i + 1) +
                            " ends the data: an escape needs a character after it (~~ for a tilde)");
        const char16_t e = code[i + 1];
        // For "~2ab", following is 2, which is too few for ~2.
        const std::size_t following = code.size() - (i + 2); // characters after the escape letter
        if (e >= u'@' && e <= u'Z') {
            // The range @ to Z maps to 0 to 26: ~A gives 1 and ~@ gives 0.
            out.push_back(InputChar::plain(static_cast<std::uint8_t>(e - u'@')));
            i += 2;
        } else if (e == u'~') {
            out.push_back(InputChar::plain('~'));
            i += 2;
        } else if (e == u'1') {
            out.push_back(InputChar::marker(cwFnc1));
            i += 2;
        } else if (e == u'2' && following < 3) {
            incompleteEscape("Datamatrix", i, e, "three characters", following);
        } else if (e == u'd' && following < 3) {
            incompleteEscape("Datamatrix", i, e, "three digits", following);
        } else if (e == u'7' && following < 6) {
            incompleteEscape("Datamatrix", i, e, "six digits", following);
        } else if (e == u'2') {
            out.push_back(structuredAppend(code.substr(i + 2, 3)));
            i += 5;
        } else if ((e == u'3' || e == u'5' || e == u'6') && out.empty()) {
            out.push_back(InputChar::marker(e == u'3' ? cwReaderProgramming : e == u'5' ? cwMacro05 : cwMacro06));
            i += 2;
        } else if (e == u'7') {
            out.push_back(eciChar(leadingDigits(code.substr(i + 2, 6))));
            // Six characters are always consumed, even when the digits stop early: "~712xxxx"
            // gives ECI 12 and skips the x's.
            i += 8;
        } else if (e == u'd') {
            // The value is clamped, so "~d300" gives 255.
            const int value = std::clamp(lenientStrToInt(code.substr(i + 2, 3)), 0, 255);
            out.push_back(InputChar::plain(static_cast<std::uint8_t>(value)));
            i += 5;
        } else {
            // The letter after the tilde is read again on the next pass as a plain character.
            ++i; // not an escape: only the tilde is dropped
        }
    }
    return out;
}

} // namespace quenzo::datamatrix
