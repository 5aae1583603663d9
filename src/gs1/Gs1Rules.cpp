#include "gs1/Gs1Rules.h"

#include "gs1/Gs1Codes.h"
#include "quenzo/core/Gs1.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quenzo::gs1 {

namespace {

using Problem = std::optional<std::string>;

// GS1's character set 82, in the order that gives each character its value
// for the alphanumeric check character pair.
constexpr std::string_view cset82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view cset39 = "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view base64url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_=";
// The characters of the alphanumeric check character pair.
constexpr std::string_view cset32 = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool allDigits(std::string_view v) { return !v.empty() && std::all_of(v.begin(), v.end(), isDigit); }

int number(std::string_view digits)
{
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

Problem checkDigit(std::string_view v)
{
    if (!allDigits(v))
        return std::nullopt; // the character set check reports it
    int sum = 0;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        // Weights 3, 1, 3 … from the digit left of the check digit.
        const std::size_t fromRight = v.size() - 2 - i;
        sum += (v[i] - '0') * (fromRight % 2 == 0 ? 3 : 1);
    }
    const char expected = static_cast<char>('0' + (10 - sum % 10) % 10);
    if (v.back() == expected)
        return std::nullopt;
    return "invalid check digit '" + std::string(1, v.back()) + "' in " + std::string(v) + ", expecting '" +
           std::string(1, expected) + "'";
}

// The check character pair of alphanumeric keys: each character's value in
// character set 82, weighted by the primes 2, 3, 5 … from the right, summed
// modulo 1021, written as two characters of character set 32.
Problem checkCharacterPair(std::string_view v)
{
    constexpr std::array<int, 97> primes = {
        2,   3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,  53,  59,  61,  67,  71,
        73,  79,  83,  89,  97,  101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157, 163, 167, 173,
        179, 181, 191, 193, 197, 199, 211, 223, 227, 229, 233, 239, 241, 251, 257, 263, 269, 271, 277, 281,
        283, 293, 307, 311, 313, 317, 331, 337, 347, 349, 353, 359, 367, 373, 379, 383, 389, 397, 401, 409,
        419, 421, 431, 433, 439, 443, 449, 457, 461, 463, 467, 479, 487, 491, 499, 503, 509};
    if (v.size() < 3 || v.size() - 2 > primes.size())
        return "has no room for its check characters: " + std::string(v);
    const std::string_view data = v.substr(0, v.size() - 2);
    int sum = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::size_t value = cset82.find(data[i]);
        if (value == std::string_view::npos)
            return std::nullopt; // the character set check reports it
        sum += static_cast<int>(value) * primes[data.size() - 1 - i];
    }
    sum %= 1021;
    const std::string expected{cset32[static_cast<std::size_t>(sum >> 5)], cset32[static_cast<std::size_t>(sum & 31)]};
    if (v.substr(v.size() - 2) == expected)
        return std::nullopt;
    return "invalid check characters '" + std::string(v.substr(v.size() - 2)) + "' in " + std::string(v) + ", expecting '" +
           expected + "'";
}

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int month, int year)
{
    constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// YYMMDD: GS1 places a two-digit year within 49 years back and 50 ahead of
// the current year; every such year from 1977 to 2076 is a leap year exactly
// when it is divisible by four, so 2000 + YY decides February 29 correctly.
Problem date(std::string_view v, bool dayMayBeZero, bool fullYear)
{
    const std::size_t yearDigits = fullYear ? 4 : 2;
    if (!allDigits(v) || v.size() != yearDigits + 4)
        return std::nullopt;
    const int year = fullYear ? number(v.substr(0, 4)) : 2000 + number(v.substr(0, 2));
    const int month = number(v.substr(yearDigits, 2));
    const int day = number(v.substr(yearDigits + 2, 2));
    if (month >= 1 && month <= 12 && (day >= 1 || dayMayBeZero) && day <= daysIn(month, year))
        return std::nullopt;
    return std::string(v) + " is not a valid date";
}

Problem below(std::string_view v, int limit, std::string_view what)
{
    if (!allDigits(v) || number(v) < limit)
        return std::nullopt;
    return std::string(v) + " is not a valid " + std::string(what);
}

Problem hoursMinutes(std::string_view v)
{
    if (!allDigits(v) || v.size() != 4 || (number(v.substr(0, 2)) < 24 && number(v.substr(2, 2)) < 60))
        return std::nullopt;
    return std::string(v) + " is not a valid time";
}

Problem country(std::string_view v, bool or999)
{
    if (!allDigits(v) || isCountryNumber(number(v)) || (or999 && v == "999"))
        return std::nullopt;
    return std::string(v) + " is not an ISO 3166 country code";
}

Problem countryLetters(std::string_view v)
{
    if (isCountryLetters(v))
        return std::nullopt;
    return std::string(v) + " is not an ISO 3166 two-letter country code";
}

Problem currency(std::string_view v)
{
    if (!allDigits(v) || isCurrencyNumber(number(v)))
        return std::nullopt;
    return std::string(v) + " is not an ISO 4217 currency code";
}

Problem oneOf(std::string_view v, std::string_view allowed, std::string_view what)
{
    if (v.size() == 1 && allowed.find(v[0]) != std::string_view::npos)
        return std::nullopt;
    return std::string(v) + " is not " + std::string(what);
}

Problem nonZero(std::string_view v)
{
    if (!allDigits(v) || v.find_first_not_of('0') != std::string_view::npos)
        return std::nullopt;
    return std::string(v) + " must not be zero";
}

// Piece number and total count, each half of the digits: 1 <= piece <= total.
Problem pieceOfTotal(std::string_view v)
{
    if (!allDigits(v) || v.size() % 2 != 0)
        return std::nullopt;
    const int piece = number(v.substr(0, v.size() / 2));
    const int total = number(v.substr(v.size() / 2));
    if (piece >= 1 && piece <= total)
        return std::nullopt;
    return std::string(v) + " is not a piece number followed by a total of at least that many";
}

// "n/m", a position in a sequence: 1 <= n <= m.
Problem positionInSequence(std::string_view v)
{
    const std::size_t slash = v.find('/');
    if (slash != std::string_view::npos && allDigits(v.substr(0, slash)) && allDigits(v.substr(slash + 1))) {
        const int n = number(v.substr(0, slash));
        const int m = number(v.substr(slash + 1));
        if (n >= 1 && n <= m && v[0] != '0' && v[slash + 1] != '0')
            return std::nullopt;
    }
    return std::string(v) + " is not a position in a sequence (n/m)";
}

Problem coordinate(std::string_view v, long long limit, std::string_view what)
{
    if (!allDigits(v) || std::stoll(std::string(v)) <= limit)
        return std::nullopt;
    return std::string(v) + " is not a valid " + std::string(what);
}

// International bank account number: country letters, two check digits and
// up to 30 letters or digits; the number read with A = 10 … Z = 35 after
// moving the first four characters to the end is 1 modulo 97.
Problem iban(std::string_view v)
{
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    bool wellFormed = v.size() >= 5 && v.size() <= 34 && isCountryLetters(v.substr(0, 2)) && isDigit(v[2]) &&
                      isDigit(v[3]) && std::all_of(v.begin() + 4, v.end(), [&](char c) { return isDigit(c) || upper(c); });
    if (wellFormed) {
        const std::string moved = std::string(v.substr(4)) + std::string(v.substr(0, 4));
        int remainder = 0;
        for (char c : moved) {
            const int value = isDigit(c) ? c - '0' : c - 'A' + 10;
            remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97;
        }
        if (remainder == 1)
            return std::nullopt;
    }
    return std::string(v) + " is not a valid IBAN";
}

Problem percentEncoded(std::string_view v)
{
    const auto hex = [](char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] == '%' && (i + 2 >= v.size() || !hex(v[i + 1]) || !hex(v[i + 2])))
            return std::string(v) + " has a '%' that is not followed by two hexadecimal digits";
    return std::nullopt;
}

