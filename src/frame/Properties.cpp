/*
 * Turns property names and text values into calls on a control's property table, and back into
 * text. setProperty and getProperty look an entry up by its exact name, then by the same name in
 * another letter case, and otherwise raise an error that offers the nearest name by edit distance.
 * setProperty refuses read-only entries and wraps any Exception from the entry's parser with the
 * property name and the rejected text. The property_detail parsers turn text into an integer,
 * boolean, real, colour, enumeration index or UTF-16 string, each raising an Exception that names
 * the expected form; the formatters go the other way.
 */
#include "quenzo/frame/Properties.h"

#include "quenzo/frame/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace quenzo {

std::string_view propertyTypeName(PropertyType type)
{
    switch (type) {
    case PropertyType::Integer:
        return "integer";
    case PropertyType::Boolean:
        return "boolean";
    case PropertyType::Double:
        return "real";
    case PropertyType::String:
        return "text";
    case PropertyType::Color:
        return "colour";
    case PropertyType::Enumeration:
        return "enumeration";
    }
    // Reached only for a value outside the six enumerators the switch handles.
    return "?";
}

// Case-sensitive, first match in table order, so a later entry with the same name is never
// returned; lookupProperty builds its case-insensitive fallback on top of this.
const PropertyInfo* findProperty(PropertyTable table, std::string_view name)
{
    for (const PropertyInfo& p : table)
        if (p.name == name)
            return &p;
    return nullptr;
}

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits (insertions, deletions, substitutions) between two names, letter case ignored.
std::size_t distance(std::string_view a, std::string_view b)
{
    // Levenshtein distance kept in one row: row[j] is the distance between the first i letters of
    // a and the first j letters of b, and diagonal saves the previous row's row[j - 1] before it
    // is overwritten. "Widht" against "Width" gives 2, for two substitutions.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "; did you mean "X"?" for the nearest of `names` that is near enough, else "".
template <class Names, class NameOf>
std::string suggestion(std::string_view given, const Names& names, NameOf nameOf)
{
    std::string_view best;
    // A name is offered only within max(1, length / 3) edits of the given text: a 6-letter name
    // allows 2, a 5-letter one only 1. The strict < keeps the first of equally near names.
    std::size_t bestDistance = std::max<std::size_t>(1, given.size() / 3) + 1;
    for (const auto& n : names) {
        const std::string_view name = nameOf(n);
        const std::size_t d = distance(given, name);
        if (d < bestDistance) {
            best = name;
            bestDistance = d;
        }
    }
    // best stays empty when no name came near enough, and then nothing is added to the message.
    return best.empty() ? std::string() : "; did you mean " + quoteUtf8(best) + "?";
}

// The property named `name`: spelled exactly, or else in another letter case.
const PropertyInfo* lookupProperty(PropertyTable table, std::string_view name)
{
    // The exact spelling is tried first, so when two names differ only in letter case, the one
    // spelled as given wins.
    if (const PropertyInfo* p = findProperty(table, name))
        return p;
    for (const PropertyInfo& p : table)
        if (equalsIgnoringCase(p.name, name))
            return &p;
    throw Exception("Unknown property " + quoteUtf8(name) +
                    suggestion(name, table, [](const PropertyInfo& p) { return p.name; }));
}

} // namespace

std::optional<PropertyRange> propertyRange(PropertyTable table, std::string_view name)
{
    const PropertyInfo* p = findProperty(table, name);
    // Unlike lookupProperty, this uses only the exact spelling and never throws: an unknown or
    // differently cased name gives nullopt.
    return p ? p->range : std::nullopt;
}

void setProperty(TGraphicControl& control, PropertyTable table, std::string_view name, std::string_view value)
{
    const PropertyInfo* p = lookupProperty(table, name);
    // The read-only check comes before parsing, so the value is never handed to the setter.
    if (p->readOnly())
        throw Exception("Property " + std::string(p->name) + " is read-only");
    // Only Exception is rewrapped with the property name; any other exception passes through
    // unchanged.
    try {
        p->set(control, value);
    } catch (const Exception& e) {
        throw Exception("Property " + std::string(p->name) + ": invalid value " + quoteUtf8(value) + ": " + e.what());
    }
}

