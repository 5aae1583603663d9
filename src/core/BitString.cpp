/*
 * Keeps a bit string in 64-bit words, filled from each word's most significant bit down, between a
 * read cursor FBegin and an end FEnd. Bits are appended at FEnd and taken from the front or the
 * back. appendBits and readBits do all of the word-level work, and compact drops the words the
 * front cursor has passed.
 */
#include "quenzo/core/BitString.h"

namespace quenzo {

namespace {

// Shifting a 64-bit value by 64 is undefined, so the full mask is a case of its own.
constexpr std::uint64_t lowMask(int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// Appends the n (<= 64) low bits of v at bit position `end` of `words`.
// Bits at and after `end` are scratch: they are overwritten, never read.
void appendBits(std::vector<std::uint64_t>& words, std::int64_t end, std::uint64_t v, int n)
{
    if (n <= 0)
        return;
    const auto needed = static_cast<std::size_t>((end + n + 63) / 64);
    if (words.size() < needed)
        words.resize(needed);
    v &= lowMask(n);
    const auto w = static_cast<std::size_t>(end / 64);
    // Positions count from a word's top: with end 60 and n 3, space is 4 and shift 1, so v takes
    // bits 60 to 62 and the last bit keeps its value.
    const int space = 64 - static_cast<int>(end % 64);
    if (n <= space) {
        const int shift = space - n;
        words[w] = (words[w] & ~(lowMask(space) & ~lowMask(shift))) | (v << shift);
    } else {
        const int rest = n - space;
        words[w] = (words[w] & ~lowMask(space)) | (v >> rest);
        // The next word is written whole, since all of it lies past the end.
        words[w + 1] = (v & lowMask(rest)) << (64 - rest);
    }
}

std::uint64_t readBits(const std::vector<std::uint64_t>& words, std::int64_t from, int n)
{
    if (n <= 0)
        return 0;
    const auto w = static_cast<std::size_t>(from / 64);
    const int off = static_cast<int>(from % 64);
    if (off + n <= 64)
        return (words[w] >> (64 - off - n)) & lowMask(n);
    const int rest = off + n - 64;
    // A read across a word boundary joins the low bits of one word with the top bits of the next:
    // off 62 and n 4 take two bits from each.
    return ((words[w] & lowMask(64 - off)) << rest) | (words[w + 1] >> (64 - rest));
}

} // namespace

void TBitString::addBits(int value, int bits)
{
    if (bits <= 0)
        return;
    // Widths beyond 32 bits repeat the sign, as the two's complement of a wider number would.
    const auto extended = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    const std::uint64_t signFill = value < 0 ? ~std::uint64_t{0} : 0;
    int rest = bits;
    while (rest > 64) {
        // The leading sign chunks are sized so that the last append is exactly the 64 extended
        // bits: 100 bits give 36 sign bits, then 64.
        const int chunk = rest - 64 < 64 ? rest - 64 : 64;
        appendBits(FWords, FEnd, signFill, chunk);
        FEnd += chunk;
        rest -= chunk;
    }
    appendBits(FWords, FEnd, extended, rest);
    FEnd += rest;
}

void TBitString::concatenate(const TBitString& bs)
{
    // Appending to itself would move the loop's bound, bs.FEnd, with every step, so a copy is
    // appended instead.
    if (&bs == this) {
        const TBitString copy = bs;
        concatenate(copy);
        return;
    }
    for (std::int64_t at = bs.FBegin; at < bs.FEnd; at += 64) {
        const int n = static_cast<int>(bs.FEnd - at < 64 ? bs.FEnd - at : 64);
        appendBits(FWords, FEnd, readBits(bs.FWords, at, n), n);
        FEnd += n;
    }
}

std::uint32_t TBitString::valueOf(std::int64_t from, std::int64_t count) const
{
    // Only the last 32 bits of a longer range are returned: from 10 with count 40 reads 32 bits
    // from 18.
    if (count > 32) {
        from += count - 32;
        count = 32;
    }
    return static_cast<std::uint32_t>(readBits(FWords, from, static_cast<int>(count)));
}

int TBitString::getAndRemoveBits(int bits)
{
    const std::int64_t length = FEnd - FBegin;
    if (length == 0)
        return 1;
    if (bits <= 0)
        return 0;
    if (bits < length) {
        const std::uint32_t v = valueOf(FBegin, bits);
        FBegin += bits;
        compact();
        return static_cast<int>(v);
    }
    // A short final read: the missing low-order bits are ones.
    const std::int64_t fill = bits - length;
    // With "101" left and 5 bits asked, the result is 10111, that is 23, and the string is
    // emptied.
    std::uint32_t v = valueOf(FBegin, length);
    v = fill >= 32 ? 0xFFFFFFFFu : (v << fill) | static_cast<std::uint32_t>(lowMask(static_cast<int>(fill)));
    FWords.clear();
    FBegin = FEnd = 0;
    return static_cast<int>(v);
}

int TBitString::getAndRemoveBitsFILO(int bits)
{
    // Reads from the back. A request for all the rest, or more, returns it without fill and
    // empties the string.
    const std::int64_t length = FEnd - FBegin;
    if (length == 0 || bits <= 0)
        return 0;
    if (bits < length) {
        const std::uint32_t v = valueOf(FEnd - bits, bits);
        FEnd -= bits;
        return static_cast<int>(v);
    }
    const std::uint32_t v = valueOf(FBegin, length);
    FWords.clear();
    FBegin = FEnd = 0;
    return static_cast<int>(v);
}

void TBitString::compact()
{
    // Drop whole words that the read cursor has passed once they are many.
    const std::int64_t passed = FBegin / 64;
    // Words are dropped only when at least 1024 are passed and they make up at least half the
    // vector, so the cost of erasing is spread over many reads.
    if (passed < 1024 || passed * 2 < static_cast<std::int64_t>(FWords.size()))
        return;
    FWords.erase(FWords.begin(), FWords.begin() + passed);
    FBegin -= passed * 64;
    FEnd -= passed * 64;
}

bool TBitString::bit(std::int64_t index) const { return readBits(FWords, FBegin + index, 1) != 0; }

std::string TBitString::toString() const
{
    std::string s;
    s.reserve(static_cast<std::size_t>(FEnd - FBegin));
    for (std::int64_t i = FBegin; i < FEnd; ++i)
        s.push_back(readBits(FWords, i, 1) ? '1' : '0');
    return s;
}

namespace {
template <class String>
int stringValue(const String& s)
{
    const std::size_t n = s.size();
    // Only the last 32 characters count, and any character other than '1' is a 0: "1101" gives 13.
    const std::size_t from = n > 32 ? n - 32 : 0;
    std::uint32_t v = 0;
    for (std::size_t i = from; i < n; ++i)
        v = (v << 1) | (s[i] == '1' ? 1u : 0u);
    return static_cast<int>(v);
}
} // namespace

int TBitString::convertStringToInt(std::u16string_view s) { return stringValue(s); }
int TBitString::convertStringToInt(std::string_view s) { return stringValue(s); }

} // namespace quenzo