struct Rule {
    std::string_view name;
    Problem (*check)(std::string_view);
};

constexpr Rule rules[] = {
    {"csum", checkDigit},
    {"csumalpha", checkCharacterPair},
    {"yymmd0", [](std::string_view v) { return date(v, true, false); }},
    {"yymmdd", [](std::string_view v) { return date(v, false, false); }},
    {"yyyymmdd", [](std::string_view v) { return date(v, false, true); }},
    {"hhmi", hoursMinutes},
    {"hh", [](std::string_view v) { return below(v, 24, "hour"); }},
    {"mi", [](std::string_view v) { return below(v, 60, "minute"); }},
    {"ss", [](std::string_view v) { return below(v, 60, "second"); }},
    {"iso3166", [](std::string_view v) { return country(v, false); }},
    {"iso3166999", [](std::string_view v) { return country(v, true); }},
    {"iso3166alpha2", countryLetters},
    {"iso4217", currency},
    {"iso5218", [](std::string_view v) { return oneOf(v, "0129", "a sex code (0, 1, 2 or 9)"); }},
    {"nonzero", nonZero},
    {"zero", [](std::string_view v) { return oneOf(v, "0", "0"); }},
    {"yesno", [](std::string_view v) { return oneOf(v, "01", "0 (no) or 1 (yes)"); }},
    {"winding", [](std::string_view v) { return oneOf(v, "019", "a winding direction (0, 1 or 9)"); }},
    {"hyphen", [](std::string_view v) { return oneOf(v, "-", "a hyphen"); }},
    {"pieceoftotal", pieceOfTotal},
    {"posinseqslash", positionInSequence},
    {"latitude", [](std::string_view v) { return coordinate(v, 1800000000LL, "latitude"); }},
    {"longitude", [](std::string_view v) { return coordinate(v, 3600000000LL, "longitude"); }},
    {"iban", iban},
    {"pcenc", percentEncoded},
    {"importeridx",
     [](std::string_view v) { return oneOf(v, "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz", "an importer index"); }},
    {"nozeroprefix",
     [](std::string_view v) -> Problem {
         if (v.size() < 2 || v[0] != '0')
             return std::nullopt;
         return std::string(v) + " must not start with 0";
     }},
    {"hasnondigit",
     [](std::string_view v) -> Problem {
         if (!allDigits(v))
             return std::nullopt;
         return std::string(v) + " must contain a character other than a digit";
     }},
};

