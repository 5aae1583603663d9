#pragma once
// The linear encoders: data and options in, bar elements in modules and text
// positions out. Each raises Exception naming the problem when the data
// cannot be carried exactly (a character outside the character set, a wrong
// length).
#include "linear/LinearSymbol.h"
#include "quenzo/linear/Symbology.h"

#include <string_view>

namespace quenzo::linear {

// FNC1 in Code 128 and EAN-128 data (Ê).
inline constexpr char16_t fnc1Character = 202;

LinearSymbol encode(TSymbology type, std::u16string_view code, const LinearOptions& options);

LinearSymbol encodeCode39(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeCode39FullAscii(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeCode128(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeEan128(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeEan13(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeEan8(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeUpcA(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeUpcE(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeInterleaved25(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeIndustrial25(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeMatrix25(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeCode11(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeCodabar(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeMsi(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeCode93(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodeCode93FullAscii(std::u16string_view code, const LinearOptions& options);
LinearSymbol encodePostnet(std::u16string_view code, const LinearOptions& options);

// Code 128 symbol values from start to stop, with the human-readable text;
// the encoders above draw them.
struct Code128Values {
    std::vector<int> values;
    std::u16string human;
    std::u16string startSet;
};
Code128Values code128Values(std::u16string_view code, std::u16string_view startSet, bool checkCharacter);
Code128Values ean128Values(std::u16string_view code, bool checkCharacter);
// Code128Set "AUTO": the fewest symbol characters (Code128Auto.cpp).
inline constexpr std::u16string_view code128AutoSet = u"AUTO";
Code128Values code128AutoValues(std::u16string_view code, bool checkCharacter);
// code128AutoValues always by the search, without its shortcut for digits
// (for tests that compare the two).
Code128Values code128SearchValues(std::u16string_view code, bool checkCharacter);
// The number of symbol characters code128AutoValues gives, start and stop
// included, found without building them; raises as it does.
std::size_t code128AutoLength(std::u16string_view code, bool checkCharacter);
// The human-readable text of EAN-128 data: "(AI) value" groups.
std::u16string formatEan128Text(std::u16string_view data);

} // namespace quenzo::linear
