#pragma once
// What a linear encoder produces: the bar and space elements left to right,
// with their widths in modules, and the positions the text layout needs. It
// knows nothing of pixels: the control (or any other caller) chooses the
// module width, the bar heights and the gaps it draws.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo::linear {

// What an element is, beyond its width: the roles a drawing needs in order to
// give bars their heights and gaps their widths.
enum class ElementRole : std::uint8_t {
    Plain,         // a bar or space of the symbol
    CharacterGap,  // the space between two Code 39 characters (may be 0 modules wide)
    Guard,         // EAN/UPC guard bar or space; readers expect guards to reach lower
    AddOnGap,      // the quiet space before an EAN/UPC add-on: its smallest width in modules
    AddOn,         // element of an EAN/UPC add-on, whose bars start lower than the main bars
    PostnetTall,   // a tall POSTNET bar
    PostnetShort,  // a short POSTNET bar, bottom-aligned with the tall ones
};

struct Element {
    int modules = 0; // width
    bool bar = false;
    ElementRole role = ElementRole::Plain;
    bool endsGroup = false; // last element of one guard or add-on pattern
};

// Positions are element boundaries: the number of elements left of them. A
// position the encoder does not report stays empty.
struct LinearSymbol {
    std::vector<Element> elements;
    std::optional<std::u16string> codeText;    // human-readable text, when the encoder sets one
    std::optional<std::u16string> code128Set;  // the start set an EAN-128 symbol chose
    std::optional<std::u16string> supplement;  // the add-on digits drawn
    std::optional<std::size_t> endOfCode;      // right edge of the main symbol, before any add-on
    std::optional<std::size_t> leftGuard;
    std::optional<std::size_t> centerGuardStart;
    std::optional<std::size_t> centerGuardEnd;
    std::optional<std::size_t> rightGuard;
    std::optional<std::size_t> startSupplement;
    std::optional<std::size_t> endSupplement;
    std::int64_t modules = 0; // all elements together
};

// Modules left of the element boundary `position`.
std::int64_t modulesBefore(const LinearSymbol& symbol, std::size_t position);

// Everything the encoders read besides the data; widths in modules.
struct LinearOptions {
    int wide = 2; // wide element of the n/w symbologies
    int gap = 1;  // Code 39 inter-character gap
    bool checkCharacter = true;
    std::u16string_view code128Set = u"B";
    bool supplement2 = false;
    bool supplement5 = false;
    std::u16string_view supplement; // add-on digits overriding those taken from the data
    std::u16string_view upceSystem = u"1";
    std::u16string_view codabarStart = u"A";
    std::u16string_view codabarStop = u"B";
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
// = space) and a width string of equal length (n = narrow, one module; w =
// wide; 1 to 4 = that many modules; anything else = an element of width 0,
// skipped).
class BarBuilder {
public:
    // `reserve`: the elements the symbol is expected to have, so that they
    // are allocated once.
    explicit BarBuilder(int wide, std::size_t reserve = 0) : FWide(wide)
    {
        for (char w : {'n', 'w', '1', '2', '3', '4'})
            FWidths[static_cast<unsigned char>(w)] = widthOf(w);
        FSymbol.elements.reserve(reserve);
    }

    // Draws nothing when the strings differ in length.
    void pattern(std::string_view colours, std::string_view widths, ElementRole role = ElementRole::Plain);
    // Appends ready-made elements of `modules` in all (none of width 0).
    void append(const Element* elements, std::size_t count, int modules)
    {
        FSymbol.elements.insert(FSymbol.elements.end(), elements, elements + count);
        FModules += modules;
    }
    // A space of `modules` with a role that a drawing widens (kept also when 0).
    void space(int modules, ElementRole role);
    // A POSTNET bar, one narrow element wide, followed by a wide space.
    void postnetBar(bool tall);
    // The element boundary reached so far.
    std::size_t position() const { return FSymbol.elements.size(); }
    int widthOf(char w) const
    {
        switch (w) {
        case 'n':
            return 1;
        case 'w':
            return FWide;
        case '1':
        case '2':
        case '3':
        case '4':
            return w - '0';
        default:
            return 0;
        }
    }

    LinearSymbol& symbol() { return FSymbol; }
    LinearSymbol take()
    {
        FSymbol.modules = FModules;
        return std::move(FSymbol);
    }

private:
    int FWide;
    std::int64_t FModules = 0;
    std::array<int, 256> FWidths{}; // widthOf every width character
    LinearSymbol FSymbol;
};

} // namespace quenzo::linear
