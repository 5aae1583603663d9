#include "pdf417/AutoCompaction.h"

#include "pdf417/ByteCompaction.h"
#include "pdf417/NumericCompaction.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <string_view>
#include <vector>

namespace quenzo::pdf417 {

namespace {

using namespace std::string_view_literals;

// ---- The text compaction sub-modes (ISO/IEC 15438 Table 2), values 0 to 29
// in order. '\x7f' marks the values that are latches and shifts, not
// characters (DEL is never text).
constexpr std::string_view alphaValues = "ABCDEFGHIJKLMNOPQRSTUVWXYZ \x7f\x7f\x7f"sv;
constexpr std::string_view lowerValues = "abcdefghijklmnopqrstuvwxyz \x7f\x7f\x7f"sv;
constexpr std::string_view mixedValues = "0123456789&\r\t,:#-.$/+%*=^\x7f \x7f\x7f\x7f"sv;
constexpr std::string_view punctuationValues = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'\x7f"sv;
static_assert(alphaValues.size() == 30 && lowerValues.size() == 30 && mixedValues.size() == 30 &&
              punctuationValues.size() == 30);

enum SubMode : int { Alpha, Lower, Mixed, Punctuation };
constexpr int SubModes = 4;

constexpr std::uint8_t AlphaShift = 27;       // in Lower
constexpr std::uint8_t PunctuationShift = 29; // in Alpha, Lower and Mixed; in Punctuation the alpha latch

// value[byte][sub-mode]: the character's value in the sub-mode, -1 when absent.
constexpr std::array<std::array<std::int8_t, SubModes>, 256> buildValues()
{
    std::array<std::array<std::int8_t, SubModes>, 256> t{};
    for (auto& row : t)
        row.fill(-1);
    const std::array<std::string_view, SubModes> tables{alphaValues, lowerValues, mixedValues, punctuationValues};
    for (int m = 0; m < SubModes; ++m)
        for (std::size_t v = 0; v < 30; ++v)
            if (tables[static_cast<std::size_t>(m)][v] != '\x7f')
                t[static_cast<unsigned char>(tables[static_cast<std::size_t>(m)][v])][static_cast<std::size_t>(m)] =
                    static_cast<std::int8_t>(v);
    return t;
}
constexpr auto values = buildValues();

static_assert(values[' '][Alpha] == 26 && values[' '][Lower] == 26 && values[' '][Mixed] == 26);
static_assert(values['\n'][Punctuation] == 15 && values['\n'][Mixed] == -1 && values['\r'][Mixed] == 11);
static_assert(values['\t'][Punctuation] == 12 && values['\''][Punctuation] == 28 && values[0x7f][Punctuation] == -1);

// The shortest latch from one sub-mode to another, as half-values.
struct Latch {
    int length;
    std::array<std::uint8_t, 2> halves;
};
constexpr std::array<std::array<Latch, SubModes>, SubModes> latches{{
    // to Alpha      to Lower         to Mixed         to Punctuation
    {{{0, {}}, {1, {27}}, {1, {28}}, {2, {28, 25}}}},         // from Alpha
    {{{2, {28, 28}}, {0, {}}, {1, {28}}, {2, {28, 25}}}},     // from Lower
    {{{1, {28}}, {1, {27}}, {0, {}}, {1, {25}}}},             // from Mixed
    {{{1, {29}}, {2, {29, 27}}, {2, {29, 28}}, {0, {}}}},     // from Punctuation
}};

constexpr int TextLatch = 900;
constexpr int NumericLatch = 902;
constexpr int ByteShift = 913;

// ---- Search states. Costs are in half codewords, so that a text value
// costs 1 and a codeword 2.
//   text:    sub-mode x parity of the half-values so far  (0 ... 7)
//   byte:    bytes of the run modulo 6                    (8 ... 13)
//   numeric: digits in the current group of 44, 1 to 44   (14 ... 57)
//   none:    before the first latch of a MicroPDF417 symbol (58)
constexpr int FirstByte = 8;
constexpr int FirstNumeric = 14;
constexpr int NoMode = 58;
constexpr int StateCount = 59;
constexpr int Unreached = INT_MAX / 4;

constexpr int textState(int sub, int parity) { return sub * 2 + parity; }
constexpr bool isText(int s) { return s < FirstByte; }
constexpr int subOf(int s) { return s / 2; }
constexpr int parityOf(int s) { return s % 2; }

// How a step consumes its input byte.
enum class Step : std::uint8_t { Text, PunctuationShift, AlphaShift, ByteShift, Byte, Numeric };

bool isDigitByte(std::uint8_t c) { return c >= '0' && c <= '9'; }

struct Layer {
    std::array<int, StateCount> cost;
    // For each state after the latches at this position: the state reached
    // by the previous step from which it latched (itself when it did not).
    std::array<std::uint8_t, StateCount> latchedFrom;
    // For each state reached by consuming the previous byte: the state
    // before that step, and how the byte was taken.
    std::array<std::uint8_t, StateCount> stepFrom;
    std::array<Step, StateCount> step;
};

// Writes codewords for a chosen path, mode by mode.
class Writer {
public:
    Writer(TVector& out, bool startsInText) : FOut(out), FMode(startsInText ? Mode::Text : Mode::None) {}

