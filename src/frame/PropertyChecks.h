#pragma once
// The range checks every control applies to its properties before it paints,
// with one message style: "<symbology>: <property> must be between <low> and
// <high> (is <value>)". The ranges are declared in the property tables, and
// requireRanges checks them all.
//
// Coordinates: margins, offsets, Width, Height and the other pixel distances
// of a control lie within -maxCoordinate to maxCoordinate, and module sizes
// within maxModulePixels. Everything a paint derives from them (a margin plus
// an offset plus the symbol at the largest module size, twice an offset plus
// the width, the extent plus the margin once more) then stays well inside
// int; where coordinates are added, checkedSum adds them exactly all the same.
#include "quenzo/frame/Properties.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace quenzo {

inline constexpr int maxCoordinate = 1 << 28;
inline constexpr int maxModulePixels = 1000;
// Coordinates that a paint derives from several properties or from the data
// (an edge, the width of a long linear symbol) stay within -maxExtent to
// maxExtent: a margin or an offset can still be added to them in int.
inline constexpr std::int64_t maxExtent = std::int64_t{1} << 30;

inline constexpr PropertyRange coordinateRange = range(-maxCoordinate, maxCoordinate, "px");
inline constexpr PropertyRange moduleRange = range(1, maxModulePixels, "px");

void requireRange(std::string_view symbology, std::string_view name, std::int64_t value, std::int64_t low,
                  std::int64_t high);

// requireRange for every property of `table` that declares a range, in the
// order of the table.
void requireRanges(std::string_view symbology, const TGraphicControl& control, PropertyTable table);

struct NamedCoordinate {
    std::string_view name;
    int value;
};

// requireRange(symbology, name, value, -maxCoordinate, maxCoordinate) for each.
void requireCoordinates(std::string_view symbology, std::initializer_list<NamedCoordinate> values);

// Raises "<symbology>: the symbol reaches outside the drawable range (<what>
// <value>)" when `value` lies beyond maxExtent.
void requireExtent(std::string_view symbology, std::string_view what, std::int64_t value);

// The exact sum of `terms`; raises the message of requireExtent when it
// leaves int.
int checkedSum(std::string_view symbology, std::string_view what, std::initializer_list<std::int64_t> terms);

} // namespace quenzo
