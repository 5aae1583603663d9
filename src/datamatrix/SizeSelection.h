#pragma once
// Choosing the symbol size for the data codewords, and filling the rest of
// the symbol's data capacity with pad codewords.
#include "datamatrix/Encodation.h"

namespace quenzo::datamatrix {

// The preferred size when it holds the codewords, else the first size from
// 10 x 10 on that does. A final C40/Text unlatch is dropped when that makes
// the codewords fill a size exactly (it may change `encodation`). Throws
// "Datamatrix: No configuration available" when no size holds them.
TFormat selectSize(Encodation& encodation, TFormat preferred);

// Pads to `totaldata` codewords: 129, then 129 randomised with the 253-state
// algorithm by position.
void appendPadding(Codewords& codewords, int totaldata);

} // namespace quenzo::datamatrix
