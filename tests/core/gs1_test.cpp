// GS1 element strings in brackets: parsing, the FNC1 layout the symbologies
// write, and the checks of every element, with zint's GS1 checks as a second
// opinion on which data is valid.
#include "gs1/Gs1Dictionary.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Gs1.h"
#include "quenzo/core/Text.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace quenzo::gs1 {
namespace {

std::string errorOf(std::string_view utf8)
{
    try {
        parseGs1(fromUtf8(utf8));
    } catch (const Exception& e) {
        return e.what();
    }
    return "";
}

TEST(Gs1, ElementsAreSeparatedOnlyAfterAisWithoutPredefinedLength)
{
    struct Case {
        const char* input;
        const char* encoded; // '|' for the separator
        const char* bracketed;
    };
    const Case cases[] = {
        {"(01)09501101530003(17)261231(10)AB-123", "010950110153000317261231" "10AB-123", "(01)09501101530003(17)261231(10)AB-123"},
        {"[01]09501101530003[17]261231[10]AB-123", "010950110153000317261231" "10AB-123", "(01)09501101530003(17)261231(10)AB-123"},
        {"(10)AB-123(17)261231", "10AB-123|17261231", "(10)AB-123(17)261231"},
        {"(21)12345(10)X(3103)000750", "2112345|10X|3103000750", "(21)12345(10)X(3103)000750"},
        // Brackets in the data: escaped in the round form, plain in the square form.
        {"(10)A\\(1\\)", "10A(1)", "(10)A(1)"},
        {"[10]A(1)[21]7", "10A(1)|217", "(10)A(1)(21)7"},
        {"(00)095011010000000018", "00095011010000000018", "(00)095011010000000018"},
    };
    for (const Case& c : cases) {
        const Message m = parseGs1(fromUtf8(c.input));
        EXPECT_EQ(m.encoded('|'), c.encoded) << c.input;
        EXPECT_EQ(m.bracketed(), c.bracketed) << c.input;
    }
}

TEST(Gs1, ErrorsNameTheAiAndWhatIsWrong)
{
    struct Case {
        const char* input;
        const char* message;
    };
    const Case cases[] = {
        {"(01)09501101530004", "AI (01): invalid check digit '4' in 09501101530004, expecting '3'"},
        {"(17)261332", "AI (17): 261332 is not a valid date"},
        {"(17)261300", "AI (17): 261300 is not a valid date"},
        {"(17)260229", "AI (17): 260229 is not a valid date"}, // 2026 is no leap year
        {"(7007)260100", "AI (7007): 260100 is not a valid date"}, // day 00 only where the AI allows it
        {"(7007)260101260230", "AI (7007): 260230 is not a valid date"},
        {"(4324)2601012460", "AI (4324): 2460 is not a valid time"},
        {"(422)999", "AI (422): 999 is not an ISO 3166 country code"},
        {"(3910)000123", "AI (3910): 000 is not an ISO 4217 currency code"},
        {"(4321)2", "AI (4321): 2 is not 0 (no) or 1 (yes)"},
        {"(8007)GB82WEST12345698765433", "AI (8007): GB82WEST12345698765433 is not a valid IBAN"},
        {"(8013)1987654Ad4X4bL5ttr2310c2A", "AI (8013): invalid check characters '2A' in 1987654Ad4X4bL5ttr2310c2A, expecting '2K'"},
        {"(8026)09501101530003" "0302", "AI (8026): 0302 is not a piece number followed by a total of at least that many"},
        {"(01)0950110153000", "AI (01): \"0950110153000\" is too short for its format N14"},
        {"(20)123", "AI (20): \"123\" is too long for its format N2"},
        {"(10)ABCDEFGHIJKLMNOPQRSTU", "AI (10): \"ABCDEFGHIJKLMNOPQRSTU\" is too long for its format X..20"},
        {"(01)0950110153000A", "AI (01): character 'A' (U+0041) at position 14 of \"0950110153000A\" is not in digits"},
        {"(10)AB CD", "AI (10): character ' ' (U+0020) at position 3 of \"AB CD\" is not in GS1's character set 82"},
        {"(10)Gr\xc3\xbc\xc3\x9f", "AI (10): character '\xc3\xbc' (U+00FC) at position 3 of \"Gr\xc3\xbc\xc3\x9f\" is not in GS1's character set 82"},
        {"(10)", "AI (10): has no data"},
        {"(23)123", "AI (23): is not a GS1 Application Identifier"},
        {"", "GS1: no data; write it as (AI)data, for example (01)09501101530003"},
        {"0109501101530003", "GS1: the data must start with an AI in brackets, as (01) or [01], not '0' (U+0030)"},
        {"(1A)x", "GS1: \"(1A)\" at position 1 is not an AI (two to four digits in brackets)"},
        {"(10)x(01", "GS1: \"(01\" at position 6 is not an AI (two to four digits in brackets)"},
        {"(10)x(12345)6", "GS1: \"(12345)\" at position 6 is not an AI (two to four digits in brackets)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.input), c.message) << c.input;
}

TEST(Gs1, ValidDataOfEveryRulePasses)
{
    const char* valid[] = {
        "(17)280229",                                 // leap year
        "(11)260100",                                 // day 00 allowed by yymmd0
        "(7007)260101260131",                         // date range
        "(4324)2601012359",                           // date and time
        "(422)276",                                   // country
        "(3910)978123",                               // currency
        "(8007)GB82WEST12345698765432",               // IBAN
        "(8013)1987654Ad4X4bL5ttr2310c2K",            // check character pair
        "(8026)095011015300030102",                   // piece of total
        "(4330)000123-",                              // optional hyphen
        "(4309)12345678901234567890",                 // latitude and longitude
        "(8030)ab-_0=",                               // base64url
        "(8010)#-/0AZ",                               // character set 39
        "(7258)1/2",                                  // position in a sequence
        "[91]!\"%&'()*+,-./:;<=>?_az",                // the whole character set 82 but digits and letters
    };
    for (const char* v : valid)
        EXPECT_EQ(errorOf(v), "") << v;
}

// zint 2.11 checks GS1 data from an older release of the same dictionary;
// for the AIs it knows, both must agree on whether data is valid.
bool zintAccepts(const std::string& bracketed)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_GS1_128;
    s->input_mode = GS1_MODE | GS1PARENS_MODE;
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bracketed.data()),
                                   static_cast<int>(bracketed.size()));
    return rc == 0; // zint reports data that breaks a rule as a warning
}

