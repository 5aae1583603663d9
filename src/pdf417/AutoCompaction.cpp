#include "pdf417/AutoCompaction.h"

#include "pdf417/ByteCompaction.h"
#include "pdf417/NumericCompaction.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr int MaxData = 928; // no symbol holds more codewords
constexpr int TextLatch = 900;
constexpr int NumericLatch = 902;
constexpr int ByteShift = 913;

// ---- Search states. Costs are in half codewords, so that a text value
// costs 1 and a codeword 2. One row of costs per input position:
//   0 ... 7    text: sub-mode x parity of the half-values so far
//   8 ... 13   byte: bytes of the run modulo 6
//   14         none: before the first latch of a MicroPDF417 symbol
//   15         (the number of numeric states in use, see below)
//   16 ... 59  numeric: digits in the current group of 44, 1 to 44; only the
//              first `live` of them, live being the digits just before
//              (at most 44), hold costs
using Cost = std::int16_t;
constexpr int TextStates = 8;
constexpr int FirstByte = 8;
constexpr int NoMode = 14;
constexpr int LiveSlot = 15;
constexpr int FirstNumeric = 16;
constexpr int RowSize = 64;
constexpr Cost Unreached = 0x3fff; // two of them still fit a Cost
using Row = std::array<Cost, RowSize>;

constexpr int textState(int sub, int parity) { return sub * 2 + parity; }
constexpr bool isText(int s) { return s < TextStates; }
constexpr int subOf(int s) { return s / 2; }
constexpr int parityOf(int s) { return s % 2; }
constexpr int byteState(int k) { return FirstByte + k; }
constexpr int numericState(int digits) { return FirstNumeric + digits - 1; }

// How a step consumes its input byte.
enum class Step : std::uint8_t { Text, PunctuationShift, AlphaShift, ByteShift, Byte, Numeric };

// ---- Latches between text states: the shortest sequence from any (sub-mode,
// parity) to any other (Floyd-Warshall over the single latches; a change of
// parity alone takes a detour such as Alpha -> Lower -> Alpha).
struct LatchPaths {
    std::array<std::array<Cost, TextStates>, TextStates> cost{};
    std::array<std::array<std::uint8_t, TextStates>, TextStates> firstHop{};
    std::array<std::array<std::array<std::uint8_t, 8>, TextStates>, TextStates> halves{};
    std::array<std::array<std::uint8_t, TextStates>, TextStates> length{};
};

constexpr LatchPaths buildLatchPaths()
{
    LatchPaths p;
    for (int a = 0; a < TextStates; ++a)
        for (int b = 0; b < TextStates; ++b) {
            p.cost[a][b] = a == b ? 0 : Unreached;
            p.firstHop[a][b] = static_cast<std::uint8_t>(b);
        }
    for (int a = 0; a < TextStates; ++a)
        for (int to = 0; to < SubModes; ++to) {
            const int l = latches[subOf(a)][to].length;
            const int b = textState(to, (parityOf(a) + l) % 2);
            if (l > 0 && l < p.cost[a][b])
                p.cost[a][b] = static_cast<Cost>(l);
        }
    for (int k = 0; k < TextStates; ++k)
        for (int a = 0; a < TextStates; ++a)
            for (int b = 0; b < TextStates; ++b)
                if (p.cost[a][k] + p.cost[k][b] < p.cost[a][b]) {
                    p.cost[a][b] = static_cast<Cost>(p.cost[a][k] + p.cost[k][b]);
                    p.firstHop[a][b] = p.firstHop[a][k];
                }
    for (int a = 0; a < TextStates; ++a)
        for (int b = 0; b < TextStates; ++b) {
            int at = a, n = 0;
            while (at != b) {
                const int hop = p.firstHop[at][b];
                const Latch& l = latches[subOf(at)][subOf(hop)];
                for (int i = 0; i < l.length; ++i)
                    p.halves[a][b][n++] = l.halves[i];
                at = hop;
            }
            p.length[a][b] = static_cast<std::uint8_t>(n);
        }
    return p;
}
constexpr LatchPaths latchPaths = buildLatchPaths();
static_assert(latchPaths.cost[textState(Alpha, 0)][textState(Alpha, 1)] == 3);
static_assert(latchPaths.cost[textState(Lower, 0)][textState(Alpha, 0)] == 2);

