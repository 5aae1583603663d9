// Size selection and padding.
#include "datamatrix/SizeSelection.h"
#include "quenzo/core/Exception.h"

namespace quenzo::datamatrix {

namespace {

// When the codewords end in a C40/Text unlatch (possibly followed by one
// ASCII codeword) and are one too many for a size, the unlatch is dropped:
// the symbol ends there anyway. Returns whether it was dropped.
bool dropFinalUnlatch(Encodation& e)
{
    Codewords& cw = e.codewords;
    if (e.finalEncoding != TEncoding::E_C40 && e.finalEncoding != TEncoding::E_TEXT)
        return false;
    const std::size_t count = cw.size();
    if (e.c40Rest == 1 && count >= 2 && cw[count - 2] == cwUnlatch) {
        cw[count - 2] = cw[count - 1];
        cw.pop_back();
        return true;
    }
    if (e.c40Rest == 0 && count >= 1 && cw.back() == cwUnlatch) {
        cw.pop_back();
        return true;
    }
    return false;
}

} // namespace

TFormat selectSize(Encodation& encodation, TFormat preferred)
{
    const int count = static_cast<int>(encodation.codewords.size());
    int i = 1;
    if (preferred != TFormat::AUTO) {
        i = static_cast<int>(preferred);
        if (symbolSizes[i].totaldata < count)
            i = 1;
    }
    while (i < formatCount && symbolSizes[i].totaldata < count) {
        if (symbolSizes[i].totaldata == count - 1 && dropFinalUnlatch(encodation))
            break;
        ++i;
    }
    if (i >= formatCount)
        throw Exception(noConfigurationMessage);
    return static_cast<TFormat>(i);
}

void appendPadding(Codewords& codewords, int totaldata)
{
    const std::size_t total = static_cast<std::size_t>(totaldata);
    if (codewords.size() < total)
        codewords.push_back(cwPad);
    for (std::size_t j = codewords.size(); j < total; ++j) {
        const int r = static_cast<int>((149 * (j + 1)) % 253) + 1;
        const int v = cwPad + r;
        codewords.push_back(static_cast<std::uint8_t>(v > 254 ? v - 254 : v));
    }
}

} // namespace quenzo::datamatrix
