/*
 * Draws Code 39 and its full-ASCII form as module patterns. Each data character is looked up to
 * its check value, and Code39Writer draws the start character, then each value followed by a
 * character gap, then an optional check character, then the stop character. A writer is built, fed
 * with add calls, and then finished; finish moves the built symbol out.
 */
#include "linear/Encoders.h"

#include "linear/Code39Tables.h"

#include <string>

namespace quenzo::linear {

namespace {

// Each character has nine elements, alternating bar and space, that start and end with a bar.
constexpr std::string_view colours = "bwbwbwbwb";

int valueOf(char16_t c)
{
    // Only the first checkModulus entries are searched. The start/stop character at startStopIndex
    // is therefore never found, so it is rejected as data, and -1 is returned for it as for any
    // other unknown character.
    for (int v = 0; v < code39::checkModulus; ++v)
        if (code39::symbolChars[v].character == c)
            return v;
    return -1;
}


class Code39Writer {
public:
    explicit Code39Writer(const LinearOptions& options) : FOptions(options), FBuilder(options.wide)
    {
        FBuilder.pattern(colours, code39::symbolChars[code39::startStopIndex].widths);
        FBuilder.space(options.gap, ElementRole::CharacterGap);
    }

    void add(int value)
    {
        // The running sum feeds the check character. For "AB" it is 10 + 11 = 21, and 21 % 43
        // picks entry 21, 'L'.
        FSum += value;
        FBuilder.pattern(colours, code39::symbolChars[value].widths);
        FBuilder.space(FOptions.gap, ElementRole::CharacterGap);
    }

    LinearSymbol finish(std::u16string_view code)
    {
        if (FOptions.checkCharacter) {
            const int check = FSum % code39::checkModulus;
            FBuilder.pattern(colours, code39::symbolChars[check].widths);
            FBuilder.space(FOptions.gap, ElementRole::CharacterGap);
            // The check character enters the text only here; without a check, codeText stays
            // unset. In full ASCII the sum covers the expanded characters, but the text keeps the
            // original data.
            FBuilder.symbol().codeText = std::u16string(code) + code39::symbolChars[check].character;
        }
        // No gap follows the stop character.
        FBuilder.pattern(colours, code39::symbolChars[code39::startStopIndex].widths);
        return FBuilder.take();
    }

private:
    // This is held by reference, so the options passed to the constructor must outlive the writer.
    const LinearOptions& FOptions;
    BarBuilder FBuilder;
    int FSum = 0;
};

} // namespace

LinearSymbol encodeCode39(std::u16string_view code, const LinearOptions& options)
{
    Code39Writer writer(options);
    for (std::size_t i = 0; i < code.size(); ++i) {
        const int value = valueOf(code[i]);
        if (value < 0)
            rejectCharacter("Code 39", code[i], i, "0-9, A-Z, space and - . $ / + %");
        writer.add(value);
    }
    return writer.finish(code);
}

LinearSymbol encodeCode39FullAscii(std::u16string_view code, const LinearOptions& options)
{
    Code39Writer writer(options);
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] >= code39::fullAscii.size())
            rejectCharacter("Code 39 full ASCII", code[i], i, "ASCII 0 to 127");
        // Each ASCII code maps to one or two Code 39 characters, and each is added and summed on
        // its own. For example, 'a' gives '+' and 'A', which add 41 + 10 = 51 to the sum.
        for (char16_t c : code39::fullAscii[code[i]])
            writer.add(valueOf(c));
    }
    return writer.finish(code);
}

} // namespace quenzo::linear
