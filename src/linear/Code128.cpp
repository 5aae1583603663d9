// Code 128 (ISO/IEC 15417) with automatic code set switching, and EAN-128.
#include "linear/Code128Tables.h"
#include "linear/Encoders.h"
#include "quenzo/core/Exception.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace quenzo::linear {

namespace {

// A character to look up is a code unit, or a function character written as
// a token (tokenBase + its symbol value).
constexpr int tokenBase = 0x10000;

// Special input characters standing for function characters.
int mapSpecial(char16_t c)
{
    switch (c) {
    case 202: // Ê: FNC1
        return tokenBase + 102;
    case 201: // É: value 101 of the current set
        return tokenBase + 101;
    case 200: // È: value 100 of the current set
        return tokenBase + 100;
    case 197: // Å: FNC2
        return tokenBase + 97;
    case 196: // Ä: FNC3
        return tokenBase + 96;
    default:
        return c;
    }
}

constexpr char16_t explicitSetC = 199; // Ç

int findA(int ch)
{
    if (ch >= tokenBase)
        return ch - tokenBase; // 96..102 are the function values of sets A and B
    if (ch >= 32 && ch <= 95)
        return ch - 32;
    if (ch >= 0 && ch < 32)
        return ch + 64;
    return -1;
}

int findB(int ch)
{
    if (ch >= tokenBase)
        return ch - tokenBase;
    if (ch >= 32 && ch <= 127) // 64..95 are ` a..z { | } ~ DEL
        return ch - 32;
    return -1;
}

// Set C's own table holds only the digit pairs and its three function values.
int findCToken(int ch) { return ch >= tokenBase + 100 ? ch - tokenBase : -1; }

bool isDigitAt(std::u16string_view s, std::size_t i) { return i < s.size() && isDigit(s[i]); }

std::size_t firstControl(std::u16string_view s, std::size_t from)
{
    for (std::size_t p = from; p < s.size(); ++p)
        if (s[p] < 32)
            return p;
    return 9999;
}

std::size_t firstLowercase(std::u16string_view s, std::size_t from)
{
    for (std::size_t p = from; p < s.size(); ++p)
        if (s[p] >= u'a' && s[p] <= u'z')
            return p;
    return 9999;
}

// "C" for four digits from `pos` on, else "A" when a control character comes
// before any lower-case letter, else "B".
char16_t chooseSet(std::u16string_view s, std::size_t pos)
{
    if (pos + 4 <= s.size() && isDigitAt(s, pos) && isDigitAt(s, pos + 1) && isDigitAt(s, pos + 2) && isDigitAt(s, pos + 3))
        return u'C';
    // One scan to whichever comes first (the encoder asks at every character,
    // and two scans to the end made long texts quadratic). firstControl and
    // firstLowercase report "none" as position 9999, so from there on the
    // comparison of the two scans is kept as it was.
    std::size_t p = pos;
    while (p < s.size() && s[p] >= 32 && !(s[p] >= u'a' && s[p] <= u'z'))
        ++p;
    if (p < 9999)
        return p < s.size() && s[p] < 32 ? u'A' : u'B';
    return firstControl(s, pos) < firstLowercase(s, pos) ? u'A' : u'B';
}

class Code128Encoder {
public:
    Code128Encoder(std::u16string_view data, std::u16string_view startSet, bool ean128, std::string_view name)
        : FData(data), FSet(startSet), FEan128(ean128), FName(name)
    {
    }

    Code128Values run(bool checkCharacter)
    {
        FValues.reserve(FData.size() + 4);
        FHuman.reserve(FData.size());
        Code128Values out;
        out.startSet = FSet;
        if (FSet == u"B") {
            FValues.push_back(code128::startB);
        } else if (FSet == u"C") {
            FValues.push_back(code128::startC);
        } else {
            FValues.push_back(code128::startA);
        }
        FSum = FValues.back() % code128::checkModulus;
        const auto n = static_cast<std::int64_t>(FData.size());
        for (std::int64_t i = 0; i < n; ++i, ++FWeight) {
            if (FEan128 && i == 0 && !FStarted) {
                draw(102); // FNC1 opens the data
                ++FWeight;
            }
            FStarted = true;
            step(i);
        }
        if (checkCharacter)
            FValues.push_back(static_cast<int>(FSum % code128::checkModulus));
        FValues.push_back(code128::stop);
        out.values = std::move(FValues);
        out.human = std::move(FHuman);
        return out;
    }

private:
    bool inSet(char16_t s) const { return FSet.size() == 1 && FSet[0] == s; }

