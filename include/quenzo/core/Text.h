#pragma once
// Text helpers of the encoders, the controls, the command-line program and
// tests: UTF conversion, characters and texts for messages, lenient numbers.
#include <string>
#include <string_view>

namespace quenzo {

// UTF-8 to UTF-16 code units; malformed bytes become U+FFFD.
std::u16string fromUtf8(std::string_view text);
// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view text);
// Appends one code point (at most U+10FFFF) as UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

// UTF-8 text given as a symbol's data. Raises Exception at the first byte
// that is not well-formed UTF-8 ("the data is not valid UTF-8: byte 0xFF at
// position 3"), instead of turning it into U+FFFD.
std::u16string dataFromUtf8(std::string_view utf8);
// The index of the first code unit above U+00FF (a character that a
// symbology without ECI cannot carry as a byte), or npos.
std::size_t firstBeyondLatin1(std::u16string_view text);
// Each byte as one code unit (0 to 255): the form in which the controls take
// bytes, such as UTF-8 under ECI 26.
std::u16string bytesAsCodeUnits(std::string_view bytes);
// The data text of a control with an ECI number: UTF-8 text of characters
// U+0000 to U+00FF as it is (unless `eci` is 26 already); any other as its
// UTF-8 bytes, with `eci` set to 26.
std::u16string textUnderEci(std::string_view utf8, int& eci);
// The data text of a control whose escapes announce ECI: text beyond
// Latin-1 as its UTF-8 bytes after `eci26Escape`, with escapes turned on and
// the text's own tildes doubled if they were off.
std::u16string textWithEciEscape(std::string_view utf8, std::u16string_view eci26Escape, bool& processTilde);
// A character of UTF-16 text for an error message, a surrogate pair as the
// one character it is: '😀' (U+1F600).
std::string describeCharAt(std::u16string_view text, std::size_t index);

// Whether two ASCII names are equal but for letter case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// A character for an error message: 'A' (U+0041), or U+000A alone for
// control characters and lone surrogates.
std::string describeChar(char16_t c);
// A text given by a user (a file or property name, a value) for an error
// message: in double quotes, with every character that describeChar shows by
// its code alone written as that code in angle brackets, so that the message
// stays on one line: "a<U+000A>b". The UTF-8 form replaces malformed bytes
// with U+FFFD.
std::string quoteText(std::u16string_view text);
std::string quoteUtf8(std::string_view text);

// Lenient text-to-integer conversion used wherever a number is read from
// text. Leading spaces are skipped and an optional sign is taken; then
// decimal digits are read (a leading "$", "x", "X" or "0x" switches to
// hexadecimal) up to the end of the text or the first other character.
// Reaching the end gives the signed number; stopping early gives the value
// of the digits read so far without the sign (0 when there were none).
// Never throws; values beyond 32 bits saturate.
int lenientStrToInt(std::u16string_view text);

// Raises the error of an escape cut short by the end of the data (it would
// otherwise turn into plain text or vanish): "<symbology>: the ~<letter>
// escape at position <tilde + 1> is incomplete: it needs <needs> after
// ~<letter> (has <has>)".
[[noreturn]] void incompleteEscape(std::string_view symbology, std::size_t tilde, char16_t letter,
                                   std::string_view needs, std::size_t has);

} // namespace quenzo
