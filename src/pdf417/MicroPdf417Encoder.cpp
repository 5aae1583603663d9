/*
 * Builds the codeword sequence of a MicroPDF417 symbol from the input bytes that start at a given
 * offset. encodeMicroPdf417 adds the prefix length to the reserved count and hands the work to one
 * of four mode encoders. Each encoder picks a format, fills the data from position 0, and calls
 * finish to pad with 900 up to the control block and copy the block in. The entry point then
 * shifts the data right over the reserved pads, writes the prefix in front, and computes the check
 * codewords last, because they cover every data codeword, the prefix included. The end field
 * records where the next structured append segment must resume.
 */
#include "pdf417/MicroPdf417Encoder.h"

#include "pdf417/AutoCompaction.h"
#include "pdf417/ByteCompaction.h"
#include "pdf417/NumericCompaction.h"
#include "pdf417/ReedSolomon.h"
#include "pdf417/TextCompaction.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace quenzo::pdf417 {

namespace {

constexpr int PadCodeword = 900;
constexpr int NumericLatch = 902;

const MicroFormat& formatAt(int index) { return microFormats[static_cast<std::size_t>(index)]; }

// Codeword positions before the control block.
int dataEnd(int format, std::size_t blockLength)
{
    // Example: a format with 20 data codewords and a 6-codeword control block leaves positions 0
    // to 13 for the latch and the data.
    return formatAt(format).dataCodewords() - static_cast<int>(blockLength);
}

MicroCodewords start(int format, std::size_t blockLength, std::size_t position)
{
    // A block that fills or exceeds the format's data capacity is rejected before any codeword is
    // written.
    if (dataEnd(format, blockLength) < 1)
        throw Exception("MicroPDF417: the structured append control block (" + std::to_string(blockLength) +
                        " codewords) leaves no room for data in the " + microFormatName(format) + " format (" +
                        std::to_string(formatAt(format).dataCodewords()) + " data codewords)");
    // All codewords start at zero until filled; encodeText and encodeAuto pass their resume point
    // as position, while the other encoders overwrite end later.
    return {TVector(static_cast<std::size_t>(formatAt(format).totalCodewords())), format, position};
}

// Pads from `next` up to the control block and appends it; the check
// codewords come last, once the prefix is in place.
void finish(MicroCodewords& s, int next, std::span<const int> block)
{
    const int blockStart = dataEnd(s.format, block.size());
    // A next beyond the block start would mean the data had overrun the room left for the control
    // block.
    assert(next <= blockStart);
    std::fill(s.codewords.begin() + next, s.codewords.begin() + blockStart, PadCodeword);
    std::copy(block.begin(), block.end(), s.codewords.begin() + blockStart);
}

MicroCodewords encodeBytes(std::span<const std::uint8_t> input, std::size_t p, std::span<const int> block,
                           const MicroOptions& o)
{
    const std::int64_t m = static_cast<std::int64_t>(block.size()) + o.reserved;
    const auto rest = static_cast<std::int64_t>(input.size() - p);
    // Upper estimate for all remaining bytes, used only to choose the format. For 12 bytes,
    // (60+5)/6 = 10, plus 2 and 12 % 6 = 0, gives 12, plus the block and reserved codewords.
    const std::int64_t need = (5 * rest + 5) / 6 + 2 + rest % 6 + m;
    MicroCodewords s = start(selectMicroFormat(need, o.preferredFormat, o.autoConfigure), block.size(), p);
    // Room for the latch and the byte codewords; the reserved codewords, which include the prefix,
    // stay as pads.
    const auto capacity = static_cast<int>(formatAt(s.format).dataCodewords() - m);
    // Bytes go from position 1 on, which leaves position 0 for the latch that compactBytes
    // returns. r.end is how far the input was consumed and r.next is the first free position.
    const ByteCompaction r = compactBytes(input, p, s.codewords, 1, capacity, 1);
    s.codewords[0] = r.latch;
    s.end = r.end;
    finish(s, r.next, block);
    return s;
}

MicroCodewords encodeText(std::span<const std::uint8_t> input, std::size_t p, std::span<const int> block,
                          const MicroOptions& o)
{
    const int m = static_cast<int>(block.size()) + o.reserved;
    // When auto-configuring, the largest format's capacity bounds the text; otherwise only the
    // preferred format limits it.
    const int largest = formatAt(MicroFormatCount - 1).dataCodewords();
    const auto tooLong = [&](std::int64_t needed) {
        return Exception("MicroPDF417: the text needs " + std::to_string(needed) +
                         " data codewords, more than the largest format from the preferred one on holds (" +
                         std::to_string(largest) + ")");
    };
    // With auto-configuration the text is not cut: the format is chosen for all of it.
    const int capacity = o.autoConfigure ? INT_MAX : formatAt(o.preferredFormat).dataCodewords() - m;
    TextCompactor compactor;
    HalfValues halves{30, 0}; // the text latch 900 first
    for (; p < input.size(); ++p) {
        // The half-value count before this character, so a character that does not fit can be
        // undone whole, with every half it added.
        const std::size_t mark = halves.size();
        if (!compactor.add(input[p], halves))
            throw Exception("MicroPDF417: character " + describeChar(input[p]) + " at position " + std::to_string(p + 1) +
                            " is not in the text compaction set (printable ASCII 32 to 126)");
        // Stops as soon as the running codeword count passes the largest format, instead of
        // compacting the rest of an input that is too long.
        if (o.autoConfigure && halves.size() / 2 > static_cast<std::size_t>(largest))
            throw tooLong(m + static_cast<std::int64_t>(halves.size() / 2));
        // Two halves make one codeword, rounded up. Because of the +1 and the >=, a character is
        // kept only while its codewords stay at most capacity minus 2. Auto-configuration sets
        // capacity to INT_MAX, so nothing is cut there.
        if (static_cast<int>((halves.size() + 1) / 2) + 1 >= capacity) {
            // The character is dropped and p stays on it, so it becomes the resume position of the
            // next segment.
            halves.resize(mark);
            break;
        }
    }
    TVector data;
    appendTextCodewords(halves, data);
    const int n = static_cast<int>(data.size());
    // m + n counts the text codewords plus the block and reserved codewords. Without
    // auto-configuration the preferred format stays even when it is too small, and the check below
    // raises.
    const int format = o.autoConfigure ? selectMicroFormat(m + n, o.preferredFormat, true) : o.preferredFormat;
    MicroCodewords s = start(format, block.size(), p);
    // This equals n + m exceeding the format's data codewords, since dataEnd already subtracts the
    // block.
    if (n + o.reserved > dataEnd(format, block.size()))
        throw tooLong(n + m);
    std::copy(data.begin(), data.end(), s.codewords.begin());
    finish(s, n, block);
    return s;
}

MicroCodewords encodeNumeric(std::span<const std::uint8_t> input, std::size_t p, std::span<const int> block,
                             const MicroOptions& o)
{
    const std::int64_t m = static_cast<std::int64_t>(block.size()) + o.reserved;
    const auto length = static_cast<std::int64_t>(input.size());
    const auto groups = static_cast<std::int64_t>(NumericGroupDigits);
    // Estimate from the whole input length, not only from p, used to pick the format. For example,
    // 50 digits give (2 + 1) * 15 + 50 % 44 = 51, plus m.
    const std::int64_t need = ((length + groups - 1) / groups + 1) * 15 + length % groups + m;
    MicroCodewords s = start(selectMicroFormat(need, o.preferredFormat, o.autoConfigure), block.size(), p);
    const std::span<const std::uint8_t> digits = input.subspan(p);
    // Only the digits from p on are checked; the error reports 1-based positions in the full
    // input.
    requireDigits(digits, p, "MicroPDF417");
    const auto limit = static_cast<int>(formatAt(s.format).dataCodewords() - m);
    s.codewords[0] = NumericLatch;
    int next = 1;
    // Assumes every digit fits; the loop lowers this to the group boundary where room runs out.
    s.end = input.size();
    for (std::size_t g = 0; g < digits.size(); g += NumericGroupDigits) {
        const NumericGroup group = numericGroup(digits.subspan(g, std::min(NumericGroupDigits, digits.size() - g)));
        // Groups are never split. A group whose codewords would cross the limit ends the segment
        // at its first digit, p + g.
        if (next + group.count > limit) {
            s.end = p + g;
            break;
        }
        std::copy_n(group.codewords.begin(), group.count, s.codewords.begin() + next);
        next += group.count;
    }
    finish(s, next, block);
    return s;
}

// Text, byte and numeric compaction mixed for the fewest codewords, after
// the latch that opens every MicroPDF417 symbol. With auto-configuration the
// format is chosen for the data; a structured append segment takes the
// longest part that fits.
MicroCodewords encodeAuto(std::span<const std::uint8_t> input, std::size_t p, std::span<const int> block,
                          const MicroOptions& o)
{
    const int m = static_cast<int>(block.size()) + o.reserved;
    // Without auto-configuration only the preferred format is tried, so its capacity bounds the
    // compaction.
    const int largest = formatAt(o.autoConfigure ? MicroFormatCount - 1 : o.preferredFormat).dataCodewords();
    // data.end is the resume position for the next segment.
    const AutoCompaction data = compactAuto(input, p, largest - m, false);
    const int n = static_cast<int>(data.codewords.size());
    const int format = o.autoConfigure ? selectMicroFormat(m + n, o.preferredFormat, true) : o.preferredFormat;
    MicroCodewords s = start(format, block.size(), data.end);
    // Holds because compaction was bounded by largest - m, and an auto-configured format is at
    // least that large.
    assert(n + o.reserved <= dataEnd(format, block.size()));
    std::copy(data.codewords.begin(), data.codewords.end(), s.codewords.begin());
    finish(s, n, block);
    return s;
}

} // namespace

