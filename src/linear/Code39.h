#pragma once
// Code 39 and Code 39 full ASCII encoders.
#include "linear/LinearSymbol.h"

#include <string_view>

namespace quenzo::linear {

struct Code39Options {
    int narrow = 1; // pixels
    int wide = 2;   // pixels
    int gap = 1;    // inter-character gap in pixels
    bool checkCharacter = true;
};

// Throws Exception naming a character that the symbology cannot encode.
LinearSymbol encodeCode39(std::u16string_view code, const Code39Options& options);
LinearSymbol encodeCode39FullAscii(std::u16string_view code, const Code39Options& options);

} // namespace quenzo::linear
