// EAN-13, EAN-8, UPC-A and UPC-E (ISO/IEC 15420) with 2- and 5-digit add-ons.
#include "linear/Encoders.h"
#include "linear/UpcEanTables.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>
#include <string>

namespace quenzo::linear {

namespace {

std::string utf8(std::u16string_view s) { return toUtf8(s); }

// The data with its check digit: `length` digits, or `length` - 1 digits when
// the check digit is to be appended. Anything else would change the number.
std::u16string completeNumber(std::string_view symbology, std::u16string_view code, std::size_t length, bool appendCheck)
{
    requireDigits(symbology, code);
    if (appendCheck && code.size() == length - 1) {
        std::u16string number;
        number.reserve(length);
        number.assign(code);
        number.push_back(static_cast<char16_t>(u'0' + mod10CheckDigit(code)));
        return number;
    }
    if (code.size() != length) {
        const std::string expected = appendCheck ? std::to_string(length - 1) + " digits (the check digit is appended) or " +
                                                       std::to_string(length) + " digits"
                                                 : std::to_string(length) + " digits";
        throw Exception(std::string(symbology) + ": the data must be " + expected + ", not " + std::to_string(code.size()));
    }
    // A number given in full carries its own check digit; a wrong one would
    // make a symbol that every reader rejects.
    const char16_t expectedCheck = static_cast<char16_t>(u'0' + mod10CheckDigit(code.substr(0, length - 1)));
    if (code.back() != expectedCheck)
        throw Exception(std::string(symbology) + ": invalid check digit '" + utf8(code.substr(length - 1)) +
                        "' in " + utf8(code) + ", expecting '" + utf8(std::u16string(1, expectedCheck)) + "'");
    return std::u16string(code);
}

int digit(char16_t c) { return c - u'0'; }

// Number set B: set A read backwards, reversed once at compile time.
constexpr auto setBStorage = [] {
    std::array<std::array<char, 4>, 10> t{};
    for (std::size_t d = 0; d < 10; ++d)
        for (std::size_t i = 0; i < 4; ++i)
            t[d][i] = upcean::setA[d][3 - i];
    return t;
}();

std::string_view widthsOf(char16_t d, char set)
{
    const auto k = static_cast<std::size_t>(digit(d));
    return set == 'A' ? upcean::setA[k] : std::string_view(setBStorage[k].data(), 4);
}

// Elements of a main symbol with a 5-digit add-on and room to spare, so that
// the builder allocates once.
constexpr std::size_t elementsReserved = 96;

// The four elements of every digit in each number set, worked out at compile
// time: left-hand sets A and B start with a space, the right-hand set C
// (set A's widths) with a bar.
struct DigitElements {
    std::array<Element, 4> elements;
};
constexpr std::array<DigitElements, 10> digitElements(char set)
{
    std::array<DigitElements, 10> t{};
    for (std::size_t d = 0; d < 10; ++d)
        for (std::size_t i = 0; i < 4; ++i) {
            const char w = set == 'B' ? upcean::setA[d][3 - i] : upcean::setA[d][i];
            const bool bar = set == 'C' ? i % 2 == 0 : i % 2 == 1;
            t[d].elements[i] = {w - '0', bar, ElementRole::Plain, false};
        }
    return t;
}
constexpr auto setAElements = digitElements('A');
constexpr auto setBElements = digitElements('B');
constexpr auto setCElements = digitElements('C');
constexpr int digitModules = 7;

void leftDigit(BarBuilder& b, char16_t d, char set)
{
    const auto& table = set == 'A' ? setAElements : setBElements;
    b.append(table[static_cast<std::size_t>(digit(d))].elements.data(), 4, digitModules);
}

void rightDigit(BarBuilder& b, char16_t d)
{
    b.append(setCElements[static_cast<std::size_t>(digit(d))].elements.data(), 4, digitModules);
}

void guard(BarBuilder& b, std::string_view colours, std::string_view widths) { b.pattern(colours, widths, ElementRole::Guard); }

// Quiet space between the main symbol and its add-on, in modules: readers look
// for the add-on 7 to 12 modules after the symbol, 9 to 12 after UPC-A.
constexpr int addOnGapModules = 7;
constexpr int upcAAddOnGapModules = 9;

// The add-on symbol after the main symbol. `fromData` are the add-on digits the
// data supplies; a non-empty `supplement` option replaces them. The gap before
// it is at least `gapModules` modules wide.
void addOn(BarBuilder& b, LinearSymbol& s, std::string_view symbology, std::u16string_view fromData, int gapModules,
           const LinearOptions& o)
{
    if (!o.supplement2 && !o.supplement5)
        return;
    const std::size_t digits = o.supplement2 ? 2 : 5;
    const std::u16string_view data = o.supplement.empty() ? fromData : o.supplement;
    requireDigits(std::string(symbology) + " add-on", data);
    if (data.size() != digits)
        throw Exception(std::string(symbology) + ": the " + std::to_string(digits) + "-digit add-on needs exactly " +
                        std::to_string(digits) + " digits, not \"" + utf8(data) + "\"" +
                        (o.supplement.empty() ? " (taken from the data; set supplement)" : ""));
    s.supplement = std::u16string(data);

    std::string_view parity;
    if (digits == 2) {
        parity = upcean::ean2Parity[static_cast<std::size_t>((digit(data[0]) * 10 + digit(data[1])) % 4)];
    } else {
        const int sum = 3 * (digit(data[0]) + digit(data[2]) + digit(data[4])) + 9 * (digit(data[1]) + digit(data[3]));
        parity = upcean::ean5Parity[static_cast<std::size_t>(sum % 10)];
    }
    b.space(gapModules, ElementRole::AddOnGap);
    s.startSupplement = b.position();
    b.pattern("bwb", "112", ElementRole::AddOn);
    for (std::size_t k = 0; k < digits; ++k) {
        if (k > 0)
            b.pattern("wb", "11", ElementRole::AddOn);
        b.pattern("wbwb", widthsOf(data[k], parity[k]), ElementRole::AddOn);
    }
    s.endSupplement = b.position();
}

// Main symbol with a centre guard: `left` digits with their number sets, then
// the right-hand digits.
template <class LeftSet>
void twoHalves(BarBuilder& b, LinearSymbol& s, std::u16string_view left, std::u16string_view right, LeftSet setOf)
{
    guard(b, "bwb", "nnn");
    s.leftGuard = b.position();
    for (std::size_t k = 0; k < left.size(); ++k)
        leftDigit(b, left[k], setOf(k));
    s.centerGuardStart = b.position();
    guard(b, "wbwbw", "nnnnn");
    s.centerGuardEnd = b.position();
    for (char16_t d : right)
        rightDigit(b, d);
    s.rightGuard = b.position();
    guard(b, "bwb", "nnn");
    s.endOfCode = b.position();
}

} // namespace

LinearSymbol encodeUpcA(std::u16string_view code, const LinearOptions& o)
{
    BarBuilder b(o.wide, elementsReserved);
    LinearSymbol& s = b.symbol();
    s.codeText = completeNumber("UPC-A", code, 12, o.checkCharacter);
    const std::u16string_view n = *s.codeText;
    twoHalves(b, s, n.substr(0, 6), n.substr(6), [](std::size_t) { return 'A'; });
    addOn(b, s, "UPC-A", n.substr(1, o.supplement2 ? 2 : 5), upcAAddOnGapModules, o);
    return b.take();
}

LinearSymbol encodeEan13(std::u16string_view code, const LinearOptions& o)
{
    BarBuilder b(o.wide, elementsReserved);
    LinearSymbol& s = b.symbol();
    s.codeText = completeNumber("EAN-13", code, 13, o.checkCharacter);
    const std::u16string_view n = *s.codeText;
    const std::string_view parity = upcean::ean13Parity[static_cast<std::size_t>(digit(n[0]))];
    twoHalves(b, s, n.substr(1, 6), n.substr(7),
              [parity](std::size_t k) { return parity[k]; });
    addOn(b, s, "EAN-13", n.substr(2, o.supplement2 ? 2 : 4), addOnGapModules, o);
    return b.take();
}

LinearSymbol encodeEan8(std::u16string_view code, const LinearOptions& o)
{
    BarBuilder b(o.wide, elementsReserved);
    LinearSymbol& s = b.symbol();
    s.codeText = completeNumber("EAN-8", code, 8, o.checkCharacter);
    const std::u16string_view n = *s.codeText;
    twoHalves(b, s, n.substr(0, 4), n.substr(4), [](std::size_t) { return 'A'; });
    addOn(b, s, "EAN-8", n.substr(2, o.supplement2 ? 2 : 6), addOnGapModules, o);
    return b.take();
}

namespace {

// The six UPC-E digits of a 12-digit UPC-A number, by the zero-suppression
// rules; raises when the number has no UPC-E form.
std::u16string suppressZeros(std::u16string_view n)
{
    // n[0] number system, n[1..5] manufacturer, n[6..10] item, n[11] check.
    const std::u16string_view item = n.substr(6, 5);
    auto zeros = [&](std::size_t count) { return item.substr(0, count) == std::u16string(count, u'0'); };
    std::u16string six;
    if (n.substr(3, 3) == u"000" || n.substr(3, 3) == u"100" || n.substr(3, 3) == u"200") {
        if (zeros(2))
            six = {n[1], n[2], n[8], n[9], n[10], n[3]};
    } else if (n.substr(4, 2) == u"00") {
        if (zeros(3))
            six = {n[1], n[2], n[3], n[9], n[10], u'3'};
    } else if (n[5] == u'0') {
        if (zeros(4))
            six = {n[1], n[2], n[3], n[4], n[10], u'4'};
    } else if (zeros(4) && n[10] >= u'5') {
        six = {n[1], n[2], n[3], n[4], n[5], n[10]};
    }
    if (six.empty())
        throw Exception("UPC-E: " + utf8(n) + " cannot be zero-suppressed (manufacturer " + utf8(n.substr(1, 5)) +
                        ", item " + utf8(item) + ")");
    return six;
}

} // namespace

LinearSymbol encodeUpcE(std::u16string_view code, const LinearOptions& o)
{
    const std::u16string n = completeNumber("UPC-E", code, 12, o.checkCharacter);
    // UPCESytem "1" selects the parity pattern of number system 0, any other
    // value that of number system 1; the data's number system must agree, or a
    // reader would see another number.
    const char16_t system = o.upceSystem == u"1" ? u'0' : u'1';
    if (n[0] != system)
        throw Exception("UPC-E: the number system " + utf8(n.substr(0, 1)) + " of the data differs from number system " +
                        utf8(std::u16string(1, system)) + " that UPCESytem " + quoteText(o.upceSystem) + " selects");
    const std::u16string six = suppressZeros(n);

    BarBuilder b(o.wide, elementsReserved);
    LinearSymbol& s = b.symbol();
    s.codeText = six;
    guard(b, "bwb", "nnn");
    s.leftGuard = b.position();
    const std::string_view ns0 = upcean::upceParityNs0[static_cast<std::size_t>(digit(n[11]))];
    for (std::size_t k = 0; k < 6; ++k) {
        const char set = system == u'0' ? ns0[k] : (ns0[k] == 'A' ? 'B' : 'A');
        leftDigit(b, six[k], set);
    }
    s.rightGuard = b.position();
    guard(b, "wbwbwb", "nnnnnn");
    s.endOfCode = b.position();
    addOn(b, s, "UPC-E", std::u16string_view(six).substr(0, o.supplement2 ? 2 : 5), addOnGapModules, o);
    return b.take();
}

} // namespace quenzo::linear
