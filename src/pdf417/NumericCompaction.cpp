/*
 * Converts decimal digits to base-900 codewords. numericGroup does long division on base-10^9
 * limbs for groups of up to 44 digits, while encodeNumericField uses plain 64-bit arithmetic for
 * fields of at most 18 digits.
 */
#include "pdf417/NumericCompaction.h"

#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>
#include <cassert>

namespace quenzo::pdf417 {

namespace {

constexpr std::uint64_t LimbBase = 1'000'000'000; // nine decimal digits per limb

} // namespace

NumericGroup numericGroup(std::span<const std::uint8_t> digits)
{
    assert(digits.size() <= NumericGroupDigits);
    // "1" followed by the digits, as base-10^9 limbs, most significant first.
    std::array<std::uint64_t, 6> limbs{};
    int limbCount = 0;
    const std::size_t total = digits.size() + 1;
    std::size_t taken = 0;
    // The first limb takes the leftover digits so that the others hold exactly nine each. Eleven
    // digits plus the leading 1 give a limb of 3 digits, then one of 9. The 45 digits of a full
    // group need 5 limbs.
    std::size_t first = total % 9 == 0 ? 9 : total % 9;
    while (taken < total) {
        std::uint64_t limb = 0;
        for (std::size_t i = 0; i < first; ++i, ++taken)
            limb = limb * 10 + (taken == 0 ? 1 : static_cast<std::uint64_t>(digits[taken - 1] - '0'));
        limbs[static_cast<std::size_t>(limbCount++)] = limb;
        first = 9;
    }
    // Divide by 900 until nothing is left; the remainders are the base-900
    // digits, least significant first.
    NumericGroup group;
    int start = 0;
    while (start < limbCount) {
        std::uint64_t remainder = 0;
        for (int i = start; i < limbCount; ++i) {
            // remainder is below 900 and a limb is below 10^9, so value stays under 9 * 10^11 and
            // fits in 64 bits.
            const std::uint64_t value = remainder * LimbBase + limbs[static_cast<std::size_t>(i)];
            limbs[static_cast<std::size_t>(i)] = value / 900;
            remainder = value % 900;
        }
        group.codewords[static_cast<std::size_t>(group.count++)] = static_cast<int>(remainder);
        // Leading limbs that have become zero drop out, so the loop ends once the whole quotient
        // is zero.
        while (start < limbCount && limbs[static_cast<std::size_t>(start)] == 0)
            ++start;
    }
    std::reverse(group.codewords.begin(), group.codewords.begin() + group.count);
    return group;
}

void requireDigits(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view what)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] < '0' || bytes[i] > '9')
            throw Exception(std::string(what) + ": numeric compaction takes only the digits 0 to 9, not " +
                            describeChar(bytes[i]) + " at position " + std::to_string(offset + i + 1));
}

TVector encodeNumericField(std::u16string_view digits, std::string_view what)
{
    constexpr std::size_t MaxDigits = 18;
    std::uint64_t value = 1;
    for (char16_t c : digits) {
        // The length check sits inside the loop, so empty digits pass and yield the single
        // codeword 1.
        if (c < u'0' || c > u'9' || digits.size() > MaxDigits)
            throw Exception(std::string(what) + " must be at most " + std::to_string(MaxDigits) +
                            " decimal digits (is " + quoteText(digits) + ")");
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    TVector out;
    do {
        out.push_back(static_cast<int>(value % 900));
        value /= 900;
    } while (value > 0);
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace quenzo::pdf417
