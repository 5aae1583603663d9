// The content rules that GS1's syntax dictionary names for the components of
// an AI's data ("csum", "yymmdd", "iso3166" …).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenzo::gs1 {

// What is wrong with `value` under the rule `name` ("invalid check digit '4'
// in …, expecting '3'", "261332 is not a valid date"), or nothing when it
// holds. A rule not checked here (see uncheckedGs1Rules) always holds.
std::optional<std::string> breaksRule(std::string_view name, std::string_view value);

// Whether the character belongs to the component character set 'N', 'X',
// 'Y' or 'Z', and the name of that set for a message.
bool inCharacterSet(char set, char16_t c);
std::string_view characterSetName(char set);

} // namespace quenzo::gs1