    // Brings the encoder into the text sub-mode of `state` (before its byte).
    void enter(int state)
    {
        if (!isText(state))
            return;
        if (FMode != Mode::Text) {
            flushRun();
            FOut.push_back(TextLatch);
            FMode = Mode::Text;
            FSub = Alpha;
        }
        const Latch& latch = latches[static_cast<std::size_t>(FSub)][static_cast<std::size_t>(subOf(state))];
        FHalves.insert(FHalves.end(), latch.halves.begin(), latch.halves.begin() + latch.length);
        FSub = subOf(state);
    }

    void take(Step step, std::uint8_t c)
    {
        switch (step) {
        case Step::Text:
            FHalves.push_back(static_cast<std::uint8_t>(values[c][static_cast<std::size_t>(FSub)]));
            break;
        case Step::PunctuationShift:
            FHalves.insert(FHalves.end(), {PunctuationShift, static_cast<std::uint8_t>(values[c][Punctuation])});
            break;
        case Step::AlphaShift:
            FHalves.insert(FHalves.end(), {AlphaShift, static_cast<std::uint8_t>(values[c][Alpha])});
            break;
        case Step::ByteShift:
            // The shift stands on a codeword boundary: an odd count is padded
            // with 29, which in Punctuation is the alpha latch.
            if (FHalves.size() % 2 != 0 && FSub == Punctuation)
                FSub = Alpha;
            flushText();
            FOut.insert(FOut.end(), {ByteShift, c});
            break;
        case Step::Byte:
        case Step::Numeric: {
            const Mode mode = step == Step::Byte ? Mode::Byte : Mode::Numeric;
            if (FMode != mode) {
                if (FMode == Mode::Text)
                    flushText();
                else
                    flushRun();
                FMode = mode;
            }
            FRun.push_back(c);
            break;
        }
        }
    }

    void finish()
    {
        if (FMode == Mode::Text)
            flushText();
        else
            flushRun();
    }

private:
    enum class Mode { None, Text, Byte, Numeric };

    void flushText()
    {
        if (FHalves.size() % 2 != 0)
            FHalves.push_back(PunctuationShift);
        for (std::size_t i = 0; i < FHalves.size(); i += 2)
            FOut.push_back(30 * FHalves[i] + FHalves[i + 1]);
        FHalves.clear();
    }

    // Writes the byte or numeric run collected so far with its latch (the
    // byte latch is 924 exactly when the run is whole groups of six).
    void flushRun()
    {
        if (FRun.empty())
            return;
        if (FMode == Mode::Byte) {
            const std::size_t first = FOut.size() + 1;
            FOut.resize(first + FRun.size()); // at most one codeword per byte
            const ByteCompaction r =
                compactBytes(FRun, 0, FOut, static_cast<int>(first), static_cast<int>(FOut.size()), 0);
            assert(r.end == FRun.size());
            FOut[first - 1] = r.latch;
            FOut.resize(static_cast<std::size_t>(r.next));
        } else {
            FOut.push_back(NumericLatch);
            const std::span<const std::uint8_t> digits(FRun);
            for (std::size_t g = 0; g < digits.size(); g += NumericGroupDigits) {
                const NumericGroup group =
                    numericGroup(digits.subspan(g, std::min(NumericGroupDigits, digits.size() - g)));
                FOut.insert(FOut.end(), group.codewords.begin(), group.codewords.begin() + group.count);
            }
        }
        FRun.clear();
    }

