#pragma once
// Published properties by name: every control lists its properties in one
// table (name, type, getter, setter, enumeration names, allowed range), which
// the command-line program, the demonstration program and the tests use to
// read and set any property from text.
#include "quenzo/frame/Color.h"
#include "quenzo/frame/Exception.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace quenzo {

class TGraphicControl;

enum class PropertyType { Integer, Boolean, Double, String, Color, Enumeration };

// The values, both included, that an integer property (or the ordinal of an
// enumeration) may take.
struct PropertyRange {
    int low = 0;
    int high = 0;
    std::string_view unit{}; // "px" for pixel coordinates and sizes; empty for counts and numbers
};

constexpr PropertyRange range(int low, int high, std::string_view unit = {}) { return {low, high, unit}; }

struct PropertyInfo {
    std::string_view name;
    PropertyType type;
    std::span<const std::string_view> enumNames; // by ordinal, for enumerations
    std::string (*get)(const TGraphicControl&);
    void (*set)(TGraphicControl&, std::string_view); // null for read-only properties
    // For ranged properties: the values allowed, and the value as an integer
    // (an enumeration's ordinal). A control refuses to paint with a value
    // outside the range.
    std::optional<PropertyRange> range;
    int (*integer)(const TGraphicControl&);

    bool readOnly() const { return set == nullptr; }
};

using PropertyTable = std::span<const PropertyInfo>;

// Enumerations that appear in property tables specialise this with the value
// names in ordinal order.
template <class E>
inline constexpr std::span<const std::string_view> enumValueNames{};

std::string_view propertyTypeName(PropertyType type);
const PropertyInfo* findProperty(PropertyTable table, std::string_view name);
// The range of a ranged property; none for unknown names and unranged properties.
std::optional<PropertyRange> propertyRange(PropertyTable table, std::string_view name);
// Set or read a property from/to text (UTF-8). Unknown names, read-only
// properties and malformed values raise Exception naming the property.
void setProperty(TGraphicControl& control, PropertyTable table, std::string_view name, std::string_view value);
std::string getProperty(const TGraphicControl& control, PropertyTable table, std::string_view name);

namespace property_detail {

// Text form of each property type. Parsing throws Exception with a short reason.
int parseInteger(std::string_view text);
bool parseBoolean(std::string_view text);
double parseDouble(std::string_view text);
TColor parseColor(std::string_view text);
int parseEnumeration(std::string_view text, std::span<const std::string_view> names);
std::u16string parseString(std::string_view text);
std::string formatDouble(double value);
std::string formatString(const std::u16string& value);

template <class T>
struct Codec;

template <>
struct Codec<int> {
    static constexpr PropertyType type = PropertyType::Integer;
    static int parse(std::string_view s) { return parseInteger(s); }
    static std::string format(int v) { return std::to_string(v); }
};
template <>
struct Codec<bool> {
    static constexpr PropertyType type = PropertyType::Boolean;
    static bool parse(std::string_view s) { return parseBoolean(s); }
    static std::string format(bool v) { return v ? "true" : "false"; }
};
template <>
struct Codec<double> {
    static constexpr PropertyType type = PropertyType::Double;
    static double parse(std::string_view s) { return parseDouble(s); }
    static std::string format(double v) { return formatDouble(v); }
};
template <>
struct Codec<TColor> {
    static constexpr PropertyType type = PropertyType::Color;
    static TColor parse(std::string_view s) { return parseColor(s); }
    static std::string format(TColor v) { return std::to_string(v); }
};
template <>
struct Codec<std::u16string> {
    static constexpr PropertyType type = PropertyType::String;
    static std::u16string parse(std::string_view s) { return parseString(s); }
    static std::string format(const std::u16string& v) { return formatString(v); }
};
template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static constexpr PropertyType type = PropertyType::Enumeration;
    static E parse(std::string_view s) { return static_cast<E>(parseEnumeration(s, enumValueNames<E>)); }
    static std::string format(E v)
    {
        const auto i = static_cast<std::size_t>(v);
        return i < enumValueNames<E>.size() ? std::string(enumValueNames<E>[i]) : std::to_string(i);
    }
};

template <class M>
struct Member;
template <class C, class T>
struct Member<T C::*> {
    using Class = C;
    using Type = T;
};
template <class C, class T>
struct Member<T (C::*)() const> {
    using Class = C;
    using Type = std::remove_cvref_t<T>;
};

// Properties that can carry a range: integers and enumerations.
template <class T>
concept Rangeable = std::is_same_v<T, int> || std::is_enum_v<T>;

} // namespace property_detail

// A property held in a public data member.
template <auto Field>
constexpr PropertyInfo field(std::string_view name)
{
    using M = property_detail::Member<decltype(Field)>;
    using C = typename M::Class;
    using T = typename M::Type;
    using Codec = property_detail::Codec<T>;
    std::span<const std::string_view> names;
    if constexpr (std::is_enum_v<T>)
        names = enumValueNames<T>;
    return {name,
            Codec::type,
            names,
            [](const TGraphicControl& c) { return Codec::format(static_cast<const C&>(c).*Field); },
            [](TGraphicControl& c, std::string_view v) { static_cast<C&>(c).*Field = Codec::parse(v); },
            std::nullopt,
            nullptr};
}

// A ranged integer or enumeration property held in a public data member, for
// example field<&TPDF417::PDFECLevel>("PDFECLevel", range(0, 8)).
template <auto Field>
    requires property_detail::Rangeable<typename property_detail::Member<decltype(Field)>::Type>
constexpr PropertyInfo field(std::string_view name, PropertyRange allowed)
{
    using C = typename property_detail::Member<decltype(Field)>::Class;
    PropertyInfo p = field<Field>(name);
    p.range = allowed;
    p.integer = [](const TGraphicControl& c) { return static_cast<int>(static_cast<const C&>(c).*Field); };
    return p;
}

// A property read through a const getter and, unless Setter is nullptr, written through a setter.
template <auto Getter, auto Setter = nullptr>
constexpr PropertyInfo accessor(std::string_view name)
{
    using M = property_detail::Member<decltype(Getter)>;
    using C = typename M::Class;
    using T = typename M::Type;
    using Codec = property_detail::Codec<T>;
    std::span<const std::string_view> names;
    if constexpr (std::is_enum_v<T>)
        names = enumValueNames<T>;
    void (*set)(TGraphicControl&, std::string_view) = nullptr;
    if constexpr (!std::is_same_v<decltype(Setter), std::nullptr_t>)
        set = [](TGraphicControl& c, std::string_view v) { (static_cast<C&>(c).*Setter)(Codec::parse(v)); };
    return {name,
            Codec::type,
            names,
            [](const TGraphicControl& c) { return Codec::format((static_cast<const C&>(c).*Getter)()); },
            set,
            std::nullopt,
            nullptr};
}

} // namespace quenzo
