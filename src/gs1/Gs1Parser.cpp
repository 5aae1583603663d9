// Bracketed GS1 element strings: split into AIs and data, and each element
// checked against its AI's definition.
#include "gs1/Gs1Dictionary.h"
#include "gs1/Gs1Rules.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Gs1.h"
#include "quenzo/core/Text.h"

#include <algorithm>

namespace quenzo::gs1 {

namespace {

// Every failed check goes through here, so all messages share the form "AI (17): " followed by the
// reason.
[[noreturn]] void fail(std::string_view ai, const std::string& what)
{
    throw Exception("AI (" + std::string(ai) + "): " + what);
}

// "N14", "X..20", "N6 [N6]": the format of an AI's data for messages.
std::string formatOf(const AiDefinition& d)
{
    std::string format;
    for (const AiComponent& c : componentsOf(d)) {
        if (!format.empty())
            format += ' ';
        std::string one(1, c.characterSet);
        // A fixed length prints as one number, and a variable length prints as ".." with only the
        // maximum: minimum 1 and maximum 20 of 'X' give "X..20". Optional components are wrapped
        // in brackets.
        one += c.minLength == c.maxLength ? std::to_string(c.maxLength) : ".." + std::to_string(c.maxLength);
        format += c.optional ? "[" + one + "]" : one;
    }
    return format;
}

// Checks `value` (code units, since it comes from the caller) against the
// components of `d` and returns it as bytes.
std::string checkedValue(std::string_view ai, const AiDefinition& d, std::u16string_view value)
{
    // Converted first because both the returned bytes and each component's part are cut from this
    // text.
    const std::string text = toUtf8(value);
    if (value.empty())
        fail(ai, "has no data");
    std::size_t at = 0;
    for (const AiComponent& c : componentsOf(d)) {
        const std::size_t remaining = value.size() - at;
        if (remaining == 0 && c.optional)
            break;
        if (remaining < c.minLength)
            fail(ai, quoteText(value) + " is too short for its format " + formatOf(d));
        // A fixed component takes exactly its length, and a variable one takes everything left.
        // Take "N6 [N6]": the value "123456" fills the first component, and the optional second
        // stops the loop. The value "1234567" leaves 1 unit for the second, which fails as too
        // short.
        const std::size_t length = c.minLength == c.maxLength ? c.maxLength : remaining;
        if (length > c.maxLength)
            fail(ai, quoteText(value) + " is too long for its format " + formatOf(d));
        for (std::size_t i = at; i < at + length; ++i)
            if (!inCharacterSet(c.characterSet, value[i]))
                fail(ai, "character " + describeChar(value[i]) + " at position " + std::to_string(i + 1) + " of " +
                             quoteText(value) + " is not in " + std::string(characterSetName(c.characterSet)));
        // The characters are ASCII from here on.
        const std::string part(text.substr(at, length));
        std::string_view rules = c.rules;
        // Rule names are split at commas and checked in order; the first broken rule ends parsing
        // with its message, and an empty list checks nothing.
        while (!rules.empty()) {
            const std::size_t comma = rules.find(',');
            if (const auto problem = breaksRule(rules.substr(0, comma), part))
                fail(ai, *problem);
            rules = comma == std::string_view::npos ? std::string_view{} : rules.substr(comma + 1);
        }
        at += length;
    }
    // Reached when the final components are fixed-length and units remain after them.
    if (at < value.size())
        fail(ai, quoteText(value) + " is too long for its format " + formatOf(d));
    return text;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

Message parseGs1(std::u16string_view text)
{
    if (text.empty())
        throw Exception("GS1: no data; write it as (AI)data, for example (01)09501101530003");
    const char16_t open = text[0];
    if (open != u'(' && open != u'[')
        throw Exception("GS1: the data must start with an AI in brackets, as (01) or [01], not " +
                        describeChar(text[0]));
    const char16_t close = open == u'(' ? u')' : u']';
    // Only round brackets allow escapes: in "(10)A\(B" the value is "A(B". With square brackets a
    // backslash is kept as it is, and any '[' starts the next AI.
    const bool escapes = open == u'(';

    Message message;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // text[pos] is the opening bracket of an AI.
        const std::size_t end = text.find(close, pos + 1);
        const std::u16string_view ai = text.substr(pos + 1, end == std::u16string_view::npos ? 0 : end - pos - 1);
        if (end == std::u16string_view::npos || ai.size() < 2 || ai.size() > 4 ||
            !std::all_of(ai.begin(), ai.end(), isDigit)) {
            // The message quotes at most 12 code units from the opening bracket: "(1A)" for a bad
            // AI, or the rest of the text when the bracket is never closed.
            const std::size_t shown = end == std::u16string_view::npos ? text.size() - pos : end - pos + 1;
            throw Exception("GS1: " + quoteText(text.substr(pos, std::min<std::size_t>(shown, 12))) + " at position " +
                            std::to_string(pos + 1) + " is not an AI (two to four digits in brackets)");
        }
        const std::string aiText = toUtf8(ai);
        pos = end + 1;
        std::u16string value;
        // The value runs up to the next opening bracket or the end, and a closing bracket inside
        // the data is kept.
        while (pos < text.size() && text[pos] != open) {
            if (escapes && text[pos] == u'\\' && pos + 1 < text.size() && (text[pos + 1] == u'(' || text[pos + 1] == u')'))
                ++pos;
            value += text[pos++];
        }
        const AiDefinition* d = findAi(aiText);
        if (!d)
            fail(aiText, "is not a GS1 Application Identifier");
        message.elements.push_back({aiText, checkedValue(aiText, *d, value), !d->predefinedLength});
    }
    return message;
}

std::string Message::encoded(char separator) const
{
    std::string out;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        out += elements[i].ai;
        out += elements[i].value;
        // No separator goes after the last element or after predefined-length ones. With elements
        // A (predefined), B and C, only B is followed by the separator.
        if (elements[i].separatorAfter && i + 1 < elements.size())
            out += separator;
    }
    return out;
}

std::string Message::bracketed() const
{
    // Always writes round brackets, whichever bracket style the input used.
    std::string out;
    for (const Element& e : elements)
        out += "(" + e.ai + ")" + e.value;
    return out;
}

} // namespace quenzo::gs1
