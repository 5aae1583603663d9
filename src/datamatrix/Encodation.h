#pragma once
// Text to data codewords: the encodation schemes ASCII, C40, Text and
// Base 256, the raw scheme E_NONE and the automatic scheme E_AUTO.
#include "datamatrix/InputText.h"
#include "quenzo/datamatrix/DatamatrixTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quenzo::datamatrix {

using Codewords = std::vector<std::uint8_t>;

inline constexpr std::uint8_t cwUpperShift = 235;
inline constexpr std::uint8_t cwLatchC40 = 230;
inline constexpr std::uint8_t cwLatchBase256 = 231;
inline constexpr std::uint8_t cwLatchText = 239;
inline constexpr std::uint8_t cwUnlatch = 254;
inline constexpr std::uint8_t cwPad = 129;

struct Encodation {
    Codewords codewords;
    // The scheme in force at the end: Encoding itself, or under E_AUTO the
    // scheme of the last segment.
    TEncoding finalEncoding = TEncoding::E_ASCII;
    // C40/Text values left pending when the last C40 or Text segment ended.
    int c40Rest = 0;
};

// Encodes the text with `encoding`. Throws Exception when a tilde escape
// cannot be carried by the scheme, and "Datamatrix: No configuration
// available" for a Base 256 run longer than any symbol holds.
Encodation encodeText(const InputText& text, TEncoding encoding);

// ASCII: one character (digit pairs are the caller's business).
void appendAsciiChar(Codewords& out, const InputChar& c);
// ASCII: the whole text, digit pairs formed greedily from the left.
void encodeAscii(const InputText& text, Codewords& out);
// A digit pair as one codeword.
inline std::uint8_t digitPair(const InputChar& first, const InputChar& second)
{
    return static_cast<std::uint8_t>(130 + 10 * (first.value - '0') + (second.value - '0'));
}

enum class C40Set { C40, Text };

// Whether C40 and Text can carry the character: FNC1 can, the other
// special codewords cannot.
constexpr bool fitsC40(const InputChar& c) { return !c.special || c.value == cwFnc1; }

// Collects C40 or Text values and writes every full group of three as two
// codewords.
class C40Writer {
public:
    C40Writer(C40Set set, Codewords& out) : FSet(set), FOut(out) {}

    void latch() { FOut.push_back(FSet == C40Set::C40 ? cwLatchC40 : cwLatchText); }
    void add(const InputChar& c);
    // Values of an incomplete group (0, 1 or 2).
    int pending() const { return FPending; }
    // Ends the segment after `last`: with nothing pending an unlatch; with
    // two pending the group is completed with Shift 1, then unlatched; with
    // one pending the unlatch is followed by `last` in ASCII.
    void close(const InputChar& last);

private:
    void push(std::uint8_t value);

    C40Set FSet;
    Codewords& FOut;
    std::array<std::uint8_t, 3> FGroup{};
    int FPending = 0;
};

// C40 / Text over the whole text (E_C40, E_TEXT): latch, values, the closing
// of the last group. Returns the number of values left pending.
int encodeC40Text(const InputText& text, C40Set set, Codewords& out);

// One Base 256 segment: latch, length field and the `count` characters from
// `start`, length and bytes randomised by their position in `out`.
void appendBase256Segment(const InputText& text, std::size_t start, std::size_t count, Codewords& out);

// The scheme that the look-ahead test of E_AUTO prefers for the text from
// `start`, given the scheme in force: E_ASCII, E_C40, E_TEXT or E_BASE256.
TEncoding lookAhead(const InputText& text, std::size_t start, TEncoding current);

// E_AUTO.
void encodeAuto(const InputText& text, Encodation& result);

} // namespace quenzo::datamatrix