    void draw(int value)
    {
        FValues.push_back(value);
        // Reduced only now and then (and at the end): a division per
        // character would cost more than the rest of the step.
        FSum += static_cast<std::int64_t>(value) * FWeight;
        if (FSum >= sumLimit)
            FSum %= code128::checkModulus;
    }
    static constexpr std::int64_t sumLimit = std::int64_t{1} << 60;

    // Draws a function value of the current set; 100 and 101 are set changes in
    // some sets, and the encoder follows them so that it stays in step with a reader.
    void drawFunction(int value)
    {
        draw(value);
        if (inSet(u'C'))
            FSet = value == 100 ? u"B" : value == 101 ? u"A" : FSet;
        else if (inSet(u'B'))
            FSet = value == 101 ? u"A" : FSet;
        else
            FSet = value == 100 ? u"B" : FSet;
    }

    // chooseSet(FData, pos), remembering where the last scan for a control
    // character or a lower-case letter stopped: the encoder asks at every
    // character, and up to that stop the answer of the scan is the same.
    char16_t nextSet(std::size_t pos)
    {
        const std::u16string_view s = FData;
        if (pos + 4 <= s.size() && isDigitAt(s, pos) && isDigitAt(s, pos + 1) && isDigitAt(s, pos + 2) &&
            isDigitAt(s, pos + 3))
            return u'C';
        if (pos < FScanFrom || pos > FScanStop) {
            std::size_t p = pos;
            while (p < s.size() && s[p] >= 32 && !(s[p] >= u'a' && s[p] <= u'z'))
                ++p;
            FScanFrom = pos;
            FScanStop = p;
        }
        if (FScanStop < 9999)
            return FScanStop < s.size() && s[FScanStop] < 32 ? u'A' : u'B';
        return chooseSet(s, pos);
    }

    [[noreturn]] void reject(std::int64_t i) const
    {
        rejectCharacter(FName, FData[static_cast<std::size_t>(i)], static_cast<std::size_t>(i),
                        "ASCII 0 to 127 and the function characters \xc3\x8a \xc3\x89 \xc3\x88 \xc3\x85 \xc3\x84");
    }

    void step(std::int64_t& i)
    {
        const auto at = static_cast<std::size_t>(i);
        int ch = mapSpecial(FData[at]);
        if (!FEan128 && !inSet(u'C') && FData[at] == explicitSetC) {
            draw(99); // CODE C
            ++FWeight;
            FSet = u"C";
            ++i;
            ch = i < static_cast<std::int64_t>(FData.size()) ? FData[static_cast<std::size_t>(i)] : 0;
            stepSetC(i, ch, true);
            return;
        }
        if (inSet(u'C'))
            stepSetC(i, ch, false);
        else
            stepSetAB(i, ch);
    }

    void stepSetAB(std::int64_t& i, int ch)
    {
        const auto at = static_cast<std::size_t>(i);
        if (nextSet(at) == u'C') {
            draw(99);
            FSet = u"C";
            --i; // encoded again in set C
            return;
        }
        bool tableB = inSet(u'B');
        const int v = tableB ? findB(ch) : findA(ch);
        if (inSet(u'A') && v < 0 && findB(ch) >= 0) {
            if (firstControl(FData, at) < firstLowercase(FData, at)) {
                draw(98); // SHIFT for this one character
            } else {
                draw(100); // CODE B
                FSet = u"B";
            }
            ++FWeight;
            tableB = true;
        } else if (inSet(u'B') && v < 0 && findA(ch) >= 0) {
            if (firstControl(FData, at) > firstLowercase(FData, at)) {
                draw(98);
            } else {
                draw(101); // CODE A
                FSet = u"A";
            }
            ++FWeight;
            tableB = false;
        }
        const int d = tableB ? findB(ch) : findA(ch);
        if (d < 0)
            reject(i);
        if (ch >= tokenBase) {
            if (d == 100 || d == 101) {
                // The current set's table decides what the value means, not a SHIFT.
                drawFunction(d);
            } else {
                draw(d);
            }
            FHuman += u"_" + toDecimal(d);
        } else {
            draw(d);
            FHuman.push_back(static_cast<char16_t>(ch));
        }
    }