    TVector& FOut;
    Mode FMode;
    int FSub = Alpha;
    std::vector<std::uint8_t> FHalves;
    std::vector<std::uint8_t> FRun;
};

} // namespace

AutoCompaction compactAuto(std::span<const std::uint8_t> input, std::size_t start, int capacity, bool startsInText)
{
    const std::int64_t limit = 2 * std::int64_t{std::max(capacity, 0)};
    std::vector<Layer> layers(1);
    layers.reserve(std::min<std::size_t>(input.size() - std::min(start, input.size()) + 1, 4096));
    Layer& first = layers[0];
    first.cost.fill(Unreached);
    first.cost[static_cast<std::size_t>(startsInText ? textState(Alpha, 0) : NoMode)] = 0;

    std::size_t bestEnd = start; // the longest prefix that fits so far, and its final state
    int bestState = startsInText ? textState(Alpha, 0) : NoMode;
    for (std::size_t p = start;; ++p) {
        Layer& layer = layers.back();
        // Latches at this position. Leaving byte or numeric compaction for
        // text goes through 900 to Alpha; the latch table holds the
        // shortest way between any two sub-modes.
        for (int s = 0; s < StateCount; ++s)
            layer.latchedFrom[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s);
        std::array<int, StateCount>& cost = layer.cost;
        for (int s = FirstByte; s < StateCount; ++s) {
            const int c = cost[static_cast<std::size_t>(s)] + 2;
            if (c < cost[textState(Alpha, 0)]) {
                cost[textState(Alpha, 0)] = c;
                layer.latchedFrom[textState(Alpha, 0)] = static_cast<std::uint8_t>(s);
            }
        }
        const std::array<int, StateCount> before = cost;
        const std::array<std::uint8_t, StateCount> beforeFrom = layer.latchedFrom;
        for (int s = 0; s < FirstByte; ++s) {
            if (before[static_cast<std::size_t>(s)] >= Unreached)
                continue;
            for (int to = 0; to < SubModes; ++to) {
                const int length = latches[static_cast<std::size_t>(subOf(s))][static_cast<std::size_t>(to)].length;
                const auto t = static_cast<std::size_t>(textState(to, (parityOf(s) + length) % 2));
                if (length > 0 && before[static_cast<std::size_t>(s)] + length < cost[t]) {
                    cost[t] = before[static_cast<std::size_t>(s)] + length;
                    layer.latchedFrom[t] = beforeFrom[static_cast<std::size_t>(s)];
                }
            }
        }

        // The cheapest way to end here (text pads to a whole codeword).
        int cheapest = Unreached, endState = -1, endCost = Unreached;
        for (int s = 0; s < StateCount; ++s) {
            const int c = cost[static_cast<std::size_t>(s)];
            cheapest = std::min(cheapest, c);
            const int closed = c + (isText(s) ? parityOf(s) : 0);
            if (closed < endCost)
                endCost = closed, endState = s;
        }
        if (endCost <= limit) {
            bestEnd = p;
            bestState = endState;
        }
        if (p >= input.size() || cheapest > limit)
            break;

        // Every way to take the byte at p.
        Layer next;
        next.cost.fill(Unreached);
        const std::uint8_t c = input[p];
        const bool digit = isDigitByte(c);
        auto relax = [&](int from, int to, int added, Step step) {
            const int total = cost[static_cast<std::size_t>(from)] + added;
            if (total < next.cost[static_cast<std::size_t>(to)]) {
                next.cost[static_cast<std::size_t>(to)] = total;
                next.stepFrom[static_cast<std::size_t>(to)] = static_cast<std::uint8_t>(from);
                next.step[static_cast<std::size_t>(to)] = step;
            }
        };
        for (int s = 0; s < StateCount; ++s) {
            if (cost[static_cast<std::size_t>(s)] >= Unreached)
                continue;
            if (isText(s)) {
                const int sub = subOf(s), parity = parityOf(s);
                if (values[c][static_cast<std::size_t>(sub)] >= 0)
                    relax(s, textState(sub, 1 - parity), 1, Step::Text);
                else if (sub != Punctuation && values[c][Punctuation] >= 0)
                    relax(s, s, 2, Step::PunctuationShift);
                else if (sub == Lower && values[c][Alpha] >= 0)
                    relax(s, s, 2, Step::AlphaShift);
                relax(s, textState(sub == Punctuation && parity == 1 ? Alpha : sub, 0), parity + 4, Step::ByteShift);
                relax(s, FirstByte + 1, parity + 4, Step::Byte);
                if (digit)
                    relax(s, FirstNumeric, parity + 4, Step::Numeric);
            } else if (s < FirstNumeric) {
                const int k = s - FirstByte;
                relax(s, FirstByte + (k + 1) % 6, k == 5 ? 0 : 2, Step::Byte);
                if (digit)
                    relax(s, FirstNumeric, 4, Step::Numeric);
            } else if (s < NoMode) {
                const int g = s - FirstNumeric + 1; // digits in the current group
                if (digit)
                    relax(s, g == static_cast<int>(NumericGroupDigits) ? FirstNumeric : s + 1,
                          g == static_cast<int>(NumericGroupDigits) || (g + 1) % 3 == 0 ? 2 : 0, Step::Numeric);
                relax(s, FirstByte + 1, 4, Step::Byte);
            } else {
                relax(s, FirstByte + 1, 4, Step::Byte);
                if (digit)
                    relax(s, FirstNumeric, 4, Step::Numeric);
            }
        }
        layers.push_back(next);
    }

    // Back from the end: the state before each byte and how it was taken.
    const std::size_t count = bestEnd - start;
    std::vector<std::uint8_t> before(count);
    std::vector<Step> steps(count);
    int state = bestState;
    for (std::size_t i = count; i > 0; --i) {
        const Layer& layer = layers[i];
        const std::size_t reached = layer.latchedFrom[static_cast<std::size_t>(state)]; // before this position's latches
        state = layer.stepFrom[reached];
        steps[i - 1] = layer.step[reached];
        before[i - 1] = static_cast<std::uint8_t>(state);
    }
    AutoCompaction out;
    out.end = bestEnd;
    Writer writer(out.codewords, startsInText);
    for (std::size_t i = 0; i < count; ++i) {
        writer.enter(before[i]);
        writer.take(steps[i], input[start + i]);
    }
    writer.finish();
    return out;
}

} // namespace quenzo::pdf417
