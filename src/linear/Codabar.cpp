// Codabar with the modulo-16 check character.
#include "linear/CodabarTables.h"
#include "linear/Encoders.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <string>

namespace quenzo::linear {

namespace {

constexpr std::u16string_view dataCharacters = u"0123456789-$:/.+";
constexpr std::u16string_view startStopCharacters = u"ABCD";

// Accepts exactly one of A, B, C, D and returns its position in codabar::characters, 16 to 19,
// which picks its pattern and enters the check sum.
int startStopValue(std::u16string_view value, std::string_view property)
{
    if (value.size() != 1 || startStopCharacters.find(value[0]) == std::u16string_view::npos)
        throw Exception("Codabar: " + std::string(property) + " must be one of A, B, C, D (is " + quoteText(value) + ")");
    return static_cast<int>(codabar::characters.find(value[0]));
}

} // namespace

LinearSymbol encodeCodabar(std::u16string_view code, const LinearOptions& o)
{
    const int start = startStopValue(o.codabarStart, "CODABARStartChar");
    const int stop = startStopValue(o.codabarStop, "CODABARStopChar");
    BarBuilder b(o.wide);
    // Every character but the stop gets a narrow space appended as its gap, so its pattern has
    // eight elements, bar first.
    auto drawValue = [&](int v, bool gap) {
        const std::string_view p = codabar::patterns[static_cast<std::size_t>(v)];
        b.pattern(gap ? "bwbwbwbw" : "bwbwbwb", gap ? std::string(p) + 'n' : std::string(p));
    };
    // The check covers start and stop too: start A (16) and stop B (17) begin the sum at 33, and
    // data "1" makes it (33 + 1) % 16 = 2.
    int sum = start + stop;
    drawValue(start, true);
    for (std::size_t i = 0; i < code.size(); ++i) {
        // A to D only start and end a symbol: inside the data a reader would stop at them.
        if (dataCharacters.find(code[i]) == std::u16string_view::npos)
            rejectCharacter("Codabar", code[i], i, "0-9 and - $ : / . +");
        const int v = static_cast<int>(codabar::characters.find(code[i]));
        sum = (sum + v) % 16;
        drawValue(v, true);
    }
    if (o.checkCharacter) {
        // Makes the total a multiple of 16: sum 2 gives check 14, the character '.'; the outer %
        // 16 turns sum 0 into check 0, not 16.
        const int check = (16 - sum % 16) % 16;
        drawValue(check, true);
        b.symbol().codeText = std::u16string(code) + codabar::characters[static_cast<std::size_t>(check)];
    }
    drawValue(stop, false);
    return b.take();
}

} // namespace quenzo::linear
