/*
 * Holds the Code 39 tables that the encoders and the width estimate read. In symbolChars, each
 * entry gives a symbol character and its nine element widths, and the entry's index is also that
 * character's check value. fullAscii maps each ASCII code to the one or two Code 39 characters
 * that stand for it. Encoders find a character's value by its position in symbolChars and draw its
 * widths against alternating bar and space colours. Full-ASCII data is first expanded through
 * fullAscii and then encoded character by character.
 */
#pragma once
// Code 39 symbol characters (ISO/IEC 16388, Table 1), transcribed from
// tables/code39_patterns.tsv: the 43 data characters in check-value order,
// then the start/stop character. Nine elements, bar first, n = narrow, w = wide.
#include <array>
#include <string_view>

namespace quenzo::code39 {

// One symbol character holds the character it carries and its width string. BarBuilder reads 'n'
// in that string as one module and 'w' as the wide width.
struct SymbolChar {
    char16_t character;
    std::string_view widths;
};

// Index order matters here. The check character is the entry at the sum of values modulo
// checkModulus, so moving an entry changes both its value and every check character computed from
// it.
inline constexpr std::array<SymbolChar, 44> symbolChars{{
    {u'0', "nnnwwnwnn"}, // 0
    {u'1', "wnnwnnnnw"}, // 1
    {u'2', "nnwwnnnnw"}, // 2
    {u'3', "wnwwnnnnn"}, // 3
    {u'4', "nnnwwnnnw"}, // 4
    {u'5', "wnnwwnnnn"}, // 5
    {u'6', "nnwwwnnnn"}, // 6
    {u'7', "nnnwnnwnw"}, // 7
    {u'8', "wnnwnnwnn"}, // 8
    {u'9', "nnwwnnwnn"}, // 9
    {u'A', "wnnnnwnnw"}, // 10
    {u'B', "nnwnnwnnw"}, // 11
    {u'C', "wnwnnwnnn"}, // 12
    {u'D', "nnnnwwnnw"}, // 13
    {u'E', "wnnnwwnnn"}, // 14
    {u'F', "nnwnwwnnn"}, // 15
    {u'G', "nnnnnwwnw"}, // 16
    {u'H', "wnnnnwwnn"}, // 17
    {u'I', "nnwnnwwnn"}, // 18
    {u'J', "nnnnwwwnn"}, // 19
    {u'K', "wnnnnnnww"}, // 20
    {u'L', "nnwnnnnww"}, // 21
    {u'M', "wnwnnnnwn"}, // 22
    {u'N', "nnnnwnnww"}, // 23
    {u'O', "wnnnwnnwn"}, // 24
    {u'P', "nnwnwnnwn"}, // 25
    {u'Q', "nnnnnnwww"}, // 26
    {u'R', "wnnnnnwwn"}, // 27
    {u'S', "nnwnnnwwn"}, // 28
    {u'T', "nnnnwnwwn"}, // 29
    {u'U', "wwnnnnnnw"}, // 30
    {u'V', "nwwnnnnnw"}, // 31
    {u'W', "wwwnnnnnn"}, // 32
    {u'X', "nwnnwnnnw"}, // 33
    {u'Y', "wwnnwnnnn"}, // 34
    {u'Z', "nwwnwnnnn"}, // 35
    {u'-', "nwnnnnwnw"}, // 36
    {u'.', "wwnnnnwnn"}, // 37
    {u' ', "nwwnnnwnn"}, // 38
    {u'$', "nwnwnwnnn"}, // 39
    {u'/', "nwnwnnnwn"}, // 40
    {u'+', "nwnnnwnwn"}, // 41
    {u'%', "nnnwnwnwn"}, // 42
    {u'*', "nwnnwnwnn"}, // NA
}};

// This entry comes after the 43 data characters. It lies outside the range valueOf searches, so it
// can only be drawn as the start and stop character.
inline constexpr int startStopIndex = 43;
// This equals the number of data characters, so every remainder of the check sum indexes a data
// character.
inline constexpr int checkModulus = 43;

// Code 39 full ASCII (ISO/IEC 16388, Annex A, Table A.2), transcribed from
// tables/code39_full_ascii.tsv: ASCII 0..127 as one or two Code 39 characters.
inline constexpr std::array<std::u16string_view, 128> fullAscii{{
    u"%U", u"$A", u"$B", u"$C", u"$D", u"$E", u"$F", u"$G",
    u"$H", u"$I", u"$J", u"$K", u"$L", u"$M", u"$N", u"$O",
    u"$P", u"$Q", u"$R", u"$S", u"$T", u"$U", u"$V", u"$W",
    u"$X", u"$Y", u"$Z", u"%A", u"%B", u"%C", u"%D", u"%E",
    u" ", u"/A", u"/B", u"/C", u"/D", u"/E", u"/F", u"/G",
    u"/H", u"/I", u"/J", u"/K", u"/L", u"-", u".", u"/O",
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7",
    u"8", u"9", u"/Z", u"%F", u"%G", u"%H", u"%I", u"%J",
    u"%V", u"A", u"B", u"C", u"D", u"E", u"F", u"G",
    u"H", u"I", u"J", u"K", u"L", u"M", u"N", u"O",
    u"P", u"Q", u"R", u"S", u"T", u"U", u"V", u"W",
    u"X", u"Y", u"Z", u"%K", u"%L", u"%M", u"%N", u"%O",
    u"%W", u"+A", u"+B", u"+C", u"+D", u"+E", u"+F", u"+G",
    u"+H", u"+I", u"+J", u"+K", u"+L", u"+M", u"+N", u"+O",
    u"+P", u"+Q", u"+R", u"+S", u"+T", u"+U", u"+V", u"+W",
    u"+X", u"+Y", u"+Z", u"%P", u"%Q", u"%R", u"%S", u"%T",
}};

} // namespace quenzo::code39
