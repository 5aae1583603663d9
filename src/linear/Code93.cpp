// Code 93 and Code 93 full ASCII with the C and K check characters.
#include "linear/Code93Tables.h"
#include "linear/Encoders.h"

#include <string>

namespace quenzo::linear {

namespace {

// The shift characters show as "_" in the human-readable text.
char16_t textOf(int value) { return value < 43 ? code93::characters[static_cast<std::size_t>(value)] : u'_'; }

// Draws the start pattern, one six-element pattern per value, the C and K check characters when
// enabled, and then the seven-element stop pattern. Values index code93::widths directly, so
// callers pass only values already taken from the tables.
LinearSymbol draw(std::u16string_view code, const std::vector<int>& values, const LinearOptions& o)
{
    BarBuilder b(o.wide);
    b.pattern("bwbwbw", "111141");
    for (int v : values)
        b.pattern("bwbwbw", code93::widths[static_cast<std::size_t>(v)]);
    if (o.checkCharacter) {
        // C weights the data values 1 to 20 from the right, repeating. K then weights the data
        // plus C with weights 1 to 15, so C must be computed first.
        const int c = weightedCheck(values, 20, code93::checkModulus);
        std::vector<int> withC = values;
        withC.push_back(c);
        const int k = weightedCheck(withC, 15, code93::checkModulus);
        b.pattern("bwbwbw", code93::widths[static_cast<std::size_t>(c)]);
        b.pattern("bwbwbw", code93::widths[static_cast<std::size_t>(k)]);
        // textOf shows check values of 43 and above as '_'. Without check characters, codeText
        // stays unset.
        b.symbol().codeText = std::u16string(code) + textOf(c) + textOf(k);
    }
    b.pattern("bwbwbwb", "1111411");
    return b.take();
}

} // namespace

LinearSymbol encodeCode93(std::u16string_view code, const LinearOptions& o)
{
    std::vector<int> values;
    values.reserve(code.size());
    for (std::size_t i = 0; i < code.size(); ++i) {
        // A character's position in code93::characters is its value.
        const auto v = code93::characters.find(code[i]);
        if (v == std::u16string_view::npos)
            rejectCharacter("Code 93", code[i], i, "0-9, A-Z, space and - . $ / + %");
        values.push_back(static_cast<int>(v));
    }
    return draw(code, values, o);
}

LinearSymbol encodeCode93FullAscii(std::u16string_view code, const LinearOptions& o)
{
    std::vector<int> values;
    // Each input character gives at most two values.
    values.reserve(code.size() * 2);
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] >= code93::fullAscii.size())
            rejectCharacter("Code 93 full ASCII", code[i], i, "ASCII 0 to 127");
        // Each entry holds two values, and a negative one marks an unused slot and is skipped. So
        // one ASCII character yields one or two symbol characters.
        for (signed char v : code93::fullAscii[code[i]])
            if (v >= 0)
                values.push_back(v);
    }
    return draw(code, values, o);
}

} // namespace quenzo::linear
