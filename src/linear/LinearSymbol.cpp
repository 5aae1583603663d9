#include "linear/LinearSymbol.h"

#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <string>

namespace quenzo::linear {

void BarBuilder::pattern(std::string_view colours, std::string_view widths, BarStyle style, int topOffset)
{
    if (colours.size() != widths.size())
        return;
    std::vector<BarElement>& elements = FSymbol.elements;
    const std::size_t first = elements.size();
    elements.resize(first + widths.size());
    BarElement* out = elements.data() + first;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int width = widthOf(widths[i]);
        if (width == 0)
            continue;
        *out++ = {width, colours[i] == 'b', style, false, topOffset};
        FPosition += width;
    }
    elements.resize(static_cast<std::size_t>(out - elements.data()));
    if (style == BarStyle::Guard && elements.size() > first)
        elements.back().endsGroup = true;
}

void BarBuilder::postnetBar(int topOffset)
{
    FSymbol.elements.push_back({FNarrow, true, BarStyle::Postnet, false, topOffset});
    FPosition += FNarrow;
    space(FWide);
}

void BarBuilder::space(int width)
{
    if (width == 0)
        return;
    FSymbol.elements.push_back({width, false, BarStyle::Plain, false, 0});
    FPosition += width;
}

void rejectCharacter(std::string_view symbology, char16_t c, std::size_t index, std::string_view allowed)
{
    throw Exception(std::string(symbology) + ": character " + describeChar(c) + " at position " + std::to_string(index + 1) +
                    " is not in the character set (" + std::string(allowed) + ")");
}

void requireDigits(std::string_view symbology, std::u16string_view data)
{
    for (std::size_t i = 0; i < data.size(); ++i)
        if (!isDigit(data[i]))
            rejectCharacter(symbology, data[i], i, "digits 0-9");
}

int mod10CheckDigit(std::u16string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (isDigit(*it) ? *it - u'0' : 0) * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

int weightedCheck(const std::vector<int>& values, int maxWeight, int modulus)
{
    int sum = 0;
    int weight = 1;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum = (sum + *it * weight) % modulus;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum;
}

} // namespace quenzo::linear
