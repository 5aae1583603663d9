#pragma once
#include "quenzo/core/Exception.h"

#include <functional>
#include <string>

namespace quenzo::testing {

// The message f raises, or "(no exception)" when it returns.
inline std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

} // namespace quenzo::testing