// Rules that need data not held here: the length of the GS1 company prefix
// (gcppos1, gcppos2), and code lists of package types, media types and coupons.
constexpr std::string_view unchecked[] = {"gcppos1", "gcppos2", "packagetype", "mediatype", "couponcode", "couponposoffer"};

constexpr std::array<std::string_view, std::size(rules)> ruleNames = [] {
    std::array<std::string_view, std::size(rules)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = rules[i].name;
    return names;
}();

} // namespace

std::optional<std::string> breaksRule(std::string_view name, std::string_view value)
{
    for (const Rule& r : rules)
        if (r.name == name)
            return r.check(value);
    return std::nullopt;
}

bool inCharacterSet(char set, char16_t c)
{
    if (c > 0x7F)
        return false;
    const char ch = static_cast<char>(c);
    switch (set) {
    case 'N':
        return isDigit(ch);
    case 'X':
        return cset82.find(ch) != std::string_view::npos;
    case 'Y':
        return cset39.find(ch) != std::string_view::npos;
    case 'Z':
        return base64url.find(ch) != std::string_view::npos;
    }
    return false;
}

std::string_view characterSetName(char set)
{
    switch (set) {
    case 'N':
        return "digits";
    case 'X':
        return "GS1's character set 82";
    case 'Y':
        return "GS1's character set 39";
    case 'Z':
        return "base64url";
    }
    return "no character set";
}

std::span<const std::string_view> checkedGs1Rules() { return ruleNames; }
std::span<const std::string_view> uncheckedGs1Rules() { return unchecked; }

} // namespace quenzo::gs1
