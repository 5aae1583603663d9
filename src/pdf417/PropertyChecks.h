#pragma once
// Range checks of the PDF417 and MicroPDF417 properties, with messages that
// name the symbology, the property and what is allowed.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace quenzo::pdf417 {

inline constexpr int MaxModulePixels = 1000;

void requireRange(std::string_view symbology, std::string_view name, int value, int low, int high);

// Every coordinate the paint computes from these stays far from overflow.
void requireDrawable(std::string_view symbology, std::initializer_list<std::int64_t> values);

} // namespace quenzo::pdf417
