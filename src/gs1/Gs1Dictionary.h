// The table of Application Identifiers, generated at build time from GS1's
// syntax dictionary (src/gs1/data), and its lookup.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quenzo::gs1 {

// One component of an AI's data: its character set ('N' digits, 'X' GS1
// character set 82, 'Y' character set 39, 'Z' base64url), its length (equal
// bounds for a fixed length), whether it may be left out (optional
// components come last), and the names of the rules its content must follow,
// separated by commas.
struct AiComponent {
    char characterSet;
    std::uint8_t minLength;
    std::uint8_t maxLength;
    bool optional;
    std::string_view rules;
};

// An AI or a range of AIs of the same length ("3100" to "3105").
struct AiDefinition {
    std::string_view first;
    std::string_view last;
    bool predefinedLength; // no FNC1 needed after its data
    std::uint16_t component;
    std::uint16_t componentCount;
    std::string_view attributes; // associations with other AIs, as written in the dictionary
    std::string_view title;
};

// The definition of `ai` (two to four digits), or nullptr.
const AiDefinition* findAi(std::string_view ai);
std::span<const AiComponent> componentsOf(const AiDefinition& definition);
std::span<const AiDefinition> allAis();

} // namespace quenzo::gs1
