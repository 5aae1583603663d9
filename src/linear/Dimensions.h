#pragma once
// The nominal width of a linear symbol, from which the bar height is derived.
#include "quenzo/linear/Barcode1D.h"

#include <string_view>

namespace quenzo::linear {

struct DimensionInput {
    TSymbology type = TSymbology::CODE39;
    std::u16string_view code; // the data before escapes
    int X = 1;
    int N = 2;
    int I = 1;
    bool checkCharacter = true;
    std::u16string_view code128Set = u"B";
};

// Nominal symbol width L in pixels (saturating at the int range).
int nominalWidth(const DimensionInput& in);

} // namespace quenzo::linear