std::string getProperty(const TGraphicControl& control, PropertyTable table, std::string_view name)
{
    return lookupProperty(table, name)->get(control);
}

namespace property_detail {

// std::from_chars accepts a leading '-' but not a '+', so one '+' is skipped by hand; "+" alone
// leaves nothing to parse and counts as no integer. Spaces and trailing characters are rejected,
// and overflow gets its own message.
int parseInteger(std::string_view text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const char* begin = text.data();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec == std::errc::result_out_of_range)
        throw Exception(ec == std::errc::result_out_of_range ? "out of the integer range" : "expected an integer");
    if (ec != std::errc() || ptr != end)
        throw Exception("expected an integer");
    return value;
}

bool parseBoolean(std::string_view text)
{
    // Only these exact lower-case words are accepted; "True" and "1" are rejected.
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw Exception("expected true or false");
}

double parseDouble(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    // Decimal and exponent forms are accepted, with no leading '+'. "inf" and "nan" parse but fail
    // the isfinite test, and an overflowing value fails through ec.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        throw Exception("expected a number");
    return value;
}

TColor parseColor(std::string_view text)
{
    if (!text.empty() && text.front() == '#') {
        unsigned rgb = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data() + 1, end, rgb, 16);
        // The '#' plus exactly six hex digits make seven characters, so rgb never exceeds
        // 0xFFFFFF. Forms such as "#FFF" or "#FF00FF00" are rejected.
        if (text.size() != 7 || ec != std::errc() || ptr != end)
            throw Exception("expected #RRGGBB or a decimal colour value");
        // The hex form is split into its bytes through RGB, while a decimal value is returned as
        // the TColor number itself, with no reordering.
        return RGB(rgb >> 16, rgb >> 8, rgb);
    }
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value > 0xFFFFFF)
        throw Exception("expected #RRGGBB or a decimal colour value up to 16777215");
    return value;
}

int parseEnumeration(std::string_view text, std::span<const std::string_view> names)
{
    // Three passes in falling precedence: the exact name, then the name in another letter case,
    // then the name without the prefix that all names share.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (equalsIgnoringCase(names[i], text))
            return static_cast<int>(i);
    // Without the prefix all names share ("LEVEL_M" as "M", "ENC_AUTO" as "auto").
    if (names.size() > 1) {
        // The prefix runs up to and including the first '_' of the first name. Without an
        // underscore, npos + 1 wraps to 0 and the step is skipped. One name that lacks the prefix
        // resets it to 0 for good. For {"LEVEL_L", "LEVEL_M"} the prefix is 6, and "m" matches
        // index 1.
        std::size_t prefix = names[0].find('_') + 1;
        for (std::string_view n : names)
            if (prefix == 0 || n.substr(0, prefix) != names[0].substr(0, prefix))
                prefix = 0;
        if (prefix > 0)
            for (std::size_t i = 0; i < names.size(); ++i)
                if (equalsIgnoringCase(names[i].substr(prefix), text))
                    return static_cast<int>(i);
    }
    // The message lists every allowed name in table order, followed by a suggestion when one is
    // near enough.
    std::string allowed;
    for (std::string_view n : names)
        allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    throw Exception("expected one of " + allowed + suggestion(text, names, [](std::string_view n) { return n; }));
}

std::u16string parseString(std::string_view text) { return fromUtf8(text); }

std::string formatDouble(double value)
{
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // With no format given, to_chars writes the shortest text that reads back as the same double;
    // to_string is only the fallback if that fails.
    return ec == std::errc() ? std::string(buffer, ptr) : std::to_string(value);
}

std::string formatString(const std::u16string& value) { return toUtf8(value); }

} // namespace property_detail
} // namespace quenzo
