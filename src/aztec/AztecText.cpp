// The mode-switching and binary-shift encoders of Aztec Code and the
// structured-append header. The codes of the shifts and latches are those of
// the character table: P/S 0; in Upper L/L 28, M/L 29, D/L 30, B/S 31; in
// Lower U/S 28, M/L 29, D/L 30, B/S 31; in Mixed L/L 28, U/L 29, B/S 31; in
// Digit P/S 0, U/L 14, U/S 15; in Punct FLG(n) 0.
#include "aztec/AztecText.h"

#include "quenzo/core/Exception.h"

#include <algorithm>

namespace quenzo::aztec {

namespace {

constexpr int PS = 0;
constexpr int LL = 28;
constexpr int US = 28; // in Lower
constexpr int ML = 29;
constexpr int UL = 29; // in Mixed
constexpr int DL = 30;
constexpr int BS = 31;
constexpr int digitUL = 14;
constexpr int digitUS = 15;
constexpr int FLG = 0;

// The longest binary shift: 31 plus an 11-bit length.
constexpr std::size_t longestBinaryShift = 31 + 2047;

// Digit codes are 4 bits wide and the codes of the other modes are 5 bits wide.
int width(Mode m) { return m == Mode::Digit ? 4 : 5; }

int code(char16_t ch, Mode m) { return codeOf(ch, m); }

bool hasUpperCode(char16_t ch) { return ch < 256 && code(ch, Mode::Upper) != none; }

bool isDigitModeChar(char16_t ch) { return ch < 256 && code(ch, Mode::Digit) != none; }

// The encoder appends to a TBitString it borrows, which must outlive it, and tracks the latched
// mode. Shifts write their codes without changing FMode, so the next character is read in the
// latched mode again.
class NormalEncoder {
public:
    NormalEncoder(TBitString& bs, Mode start) : FBits(bs), FMode(start) {}

    Mode mode() const { return FMode; }

    // A marker is P/S, written at the current mode's width, then FLG(n) in Punct and n in 3 bits.
    // FNC1 is n = 0; otherwise n decimal digits follow as 4-bit Digit codes, so 123 gives n = 3
    // and three codes. The mode is unchanged afterwards.
    void marker(int value)
    {
        FBits.addBits(PS, width(FMode));
        FBits.addBits(FLG, 5);
        if (value == Marker::fnc1) {
            FBits.addBits(0, 3);
            return;
        }
        const std::string digits = std::to_string(value);
        FBits.addBits(static_cast<int>(digits.size()), 3);
        for (char d : digits)
            FBits.addBits(code(static_cast<char16_t>(d), Mode::Digit), 4);
    }

    void character(std::u16string_view text, std::size_t p)
    {
        const char16_t ch = text[p];
        if (ch > 255)
            throw Exception("Aztec Code: the code unit " + std::to_string(static_cast<int>(ch)) + " at position " +
                            std::to_string(p + 1) + " is not a byte");
        // A digit run takes precedence over the current mode's own code. Two characters in a row
        // that both have Digit codes latch to Digit, even when the current mode could write the
        // first of them.
        const bool digitRun = p + 1 < text.size() && FMode != Mode::Digit && isDigitModeChar(ch) &&
                              isDigitModeChar(text[p + 1]);
        if (!digitRun) {
            const int c = code(ch, FMode);
            if (c != none) {
                FBits.addBits(c, width(FMode));
                return;
            }
        }
        // firstMode names the mode in which to reach the character; a character with no such mode
        // goes out as a one-byte binary shift.
        const int target = digitRun ? static_cast<int>(Mode::Digit) : characterLookup.firstMode[ch];
        if (target == none) {
            binaryShift(ch);
            return;
        }
        const Mode to = static_cast<Mode>(target);
        switchTo(to, text, p);
        FBits.addBits(code(ch, to), width(to));
    }

    // The current mode ends as Upper.
    void latchToUpper()
    {
        switch (FMode) {
        case Mode::Upper:
        case Mode::Punct:
            break;
        case Mode::Lower: // Lower has no latch to Upper: through Digit
            FBits.addBits(DL, 5);
            FBits.addBits(digitUL, 4);
            break;
        case Mode::Mixed:
            FBits.addBits(UL, 5);
            break;
        case Mode::Digit:
            FBits.addBits(digitUL, 4);
            break;
        }
        FMode = Mode::Upper;
    }

private:
    void code2(int first, int second)
    {
        FBits.addBits(first, width(FMode));
        FBits.addBits(second, 5);
    }

    // Writes the shift or latch codes before a character of mode `to`; the
    // character follows in the mode `to`.
    void switchTo(Mode to, std::u16string_view text, std::size_t p)
    {
        if (to == Mode::Punct) {
            FBits.addBits(PS, width(FMode));
            return;
        }
        switch (FMode) {
        case Mode::Upper:
        case Mode::Lower:
            if (to == Mode::Upper) { // from Lower only
                FBits.addBits(US, 5);
            } else if (to == Mode::Lower) { // from Upper only
                FBits.addBits(LL, 5);
                FMode = Mode::Lower;
            } else if (to == Mode::Mixed) {
                FBits.addBits(ML, 5);
                FMode = Mode::Mixed;
            } else {
                FBits.addBits(DL, 5);
                FMode = Mode::Digit;
            }
            break;
        case Mode::Mixed:
            if (to == Mode::Upper) {
                FBits.addBits(UL, 5);
                FMode = Mode::Upper;
            } else if (to == Mode::Lower) {
                FBits.addBits(LL, 5);
                FMode = Mode::Lower;
            } else { // Digit
                code2(UL, DL);
                FMode = Mode::Digit;
            }
            break;
        case Mode::Digit:
            // In Digit mode, with 'A', 'B', 'C' ahead, U/L is written. With 'A', 'B', '2' ahead,
            // U/S is written and Digit stays latched. When fewer than two characters follow, U/S
            // is always written.
            if (to == Mode::Upper) {
                // A latch pays when the next two characters are Upper too.
                const bool latch = p + 2 < text.size() && hasUpperCode(text[p + 1]) && hasUpperCode(text[p + 2]);
                FBits.addBits(latch ? digitUL : digitUS, 4);
                if (latch)
                    FMode = Mode::Upper;
            } else {
                // Digit has no L/L or M/L, so the 4-bit U/L comes first, then the 5-bit latch from
                // Upper.
                code2(digitUL, to == Mode::Lower ? LL : ML);
                FMode = to;
            }
            break;
        case Mode::Punct:
            break; // never the current mode
        }
    }