// ---- What a byte can be in text: its sub-modes (bit per sub-mode) and
// whether it is a digit; the search's text transitions depend on that alone.
constexpr int Classes = 32;
constexpr int classOf(int c)
{
    int m = 0;
    for (int s = 0; s < SubModes; ++s)
        if (values[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)] >= 0)
            m |= 1 << s;
    return m | (c >= '0' && c <= '9' ? 16 : 0);
}
constexpr std::array<std::uint8_t, 256> buildClasses()
{
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(classOf(c));
    return t;
}
constexpr auto classes = buildClasses();

// For each class, from each text state (after the byte before) to each text
// state (after this byte): the cheapest latches and step, with the state the
// step starts from.
struct TextMoves {
    std::array<std::array<std::array<Cost, TextStates>, TextStates>, Classes> cost{};
    std::array<std::array<std::array<std::uint8_t, TextStates>, TextStates>, Classes> via{};
    std::array<std::array<std::array<Step, TextStates>, TextStates>, Classes> step{};
};

constexpr TextMoves buildTextMoves()
{
    TextMoves m;
    for (int k = 0; k < Classes; ++k) {
        const bool in[SubModes] = {(k & 1) != 0, (k & 2) != 0, (k & 4) != 0, (k & 8) != 0};
        for (int from = 0; from < TextStates; ++from) {
            for (int to = 0; to < TextStates; ++to) {
                m.cost[k][from][to] = Unreached;
                m.via[k][from][to] = 0;
                m.step[k][from][to] = Step::Text;
            }
            for (int x = 0; x < TextStates; ++x) {
                const int u = subOf(x), p = parityOf(x);
                auto offer = [&](int to, int added, Step step) {
                    const int total = latchPaths.cost[from][x] + added;
                    if (total < m.cost[k][from][to]) {
                        m.cost[k][from][to] = static_cast<Cost>(total);
                        m.via[k][from][to] = static_cast<std::uint8_t>(x);
                        m.step[k][from][to] = step;
                    }
                };
                if (in[u])
                    offer(textState(u, 1 - p), 1, Step::Text);
                if (in[Punctuation] && u != Punctuation && !in[u])
                    offer(x, 2, Step::PunctuationShift);
                if (in[Alpha] && u == Lower && !in[Lower])
                    offer(x, 2, Step::AlphaShift);
                // The shift stands on a codeword boundary: an odd count is
                // padded with 29, which in Punctuation is the alpha latch.
                offer(textState(u == Punctuation && p == 1 ? Alpha : u, 0), p + 4, Step::ByteShift);
            }
        }
    }
    return m;
}
constexpr TextMoves textMoves = buildTextMoves();

bool isDigitByte(std::uint8_t c) { return c >= '0' && c <= '9'; }

Cost minOf(const Cost* first, int count)
{
    Cost m = Unreached;
    for (int i = 0; i < count; ++i)
        m = std::min(m, first[i]);
    return m;
}

// The same for a count known here (unrolled: the rows are short).
template <int Count>
Cost minOf(const Cost* first)
{
    Cost m = Unreached;
    for (int i = 0; i < Count; ++i)
        m = std::min(m, first[i]);
    return m;
}

Cost numericMin(const Row& r) { return r[LiveSlot] == 0 ? Unreached : minOf(&r[FirstNumeric], r[LiveSlot]); }

// The cheapest state out of text into byte or numeric compaction: the text
// pads to a whole codeword, then the latch.
struct TextExit {
    Cost cost;
    int from;
};
TextExit textExit(const Cost* text)
{
    TextExit e{Unreached, 0};
    for (int s = 0; s < TextStates; ++s)
        if (text[s] + parityOf(s) < e.cost)
            e = {static_cast<Cost>(text[s] + parityOf(s)), s};
    return e;
}

// The costs outside text of a row and the cheapest of them.
Cost nonTextMin(const Row& r) { return std::min(minOf<7>(&r[FirstByte]), numericMin(r)); }

// The text part of a step: out[t] = the least in[s] + moves[s][t], where
// in is the text costs of the row with Alpha's lowered to `entry` where that
// is less (the latch from outside text). The costs stay below 2 x Unreached,
// so 16-bit sums do not overflow; eight lanes at once where the processor
// has them.
struct TextStep {
    Cost least; // of out
    Cost exit;  // the least in[s] + its pad: the way out of text
};

