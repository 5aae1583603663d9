// The structured carrier message of modes 2 and 3: the postal code, country
// and class of service taken from the start of the text, and the primary
// message that carries them.
#include "maxicode/CodeSets.h"
#include "maxicode/Encoder.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <algorithm>
#include <cstdint>

namespace quenzo::maxicode {

namespace {

// Group separator that ends each of the three carrier fields.
constexpr char16_t GS = 29;
constexpr std::u16string_view header = u"[)>\x1e" u"01\x1d"; // followed by the two digits of the year
// The seven header characters plus the two year digits after them; the year digits are kept in the
// text but never checked.
constexpr std::size_t headerLength = 9;

constexpr int maxFieldValue = 1023; // country and class of service take 10 bits

[[noreturn]] void fail(const std::string& what) { throw Exception(std::string(symbology) + ": " + what); }

int fieldNumber(std::string_view name, std::u16string_view text)
{
    const int value = lenientStrToInt(text);
    // Keeps country and class of service within the 10 bits each gets in the packed primary
    // message.
    if (value < 0 || value > maxFieldValue)
        fail(std::string(name) + " must be between 0 and " + std::to_string(maxFieldValue) + " (is " +
             std::to_string(value) + ")");
    return value;
}

bool allDigits(std::u16string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

CarrierMessage parseCarrierMessage(std::u16string_view text)
{
    CarrierMessage m;
    // When the header is present, parsing starts after it and the year digits, capped at the text
    // length; otherwise it starts at 0.
    const std::size_t h = text.substr(0, header.size()) == header ? std::min(headerLength, text.size()) : 0;
    // The count of GS seen so far picks the field, and the loop stops at the third GS, so index 3
    // is never reached.
    std::u16string* fields[] = {&m.zipCode, &m.country, &m.serviceClass};
    int separators = 0;
    std::size_t i = h;
    for (; i < text.size() && separators < 3; ++i) {
        if (text[i] == GS)
            ++separators;
        else
            fields[separators]->push_back(text[i]);
    }
    m.text = text.substr(0, h);
    // Only a complete carrier message passes on what follows it; otherwise just the header is left
    // as text.
    if (separators == 3)
        m.text += text.substr(i);
    return m;
}

PrimaryMessage carrierPrimaryMessage(int mode, std::u16string_view zipCode, std::u16string_view country,
                                     std::u16string_view serviceClass)
{
    PrimaryMessage p;
    // Any non-digit forces mode 3; an empty postal code counts as all digits and keeps the
    // requested mode.
    p.mode = allDigits(zipCode) ? mode : 3;
    std::uint64_t postal = 0; // 36 bits
    if (p.mode == 3) {
        if (zipCode.size() > 6)
            fail("the postal code of mode 3 has at most 6 characters (has " + std::to_string(zipCode.size()) + ")");
        // Six code set A values of 6 bits each, padded with spaces, give the 36 postal bits.
        for (std::size_t k = 0; k < 6; ++k) {
            const char16_t c = k < zipCode.size() ? zipCode[k] : u' ';
            const int value = c <= 255 ? codeValue(setA, c) : -1;
            if (value < 0)
                fail("character " + describeChar(c) + " at position " + std::to_string(k + 1) +
                     " of the postal code is not in code set A (A-Z, 0-9, space and \"#$%&'()*+,-./:)");
            postal = postal << 6 | static_cast<unsigned>(value);
        }
    } else {
        if (zipCode.size() > 9)
            fail("the postal code of mode 2 has at most 9 digits (has " + std::to_string(zipCode.size()) + ")");
        std::uint64_t value = 0;
        for (char16_t d : zipCode)
            value = value * 10 + static_cast<unsigned>(d - u'0');
        // Length in the bits above a 30-bit number, e.g. "12345" gives 5 << 30 | 12345.
        postal = static_cast<std::uint64_t>(zipCode.size()) << 30 | value;
    }
    const std::uint64_t service = static_cast<unsigned>(fieldNumber("serviceClass", serviceClass));
    const std::uint64_t countryCode = static_cast<unsigned>(fieldNumber("country", country));
    // Mode in bits 0-3, postal code 4-39, country 40-49, class of service 50-59: 60 bits.
    const std::uint64_t bits = service << 50 | countryCode << 40 | postal << 4 | static_cast<unsigned>(p.mode);
    // Ten 6-bit codewords, lowest first, so codeword 0 holds the mode in its low 4 bits.
    for (int k = 0; k < primaryCodewords; ++k)
        p.codewords[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(bits >> (6 * k) & 63);
    return p;
}

} // namespace quenzo::maxicode
