// C40 and Text encodation: three values per two codewords.
#include "datamatrix/C40Table.h"
#include "datamatrix/Encodation.h"

namespace quenzo::datamatrix {

void C40Writer::push(std::uint8_t value)
{
    FGroup[FPending++] = value;
    if (FPending < 3)
        return;
    // Example: the C40 values 14, 15, 16 give 1600*14 + 40*15 + 16 + 1 = 23017, written as 89 and
    // 233; the largest group, 39 39 39, gives 64000, so two bytes always suffice.
    const int v = 1600 * FGroup[0] + 40 * FGroup[1] + FGroup[2] + 1;
    FOut.push_back(static_cast<std::uint8_t>(v / 256));
    FOut.push_back(static_cast<std::uint8_t>(v % 256));
    FPending = 0;
}

void C40Writer::add(const InputChar& c)
{
    // FNC1 is shift 2 value 27 in both sets.
    if (c.special && c.value == cwFnc1) {
        push(c40Shift2);
        push(c40Fnc1);
        return;
    }
    // In the Text set the value is case-swapped before the lookup, so 'a' uses the C40 entry of
    // 'A'.
    const C40Values& values = c40Table[FSet == C40Set::Text ? textLookupValue(c.value) : c.value];
    for (int i = 0; i < values.count; ++i)
        push(values.values[i]);
}

void C40Writer::close(const InputChar& last)
{
    switch (FPending) {
    case 2:
        push(c40Shift1);
        FOut.push_back(cwUnlatch);
        break;
    case 1:
        FPending = 0;
        FOut.push_back(cwUnlatch);
        appendAsciiChar(FOut, last);
        break;
    default:
        FOut.push_back(cwUnlatch);
        break;
    }
}

int encodeC40Text(const InputText& text, C40Set set, Codewords& out)
{
    C40Writer writer(set, out);
    writer.latch();
    for (const InputChar& c : text)
        writer.add(c);
    // Read before close, which leaves nothing pending.
    const int rest = writer.pending();
    writer.close(text.back());
    return rest;
}

} // namespace quenzo::datamatrix
