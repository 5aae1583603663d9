// Code lists that GS1 Application Identifiers refer to.
#pragma once

#include <cstdint>
#include <string_view>

namespace quenzo::gs1 {

bool isCountryNumber(int code);               // ISO 3166-1 numeric
bool isCountryLetters(std::string_view code); // ISO 3166-1 alpha-2
bool isCurrencyNumber(int code);              // ISO 4217 numeric

} // namespace quenzo::gs1