    void binaryShift(char16_t ch)
    {
        // Digit has no B/S, so it first latches to Upper and stays there. The shift then carries a
        // length of 1 and the byte.
        if (FMode == Mode::Digit) {
            code2(digitUL, BS);
            FMode = Mode::Upper;
        } else {
            FBits.addBits(BS, 5);
        }
        FBits.addBits(1, 5);
        FBits.addBits(ch, 8);
    }

    TBitString& FBits;
    Mode FMode;
};

// The binary shift of text[from, to) from Upper mode.
void binaryRun(TBitString& bs, std::u16string_view text, std::size_t from, std::size_t to)
{
    while (from < to) {
        // Runs are cut into shifts of at most 31 + 2047 = 2078 bytes. Up to 31 bytes take a 5-bit
        // length; longer runs take a 0 and then n - 31 in 11 bits. For example, 2100 bytes give
        // one shift of 2078 (0, then 2047) and one of 22.
        const std::size_t n = std::min(to - from, longestBinaryShift);
        bs.addBits(BS, 5);
        if (n <= 31) {
            bs.addBits(static_cast<int>(n), 5);
        } else {
            bs.addBits(0, 5);
            bs.addBits(static_cast<int>(n - 31), 11);
        }
        for (std::size_t i = from; i < from + n; ++i)
            bs.addBits(text[i], 8);
        from += n;
    }
}

void requireBytes(std::u16string_view text, std::string_view what)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] > 255)
            throw Exception("Aztec Code: the code unit " + std::to_string(static_cast<int>(text[i])) + " at position " +
                            std::to_string(i + 1) + " of the " + std::string(what) + " is not a byte");
}

} // namespace

void appendStructuredAppend(TBitString& bs, const StructuredAppend& header)
{
    // The identifier is checked before any bits are written, so a non-byte code unit is reported
    // as part of the message identifier.
    requireBytes(header.fileId, "message identifier");
    if (header.index < 1 || header.index > 26 || header.counter < 1 || header.counter > 26)
        throw Exception("Aztec Code: a structured-append index and counter lie between 1 and 26 (are " +
                        std::to_string(header.index) + " and " + std::to_string(header.counter) + ")");
    // The header opens with M/L and then U/L, which returns to Upper, followed by a space; the
    // identifier follows in the normal encoding.
    bs.addBits(ML, 5);
    bs.addBits(UL, 5);
    bs.addBits(code(u' ', Mode::Upper), 5);
    NormalEncoder id(bs, Mode::Upper);
    for (std::size_t p = 0; p < header.fileId.size(); ++p)
        id.character(header.fileId, p);
    // The space and the letters are Upper codes: return to Upper first.
    id.latchToUpper();
    bs.addBits(code(u' ', Mode::Upper), 5);
    // Index and counter, 1 to 26, become the letters A to Z; for example, index 3 of counter 5
    // writes 'C' and then 'E'.
    bs.addBits(code(static_cast<char16_t>(u'A' + header.index - 1), Mode::Upper), 5);
    bs.addBits(code(static_cast<char16_t>(u'A' + header.counter - 1), Mode::Upper), 5);
}

Mode encodeNormal(TBitString& bs, const MarkedText& text, Mode start)
{
    NormalEncoder encoder(bs, start);
    auto marker = text.markers.begin();
    // Markers are taken in list order, each one when its position equals p, so the list must be
    // sorted by position. p runs up to text.size(), so markers after the last character are
    // written too, and markers at one position keep their list order.
    for (std::size_t p = 0; p <= text.text.size(); ++p) {
        for (; marker != text.markers.end() && marker->position == p; ++marker)
            encoder.marker(marker->value);
        if (p < text.text.size())
            encoder.character(text.text, p);
    }
    // This is the final latched mode, which stuffMessage takes as endMode to choose its fill
    // codes.
    return encoder.mode();
}

void encodeBinary(TBitString& bs, const MarkedText& text)
{
    std::size_t from = 0;
    for (const Marker& m : text.markers) {
        // Marker positions must not decrease. Each binary run ends back in Upper, so a fresh Upper
        // encoder writes the marker's P/S at the 5-bit width.
        binaryRun(bs, text.text, from, m.position);
        from = m.position;
        NormalEncoder(bs, Mode::Upper).marker(m.value);
    }
    binaryRun(bs, text.text, from, text.text.size());
}

Message encodeMessage(const MarkedText& text, bool binary, const StructuredAppend* header)
{
    // The whole text is checked first, so a non-byte unit raises Exception before any bits are
    // built. The structured-append header comes before the data, and in binary mode endMode keeps
    // the default that Message gives it.
    requireBytes(text.text, "text");
    Message m;
    if (header)
        appendStructuredAppend(m.bits, *header);
    if (binary)
        encodeBinary(m.bits, text); // each binary shift returns to Upper
    else
        m.endMode = encodeNormal(m.bits, text, Mode::Upper);
    return m;
}

} // namespace quenzo::aztec
