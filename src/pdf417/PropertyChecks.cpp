/*
 * Throws Exception with a readable message when a property is out of bounds: requireRange names
 * the property, the inclusive range and the value, and requireDrawable gives one message for any
 * coordinate input.
 */
#include "pdf417/PropertyChecks.h"

#include "quenzo/frame/Exception.h"

#include <string>

namespace quenzo::pdf417 {

void requireRange(std::string_view symbology, std::string_view name, int value, int low, int high)
{
    if (value < low || value > high)
        throw Exception(std::string(symbology) + ": " + std::string(name) + " must be between " + std::to_string(low) +
                        " and " + std::to_string(high) + " (is " + std::to_string(value) + ")");
}

void requireDrawable(std::string_view symbology, std::initializer_list<std::int64_t> values)
{
    // A value of exactly ±2^30 still passes; only values beyond it are rejected.
    constexpr std::int64_t limit = std::int64_t{1} << 30;
    for (std::int64_t v : values)
        if (v > limit || v < -limit)
            throw Exception(std::string(symbology) +
                            ": offsets, margins and sizes place the symbol outside the drawable range");
}

} // namespace quenzo::pdf417
