#pragma once
// What a linear encoder produces: the bar and space elements left to right,
// in pixels, with the positions the text layout needs. The control draws it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo::linear {

enum class BarStyle : std::uint8_t {
    Plain, // reaches from the top to the bar height plus the current extra height
    Guard, // EAN/UPC guard or add-on element: extended by one text line when text is shown
};

struct BarElement {
    int width = 0; // pixels
    bool bar = false;
    BarStyle style = BarStyle::Plain;
    bool endsGroup = false; // last element of one guard pattern
    int topOffset = 0;      // pixels below the top of the bars where this bar starts
};

// Positions are pixels from the left edge of the first element.
struct LinearSymbol {
    std::vector<BarElement> elements;
    std::optional<std::u16string> codeText; // human-readable text, when the encoder sets one
    std::optional<std::int64_t> endOfCode;  // right edge of the main symbol, before any add-on
};

// Appends elements from bar patterns: a colour string (b = bar, anything else
// = space) and a width string of equal length (n = narrow, w = wide, 1 to 4 =
// that many narrow widths, anything else = an element of width 0, skipped).
class BarBuilder {
public:
    BarBuilder(int narrow, int wide) : FNarrow(narrow), FWide(wide) {}

    // Draws nothing when the strings differ in length.
    void pattern(std::string_view colours, std::string_view widths, BarStyle style = BarStyle::Plain, int topOffset = 0);
    void space(int width);
    std::int64_t position() const { return FPosition; }
    int widthOf(char w) const;

    LinearSymbol& symbol() { return FSymbol; }
    LinearSymbol take() { return std::move(FSymbol); }

private:
    int FNarrow;
    int FWide;
    std::int64_t FPosition = 0;
    LinearSymbol FSymbol;
};

} // namespace quenzo::linear
