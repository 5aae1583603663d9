/*
 * Implements BarBuilder's element appending, which keeps the module total in step with each
 * element added. Also holds the helpers the encoders share: finding the module offset of a
 * boundary, rejecting a character with a located message, and the two checksum styles.
 */
#include "linear/LinearSymbol.h"

#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>
#include <string>

namespace quenzo::linear {

void BarBuilder::pattern(std::string_view colours, std::string_view widths, ElementRole role)
{
    // Strings of different lengths append nothing and raise nothing.
    if (colours.size() != widths.size())
        return;
    std::vector<Element>& elements = FSymbol.elements;
    const std::size_t first = elements.size();
    // Growth is at least geometric, so repeated short patterns do not reallocate each time.
    if (elements.capacity() < first + widths.size())
        elements.reserve(std::max(2 * elements.capacity(), first + widths.size()));
    int modules = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // A width character not in the table maps to 0 and is skipped, so it adds no element.
        const int width = FWidths[static_cast<unsigned char>(widths[i])];
        if (width == 0)
            continue;
        elements.push_back({width, colours[i] == 'b', role, false});
        modules += width;
    }
    FModules += modules;
    // Only the last element actually added is marked. A guard or add-on pattern therefore ends its
    // group even if trailing widths were skipped.
    if (role != ElementRole::Plain && elements.size() > first)
        elements.back().endsGroup = true;
}

void BarBuilder::postnetBar(bool tall)
{
    FSymbol.elements.push_back({1, true, tall ? ElementRole::PostnetTall : ElementRole::PostnetShort, false});
    // The space after each bar takes the wide width.
    FSymbol.elements.push_back({FWide, false, ElementRole::Plain, false});
    FModules += 1 + FWide;
}

void BarBuilder::space(int modules, ElementRole role)
{
    // Unlike pattern, this keeps an element of width 0, so a drawing can still widen it by its
    // role.
    FSymbol.elements.push_back({modules, false, role, false});
    FModules += modules;
}

std::int64_t modulesBefore(const LinearSymbol& symbol, std::size_t position)
{
    std::int64_t modules = 0;
    // A position past the end counts all elements.
    for (std::size_t i = 0; i < position && i < symbol.elements.size(); ++i)
        modules += symbol.elements[i].modules;
    return modules;
}

void rejectCharacter(std::string_view symbology, char16_t c, std::size_t index, std::string_view allowed)
{
    // The position is reported counting from 1.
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
        // Non-digits count as 0. For "123" the sum is 3*3 + 2*1 + 1*3 = 14, so the check digit is
        // (10 - 4) % 10 = 6.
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
        // Reducing at each step keeps the sum small. Weights 1 to maxWeight cycle from the right,
        // so values {1, 2, 3} give 3*1 + 2*2 + 1*3 = 10 before the modulus.
        sum = (sum + *it * weight) % modulus;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum;
}

} // namespace quenzo::linear
