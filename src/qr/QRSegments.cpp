/*
 * Turns values into the bits of QR segments, with one packing function per mode and writeData to
 * dispatch on the mode. encodeSegment clamps the requested range and trims it to the values that
 * belong to the mode. It then writes one or more header-and-data pairs, splitting any run longer
 * than the count field allows. In FNC1 alphanumeric segments it first doubles each '%' and splits
 * so that no doubled pair is cut.
 */
#include "qr/QRSegments.h"

#include "qr/QRCharClass.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace quenzo::qr {

namespace {

void writeNumeric(std::span<const std::int32_t> digits, TBitString& out)
{
    std::size_t i = 0;
    // Three digits go into 10 bits, then two leftover digits into 7 bits or one into 4. For
    // example, 12345 is written as 123 in 10 bits and 45 in 7. Values are character codes, so '0'
    // is subtracted.
    for (; i + 3 <= digits.size(); i += 3)
        out.addBits((digits[i] - '0') * 100 + (digits[i + 1] - '0') * 10 + (digits[i + 2] - '0'), 10);
    if (digits.size() - i == 2)
        out.addBits((digits[i] - '0') * 10 + (digits[i + 1] - '0'), 7);
    else if (digits.size() - i == 1)
        out.addBits(digits[i] - '0', 4);
}

void writeAlphanumeric(std::span<const std::int32_t> chars, TBitString& out)
{
    std::size_t i = 0;
    // Each pair becomes first * 45 + second in 11 bits, and an odd last value takes 6 bits; values
    // 10 and 11 give 461.
    for (; i + 2 <= chars.size(); i += 2)
        out.addBits(alphanumericValue(chars[i]) * 45 + alphanumericValue(chars[i + 1]), 11);
    if (i < chars.size())
        out.addBits(alphanumericValue(chars[i]), 6);
}

void writeBytes(std::span<const std::int32_t> bytes, TBitString& out)
{
    // Only the low 8 bits of each value are written.
    for (std::int32_t v : bytes)
        out.addBits(v & 0xFF, 8);
}

void writeKanji(std::span<const std::int32_t> codes, TBitString& out)
{
    for (std::int32_t c : codes) {
        // Codes up to 0x9FFC lose 0x8140 and higher codes lose 0xC140. The high byte times 0xC0
        // plus the low byte then fits 13 bits. For 0x935F this gives 0x121F, then 18 * 192 + 31 =
        // 3487.
        const int shifted = c - (c <= 0x9FFC ? 0x8140 : 0xC140);
        out.addBits((shifted >> 8) * 0xC0 + (shifted & 0xFF), 13);
    }
}

void writeData(Mode mode, std::span<const std::int32_t> values, TBitString& out)
{
    switch (mode) {
    case Mode::Numeric:
        writeNumeric(values, out);
        break;
    case Mode::Alphanumeric:
        writeAlphanumeric(values, out);
        break;
    case Mode::Byte:
        writeBytes(values, out);
        break;
    case Mode::Kanji:
        writeKanji(values, out);
        break;
    }
}

} // namespace

bool belongsTo(Mode mode, std::int32_t v)
{
    switch (mode) {
    case Mode::Numeric:
        return isNumeric(v);
    case Mode::Alphanumeric:
        return isAlphanumeric(v);
    case Mode::Byte:
        return isByte(v);
    case Mode::Kanji:
        return isKanji(v);
    }
    // Reached only for a value outside the enumeration.
    return false;
}

std::size_t encodeSegment(Mode mode, std::span<const std::int32_t> values, std::size_t p, std::size_t n,
                          SegmentHeader header, TBitString& out)
{
    // Limiting the count field to 1 to 16 bits keeps the shift below, and the int count passed to
    // addBits, in range.
    if (header.countBits < 1 || header.countBits > 16)
        throw std::logic_error("QR segment: count field of unsupported length");
    // Out-of-range requests shrink instead of failing. With 5 values, p = 7 and n = 3 become p = 5
    // and n = 0, so one empty segment is written and 5 is returned.
    p = std::min(p, values.size());
    n = std::min(n, values.size() - p);
    std::size_t end = p + n;
    // Byte segments take all n values unchecked; other modes stop at the first value the mode
    // cannot hold.
    if (mode != Mode::Byte)
        end = static_cast<std::size_t>(std::find_if_not(values.begin() + static_cast<std::ptrdiff_t>(p),
                                                        values.begin() + static_cast<std::ptrdiff_t>(end),
                                                        [mode](std::int32_t v) { return belongsTo(mode, v); }) -
                                       values.begin());
    // The largest count the field holds; 8 bits give 255.
    const std::size_t maxCount = (std::size_t{1} << header.countBits) - 1;
    if (mode == Mode::Alphanumeric && header.doublePercent &&
        std::find(values.begin() + static_cast<std::ptrdiff_t>(p), values.begin() + static_cast<std::ptrdiff_t>(end),
                  '%') != values.begin() + static_cast<std::ptrdiff_t>(end)) {
        std::vector<std::int32_t> doubled;
        for (std::size_t i = p; i < end; ++i) {
            doubled.push_back(values[i]);
            if (values[i] == '%')
                doubled.push_back('%');
        }
        std::size_t at = 0;
        do {
            std::size_t count = std::min(doubled.size() - at, maxCount);
            // A "%%" pair stays in one segment: split, each half would read as FNC1.
            std::size_t percents = 0;
            for (std::size_t i = at + count; i > at && doubled[i - 1] == '%'; --i)
                ++percents;
            // Every run of '%' in doubled has even length, so an odd number of trailing '%' means
            // the chunk ends inside a pair. With room for 3 values, A B % % is written as A B,
            // then % %. The final chunk is never shortened.
            if (at + count < doubled.size() && percents % 2 == 1)
                --count;
            out.addBits(header.indicator, header.indicatorBits);
            out.addBits(static_cast<int>(count), header.countBits);
            writeData(mode, std::span<const std::int32_t>(doubled).subspan(at, count), out);
            at += count;
        } while (at < doubled.size());
        // The returned position counts original values, not doubled ones.
        return end;
    }
    std::size_t at = p;
    // A do loop, so an empty range still writes one segment with count 0.
    do {
        const std::size_t count = std::min(end - at, maxCount);
        out.addBits(header.indicator, header.indicatorBits);
        out.addBits(static_cast<int>(count), header.countBits);
        writeData(mode, values.subspan(at, count), out);
        at += count;
    } while (at < end);
    return end;
}

} // namespace quenzo::qr
