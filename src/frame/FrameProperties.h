#pragma once
// The property rows every symbol control shares, written once: the offsets,
// and the control's area with the extent of the last paint. A control joins
// them to its own rows where its table lists them:
//
//     static constexpr auto table = joinProperties(std::array{...own rows...}, offsetProperties,
//                                                  std::array{...}, areaProperties);
#include "frame/PropertyChecks.h"
#include "quenzo/frame/Properties.h"
#include "quenzo/frame/SymbolControl.h"

#include <array>
#include <cstddef>

namespace quenzo {

inline constexpr std::array offsetProperties{
    field<&TSymbolControl::offsetX>("offsetX", coordinateRange),
    field<&TSymbolControl::offsetY>("offsetY", coordinateRange),
};

inline constexpr std::array areaProperties{
    field<&TSymbolControl::Width>("Width", coordinateRange),
    field<&TSymbolControl::Height>("Height", coordinateRange),
    accessor<&TSymbolControl::CurrentX>("CurrentX"),
    accessor<&TSymbolControl::CurrentY>("CurrentY"),
};

// One table of the rows of `parts`, in order.
template <std::size_t... N>
constexpr std::array<PropertyInfo, (N + ...)> joinProperties(const std::array<PropertyInfo, N>&... parts)
{
    std::array<PropertyInfo, (N + ...)> table{};
    std::size_t next = 0;
    const auto append = [&](const auto& part) {
        for (const PropertyInfo& row : part)
            table[next++] = row;
    };
    (append(parts), ...);
    return table;
}

} // namespace quenzo
