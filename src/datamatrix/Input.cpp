// The data text as character values: checks and the optional tilde escapes.
#include "datamatrix/InputText.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

namespace quenzo::datamatrix {

namespace {

// Runs before either conversion, so both may narrow each code unit to 8 bits; positions are
// reported from 1.
void checkCodeUnits(std::u16string_view code)
{
    for (std::size_t i = 0; i < code.size(); ++i)
        if (code[i] > 255)
            throw Exception("Datamatrix: character " + describeChar(code[i]) + " at position " + std::to_string(i + 1) +
                            " is outside the supported range U+0000 to U+00FF");
}

InputText plainText(std::u16string_view code)
{
    InputText text;
    text.reserve(code.size());
    for (char16_t c : code)
        text.push_back(InputChar::plain(static_cast<std::uint8_t>(c)));
    return text;
}

} // namespace

InputText readInput(std::u16string_view code, bool processTilde)
{
    checkCodeUnits(code);
    // Without escapes the text has exactly one character per code unit, so an oversized input
    // fails before conversion. Escapes can shrink the text, so with them only the result is
    // checked.
    if (!processTilde && code.size() > maxInputLength)
        throw Exception(noConfigurationMessage);
    InputText text = processTilde ? applyTilde(code) : plainText(code);
    if (text.size() > maxInputLength)
        throw Exception(noConfigurationMessage);
    return text;
}

InputText gs1Input(const gs1::Message& message)
{
    // The separator is a character no element contains.
    constexpr char separator = '\x1d';
    // The text always starts with an FNC1 marker, and every separator in the encoded message
    // becomes another FNC1 marker.
    InputText text{InputChar::marker(cwFnc1)};
    for (const char c : message.encoded(separator))
        text.push_back(c == separator ? InputChar::marker(cwFnc1) : InputChar::plain(static_cast<std::uint8_t>(c)));
    if (text.size() > maxInputLength)
        throw Exception(noConfigurationMessage);
    return text;
}

} // namespace quenzo::datamatrix
