#pragma once
// A linear symbol in pixels, as TBarcode1D draws it: the encoder's module
// widths turned into element widths and bar tops by the control's X, I,
// supSeparation, supHeight and POSTNET heights.
#include <cstdint>
#include <vector>

namespace quenzo::linear {

enum class BarStyle : std::uint8_t {
    Plain,   // reaches from the top to the bar height plus the current extra height
    Guard,   // EAN/UPC guard or add-on element: extended by one text line when text is shown
    Postnet, // reaches to the tall POSTNET bar height plus the current extra height
};

struct BarElement {
    int width = 0; // pixels
    bool bar = false;
    BarStyle style = BarStyle::Plain;
    bool endsGroup = false; // last element of one guard pattern
    int topOffset = 0;      // pixels below the top of the bars where this bar starts
};

struct PixelSymbol {
    std::vector<BarElement> elements; // one per element of the encoded symbol
    std::int64_t width = 0;           // all elements together
};

} // namespace quenzo::linear
