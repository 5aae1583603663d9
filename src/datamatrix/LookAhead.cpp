// The look-ahead test of automatic encodation: running cost estimates in
// codewords for ASCII, C40, Text and Base 256.
#include "datamatrix/C40Table.h"
#include "datamatrix/Encodation.h"

#include <cmath>

namespace quenzo::datamatrix {

namespace {

// Halves round up: 1.5 becomes 2 and 2.49 becomes 2.
double roundHalfUp(double x) { return std::floor(x + 0.5); }

// The increments are these decimal values, not thirds.
double c40Cost(int v)
{
    // Table entries with a count of 1 cost 0.66; others cost 1.33, or 2.66 for values above 127.
    if (c40Table[v].count == 1)
        return 0.66;
    return v > 127 ? 2.66 : 1.33;
}

struct Counts {
    double ascii, c40, text, base256;
};

// The current encoding starts at 0 and the others carry a switch cost. From ASCII they start at 1
// (Base 256 at 1.25); from any other encoding, ASCII starts at 1 and the rest at 2 (Base 256 at
// 2.25).
Counts initialCounts(TEncoding current)
{
    if (current == TEncoding::E_ASCII)
        return {0, 1, 1, 1.25};
    Counts n{1, 2, 2, 2.25};
    switch (current) {
    case TEncoding::E_C40:
        n.c40 = 0;
        break;
    case TEncoding::E_TEXT:
        n.text = 0;
        break;
    default:
        n.base256 = 0;
        break;
    }
    return n;
}

void count(Counts& n, const InputChar& c)
{
    const int v = c.value;
    if (isDigit(c))
        n.ascii += 0.5;
    else
        n.ascii = roundHalfUp(n.ascii) + (v > 127 ? 2 : 1);
    n.c40 += c40Cost(v);
    // Text is costed through the C40 table after a case swap.
    n.text += c40Cost(swapAsciiCase(v));
    n.base256 += 1;
}

// The decision once five characters are counted; E_NONE when undecided.
TEncoding decideEarly(const Counts& n)
{
    const double a = n.ascii, c = n.c40, t = n.text, b = n.base256;
    if (a + 1 <= c && a + 1 <= t && a + 1 <= b)
        return TEncoding::E_ASCII;
    if (b + 1 <= a)
        return TEncoding::E_BASE256;
    if (b + 1 < t && b + 1 < c)
        return TEncoding::E_BASE256;
    if (t + 1 < a && t + 1 < c && t + 1 < b)
        return TEncoding::E_TEXT;
    if (c + 1 < a && c + 1 < t && c + 1 < b)
        return TEncoding::E_C40;
    return TEncoding::E_NONE;
}

// Counts are rounded first. Ties favour ASCII, and any case without a strict Text or Base 256
// winner falls to C40.
TEncoding decideAtEnd(const Counts& n)
{
    const double a = roundHalfUp(n.ascii), c = roundHalfUp(n.c40), t = roundHalfUp(n.text),
                 b = roundHalfUp(n.base256);
    if (a <= c && a <= t && a <= b)
        return TEncoding::E_ASCII;
    if (t < a && t < c && t < b)
        return TEncoding::E_TEXT;
    if (b < a && b < t && b < c)
        return TEncoding::E_BASE256;
    return TEncoding::E_C40;
}

} // namespace

TEncoding lookAhead(const InputText& text, std::size_t start, TEncoding current)
{
    Counts n = initialCounts(current);
    for (std::size_t q = start; q < text.size(); ++q) {
        count(n, text[q]);
        // The special character is counted first, but any special character ends the look-ahead in
        // favour of ASCII.
        if (text[q].special)
            return TEncoding::E_ASCII;
        // The early decision applies only from the fifth counted character on (q - start = 4).
        if (q - start >= 4) {
            const TEncoding decided = decideEarly(n);
            if (decided != TEncoding::E_NONE)
                return decided;
        }
    }
    return decideAtEnd(n);
}

} // namespace quenzo::datamatrix
