#pragma once
// The library's exception class: every failure a caller can cause is
// reported by throwing Exception (or a descendant) with a readable message.
#include <stdexcept>
#include <string>

namespace quenzo {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

} // namespace quenzo