#if defined(__SSE2__)
Cost leastLane(__m128i v)
{
    v = _mm_min_epi16(v, _mm_shuffle_epi32(v, 0x4e));
    v = _mm_min_epi16(v, _mm_shuffle_epi32(v, 0xb1));
    v = _mm_min_epi16(v, _mm_shufflelo_epi16(v, 0xb1));
    return static_cast<Cost>(_mm_extract_epi16(v, 0));
}
#endif

TextStep textStep(const Cost* text, Cost entry, const std::array<std::array<Cost, TextStates>, TextStates>& moves,
                  Cost* out)
{
#if defined(__SSE2__)
    __m128i costs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    costs = _mm_insert_epi16(costs, std::min(text[0], entry), 0);
    const Cost exit = leastLane(_mm_add_epi16(costs, _mm_set_epi16(1, 0, 1, 0, 1, 0, 1, 0)));
    // in[s] in every lane, from the pairs (in[s], in[s]) of the unpacked vector
    const __m128i low = _mm_unpacklo_epi16(costs, costs);
    const __m128i high = _mm_unpackhi_epi16(costs, costs);
    const __m128i each[TextStates] = {
        _mm_shuffle_epi32(low, 0x00),  _mm_shuffle_epi32(low, 0x55),  _mm_shuffle_epi32(low, 0xaa),
        _mm_shuffle_epi32(low, 0xff),  _mm_shuffle_epi32(high, 0x00), _mm_shuffle_epi32(high, 0x55),
        _mm_shuffle_epi32(high, 0xaa), _mm_shuffle_epi32(high, 0xff)};
    __m128i least = _mm_set1_epi16(Unreached);
    for (int s = 0; s < TextStates; ++s) {
        const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(moves[static_cast<std::size_t>(s)].data()));
        least = _mm_min_epi16(least, _mm_add_epi16(each[s], row));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), least);
    return {leastLane(least), exit};
#else
    std::array<Cost, TextStates> in;
    Cost exit = Unreached;
    for (int s = 0; s < TextStates; ++s) {
        in[static_cast<std::size_t>(s)] = s == 0 ? std::min(text[0], entry) : text[s];
        exit = std::min(exit, static_cast<Cost>(in[static_cast<std::size_t>(s)] + parityOf(s)));
    }
    for (int t = 0; t < TextStates; ++t)
        out[t] = Unreached;
    for (int s = 0; s < TextStates; ++s)
        for (int t = 0; t < TextStates; ++t)
            out[t] = std::min(out[t], static_cast<Cost>(in[static_cast<std::size_t>(s)] +
                                                        moves[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)]));
    return {minOf<TextStates>(out), exit};
#endif
}

// Fills `next` from `r` for the byte `c`; returns the least text cost of `next`.
Cost advance(const Row& r, std::uint8_t c, Row& next)
{
    const Cost numeric = numericMin(r);
    const Cost bytes = minOf<6>(&r[FirstByte]);
    const Cost none = r[NoMode];
    const Cost entry = static_cast<Cost>(std::min({bytes, numeric, none}) + 2);
    const TextStep text = textStep(r.data(), entry, textMoves.cost[classes[c]], next.data());
    const Cost textLeast = text.least;
    const auto exit = static_cast<Cost>(text.exit + 4);
    // byte: a group of six costs five codewords, so the sixth byte is free
    for (int k = 0; k < 6; ++k)
        next[static_cast<std::size_t>(byteState((k + 1) % 6))] = std::min(
            static_cast<Cost>(r[static_cast<std::size_t>(byteState(k))] + (k == 5 ? 0 : 2)), Unreached);
    next[byteState(1)] = std::min({next[byteState(1)], exit, static_cast<Cost>(numeric + 4), static_cast<Cost>(none + 4),
                                   Unreached});
    next[NoMode] = Unreached;
    if (!isDigitByte(c)) {
        next[LiveSlot] = 0;
        return textLeast;
    }
    // numeric: a group of 44 digits; its first digit and every third one
    // cost a codeword
    const Cost live = r[LiveSlot];
    const int n = std::min<int>(live + 1, static_cast<int>(NumericGroupDigits));
    next[LiveSlot] = static_cast<Cost>(n);
    for (int g = n; g >= 2; --g)
        next[static_cast<std::size_t>(numericState(g))] = std::min(
            static_cast<Cost>(r[static_cast<std::size_t>(numericState(g - 1))] + (g % 3 == 0 ? 2 : 0)), Unreached);
    const Cost wrap = live == static_cast<Cost>(NumericGroupDigits) ? r[numericState(NumericGroupDigits)] : Unreached;
    next[numericState(1)] = std::min({exit, static_cast<Cost>(bytes + 4), static_cast<Cost>(none + 4),
                                      static_cast<Cost>(wrap + 2), Unreached});
    return textLeast;
}