    void stepSetC(std::int64_t& i, int ch, bool afterExplicitSwitch)
    {
        const auto at = static_cast<std::size_t>(i);
        const auto n = FData.size();
        if (afterExplicitSwitch && (ch == 201 || ch == 200)) { // É to set A, È to set B
            draw(ch == 201 ? 101 : 100);
            FSet = ch == 201 ? u"A" : u"B";
            return;
        }
        if (at + 1 < n && ch < tokenBase && isDigit(static_cast<char16_t>(ch)) && isDigit(FData[at + 1])) {
            draw((ch - u'0') * 10 + (FData[at + 1] - u'0'));
            FHuman.append(FData.substr(at, 2));
            ++i;
            return;
        }
        const bool singleDigit = ch < tokenBase && at < n && isDigit(static_cast<char16_t>(ch));
        if (!singleDigit && findCToken(ch) >= 0) {
            drawFunction(findCToken(ch));
            return;
        }
        if (singleDigit) {
            const bool toA = at + 1 < n && firstControl(FData, at + 1) < firstLowercase(FData, at + 1);
            draw(toA ? 101 : 100);
            ++FWeight;
            FSet = toA ? u"A" : u"B";
            draw(findB(ch));
            FHuman.push_back(static_cast<char16_t>(ch));
            return;
        }
        // A character that set C cannot encode: switch and encode it again.
        const char16_t next = nextSet(at);
        draw(next == u'A' ? 101 : 100);
        FSet = std::u16string(1, next);
        --i;
    }

    static std::u16string toDecimal(int v)
    {
        std::u16string s;
        for (char c : std::to_string(v))
            s.push_back(static_cast<char16_t>(c));
        return s;
    }

