// Size selection and bit stuffing of Aztec Code.
#include "aztec/AztecSizing.h"

#include "quenzo/core/Exception.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace quenzo::aztec {

namespace {

// The name of the configuration with this ordinal, used in the exception messages below.
std::string nameOf(int ordinal) { return std::string(aztecConfigurationNames[static_cast<std::size_t>(ordinal)]); }

// The search starts from the preferred ordinal, or from 1 (the 1-layer compact row, the smallest)
// when CONFIGURATION_NONE, ordinal 0, is preferred.
int startOrdinal(const SizeRequest& r)
{
    const int p = static_cast<int>(r.preferred);
    return p == 0 ? 1 : p;
}

// CONFIGURATION_COMPACT admits only compact rows and CONFIGURATION_FULL only full-range rows; any
// other type value admits both.
bool eligible(int ordinal, TAztecConfigurationType type)
{
    const bool compact = configurations[static_cast<std::size_t>(ordinal)].compact;
    switch (type) {
    case TAztecConfigurationType::CONFIGURATION_COMPACT:
        return compact;
    case TAztecConfigurationType::CONFIGURATION_FULL:
        return !compact;
    default:
        return true;
    }
}

// The capacity rule: room for the message enlarged by the correction level,
// plus words of `wordBits` bits.
bool roomFor(int ordinal, int messageBits, int correctionLevel, int wordBits)
{
    // free is the percent left for data. sizeMessage checks CL to lie between 0 and 99 before it
    // calls here, so there free runs from 1 to 100. Worked with CL 23 and 100 message bits: free
    // is 77, need is ceil(10000 / 77) = 130 and words is ceil(300 / 77) = 4. With 6-bit words that
    // makes 130 + 24 = 154 bits, so ordinals 1 (102 bits) and 2 (126) fail and ordinal 3 (240)
    // passes.
    const std::int64_t free = 100 - correctionLevel;
    const std::int64_t need = (std::int64_t{messageBits} * 100 + free - 1) / free;
    const std::int64_t words = (300 + free - 1) / free;
    return configurations[static_cast<std::size_t>(ordinal)].capacityBits() >= need + words * wordBits;
}

// The configurations the search tries, in order: the starting one, then the
// eligible larger ones.
std::vector<int> candidates(const SizeRequest& r)
{
    // The start is kept even when its kind is not eligible. For example, ordinal 1 with
    // CONFIGURATION_FULL gives 1, 2, 4, 6, 8, then every ordinal from 9 on. With
    // CONFIGURATION_NONE the scan also begins at 1, so ordinal 1 can be listed twice.
    std::vector<int> list{startOrdinal(r)};
    for (int k = static_cast<int>(r.preferred) + 1; k < aztecConfigurationCount; ++k)
        if (eligible(k, r.type))
            list.push_back(k);
    return list;
}

} // namespace

TAztecConfiguration configurationByCapacity(int messageBits, const SizeRequest& request)
{
    const int start = startOrdinal(request);
    // With AutoConfigurate off, the start is returned whatever the message length.
    if (!request.autoConfigurate)
        return static_cast<TAztecConfiguration>(start);
    // The extra words of every candidate are counted at the start's codeword size, not at the
    // candidate's own size.
    const int w = configurations[static_cast<std::size_t>(start)].codewordBits;
    for (int k : candidates(request))
        if (roomFor(k, messageBits, request.correctionLevel, w))
            return static_cast<TAztecConfiguration>(k);
    // When no candidate has room, the start is returned; sizeMessage raises Exception in that case
    // instead.
    return static_cast<TAztecConfiguration>(start);
}

std::vector<int> stuffBits(int codewordBits, TBitString& bs, int* padding)
{
    std::vector<int> codewords;
    // allOnes is b - 1 one bits, 31 for b = 6. Each word holds b - 1 message bits and a last bit.
    // That last bit is a stuffed 1 after b - 1 zeros, a stuffed 0 after b - 1 ones, and otherwise
    // the next message bit; a stuffed bit consumes no message bit.
    const int allOnes = (1 << (codewordBits - 1)) - 1;
    codewords.reserve(static_cast<std::size_t>(bs.getLength() / (codewordBits - 1) + 1));
    int pad = 0;
    while (bs.getLength() > 0) {
        const int left = bs.getLength();
        // pad counts the bits missing from the last chunk, plus one when that chunk is ordinary,
        // since its final bit is then padding too. For example, b = 6 with 10 bits whose first
        // five are mixed: the first word takes 6 bits, and the last chunk of 4 lacks 1, so pad is
        // 1. It becomes 2 unless that chunk comes out all zeros or all ones.
        if (left < codewordBits - 1)
            pad = codewordBits - 1 - left;
        const int x = bs.getAndRemoveBits(codewordBits - 1);
        if (x == 0) {
            codewords.push_back(1);
        } else if (x == allOnes) {
            codewords.push_back(2 * x);
        } else {
            if (bs.getLength() == 0)
                ++pad;
            codewords.push_back(2 * x + bs.getAndRemoveBits(1));
        }
    }
    if (padding)
        *padding = pad;
    return codewords;
}

