#pragma once
// Real values become pixels by rounding to the nearest integer, exact halves
// to the even neighbour (4.5 -> 4, 5.5 -> 6). Values beyond the int range
// saturate and NaN gives 0, so no caller value can make the conversion undefined.
#include <climits>
#include <cmath>
#include <cstdint>

namespace quenzo {

inline int roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    const double r = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    return static_cast<int>(r);
}

inline int saturateToInt(std::int64_t value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

} // namespace quenzo