    std::u16string_view FData;
    std::u16string FSet;
    bool FEan128;
    std::string_view FName;
    std::vector<int> FValues;
    std::u16string FHuman;
    std::int64_t FSum = 0;
    std::int64_t FWeight = 1;
    bool FStarted = false;
    std::size_t FScanFrom = 1; // nextSet's last scan: from FScanFrom to FScanStop (none yet)
    std::size_t FScanStop = 0;
};

// The elements of every symbol character, bar first, read once from the
// table's digits (six each, the stop seven).
struct CharacterElements {
    std::array<Element, 7> elements;
    std::size_t count;
    int modules;
};
constexpr auto characterElements = [] {
    std::array<CharacterElements, code128::widths.size()> t{};
    for (std::size_t v = 0; v < code128::widths.size(); ++v) {
        t[v].count = code128::widths[v].size();
        for (std::size_t i = 0; i < t[v].count; ++i) {
            const int w = code128::widths[v][i] - '0';
            t[v].elements[i] = {w, i % 2 == 0, ElementRole::Plain, false};
            t[v].modules += w;
        }
    }
    return t;
}();

LinearSymbol drawValues(const Code128Values& v)
{
    LinearSymbol s;
    // Reserved, not resized: the elements are copied in once, not first
    // cleared element by element.
    s.elements.reserve(6 * v.values.size() + 1);
    std::int64_t modules = 0;
    for (std::size_t k = 0; k + 1 < v.values.size(); ++k) {
        const CharacterElements& c = characterElements[static_cast<std::size_t>(v.values[k])];
        s.elements.insert(s.elements.end(), c.elements.begin(), c.elements.begin() + 6);
        modules += c.modules;
    }
    const CharacterElements& stop = characterElements[code128::stop];
    s.elements.insert(s.elements.end(), stop.elements.begin(),
                      stop.elements.begin() + static_cast<std::ptrdiff_t>(stop.count));
    modules += stop.modules;
    s.modules = modules;
    return s;
}

// The number formed by the leading digits of two characters.
int leadingNumber(char16_t c1, char16_t c2)
{
    if (!isDigit(c1))
        return 0;
    return isDigit(c2) ? (c1 - u'0') * 10 + (c2 - u'0') : c1 - u'0';
}

int aiLength(char16_t c1, char16_t c2)
{
    const int v = leadingNumber(c1, c2);
    switch (c1) {
    case u'0':
        return v <= 4 ? 2 : 0;
    case u'1':
        return 2;
    case u'2':
        return v >= 20 && v <= 22 ? 2 : v >= 23 && v <= 25 ? 3 : 0;
    case u'3':
        return v == 38 ? 0 : v == 30 || v == 37 ? 2 : 4;
    case u'4':
        return v >= 40 && v <= 42 ? 3 : 0;
    case u'7':
        return v == 70 ? 4 : 0;
    case u'8':
        return v == 80 || v == 81 ? 4 : 0;
    case u'9':
        return 2;
    default:
        return 0;
    }
}

// Length of a group including its AI; 0 for variable length.
int aiDataLength(int v)
{
    if (v == 0)
        return 20;
    if (v <= 3)
        return 16;
    if (v == 4)
        return 18;
    if (v <= 10)
        return 0;
    if (v <= 19)
        return 8;
    if (v == 20)
        return 4;
    if (v <= 30)
        return 0;
    if (v <= 36)
        return 10;
    if (v <= 40)
        return 0;
    return v == 41 ? 16 : 0;
}

constexpr char16_t fnc1 = 202; // Ê

} // namespace

std::u16string formatEan128Text(std::u16string_view data)
{
    std::u16string result;
    std::size_t pos = 0;
    while (pos < data.size()) {
        const char16_t c1 = data[pos];
        const char16_t c2 = pos + 1 < data.size() ? data[pos + 1] : 0;
        const auto k = static_cast<std::size_t>(aiLength(c1, c2));
        if (k == 0)
            return std::u16string(data);
        const auto count = static_cast<std::size_t>(aiDataLength(leadingNumber(c1, c2)));
        std::size_t j = 0;
        while (pos + j < data.size() && data[pos + j] != u' ' && data[pos + j] != fnc1 && (count == 0 || j < count))
            ++j;
        if (!result.empty())
            result += u' ';
        result += u'(';
        result.append(data.substr(pos, k));
        result += u')';
        if (j > k)
            result.append(data.substr(pos + k, j - k));
        pos += j;
        if (pos < data.size() && (data[pos] == u' ' || data[pos] == fnc1))
            ++pos;
    }
    return result;
}

Code128Values code128Values(std::u16string_view code, std::u16string_view startSet, bool checkCharacter)
{
    if (startSet == code128AutoSet)
        return code128AutoValues(code, checkCharacter);
    return Code128Encoder(code, startSet, false, "Code 128").run(checkCharacter);
}

Code128Values ean128Values(std::u16string_view code, bool checkCharacter)
{
    const std::u16string start(1, chooseSet(code, 0));
    Code128Values v = Code128Encoder(code, start, true, "EAN-128").run(checkCharacter);
    v.human = formatEan128Text(code);
    return v;
}

LinearSymbol encodeCode128(std::u16string_view code, const LinearOptions& options)
{
    Code128Values v = code128Values(code, options.code128Set, options.checkCharacter);
    LinearSymbol s = drawValues(v);
    s.codeText = std::move(v.human);
    return s;
}

LinearSymbol encodeEan128(std::u16string_view code, const LinearOptions& options)
{
    Code128Values v = ean128Values(code, options.checkCharacter);
    LinearSymbol s = drawValues(v);
    s.codeText = std::move(v.human);
    s.code128Set = std::move(v.startSet);
    return s;
}

} // namespace quenzo::linear
