/*
 * Gives every value a QR mode and writes each run of equal modes as one segment. labelModes walks
 * the values once. While the state is Undecided, decide picks the mode of the value at p from its
 * class and a bounded look ahead. After labelling, next works out the state for p + 1; it returns
 * Undecided after a Kanji value or past the end, so the following value is decided afresh.
 * encodeAutomatic then cuts the labels into runs and passes each run to encodeSegment.
 */
#include "qr/QRSegmentation.h"

#include "qr/QRCharClass.h"

#include <stdexcept>

namespace quenzo::qr {

namespace {

// Result of looking ahead from a position over a class of values.
struct Probe {
    // Run means all count values from p are in the class; End means the data ended first; Break
    // means a value outside the class came first, and that value is stored in breaking.
    enum Kind { Run, End, Break } kind;
    std::int32_t breaking = 0; // the first value outside the class, for Break
};

// Stops at the first value that settles the result, and a count of zero or less gives Run. Two
// numeric values followed by a non-numeric one give Break with that value. Two numeric values
// followed by the end give End, so a run cut off by the end of the data never counts as complete.
template <class InClass>
Probe lookAhead(std::span<const std::int32_t> values, std::size_t p, int count, InClass inClass)
{
    for (int i = 0; i < count; ++i, ++p) {
        if (p >= values.size())
            return {Probe::End};
        if (!inClass(values[p]))
            return {Probe::Break, values[p]};
    }
    return {Probe::Run};
}

// False for End as well as for Break.
bool isRun(std::span<const std::int32_t> values, std::size_t p, int count, bool (*inClass)(std::int32_t))
{
    return lookAhead(values, p, count, inClass).kind == Probe::Run;
}

enum class State { Undecided, Numeric, Alphanumeric, Byte, Kanji };

// The mode in which a segment starts at value c (position p); a later rule
// that applies overrides an earlier one.
State decide(std::span<const std::int32_t> values, std::size_t p, const LookAhead& k)
{
    const std::int32_t c = values[p];
    State state = State::Undecided;
    // Each rule below that matches replaces the state set by the rules above it; p must be a valid
    // position.
    if (isKanji(c))
        state = State::Kanji;
    if (isExclusiveByte(c))
        state = State::Byte;
    if (isExclusiveAlphanumeric(c)) {
        // The result is Byte when a value that isByte accepts breaks the alphanumeric run within
        // alphaToByte values. A full run, the end of the data or any other break keeps
        // Alphanumeric.
        const Probe r = lookAhead(values, p, k.alphaToByte, isExclusiveAlphanumeric);
        state = r.kind == Probe::Break && isByte(r.breaking) ? State::Byte : State::Alphanumeric;
    }
    if (isNumeric(c)) {
        // With the Micro QR counts (digitToByte 4, digitToAlpha 6), three numeric values followed
        // by an exclusive byte value start a byte segment. Five numeric values followed by an
        // exclusive alphanumeric value start an alphanumeric segment. Anything else starts a
        // numeric segment.
        const Probe r = lookAhead(values, p, k.digitToByte, isNumeric);
        if (r.kind == Probe::Break && isExclusiveByte(r.breaking)) {
            state = State::Byte;
        } else {
            const Probe r2 = lookAhead(values, p, k.digitToAlpha, isNumeric);
            state = r2.kind == Probe::Break && isAlphanumeric(r2.breaking) ? State::Alphanumeric : State::Numeric;
        }
    }
    // Reached only when the value is in none of the classes tested above.
    if (state == State::Undecided)
        throw std::logic_error("QR segmentation: value in no class");
    return state;
}

// The state for the value at p, following a value labelled in `state`.
State next(std::span<const std::int32_t> values, std::size_t p, State state, const LookAhead& k)
{
    // Kanji is never continued here, so every Kanji value goes through decide again.
    if (state == State::Kanji || p >= values.size())
        return State::Undecided;
    const std::int32_t c = values[p];
    switch (state) {
    case State::Alphanumeric:
        if (isKanji(c))
            state = State::Kanji;
        if (isExclusiveByte(c))
            state = State::Byte;
        // Leaving alphanumeric for numeric needs alphaToDigit numeric values in a row; shorter
        // digit runs stay in the alphanumeric segment.
        if (isRun(values, p, k.alphaToDigit, isNumeric))
            state = State::Numeric;
        break;
    case State::Byte:
        if (isKanji(c))
            state = State::Kanji;
        // Byte switches to numeric or alphanumeric only for a full run of byteToDigit or
        // byteToAlpha values; a shorter run stays in the byte segment.
        if (isRun(values, p, k.byteToDigit, isNumeric))
            state = State::Numeric;
        if (isRun(values, p, k.byteToAlpha, isExclusiveAlphanumeric))
            state = State::Alphanumeric;
        break;
    case State::Numeric:
        // Numeric is left at the first value of another class, without looking ahead.
        if (isKanji(c))
            state = State::Kanji;
        if (isExclusiveByte(c))
            state = State::Byte;
        if (isExclusiveAlphanumeric(c))
            state = State::Alphanumeric;
        break;
    // Undecided never reaches here, because labelModes always calls decide first.
    default:
        break;
    }
    return state;
}

Mode modeOf(State s)
{
    switch (s) {
    case State::Numeric:
        return Mode::Numeric;
    case State::Alphanumeric:
        return Mode::Alphanumeric;
    case State::Kanji:
        return Mode::Kanji;
    default:
        // Undecided maps to Byte, though decide throws rather than return it.
        return Mode::Byte;
    }
}

} // namespace

LookAhead qrLookAhead(int version)
{
    if (version < 9)
        return microQRLookAhead;
    if (version <= 26)
        return {7, 4, 7, 8, 15, 15};
    return {8, 5, 8, 9, 16, 17};
}

std::vector<Mode> labelModes(std::span<const std::int32_t> values, const LookAhead& lookAhead)
{
    // An empty input yields an empty vector.
    std::vector<Mode> labels(values.size());
    State state = State::Undecided;
    for (std::size_t p = 0; p < values.size(); ++p) {
        if (state == State::Undecided)
            state = decide(values, p, lookAhead);
        labels[p] = modeOf(state);
        // The state for p + 1 is worked out now, so a mode keeps running until next returns a
        // change or Undecided.
        state = next(values, p + 1, state, lookAhead);
    }
    return labels;
}

void encodeAutomatic(std::span<const std::int32_t> values, const LookAhead& lookAhead,
                     const std::array<SegmentHeader, 4>& headers, TBitString& out)
{
    const std::vector<Mode> labels = labelModes(values, lookAhead);
    encodeAutomatic(values, labels, headers, out);
}

void encodeAutomatic(std::span<const std::int32_t> values, std::span<const Mode> labels,
                     const std::array<SegmentHeader, 4>& headers, TBitString& out)
{
    if (labels.size() != values.size())
        throw std::logic_error("QR segmentation: one mode per value expected");
    std::size_t p = 0;
    while (p < values.size()) {
        const Mode mode = labels[p];
        std::size_t n = 1;
        // n is the length of the run of equal labels starting at p.
        while (p + n < values.size() && labels[p + n] == mode)
            ++n;
        // The headers are indexed by the Mode's value: Numeric 0, Alphanumeric 1, Byte 2, Kanji 3.
        // encodeSegment may take fewer than n values when one does not belong to the mode, and the
        // loop then resumes at the returned position.
        const std::size_t end = encodeSegment(mode, values, p, n, headers[static_cast<int>(mode)], out);
        // A run whose first value is not in its labelled mode takes nothing; without this check
        // the loop would never advance.
        if (end == p)
            throw std::logic_error("QR segmentation: a segment took no value");
        p = end;
    }
}

} // namespace quenzo::qr
