// Code 11 with its C and K check characters.
#include "linear/Code11Tables.h"
#include "linear/Encoders.h"

#include <string>

namespace quenzo::linear {

LinearSymbol encodeCode11(std::u16string_view code, const LinearOptions& o)
{
    std::vector<int> values;
    // One slot more for C, which is appended to the values before K is computed.
    values.reserve(code.size() + 1);
    for (std::size_t i = 0; i < code.size(); ++i) {
        const auto v = code11::characters.find(code[i]);
        if (v == std::u16string_view::npos)
            rejectCharacter("Code 11", code[i], i, "0-9 and -");
        values.push_back(static_cast<int>(v));
    }
    BarBuilder b(o.wide);
    // Each symbol character gets a narrow space after its five elements; the stop at the end gets
    // none.
    auto drawValue = [&](int v) { b.pattern("bwbwbw", std::string(code11::patterns[static_cast<std::size_t>(v)]) + 'n'); };
    // The start character, with its gap as the sixth element.
    b.pattern("bwbwbw", "nnwwnn");
    for (int v : values)
        drawValue(v);
    if (o.checkCharacter) {
        // C is a value from 0 to 10, so 10 is written as "-" both in the bars and in the text.
        const int c = weightedCheck(values, 10, 11);
        std::u16string text(code);
        text += code11::characters[static_cast<std::size_t>(c)];
        drawValue(c);
        if (code.size() > 10) {
            // K covers C as the rightmost value: C weighs 1, the data 2, 3, ... 9, 1, ...
            values.push_back(c);
            const int k = weightedCheck(values, 9, 11);
            drawValue(k);
            text += code11::characters[static_cast<std::size_t>(k)];
        }
        b.symbol().codeText = text;
    }
    b.pattern("bwbwb", "nnwwn");
    return b.take();
}

} // namespace quenzo::linear
