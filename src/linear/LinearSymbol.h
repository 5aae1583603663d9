#pragma once
// What a linear encoder produces: the bar and space elements left to right,
// in pixels, with the positions the text layout needs. The control draws it.
#include <cstddef>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// Positions are pixels from the left edge of the first element; a position
// the encoder does not set keeps the value of the control's previous paint.
struct LinearSymbol {
    std::vector<BarElement> elements;
    std::optional<std::u16string> codeText;    // human-readable text, when the encoder sets one
    std::optional<std::u16string> code128Set;  // the start set an EAN-128 symbol chose
    std::optional<std::u16string> supplement;  // the add-on digits drawn
    std::optional<std::int64_t> endOfCode;     // right edge of the main symbol, before any add-on
    std::optional<std::int64_t> leftGuard;
    std::optional<std::int64_t> centerGuardStart;
    std::optional<std::int64_t> centerGuardEnd;
    std::optional<std::int64_t> rightGuard;
    std::optional<std::int64_t> startSupplement;
    std::optional<std::int64_t> endSupplement;
    std::optional<int> supplementTopMargin;    // add-on bars start this far below the main bars' top
    std::int64_t width = 0;                    // all elements together
};

// Everything the encoders read besides the data; widths in pixels.
struct LinearOptions {
    int narrow = 1;
    int wide = 2;
    int gap = 1; // Code 39 inter-character gap
    bool checkCharacter = true;
    std::u16string_view code128Set = u"B";
    bool supplement2 = false;
    bool supplement5 = false;
    std::u16string_view supplement; // add-on digits overriding those taken from the data
    int supSeparation = 10;
    double supHeight = 0.8;
    int barHeight = 0; // BarHeightPixels of the paint
    std::u16string_view upceSystem = u"1";
    std::u16string_view codabarStart = u"A";
    std::u16string_view codabarStop = u"B";
    int postnetTall = 20;
    int postnetShort = 10;
};

// Raises Exception: "<symbology>: character 'x' (U+0078) at position 3 is not in the character set (<allowed>)".
[[noreturn]] void rejectCharacter(std::string_view symbology, char16_t c, std::size_t index, std::string_view allowed);
// Raises unless every character is a decimal digit.
void requireDigits(std::string_view symbology, std::u16string_view data);
constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// (10 - weighted sum mod 10) mod 10 with the weights 3, 1, 3, ... from the rightmost digit.
int mod10CheckDigit(std::u16string_view digits);
// Sum of the values weighted 1, 2, ..., maxWeight, 1, 2, ... from the rightmost one, mod `modulus`.
int weightedCheck(const std::vector<int>& values, int maxWeight, int modulus);

// Appends elements from bar patterns: a colour string (b = bar, anything else
// = space) and a width string of equal length (n = narrow, w = wide, 1 to 4 =
// that many narrow widths, anything else = an element of width 0, skipped).
class BarBuilder {
public:
    BarBuilder(int narrow, int wide) : FNarrow(narrow), FWide(wide) {}

    // Draws nothing when the strings differ in length.
    void pattern(std::string_view colours, std::string_view widths, BarStyle style = BarStyle::Plain, int topOffset = 0);
    void space(int width);
    // A POSTNET bar, one narrow element wide and starting `topOffset` below the
    // top of the tall bars, followed by a wide space.
    void postnetBar(int topOffset);
    std::int64_t position() const { return FPosition; }
    int widthOf(char w) const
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

    LinearSymbol& symbol() { return FSymbol; }
    LinearSymbol take()
    {
        FSymbol.width = FPosition;
        return std::move(FSymbol);
    }

private:
    int FNarrow;
    int FWide;
    std::int64_t FPosition = 0;
    LinearSymbol FSymbol;
};

} // namespace quenzo::linear
