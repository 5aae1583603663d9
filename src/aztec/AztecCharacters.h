#pragma once
// The character table of Aztec Code (ISO/IEC 24778, the table of the Upper,
// Lower, Mixed, Punct and Digit modes): row v gives the character that code v
// stands for in each mode. Shift and latch codes have no character (-1), and
// neither do Punct's two-character codes 2 to 5 (CR LF, ". ", ", ", ": "),
// which never match a single character.
#include <array>

namespace quenzo::aztec {

enum class Mode { Upper, Lower, Mixed, Punct, Digit };
inline constexpr int modeCount = 5;

struct CharacterRow {
    int upper, lower, mixed, punct, digit;
};

inline constexpr int none = -1;

inline constexpr std::array<CharacterRow, 32> characterTable{{
    {none, none, none, none, none}, // P/S, or FLG(n) in Punct
    {' ', ' ', ' ', '\r', ' '},
    {'A', 'a', 1, none, '0'},
    {'B', 'b', 2, none, '1'},
    {'C', 'c', 3, none, '2'},
    {'D', 'd', 4, none, '3'},
    {'E', 'e', 5, '!', '4'},
    {'F', 'f', 6, '"', '5'},
    {'G', 'g', 7, '#', '6'},
    {'H', 'h', 8, '$', '7'},
    {'I', 'i', 9, '%', '8'},
    {'J', 'j', 10, '&', '9'},
    {'K', 'k', 11, '\'', ','},
    {'L', 'l', 12, '(', '.'},
    {'M', 'm', 13, ')', none}, // U/L in Digit
    {'N', 'n', 27, '*', none}, // U/S in Digit
    {'O', 'o', 28, '+', none},
    {'P', 'p', 29, ',', none},
    {'Q', 'q', 30, '-', none},
    {'R', 'r', 31, '.', none},
    {'S', 's', '@', '/', none},
    {'T', 't', '\\', ':', none},
    {'U', 'u', '^', ';', none},
    {'V', 'v', '_', '<', none},
    {'W', 'w', '`', '=', none},
    {'X', 'x', '|', '>', none},
    {'Y', 'y', '~', '?', none},
    {'Z', 'z', 127, '[', none},
    {none, none, none, ']', none}, // L/L, U/S, L/L
    {none, none, none, '{', none}, // M/L, M/L, U/L
    {none, none, none, '}', none}, // D/L, D/L, P/L
    {none, none, none, none, none}, // B/S, B/S, B/S; U/L in Punct
}};

constexpr int entry(const CharacterRow& row, Mode mode)
{
    switch (mode) {
    case Mode::Upper:
        return row.upper;
    case Mode::Lower:
        return row.lower;
    case Mode::Mixed:
        return row.mixed;
    case Mode::Punct:
        return row.punct;
    case Mode::Digit:
        return row.digit;
    }
    return none;
}

// The lookups of the encoder, derived from the table: the code of a byte in
// each mode (or none), and the first mode in which it has a code, scanning
// rows 0 to 31 and within a row Upper, Lower, Mixed, Punct, Digit (or none:
// the byte can only be written in a binary shift).
struct CharacterLookup {
    std::array<std::array<signed char, 256>, modeCount> code{};
    std::array<signed char, 256> firstMode{};
};

inline constexpr CharacterLookup characterLookup = [] {
    CharacterLookup l;
    for (auto& m : l.code)
        m.fill(none);
    l.firstMode.fill(none);
    for (int v = 0; v < 32; ++v)
        for (int m = 0; m < modeCount; ++m) {
            const int ch = entry(characterTable[static_cast<std::size_t>(v)], static_cast<Mode>(m));
            if (ch == none)
                continue;
            l.code[static_cast<std::size_t>(m)][static_cast<std::size_t>(ch)] = static_cast<signed char>(v);
            if (l.firstMode[static_cast<std::size_t>(ch)] == none)
                l.firstMode[static_cast<std::size_t>(ch)] = static_cast<signed char>(m);
        }
    return l;
}();

// Code of byte `ch` in `mode`, or none.
constexpr int codeOf(int ch, Mode mode)
{
    return characterLookup.code[static_cast<std::size_t>(mode)][static_cast<std::size_t>(ch)];
}

static_assert(codeOf(' ', Mode::Upper) == 1 && codeOf('Z', Mode::Upper) == 27 && codeOf('z', Mode::Lower) == 27);
static_assert(codeOf(13, Mode::Mixed) == 14 && codeOf(27, Mode::Mixed) == 15 && codeOf(127, Mode::Mixed) == 27);
static_assert(codeOf('!', Mode::Punct) == 6 && codeOf('}', Mode::Punct) == 30 && codeOf('.', Mode::Digit) == 13);
static_assert(characterLookup.firstMode[' '] == static_cast<int>(Mode::Upper));
static_assert(characterLookup.firstMode[','] == static_cast<int>(Mode::Digit));
static_assert(characterLookup.firstMode['.'] == static_cast<int>(Mode::Digit));
static_assert(characterLookup.firstMode['\r'] == static_cast<int>(Mode::Punct));
static_assert(characterLookup.firstMode[0] == none && characterLookup.firstMode[14] == none);
static_assert(characterLookup.firstMode[200] == none);

} // namespace quenzo::aztec