// The cheapest way to end in a row (text pads to a whole codeword) and its state.
std::pair<int, int> cheapestEnd(const Row& r)
{
    const TextExit e = textExit(r.data());
    int best = e.cost, state = e.from;
    for (int s = FirstByte; s <= NoMode; ++s)
        if (r[static_cast<std::size_t>(s)] < best)
            best = r[static_cast<std::size_t>(s)], state = s;
    for (int g = 1; g <= r[LiveSlot]; ++g)
        if (r[static_cast<std::size_t>(numericState(g))] < best)
            best = r[static_cast<std::size_t>(numericState(g))], state = numericState(g);
    return {best, state};
}

// One step of the chosen path: the state before the byte (text: after the
// latches) and how the byte is taken.
struct PathStep {
    std::uint8_t before;
    Step step;
};

// The step into state `t` of row `next` from row `r` over byte `c`, and the
// state of `r` it leaves from. The forward pass found the cost; any
// predecessor that gives it is as good.
std::pair<PathStep, int> stepInto(const Row& r, std::uint8_t c, const Row& next, int t)
{
    const Cost want = next[static_cast<std::size_t>(t)];
    std::array<Cost, TextStates> in;
    std::copy_n(r.begin(), TextStates, in.begin());
    // Alpha's cost after the entry from outside text; the entry is looked at
    // only where Alpha's own cost does not give the step already.
    bool entered = false;
    auto enter = [&] {
        if (!entered)
            in[0] = std::min(in[0], static_cast<Cost>(nonTextMin(r) + 2));
        entered = true;
    };
    // the state of r behind a state of `in` (the text entry replaces Alpha's cost)
    auto source = [&](int s) {
        if (s != 0 || in[0] == r[0])
            return s;
        const Cost outside = static_cast<Cost>(in[0] - 2);
        for (int k = FirstByte; k <= NoMode; ++k)
            if (r[static_cast<std::size_t>(k)] == outside)
                return k;
        for (int g = 1; g <= r[LiveSlot]; ++g)
            if (r[static_cast<std::size_t>(numericState(g))] == outside)
                return numericState(g);
        return s;
    };
    const Cost none = r[NoMode];
    if (isText(t)) {
        const int k = classes[c];
        for (int s = 0; s < TextStates; ++s) {
            if (s == 0 && r[0] + textMoves.cost[k][0][t] != want)
                enter();
            if (in[static_cast<std::size_t>(s)] + textMoves.cost[k][s][t] == want)
                return {{textMoves.via[k][s][t], textMoves.step[k][s][t]}, source(s)};
        }
    } else if (t < NoMode) {
        const int k = t - FirstByte;
        const int previous = byteState((k + 5) % 6);
        if (r[static_cast<std::size_t>(previous)] + (k == 0 ? 0 : 2) == want)
            return {{static_cast<std::uint8_t>(previous), Step::Byte}, previous};
        for (int g = 1; g <= r[LiveSlot]; ++g)
            if (r[static_cast<std::size_t>(numericState(g))] + 4 == want)
                return {{static_cast<std::uint8_t>(numericState(g)), Step::Byte}, numericState(g)};
        if (none + 4 == want)
            return {{NoMode, Step::Byte}, NoMode};
        enter();
        const TextExit e = textExit(in.data());
        return {{static_cast<std::uint8_t>(e.from), Step::Byte}, source(e.from)};
    } else {
        const int g = t - FirstNumeric + 1;
        if (g > 1)
            return {{static_cast<std::uint8_t>(numericState(g - 1)), Step::Numeric}, numericState(g - 1)};
        if (r[LiveSlot] == static_cast<Cost>(NumericGroupDigits) && r[numericState(NumericGroupDigits)] + 2 == want)
            return {{static_cast<std::uint8_t>(numericState(NumericGroupDigits)), Step::Numeric},
                    numericState(NumericGroupDigits)};
        for (int k = FirstByte; k < NoMode; ++k)
            if (r[static_cast<std::size_t>(k)] + 4 == want)
                return {{static_cast<std::uint8_t>(k), Step::Numeric}, k};
        if (none + 4 == want)
            return {{NoMode, Step::Numeric}, NoMode};
        enter();
        const TextExit e = textExit(in.data());
        return {{static_cast<std::uint8_t>(e.from), Step::Numeric}, source(e.from)};
    }
    assert(false && "no step gives the cost the search found");
    return {{0, Step::Text}, 0};
}

