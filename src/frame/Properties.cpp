#include "quenzo/frame/Properties.h"

#include "quenzo/frame/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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
    return "?";
}

const PropertyInfo* findProperty(PropertyTable table, std::string_view name)
{
    for (const PropertyInfo& p : table)
        if (p.name == name)
            return &p;
    return nullptr;
}

std::optional<PropertyRange> propertyRange(PropertyTable table, std::string_view name)
{
    const PropertyInfo* p = findProperty(table, name);
    return p ? p->range : std::nullopt;
}

void setProperty(TGraphicControl& control, PropertyTable table, std::string_view name, std::string_view value)
{
    const PropertyInfo* p = findProperty(table, name);
    if (!p)
        throw Exception("Unknown property " + quoteUtf8(name));
    if (p->readOnly())
        throw Exception("Property " + std::string(name) + " is read-only");
    try {
        p->set(control, value);
    } catch (const Exception& e) {
        throw Exception("Property " + std::string(name) + ": invalid value " + quoteUtf8(value) + ": " + e.what());
    }
}

std::string getProperty(const TGraphicControl& control, PropertyTable table, std::string_view name)
{
    const PropertyInfo* p = findProperty(table, name);
    if (!p)
        throw Exception("Unknown property " + quoteUtf8(name));
    return p->get(control);
}

namespace property_detail {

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
        if (text.size() != 7 || ec != std::errc() || ptr != end)
            throw Exception("expected #RRGGBB or a decimal colour value");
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
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text)
            return static_cast<int>(i);
    std::string allowed;
    for (std::string_view n : names)
        allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    throw Exception("expected one of " + allowed);
}

std::u16string parseString(std::string_view text) { return fromUtf8(text); }

std::string formatDouble(double value)
{
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::to_string(value);
}

std::string formatString(const std::u16string& value) { return toUtf8(value); }

} // namespace property_detail
} // namespace quenzo
