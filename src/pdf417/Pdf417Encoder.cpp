#include "pdf417/Pdf417Encoder.h"

#include "pdf417/ByteCompaction.h"
#include "pdf417/NumericCompaction.h"
#include "pdf417/ReedSolomon.h"
#include "pdf417/TextCompaction.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>
#include <cassert>

namespace quenzo::pdf417 {

namespace {

constexpr int PadCodeword = 900;
constexpr int NumericLatch = 902;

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
    s.codewords[0] = blockStart + static_cast<int>(block.size());
    computeErrorCorrection(s.codewords, s.codewords[0], k);
}

Pdf417Codewords encodeBytes(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> block,
                            const Pdf417Options& o)
{
    const int k = checkCodewordCount(o.ecLevel);
    const int m = static_cast<int>(block.size());
    const auto rest = static_cast<std::int64_t>(input.size() - start);
    std::int64_t need = rest / 6 * 5 + rest % 6 + 2 + k + m;
    const int extra = o.macro ? o.reserved : 0;
    need = std::min<std::int64_t>(need, o.capacityLimit);
    std::int64_t rows = std::max<std::int64_t>(o.macro ? o.rows : ceilDiv(need, o.columns), MinRows);
    if (rows > MaxRows)
        rowsError(rows);
    rows = std::max<std::int64_t>(rows, o.rows);
    const std::int64_t total = rows * o.columns;
    // Codewords before the control block: the length descriptor, the latch, the data.
    const std::int64_t capacity = total - k - m - extra;
    if (capacity < 2)
        throw Exception("Configuration not posible, no place for data, increase number of rows or columns");
    if (total > MaxCodewords)
        lengthError(total);

    Pdf417Codewords s{TVector(static_cast<std::size_t>(total)), static_cast<int>(rows), o.columns, start};
    const ByteCompaction r = compactBytes(input, start, s.codewords, 2, static_cast<int>(capacity), 0);
    s.codewords[1] = r.latch;
    s.end = r.end;
    finish(s, r.next, block, o.ecLevel);
    return s;
}

Pdf417Codewords encodeText(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> block,
                           const Pdf417Options& o)
{
    const int k = checkCodewordCount(o.ecLevel);
    const int m = static_cast<int>(block.size());
    const int capacity = o.capacityLimit - k - m - (o.macro ? o.reserved : 0);
    TextCompactor compactor;
    HalfValues halves;
    std::size_t p = start;
    for (; p < input.size(); ++p) {
        const std::size_t mark = halves.size();
        if (!compactor.add(input[p], halves))
            throw Exception("PDF417: character " + describeChar(input[p]) + " at position " + std::to_string(p + 1) +
                            " is not in the text compaction set (printable ASCII 32 to 126)");
        if (static_cast<int>((halves.size() + 1) / 2) + 1 > capacity) {
            halves.resize(mark); // the character does not fit: it begins the next segment
            break;
        }
    }
    TVector data;
    appendTextCodewords(halves, data);
    const int n = static_cast<int>(data.size());
    const int rows = rowsFor(std::int64_t{m} + n + 1 + k, o);

    Pdf417Codewords s{TVector(static_cast<std::size_t>(rows * o.columns)), rows, o.columns, p};
    std::copy(data.begin(), data.end(), s.codewords.begin() + 1);
    finish(s, 1 + n, block, o.ecLevel);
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
    const int rows = rowsFor(m + n + 2 + k, o);

    Pdf417Codewords s{TVector(static_cast<std::size_t>(rows * o.columns)), rows, o.columns, input.size()};
    s.codewords[1] = NumericLatch;
    int next = 2;
    for (std::size_t g = 0; g < digits.size(); g += NumericGroupDigits) {
        const NumericGroup group = numericGroup(digits.subspan(g, std::min(NumericGroupDigits, digits.size() - g)));
        std::copy_n(group.codewords.begin(), group.count, s.codewords.begin() + next);
        next += group.count;
    }
    finish(s, next, block, o.ecLevel);
    return s;
}

} // namespace

Pdf417Codewords encodePdf417(std::span<const std::uint8_t> input, std::size_t start, std::span<const int> controlBlock,
                             const Pdf417Options& options)
{
    assert(options.columns >= 1 && options.columns <= MaxColumns);
    assert(options.ecLevel >= 0 && options.ecLevel <= MaxEcLevel);
    start = std::min(start, input.size());
    Pdf417Codewords s;
    switch (options.mode) {
    case TEncoding::PDF_BINARY:
        s = encodeBytes(input, start, controlBlock, options);
        break;
    case TEncoding::PDF_TEXT:
        s = encodeText(input, start, controlBlock, options);
        break;
    case TEncoding::PDF_NUMERIC:
        s = encodeNumeric(input, start, controlBlock, options);
        break;
    }
    if (!options.macro && s.end < input.size())
        throw Exception("PDF417: the data does not fit in the symbol: " + std::to_string(s.end - start) + " of " +
                        std::to_string(input.size() - start) + " input characters fit in at most " +
                        std::to_string(options.capacityLimit) + " codewords with " + std::to_string(options.columns) +
                        " columns (raise PDFMaxRows or PDFColumns, lower PDFECLevel, or use Macro PDF417)");
    return s;
}

} // namespace quenzo::pdf417
