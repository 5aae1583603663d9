/*
 * Builds the PDF417 codeword sequence. Codeword 0 is the symbol length descriptor, followed by an
 * optional prefix such as an ECI designator, the data in one of four compaction modes, pad
 * codewords, the Macro control block and the check codewords. Each mode encoder sizes the rows for
 * its data, fills positions from 1 on, and calls finish, which writes the descriptor and the error
 * correction. encodePdf417 either encodes at the requested level or, in encodeRecommended, retries
 * encodings and uses their exceptions to tell levels that fit from those that do not.
 */
#include "pdf417/Pdf417Encoder.h"

#include "pdf417/AutoCompaction.h"
#include "pdf417/ByteCompaction.h"
#include "pdf417/NumericCompaction.h"
#include "pdf417/ReedSolomon.h"
#include "pdf417/TextCompaction.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace quenzo::pdf417 {

namespace {

constexpr int PadCodeword = 900;
constexpr int NumericLatch = 902;

// Rounds up for non-negative a and positive b: 50 codewords in 4 columns need 13 rows.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

[[noreturn]] void rowsError(std::int64_t rows)
{
    throw Exception("Configuration not posible, rows= " + std::to_string(rows));
}
[[noreturn]] void lengthError(std::int64_t total)
{
    throw Exception("Configuration not posible, length=" + std::to_string(total));
}

// Rows for `needed` codewords in all (text and numeric compaction).
int rowsFor(std::int64_t needed, const Pdf417Options& o)
{
    // Rows are derived from the data and are at least MinRows. They are checked against MaxRows
    // before the user's row count can raise them, and the total must still fit MaxCodewords.
    std::int64_t rows = std::max<std::int64_t>(ceilDiv(needed, o.columns), MinRows);
    if (rows > MaxRows)
        rowsError(rows);
    if (o.rows >= rows)
        rows = o.rows;
    if (rows * o.columns > MaxCodewords)
        lengthError(rows * o.columns);
    return static_cast<int>(rows);
}

// Pads up to the control block, appends it and the check codewords, and
// writes the symbol length descriptor.
void finish(Pdf417Codewords& s, int next, std::span<const int> block, int ecLevel)
{
    const int k = checkCodewordCount(ecLevel);
    const int blockStart = static_cast<int>(s.codewords.size()) - k - static_cast<int>(block.size());
    assert(next <= blockStart);
    std::fill(s.codewords.begin() + next, s.codewords.begin() + blockStart, PadCodeword);
    std::copy(block.begin(), block.end(), s.codewords.begin() + blockStart);
    // The symbol length descriptor counts the codewords before the check codewords, itself
    // included. Example: 40 codewords with 8 check and 3 block codewords put the block at 29 and
    // the descriptor at 32.
    s.codewords[0] = blockStart + static_cast<int>(block.size());
    s.ecLevel = ecLevel;
    // Counts the data and block codewords but not the pads; recommendedEcLevel is given this
    // count.
    s.dataCodewords = next + static_cast<int>(block.size());
    // Error correction covers codewords[0] data codewords, which is everything before the check
    // codewords.
    computeErrorCorrection(s.codewords, s.codewords[0], k);
}

Pdf417Codewords encodeBytes(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> block,
                            const Pdf417Options& o)
{
    const int k = checkCodewordCount(o.ecLevel);
    const int m = static_cast<int>(block.size());
    const auto rest = static_cast<std::int64_t>(input.size() - start);
    const int e = static_cast<int>(o.prefix.size());
    // Estimate of the whole symbol: 5 codewords per 6 bytes, one per leftover byte, 2 for the
    // descriptor and latch, plus the prefix, check and block codewords. 13 bytes give 10 + 1 + 2.
    std::int64_t need = rest / 6 * 5 + rest % 6 + 2 + e + k + m;
    const int extra = o.macro ? o.reserved : 0;
    // Capped at the limit, so a too-long input gets the largest allowed symbol, and what does not
    // fit is split off or raised afterwards.
    need = std::min<std::int64_t>(need, o.capacityLimit);
    // In a Macro segment the rows come only from the options, so the symbol size does not depend
    // on the data.
    std::int64_t rows = std::max<std::int64_t>(o.macro ? o.rows : ceilDiv(need, o.columns), MinRows);
    if (rows > MaxRows)
        rowsError(rows);
    rows = std::max<std::int64_t>(rows, o.rows);
    const std::int64_t total = rows * o.columns;
    // Codewords before the control block: the length descriptor, the latch, the data.
    const std::int64_t capacity = total - k - m - extra;
    // There must be room for at least the descriptor, the latch and the prefix before the block.
    if (capacity < 2 + e)
        throw Exception("Configuration not posible, no place for data, increase number of rows or columns");
    if (total > MaxCodewords)
        lengthError(total);

    Pdf417Codewords s{TVector(static_cast<std::size_t>(total)), static_cast<int>(rows), o.columns, start};
    // Byte codewords start after the descriptor and the prefix, plus one position for the latch,
    // which is written once compactBytes returns it.
    const ByteCompaction r = compactBytes(input, start, s.codewords, 2 + e, static_cast<int>(capacity), 0);
    std::copy(o.prefix.begin(), o.prefix.end(), s.codewords.begin() + 1);
    s.codewords[1 + e] = r.latch;
    s.end = r.end;
    finish(s, r.next, block, o.ecLevel);
    return s;
}

Pdf417Codewords encodeText(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> block,
                           const Pdf417Options& o)
{
    const int k = checkCodewordCount(o.ecLevel);
    const int m = static_cast<int>(block.size());
    const int e = static_cast<int>(o.prefix.size());
    // The room for text: what the limit leaves after the check, block, reserved (Macro only) and
    // prefix codewords.
    const int capacity = o.capacityLimit - k - m - (o.macro ? o.reserved : 0) - e;
    TextCompactor compactor;
    HalfValues halves;
    std::size_t p = start;
    for (; p < input.size(); ++p) {
        const std::size_t mark = halves.size();
        if (!compactor.add(input[p], halves))
            throw Exception("PDF417: character " + describeChar(input[p]) + " at position " + std::to_string(p + 1) +
                            " is not in the text compaction set (printable ASCII 32 to 126)");
        // Halves round up to codewords, plus one for the length descriptor. The text stops at the
        // first character that would exceed capacity.
        if (static_cast<int>((halves.size() + 1) / 2) + 1 > capacity) {
            halves.resize(mark); // the character does not fit: it begins the next segment
            break;
        }
    }
    TVector data;
    appendTextCodewords(halves, data);
    const int n = static_cast<int>(data.size());
    // The +1 is the length descriptor; no latch precedes text here.
    const int rows = rowsFor(std::int64_t{m} + e + n + 1 + k, o);

    Pdf417Codewords s{TVector(static_cast<std::size_t>(rows * o.columns)), rows, o.columns, p};
    std::copy(o.prefix.begin(), o.prefix.end(), s.codewords.begin() + 1);
    std::copy(data.begin(), data.end(), s.codewords.begin() + 1 + e);
    finish(s, 1 + e + n, block, o.ecLevel);
    return s;
}

Pdf417Codewords encodeNumeric(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> block,
                              const Pdf417Options& o)
{
    const int k = checkCodewordCount(o.ecLevel);
    const int m = static_cast<int>(block.size());
    const std::span<const std::uint8_t> digits = input.subspan(start);
    requireDigits(digits, start, "PDF417");
    // Every full group gives 15 codewords; size the symbol before converting.
    const std::size_t fullGroups = digits.size() / NumericGroupDigits;
    const std::size_t rest = digits.size() % NumericGroupDigits;
    const std::int64_t n = static_cast<std::int64_t>(fullGroups) * 15 +
                           (rest > 0 ? numericGroup(digits.last(rest)).count : 0);
    const int e = static_cast<int>(o.prefix.size());
    // The +2 is for the descriptor and the numeric latch. The whole rest is always encoded, so
    // numeric data never splits over Macro segments, and a symbol too large makes rowsFor raise.
    const int rows = rowsFor(m + e + n + 2 + k, o);

    Pdf417Codewords s{TVector(static_cast<std::size_t>(rows * o.columns)), rows, o.columns, input.size()};
    std::copy(o.prefix.begin(), o.prefix.end(), s.codewords.begin() + 1);
    s.codewords[1 + e] = NumericLatch;
    int next = 2 + e;
    for (std::size_t g = 0; g < digits.size(); g += NumericGroupDigits) {
        const NumericGroup group = numericGroup(digits.subspan(g, std::min(NumericGroupDigits, digits.size() - g)));
        std::copy_n(group.codewords.begin(), group.count, s.codewords.begin() + next);
        next += group.count;
    }
    finish(s, next, block, o.ecLevel);
    return s;
}


// Text, byte and numeric compaction mixed for the fewest codewords; the
// symbol begins in text compaction, so no latch leads it. A Macro segment
// takes the longest part of the data that fits, as text compaction does.
Pdf417Codewords encodeAuto(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> block,
                           const Pdf417Options& o)
{
    const int k = checkCodewordCount(o.ecLevel);
    const int m = static_cast<int>(block.size());
    // Codewords for the data: the length descriptor comes first.
    const int e = static_cast<int>(o.prefix.size());
    // The extra 1 is the length descriptor at position 0.
    const int capacity = o.capacityLimit - k - m - (o.macro ? o.reserved : 0) - 1 - e;
    // data.end is where compaction stopped, the resume point for the next Macro segment.
    const AutoCompaction data = compactAuto(input, start, capacity, true);
    const int n = static_cast<int>(data.codewords.size());
    const int rows = rowsFor(std::int64_t{m} + e + n + 1 + k, o);

    Pdf417Codewords s{TVector(static_cast<std::size_t>(rows * o.columns)), rows, o.columns, data.end};
    std::copy(o.prefix.begin(), o.prefix.end(), s.codewords.begin() + 1);
    std::copy(data.codewords.begin(), data.codewords.end(), s.codewords.begin() + 1 + e);
    finish(s, 1 + e + n, block, o.ecLevel);
    return s;
}

// Encodes at the level in the options.
Pdf417Codewords encodeAtLevel(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> block,
                              const Pdf417Options& options)
{
    Pdf417Codewords s;
    switch (options.mode) {
    case TEncoding::PDF_BINARY:
        s = encodeBytes(input, start, block, options);
        break;
    case TEncoding::PDF_TEXT:
        s = encodeText(input, start, block, options);
        break;
    case TEncoding::PDF_NUMERIC:
        s = encodeNumeric(input, start, block, options);
        break;
    case TEncoding::PDF_AUTO:
        s = encodeAuto(input, start, block, options);
        break;
    }
    // Outside Macro, any input left over raises; tryLevel treats that as a level that does not
    // fit.
    if (!options.macro && s.end < input.size())
        throw Exception("PDF417: the data does not fit in the symbol: " + std::to_string(s.end - start) + " of " +
                        std::to_string(input.size() - start) + " input characters fit in at most " +
                        std::to_string(options.capacityLimit) + " codewords with " + std::to_string(options.columns) +
                        " columns (raise PDFMaxRows or PDFColumns, lower PDFECLevel, or use Macro PDF417)");
    return s;
}

std::optional<Pdf417Codewords> tryLevel(std::span<const std::uint8_t> input, std::size_t start,
                                        std::span<const int> block, Pdf417Options options, int level)
{
    // options is a copy, so the level change stays local.
    options.ecLevel = level;
    try {
        return encodeAtLevel(input, start, block, options);
    } catch (const Exception&) {
        // Any Exception counts as a level that does not fit, even a character error that no level
        // avoids. encodeRecommended then reproduces that error at level 0.
        return std::nullopt; // no symbol at this level
    }
}

// The recommended level depends on the data codewords, and in a Macro
// segment the data a segment carries depends on the level: start from the
// lowest recommendation and rise while the data asks for more. The level
// only rises, so this ends, with at least the recommendation for the data
// finally carried.
Pdf417Codewords encodeRecommended(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> block,
                                  const Pdf417Options& options)
{
    constexpr int Lowest = 2;
    int level = Lowest;
    std::optional<Pdf417Codewords> s = tryLevel(input, start, block, options, level);
    // Falls back to levels 1 and 0 when level 2 leaves no room.
    while (!s && level > 0)
        s = tryLevel(input, start, block, options, --level);
    if (!s) {
        Pdf417Options lowest = options;
        lowest.ecLevel = 0;
        return encodeAtLevel(input, start, block, lowest); // raises the reason
    }
    for (;;) {
        // The recommendation follows the data codewords of the current symbol; in a Macro segment
        // these can shrink as the level rises.
        const int wanted = recommendedEcLevel(s->dataCodewords);
        if (wanted <= level)
            return *s;
        // The recommendation, or the highest level above the current one that still fits.
        for (int l = wanted; l > level; --l)
            if (std::optional<Pdf417Codewords> higher = tryLevel(input, start, block, options, l)) {
                // A level below the one wanted means the recommendation does not fit, so the
                // highest level that fits is final.
                if (l < wanted)
                    return *higher;
                // At the wanted level the data carried may change, so the loop checks again.
                // Example: level 2 with 100 data codewords wants 3; if level 3 fits and still
                // carries 100, the next pass returns it.
                s = std::move(higher);
                level = l;
                break;
            }
        // No level above the current one fit, so the current symbol stands.
        if (level != wanted)
            return *s;
    }
}

} // namespace

