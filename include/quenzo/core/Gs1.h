#pragma once
// GS1 element strings: Application Identifiers (AIs) and their data, written
// in the bracketed form people read and type, "(01)09501101530003(17)261231"
// or "[01]09501101530003[17]261231".
//
// parseGs1 checks every element against GS1's syntax dictionary (the AI
// exists; the data has the AI's length and character set; check digits,
// dates, times, country and currency codes and the other component rules
// listed in checkedGs1Rules hold) and raises an Exception naming the AI and
// what is wrong, for example "AI (17): 261332 is not a valid date". The
// symbologies then write the elements with FNC1 in first position and a
// separator after every element whose AI has no predefined length, unless it
// is the last.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo::gs1 {

struct Element {
    std::string ai;         // two to four digits
    std::string value;      // the data, characters of GS1's character set 82 or 39 (or base64url)
    bool separatorAfter{};  // the AI has no predefined length: FNC1 must follow unless it is last
};

struct Message {
    std::vector<Element> elements;

    // The elements without brackets, `separator` after each element that
    // needs one (except the last): what the symbol carries after FNC1.
    std::string encoded(char separator) const;
    // "(01)09501101530003(17)261231": the human-readable interpretation.
    std::string bracketed() const;
};

// Parses bracketed GS1 data. Characters above U+00FF, an unknown AI, data
// that does not fit its AI, and text outside brackets before the first AI
// raise an Exception. In the round-bracket form, "\(" and "\)" write a
// bracket into the data (the square-bracket form needs no escape: square
// brackets are not in GS1's character sets).
Message parseGs1(std::u16string_view text);

// The component rules of the dictionary ("csum", "yymmdd", "iso3166" …) that
// parseGs1 checks; the others are accepted unchecked.
std::span<const std::string_view> checkedGs1Rules();

// The rules the dictionary names that parseGs1 does not check, as the
// dictionary writes them: rules that need a GS1 company prefix list or a
// code list not held here.
std::span<const std::string_view> uncheckedGs1Rules();

} // namespace quenzo::gs1
