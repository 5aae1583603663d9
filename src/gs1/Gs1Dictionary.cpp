#include "gs1/Gs1Dictionary.h"

namespace quenzo::gs1 {

namespace {
#include "Gs1AiTable.inc"
} // namespace

const AiDefinition* findAi(std::string_view ai)
{
    // Ranges hold AIs of one length; comparing texts of equal length compares the numbers.
    for (const AiDefinition& d : aiDefinitions)
        if (d.first.size() == ai.size() && d.first <= ai && ai <= d.last)
            return &d;
    return nullptr;
}

std::span<const AiComponent> componentsOf(const AiDefinition& definition)
{
    return std::span<const AiComponent>(aiComponents).subspan(definition.component, definition.componentCount);
}

std::span<const AiDefinition> allAis() { return aiDefinitions; }

} // namespace quenzo::gs1