TVector eciCodewords(int eci)
{
    // ECIs 0 to 899 use 927 and the number. Below 810900 they use 926 and two base-900 digits, the
    // high one less one, so 1000 gives 926, 0, 100. Higher ECIs use 925 and the excess over
    // 810900.
    if (eci < 900)
        return {927, eci};
    if (eci < 810900)
        return {926, eci / 900 - 1, eci % 900};
    return {925, eci - 810900};
}

int recommendedEcLevel(int dataCodewords)
{
    // Up to 40 data codewords give level 2, up to 160 give 3, up to 320 give 4, up to 863 give 5,
    // and more give 6.
    if (dataCodewords <= 40)
        return 2;
    if (dataCodewords <= 160)
        return 3;
    if (dataCodewords <= 320)
        return 4;
    return dataCodewords <= 863 ? 5 : 6;
}

Pdf417Codewords encodePdf417(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> controlBlock,
                             const Pdf417Options& options)
{
    assert(options.columns >= 1 && options.columns <= MaxColumns);
    assert(options.ecLevel >= RecommendedEcLevel && options.ecLevel <= MaxEcLevel);
    // A start past the input encodes nothing instead of reading beyond it.
    start = std::min(start, input.size());
    // RecommendedEcLevel requests the level search instead of naming a level to encode at.
    if (options.ecLevel == RecommendedEcLevel)
        return encodeRecommended(input, start, controlBlock, options);
    return encodeAtLevel(input, start, controlBlock, options);
}

} // namespace quenzo::pdf417