std::vector<int> stuffMessage(int codewordBits, const Message& message)
{
    // bits is a copy because stuffBits consumes its string. Each round restuffs all of filled,
    // because an added code moves every later word boundary and every later stuffed bit.
    TBitString bits = message.bits;
    Mode mode = message.endMode;
    int pad = 0;
    std::vector<int> codewords = stuffBits(codewordBits, bits, &pad);
    // Some readers take four or more padding ones for a shift or latch and
    // then read bytes beyond the message. Codes that only change the mode
    // fill those bits instead (never a binary shift), until at most three
    // ones remain: too few for any code.
    TBitString filled = message.bits;
    // Each round appends one 4- or 5-bit code. mode follows the latches so that the next code
    // chosen is valid in it, and the 16-round limit bounds the loop.
    for (int round = 0; pad > 3 && round < 16; ++round) {
        if (mode == Mode::Digit) {
            filled.addBits(14, 4); // U/L
            mode = Mode::Upper;
        } else if (pad == 4) { // four bits wanted: on to Digit, whose codes have four
            filled.addBits(mode == Mode::Mixed ? 29 : 30, 5); // U/L from Mixed, D/L from Upper and Lower
            mode = mode == Mode::Mixed ? Mode::Upper : Mode::Digit;
        } else if (mode == Mode::Lower) {
            filled.addBits(29, 5); // M/L
            mode = Mode::Mixed;
        } else {
            filled.addBits(28, 5); // L/L from Upper and Mixed
            mode = Mode::Lower;
        }
        bits = filled;
        codewords = stuffBits(codewordBits, bits, &pad);
    }
    return codewords;
}

// The checks run in this order, and the first failing one is reported. The reader-initialisation
// limits of 32 and 1,024 codewords need no test of their own. The 1-layer compact symbol has only
// 17 codewords, and the 22-layer full-range one has (112 + 16 × 22) × 22 / 10 = 1,020.
std::string misfit(const Configuration& c, int dataCodewords, bool readerInitialization)
{
    const std::string words = std::to_string(dataCodewords) + " data codewords of " + std::to_string(c.codewordBits) +
                              " bits";
    if (dataCodewords > c.totalCodewords)
        return words + ", more than the " + std::to_string(c.totalCodewords) + " codewords of its layers";
    if (dataCodewords > c.maxDataCodewords())
        return words + ", more than the " + std::to_string(c.maxDataCodewords()) + " that its mode message can state";
    if (readerInitialization) {
        if (c.compact && c.layers > 1)
            return "reader initialisation, which compact symbols carry with 1 layer only";
        if (!c.compact && c.layers > 22)
            return "reader initialisation, which full-range symbols carry with up to 22 layers only";
    }
    return {};
}

SizedMessage sizeMessage(const Message& message, const SizeRequest& request)
{
    if (request.correctionLevel < 0 || request.correctionLevel > 99)
        throw Exception("Aztec Code: CorrectionLevel must be between 0 and 99 (is " +
                        std::to_string(request.correctionLevel) + ")");
    if (message.bits.getLength() == 0)
        throw Exception("Aztec Code: the message is empty: a symbol needs at least one data codeword");
    // Stuffed codewords depend only on the codeword size: each size once.
    std::array<std::optional<std::vector<int>>, 13> bySize;
    // The slots are indexed by codeword size, 6 to 12, so one stuffing serves every configuration
    // of that size. The returned reference stays valid while bySize lives, and the result copies
    // it.
    const auto stuffed = [&](const Configuration& c) -> const std::vector<int>& {
        auto& slot = bySize[static_cast<std::size_t>(c.codewordBits)];
        if (!slot)
            slot = stuffMessage(c.codewordBits, message);
        return *slot;
    };
    const int bits = message.bits.getLength();
    const int start = startOrdinal(request);
    if (!request.autoConfigurate) {
        const Configuration& c = configurations[static_cast<std::size_t>(start)];
        const std::vector<int>& words = stuffed(c);
        const std::string why = misfit(c, static_cast<int>(words.size()), request.readerInitialization);
        if (!why.empty())
            throw Exception("Aztec Code: the message does not fit " + nameOf(start) + " (AutoConfigurate is off): it needs " +
                            why);
        return {static_cast<TAztecConfiguration>(start), words};
    }
    const int w = configurations[static_cast<std::size_t>(start)].codewordBits;
    const std::vector<int> tried = candidates(request);
    for (int k : tried) {
        // roomFor screens by the unstuffed bit count, while misfit judges the stuffed words. A
        // candidate that passes the first test can therefore still be passed over.
        if (!roomFor(k, bits, request.correctionLevel, w))
            continue;
        const Configuration& c = configurations[static_cast<std::size_t>(k)];
        const std::vector<int>& words = stuffed(c);
        if (misfit(c, static_cast<int>(words.size()), request.readerInitialization).empty())
            return {static_cast<TAztecConfiguration>(k), words};
    }
    // last is the final candidate tried, either the largest eligible ordinal or the start alone;
    // the error reports its capacity.
    const int last = tried.back();
    throw Exception("Aztec Code: the message of " + std::to_string(bits) + " bits fits no configuration from " +
                    nameOf(start) + " to " + nameOf(last) + " with CorrectionLevel " +
                    std::to_string(request.correctionLevel) + (request.readerInitialization ? " and reader initialisation" : "") +
                    " (the largest holds " + std::to_string(configurations[static_cast<std::size_t>(last)].capacityBits()) +
                    " bits)");
}

} // namespace quenzo::aztec
