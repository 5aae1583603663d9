/*
 * Converts between UTF-8 and UTF-16 and formats characters for messages. fromUtf8 decodes
 * leniently, writing U+FFFD for bad bytes; dataFromUtf8 checks that result against the bytes and
 * throws at the first U+FFFD that the bytes do not contain as EF BF BD. textUnderEci and
 * textWithEciEscape keep the decoded text when it fits Latin-1 and otherwise pass the raw bytes as
 * code units. describeChar, describeCharAt and quoteText build message text through printable and
 * appendUtf8.
 */
#include "quenzo/core/Text.h"

#include "quenzo/core/Exception.h"

#include <cstdint>
#include <cstdio>

namespace quenzo {

// A lead byte that starts no valid sequence, a missing continuation byte or an out-of-range value
// gives one U+FFFD and consumes only that byte, so decoding resumes at the next byte.
std::u16string fromUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        auto cont = [&](std::size_t k) {
            return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        };
        auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + k]) & 0x3F); };
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
            // Example: C3 A9 gives (0x03 << 6) | 0x29 = U+00E9; the leads C0 and C1 could only
            // form overlong values and are excluded.
            cp = ((b0 & 0x1Fu) << 6) | at(1);
            len = 2;
        } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
            const std::uint32_t v = ((b0 & 0x0Fu) << 12) | (at(1) << 6) | at(2);
            // Overlong forms and encoded surrogates keep U+FFFD with length 1; their continuation
            // bytes then fail one by one, so E0 80 80 yields three U+FFFD.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                len = 3;
            }
        } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
            const std::uint32_t v = ((b0 & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                len = 4;
            }
        }
        // Values above 0xFFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
        // 0xD800 + 0x3D = D83D and 0xDC00 + 0x200 = DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::u16string dataFromUtf8(std::string_view utf8)
{
    std::u16string out = fromUtf8(utf8);
    // fromUtf8 writes U+FFFD for every malformed sequence; a real U+FFFD is EF BF BD.
    if (out.find(u'\uFFFD') == std::u16string::npos)
        return out;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char16_t c = out[i];
        // A high surrogate stands for all four bytes, so its low partner adds 0. Each U+FFFD
        // counts 3: any one passed before the throw is a real EF BF BD, so byte is exact at the
        // first bad one.
        const std::size_t len = c < 0x80 ? 1 : c < 0x800 ? 2 : (c >= 0xD800 && c < 0xDC00) ? 4 : (c >= 0xDC00 && c < 0xE000) ? 0 : 3;
        if (c == u'\uFFFD' && utf8.substr(byte, 3) != "\xEF\xBF\xBD") {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(utf8[byte]));
            // The position is 1-based: for the bytes 41 FF the message names byte 0xFF at position
            // 2.
            throw Exception("the data is not valid UTF-8: byte " + std::string(hex) + " at position " +
                            std::to_string(byte + 1));
        }
        byte += len;
    }
    return out;
}

// Only A-Z are folded; bytes from 0x80 up must match exactly, and texts of different lengths are
// never equal.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::size_t firstBeyondLatin1(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] > 0xFF)
            return i;
    return std::u16string_view::npos;
}

// Each byte becomes one code unit of equal value, so E2 82 AC becomes three units.
std::u16string bytesAsCodeUnits(std::string_view bytes)
{
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<unsigned char>(bytes[i]);
    return out;
}

// eci is read and written: Latin-1 text is returned decoded and eci is kept unless it is already
// 26; otherwise eci becomes 26 and the raw bytes are returned. C3 A9 gives the one unit E9; E2 82
// AC gives three units.
std::u16string textUnderEci(std::string_view utf8, int& eci)
{
    std::u16string text = dataFromUtf8(utf8);
    if (firstBeyondLatin1(text) == std::u16string::npos && eci != 26)
        return text;
    eci = 26;
    return bytesAsCodeUnits(utf8);
}

// Text that fits Latin-1 is returned decoded with processTilde untouched; otherwise eci26Escape is
// followed by the raw bytes, each tilde doubled only if processTilde was off, and processTilde is
// then set.
std::u16string textWithEciEscape(std::string_view utf8, std::u16string_view eci26Escape, bool& processTilde)
{
    std::u16string text = dataFromUtf8(utf8);
    if (firstBeyondLatin1(text) == std::u16string::npos)
        return text;
    std::u16string out(eci26Escape);
    for (const unsigned char byte : utf8) {
        out += static_cast<char16_t>(byte);
        if (byte == '~' && !processTilde)
            out += u'~';
    }
    processTilde = true;
    return out;
}

// index must lie inside text. A valid surrogate pair there is shown with its full code point, e.g.
// D83D DE00 as U+1F600; anything else goes to describeChar.
std::string describeCharAt(std::u16string_view text, std::size_t index)
{
    const char16_t c = text[index];
    if (c >= 0xD800 && c < 0xDC00 && index + 1 < text.size() && text[index + 1] >= 0xDC00 && text[index + 1] < 0xE000) {
        const std::uint32_t cp = 0x10000 + ((std::uint32_t{c} - 0xD800) << 10) + (text[index + 1] - 0xDC00u);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
        std::string out(1, '\'');
        out.append(toUtf8(text.substr(index, 2))).append("' (").append(code).append(")");
        return out;
    }
    return describeChar(c);
}

// Encodes cp as given, without checking for surrogates; callers in this file replace lone
// surrogates first or never pass them.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}

namespace {
// Control characters and surrogates are shown by their code alone.
bool printable(char16_t c)
{
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && !(c >= 0xD800 && c < 0xE000);
}

bool highSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool lowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }
} // namespace

// A printable character gives e.g. 'é' (U+00E9); any other gives only the code, e.g. U+000A.
std::string describeChar(char16_t c)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    if (!printable(c))
        return code;
    std::string out = "'";
    appendUtf8(out, c);
    out += "' (";
    out += code;
    out += ')';
    return out;
}

std::string quoteText(std::u16string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (highSurrogate(c) && i + 1 < text.size() && lowSurrogate(text[i + 1])) {
            out += toUtf8(text.substr(i, 2));
            ++i;
        } else if (printable(c)) {
            appendUtf8(out, c);
        } else {
            out += '<' + describeChar(c) + '>';
        }
    }
    out += '"';
    return out;
}

std::string quoteUtf8(std::string_view text) { return quoteText(fromUtf8(text)); }

// Skips spaces, takes one sign and an optional hex prefix ($, x, X or 0x), then reads digits until
// a non-digit; empty text gives 0. " $FF" gives 255 and "-12" gives -12.
int lenientStrToInt(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Clamping at 2^32 after each digit keeps value * 16 + 15 far inside int64 while staying above
    // the int range, so the final clamp yields INT32_MAX.
    constexpr std::int64_t limit = std::int64_t{1} << 32;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        value = value * base + digit;
        if (value > limit)
            value = limit;
    }
    const bool reachedEnd = i == text.size();
    // The sign applies only if parsing reached the end, so "-12a" gives 12.
    if (reachedEnd && negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(value);
}

// Always throws; tilde is 0-based and reported 1-based, so 4 appears as position 5.
void incompleteEscape(std::string_view symbology, std::size_t tilde, char16_t letter, std::string_view needs,
                      std::size_t has)
{
    std::string escape = "~";
    escape += static_cast<char>(letter);
    throw Exception(std::string(symbology) + ": the " + escape + " escape at position " + std::to_string(tilde + 1) +
                    " is incomplete: it needs " + std::string(needs) + " after " + escape + " (has " +
                    std::to_string(has) + ")");
}

} // namespace quenzo
