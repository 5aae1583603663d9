// Interleaved 2 of 5 (ISO/IEC 16390), Industrial 2 of 5 and Matrix 2 of 5.
#include "linear/Encoders.h"
#include "linear/TwoOfFiveTables.h"

#include <string>

namespace quenzo::linear {

namespace {
std::string_view patternOf(char16_t d) { return twoof5::digits[static_cast<std::size_t>(d - u'0')]; }
} // namespace

LinearSymbol encodeInterleaved25(std::u16string_view code, const LinearOptions& o)
{
    requireDigits("Interleaved 2 of 5", code);
    std::u16string work(code);
    // A leading zero makes the count of data and check digits even.
    if ((work.size() % 2 == 0) == o.checkCharacter)
        work.insert(work.begin(), u'0');
    if (o.checkCharacter)
        work.push_back(static_cast<char16_t>(u'0' + mod10CheckDigit(work)));

    BarBuilder b(o.wide);
    b.pattern("bwbw", "nnnn");
    for (std::size_t k = 0; k + 1 < work.size(); k += 2) {
        // The first digit of a pair on the bars, the second on the spaces.
        const std::string_view bars = patternOf(work[k]);
        const std::string_view spaces = patternOf(work[k + 1]);
        for (std::size_t j = 0; j < 5; ++j)
            b.pattern("bw", std::string{bars[j], spaces[j]});
    }
    b.pattern("bwb", "wnn");
    b.symbol().codeText = work;
    return b.take();
}

LinearSymbol encodeIndustrial25(std::u16string_view code, const LinearOptions& o)
{
    requireDigits("Industrial 2 of 5", code);
    std::u16string work(code);
    if (o.checkCharacter)
        work.push_back(static_cast<char16_t>(u'0' + mod10CheckDigit(work)));

    BarBuilder b(o.wide);
    b.pattern("bwbwbw", "wwwwnw");
    for (char16_t d : work) {
        // The data are in the bars; every space is wide.
        const std::string_view bars = patternOf(d);
        for (char w : bars)
            b.pattern("bw", std::string{w, 'w'});
    }
    b.pattern("bwbwb", "wwnww");
    return b.take();
}

LinearSymbol encodeMatrix25(std::u16string_view code, const LinearOptions& o)
{
    requireDigits("Matrix 2 of 5", code);
    BarBuilder b(o.wide);
    b.pattern("bwbwbw", "wnnnnn");
    for (char16_t d : code)
        b.pattern("bwbwbw", std::string(patternOf(d)) + 'n');
    b.pattern("bwbwbw", "wnnnnn");
    return b.take();
}

} // namespace quenzo::linear
