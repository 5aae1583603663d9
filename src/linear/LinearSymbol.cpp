#include "linear/LinearSymbol.h"

namespace quenzo::linear {

int BarBuilder::widthOf(char w) const
{
    switch (w) {
    case 'n':
        return FNarrow;
    case 'w':
        return FWide;
    case '1':
    case '2':
    case '3':
    case '4':
        return (w - '0') * FNarrow;
    default:
        return 0;
    }
}

void BarBuilder::pattern(std::string_view colours, std::string_view widths, BarStyle style, int topOffset)
{
    if (colours.size() != widths.size())
        return;
    const std::size_t first = FSymbol.elements.size();
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const int width = widthOf(widths[i]);
        if (width == 0)
            continue;
        FSymbol.elements.push_back({width, colours[i] == 'b', style, false, topOffset});
        FPosition += width;
    }
    if (style == BarStyle::Guard && FSymbol.elements.size() > first)
        FSymbol.elements.back().endsGroup = true;
}

void BarBuilder::space(int width)
{
    if (width == 0)
        return;
    FSymbol.elements.push_back({width, false, BarStyle::Plain, false, 0});
    FPosition += width;
}

} // namespace quenzo::linear