TEST(Gs1, AgreesWithZintOnWhichDataIsValid)
{
    const char* inputs[] = {
        "(01)09501101530003", "(01)09501101530004", "(00)095011010000000018", "(00)095011010000000017",
        "(17)261231",         "(17)261232",         "(17)260229",             "(17)240229",
        "(11)260100",         "(13)260001",         "(7006)260131",           "(7006)260100",
        "(8008)26013112",     "(8008)26013124",     "(8008)2601311259",       "(8008)2601311260",
        "(422)276",           "(422)277",           "(426)999",               "(4307)DE",
        "(4307)XX",           "(3910)978123",       "(3910)977123",           "(4321)1",
        "(4321)3",            "(8007)GB82WEST12345698765432",                 "(8007)GB82WEST12345698765431",
        "(8013)1987654Ad4X4bL5ttr2310c2K",          "(8013)1987654Ad4X4bL5ttr2310c2L",
        "(8026)095011015300030102",                 "(8026)095011015300030201",
        "(8001)12345678901234",                     "(8001)00005678901234",   "(8001)12345678901294",
        "(8011)012",          "(8011)12",
        "(7040)1A2-",         "(7040)1A2!",         "(4309)18000000003600000000", "(4309)18000000013600000000",
        "(20)1",
        "(10)ABC%20",         "(8200)http%2",
    };
    for (const char* input : inputs)
        EXPECT_EQ(errorOf(input).empty(), zintAccepts(input)) << input << ": " << errorOf(input);
}

// Every rule the dictionary names is either checked or listed as not checked
// (the README lists the same), so a new dictionary cannot bring a rule that
// is silently ignored.
TEST(Gs1, EveryRuleOfTheDictionaryIsCheckedOrListedAsNot)
{
    std::set<std::string> known;
    for (std::string_view r : checkedGs1Rules())
        known.insert(std::string(r));
    for (std::string_view r : uncheckedGs1Rules())
        EXPECT_TRUE(known.insert(std::string(r)).second) << r << " is both checked and listed as not checked";
    for (const AiDefinition& d : allAis())
        for (const AiComponent& c : componentsOf(d)) {
            std::string_view rules = c.rules;
            while (!rules.empty()) {
                const std::size_t comma = rules.find(',');
                EXPECT_TRUE(known.count(std::string(rules.substr(0, comma)))) << "AI " << d.first << ": " << rules;
                rules = comma == std::string_view::npos ? std::string_view{} : rules.substr(comma + 1);
            }
        }
}

TEST(Gs1, TheTableHoldsTheWholeDictionary)
{
    // Spot checks of entries of each kind: fixed, variable, ranges, optional components.
    const AiDefinition* gtin = findAi("01");
    ASSERT_TRUE(gtin);
    EXPECT_TRUE(gtin->predefinedLength);
    EXPECT_EQ(gtin->title, "GTIN");
    const AiDefinition* weight = findAi("3103");
    ASSERT_TRUE(weight);
    EXPECT_EQ(weight->first, "3100");
    EXPECT_EQ(weight->last, "3105");
    EXPECT_FALSE(findAi("3106"));
    const AiDefinition* internal = findAi("95");
    ASSERT_TRUE(internal);
    EXPECT_FALSE(internal->predefinedLength);
    const auto countries = componentsOf(*findAi("423"));
    ASSERT_EQ(countries.size(), 5u);
    EXPECT_FALSE(countries[0].optional);
    EXPECT_TRUE(countries[4].optional);
    EXPECT_EQ(countries[4].rules, "iso3166");
    EXPECT_EQ(allAis().back().last, "99");
}

} // namespace
} // namespace quenzo::gs1
