/*
 * Range checks on control properties and on coordinates derived from them, each failure raised as
 * an Exception whose message starts with the symbology. requireRanges walks a property table and
 * applies requireRange to every declared range. requireExtent and checkedSum share one message for
 * values that leave the drawable range.
 */
#include "frame/PropertyChecks.h"

#include "quenzo/frame/Exception.h"

#include <limits>
#include <string>

namespace quenzo {

void requireRange(std::string_view symbology, std::string_view name, std::int64_t value, std::int64_t low,
                  std::int64_t high)
{
    // Both bounds are inclusive, and the comparison is done in 64 bits, so any int value against
    // any declared range compares exactly.
    if (value < low || value > high)
        throw Exception(std::string(symbology) + ": " + std::string(name) + " must be between " + std::to_string(low) +
                        " and " + std::to_string(high) + " (is " + std::to_string(value) + ")");
}

void requireRanges(std::string_view symbology, const TGraphicControl& control, PropertyTable table)
{
    for (const PropertyInfo& p : table)
        if (p.range)
            requireRange(symbology, p.name, p.integer(control), p.range->low, p.range->high);
}

void requireCoordinates(std::string_view symbology, std::initializer_list<NamedCoordinate> values)
{
    for (const NamedCoordinate& v : values)
        requireRange(symbology, v.name, v.value, -maxCoordinate, maxCoordinate);
}

namespace {
[[noreturn]] void outside(std::string_view symbology, std::string_view what, std::int64_t value)
{
    throw Exception(std::string(symbology) + ": the symbol reaches outside the drawable range (" + std::string(what) +
                    " " + std::to_string(value) + ")");
}
} // namespace

void requireExtent(std::string_view symbology, std::string_view what, std::int64_t value)
{
    // The bound is symmetric and inclusive: exactly ±maxExtent passes.
    if (value > maxExtent || value < -maxExtent)
        outside(symbology, what, value);
}

int checkedSum(std::string_view symbology, std::string_view what, std::initializer_list<std::int64_t> terms)
{
    // A few ints, or products of two: their sum stays far inside 64 bits.
    std::int64_t sum = 0;
    for (std::int64_t t : terms)
        sum += t;
    // 2^30 + 2^30 gives 2^31, one more than INT_MAX, so it is reported here instead of wrapping in
    // int.
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max())
        outside(symbology, what, sum);
    return static_cast<int>(sum);
}

} // namespace quenzo