int selectMicroFormat(std::int64_t need, int preferred, bool autoConfigure)
{
    // Linear search from preferred upward; formats before preferred are never chosen.
    if (autoConfigure)
        for (int i = preferred; i < MicroFormatCount; ++i)
            if (formatAt(i).dataCodewords() >= need)
                return i;
    return preferred;
}

std::string microFormatName(int format)
{
    // Columns come first: 3 columns and 8 rows give "3 x 8".
    return std::to_string(formatAt(format).columns) + " x " + std::to_string(formatAt(format).rows);
}

MicroCodewords encodeMicroPdf417(std::span<const std::uint8_t> input, std::size_t start,
                                 std::span<const int> controlBlock, const MicroOptions& options)
{
    assert(options.preferredFormat >= 0 && options.preferredFormat < MicroFormatCount);
    // A start beyond the input is clamped, so nothing is encoded instead of reading past the end.
    start = std::min(start, input.size());
    // The data are encoded with room for the prefix kept free, then moved
    // behind it over pad codewords.
    const int e = static_cast<int>(options.prefix.size());
    MicroOptions o = options;
    // Every mode encoder then leaves e extra pads just before the control block, which the prefix
    // takes after the shift below.
    o.reserved += e;
    MicroCodewords s;
    switch (options.mode) {
    case TEncoding::PDF_BINARY:
        s = encodeBytes(input, start, controlBlock, o);
        break;
    case TEncoding::PDF_TEXT:
        s = encodeText(input, start, controlBlock, o);
        break;
    case TEncoding::PDF_NUMERIC:
        s = encodeNumeric(input, start, controlBlock, o);
        break;
    case TEncoding::PDF_AUTO:
        s = encodeAuto(input, start, controlBlock, o);
        break;
    }
    if (e > 0) {
        const auto blockStart = s.codewords.begin() + dataEnd(s.format, controlBlock.size());
        assert(std::all_of(blockStart - e, blockStart, [](int cw) { return cw == PadCodeword; }));
        // Example with the block at 10 and e = 2: the data in 0 to 7 move to 2 to 9 over the two
        // pads, and the prefix fills 0 and 1.
        std::copy_backward(s.codewords.begin(), blockStart - e, blockStart);
        std::copy(options.prefix.begin(), options.prefix.end(), s.codewords.begin());
    }
    const MicroFormat& f = formatAt(s.format);
    computeErrorCorrection(s.codewords, f.dataCodewords(), f.ecCodewords);
    // The symbol is already error-corrected here. Outside structured append, any input left over
    // raises instead of returning a partial symbol.
    if (!options.structured && s.end < input.size())
        throw Exception("MicroPDF417: the data does not fit: " + std::to_string(s.end - start) + " of " +
                        std::to_string(input.size() - start) + " input bytes fit in the " + microFormatName(s.format) +
                        " format (" + std::to_string(formatAt(s.format).dataCodewords()) +
                        " data codewords; choose a larger preferredFormat, set Autoconfigurate, or use structured append)");
    return s;
}

} // namespace quenzo::pdf417
