#include "linear/Dimensions.h"

#include "frame/Rounding.h"
#include "linear/Code39Tables.h"
#include "linear/Code93Tables.h"
#include "linear/Encoders.h"
#include "quenzo/core/Exception.h"

namespace quenzo::linear {

namespace {

// Number of Code 39 characters the full-ASCII form of `code` takes.
std::int64_t code39FullAsciiLength(std::u16string_view code)
{
    // Characters outside the table add nothing here.
    std::int64_t d = 0;
    for (char16_t c : code)
        if (c < code39::fullAscii.size())
            d += static_cast<std::int64_t>(code39::fullAscii[c].size());
    return d;
}

std::int64_t code93FullAsciiLength(std::u16string_view code)
{
    std::int64_t d = 0;
    for (char16_t c : code)
        if (c < code93::fullAscii.size())
            d += code93::fullAscii[c][1] < 0 ? 1 : 2;
    return d;
}

} // namespace

int nominalWidth(const DimensionInput& in)
{
    const std::int64_t X = in.X, N = in.N, I = in.I;
    const auto n = static_cast<std::int64_t>(in.code.size());
    const std::int64_t c = in.checkCharacter ? 1 : 0;
    std::int64_t L = 0;
    switch (in.type) {
    case TSymbology::CODE39:
        // Each Code 39 character has three wide and six narrow elements. The count is the n data
        // characters, c check characters, and the start and stop characters, with one gap between
        // each adjacent pair.
        L = X * ((n + c + 2) * (3 * N + 6) + (n + c + 1) * I);
        break;
    case TSymbology::CODE39EXT: {
        const std::int64_t d = c + code39FullAsciiLength(in.code);
        L = X * ((d + 2) * (3 * N + 6) + (d + 1) * I);
        break;
    }
    case TSymbology::CODE93:
    case TSymbology::CODE93EXT: {
        const std::int64_t d = c + code93FullAsciiLength(in.code);
        L = X * (9 * (d + 2) + (d + 1) * I);
        break;
    }
    case TSymbology::INTERLEAVED25: {
        std::int64_t m = n;
        // These steps make the digit count even after counting the check digit. For example, n = 4
        // with a check gives 5 and then 6; n = 5 without a check gives 6; n = 5 with a check gives
        // 6.
        if (m % 2 == 0 && c == 1)
            ++m;
        if (m % 2 == 1 && c == 0)
            ++m;
        if (c == 1)
            ++m;
        L = X * ((m / 2) * (2 * N + 3) + 7);
        break;
    }
    case TSymbology::IND25:
    case TSymbology::MAT25:
        L = X * ((n + c) * (2 * N + 3) + 7);
        break;
    case TSymbology::CODE11: {
        // One extra character is counted when the check is on or the data is longer than ten
        // characters.
        const std::int64_t k = (c == 1 || n > 10) ? 1 : 0;
        L = (n + k + 3) * (2 * N + 3) * X;
        break;
    }
    case TSymbology::CODABAR:
        L = (n + c + 2) * (3 * N + 4) * X;
        break;
    case TSymbology::MSI:
        L = X * (n + c) * (4 * N + 4) + X * (2 * N + 3);
        break;
    case TSymbology::UPCA:
        L = 7 * (n + c) * X + 11 * X;
        break;
    case TSymbology::EAN13:
    case TSymbology::EAN8:
        L = 7 * n * X + 11 * X;
        break;
    case TSymbology::UPCE:
        L = 51 * X;
        break;
    case TSymbology::CODE128:
    case TSymbology::EAN128: {
        const std::int64_t m = n + c;
        // Only Code 128 with set AUTO uses the search. EAN-128 and fixed sets fall through to the
        // per-set formulas, as does AUTO when the search raises.
        if (in.type == TSymbology::CODE128 && in.code128Set == code128AutoSet) {
            // The width of the symbol the set search makes: 11 modules a
            // character, 13 for the stop. Data it refuses is reported by the
            // paint; until then the width of set B stands in.
            try {
                const auto characters = static_cast<std::int64_t>(code128AutoLength(in.code, in.checkCharacter));
                // The count includes start and stop. With 5 characters and X = 1, the width is 11
                // * 4 + 13 = 57.
                L = (11 * (characters - 1) + 13) * X;
                break;
            } catch (const Exception&) {
            }
        }
        // Set C costs 5.5 modules per character here. With m = 3 and X = 1, the value 51.5 rounds
        // half-even to 52.
        if (in.code128Set == u"C")
            return roundHalfEven((5.5 * static_cast<double>(m) + 35) * static_cast<double>(X));
        // With m = 4 and X = 1, the width is 44 + 35 = 79.
        L = (11 * m + 35) * X;
        break;
    }
    case TSymbology::POSTNET:
        L = 10 * X;
        break;
    }
    return saturateToInt(L);
}

} // namespace quenzo::linear