// Writes codewords for a chosen path, mode by mode.
class Writer {
public:
    Writer(TVector& out, bool startsInText, std::size_t bytes)
        : FOut(out), FMode(startsInText ? Mode::Text : Mode::None)
    {
        FOut.reserve(bytes + 8);
        FHalves.reserve(2 * bytes + 8);
    }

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
        const int current = textState(FSub, static_cast<int>(FHalves.size() % 2));
        const auto& halves = latchPaths.halves[static_cast<std::size_t>(current)][static_cast<std::size_t>(state)];
        FHalves.insert(FHalves.end(), halves.begin(),
                       halves.begin() + latchPaths.length[static_cast<std::size_t>(current)][static_cast<std::size_t>(state)]);
        FSub = subOf(state);
        assert(static_cast<int>(FHalves.size() % 2) == parityOf(state));
    }

    void take(Step step, std::uint8_t c)
    {
        switch (step) {
        case Step::Text:
            FHalves.push_back(static_cast<std::uint8_t>(values[c][static_cast<std::size_t>(FSub)]));
            break;
        case Step::PunctuationShift:
            FHalves.push_back(PunctuationShift);
            FHalves.push_back(static_cast<std::uint8_t>(values[c][Punctuation]));
            break;
        case Step::AlphaShift:
            FHalves.push_back(AlphaShift);
            FHalves.push_back(static_cast<std::uint8_t>(values[c][Alpha]));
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
    start = std::min(start, input.size());
    const int limit = 2 * std::clamp(capacity, 0, 4 * MaxData);
    const int startState = startsInText ? textState(Alpha, 0) : NoMode;
    // A byte costs at least 30/44 of a half codeword (numeric), which bounds
    // the rows that can fit.
    const std::size_t most = std::min<std::size_t>(input.size() - start, static_cast<std::size_t>(limit) * 3 / 2 + 2) + 1;
    const std::unique_ptr<Row[]> rows(new Row[most]); // each row is written before it is read
    rows[0].fill(Unreached);
    rows[0][LiveSlot] = 0;
    rows[0][static_cast<std::size_t>(startState)] = 0;
    std::size_t filled = 1;
    Cost textLeast = minOf<TextStates>(rows[0].data());

    std::size_t bestEnd = start; // the longest prefix that fits so far
    for (std::size_t p = start;; ++p) {
        // Ending in a text state costs at most one half more (the pad); only
        // near the limit does the exact cheapest end matter.
        const Row& last = rows[filled - 1];
        if (textLeast + 1 <= limit) {
            bestEnd = p;
        } else {
            const int endCost = cheapestEnd(last).first;
            if (endCost <= limit)
                bestEnd = p;
            else if (endCost > limit + 1)
                break; // every state costs more than the limit already
        }
        if (p >= input.size() || filled == most)
            break;
        textLeast = advance(last, input[p], rows[filled]);
        ++filled;
    }

    // Back from the end: the state before each byte and how it was taken.
    const std::size_t count = bestEnd - start;
    std::vector<PathStep> path(count);
    int state = count > 0 ? cheapestEnd(rows[count]).second : startState;
    for (std::size_t i = count; i > 0; --i) {
        const auto [step, from] = stepInto(rows[i - 1], input[start + i - 1], rows[i], state);
        path[i - 1] = step;
        state = from;
    }
    AutoCompaction out;
    out.end = bestEnd;
    Writer writer(out.codewords, startsInText, count);
    for (std::size_t i = 0; i < count; ++i) {
        if (path[i].step != Step::Byte && path[i].step != Step::Numeric)
            writer.enter(path[i].before);
        writer.take(path[i].step, input[start + i]);
    }
    writer.finish();
    return out;
}

} // namespace quenzo::pdf417
