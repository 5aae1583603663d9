// Random linear symbols of every symbology that zxing-cpp reads, with random
// check characters, module widths, ratios, Code 128 start sets (and the
// automatic set choice), Codabar start
// and stop characters, EAN/UPC add-ons and tilde escapes.
#include "RoundTrip.h"
#include "quenzo/linear/Barcode1D.h"
#include "support/Decode.h"
#include "support/Render.h"
#include "support/LinearFormats.h"

namespace quenzo::roundtrip {
namespace {

using testing::formatOf;

struct Linear {
    TSymbology type = TSymbology::CODE39;
    std::string data{};    // bytes, before tilde escapes
    std::string written{}; // the Code as given, when the case writes its escapes itself
    bool check = true;
    bool tilde = false;
    int X = 1;
    int N = 2;
    std::u16string code128Set = u"B";
    char start = 'A', stop = 'B';
    int addOn = 0; // 0, 2 or 5 digits
    std::string supplement{};
    std::u16string upceSystem = u"1";
};

Case linearCase(const Linear& s, std::string expected, Random& random)
{
    const std::string code = !s.written.empty() ? s.written : s.tilde ? withTildes(random, s.data) : s.data;
    std::string description = printable(code);
    description.insert(0, 1, '"');
    description += s.check ? "\" check on" : "\" check off";
    description += s.tilde ? " tilde X " : " X ";
    description += std::to_string(s.X);
    description += " N ";
    description += std::to_string(s.N);
    if (s.type == TSymbology::CODE128)
        description += " set " + std::string(s.code128Set.begin(), s.code128Set.end());
    if (s.type == TSymbology::CODABAR)
        description += std::string(" start ") + s.start + " stop " + s.stop;
    if (s.addOn)
        description += " add-on " + std::to_string(s.addOn) + " \"" + s.supplement + "\"";
    if (s.type == TSymbology::UPCE)
        description += " UPCESytem " + std::string(s.upceSystem.begin(), s.upceSystem.end());
    return {std::move(expected), description, [s, code]() -> Reading {
                TBarcode1D c;
                c.barType = s.type;
                c.Code = units(code);
                c.checkCharacter = s.check;
                c.ProcessTilde = s.tilde;
                c.X = s.X;
                c.N = s.N;
                c.Code128Set = s.code128Set;
                c.CODABARStartChar = std::u16string(1, static_cast<char16_t>(s.start));
                c.CODABARStopChar = std::u16string(1, static_cast<char16_t>(s.stop));
                c.UPCEANSupplement2 = s.addOn == 2;
                c.UPCEANSupplement5 = s.addOn == 5;
                c.supplement = units(s.supplement);
                c.supSeparation = 10 * s.X; // the gap is given in pixels: keep it 10 modules wide
                c.UPCESytem = s.upceSystem;
                const auto image = testing::render(c);
                ZXing::DecodeHints hints;
                hints.setFormats(formatOf(s.type));
                hints.setTryCode39ExtendedMode(s.type == TSymbology::CODE39EXT);
                hints.setValidateCode39CheckSum(s.check);
                hints.setTryRotate(false);
                if (s.addOn)
                    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
                const auto decoded = testing::decode(*image, hints);
                return decoded ? Reading(decoded->text) : std::nullopt;
            }};
}

void commonOptions(Random& random, Linear& s)
{
    s.X = uniform(random, 1, 3);
    s.N = uniform(random, 2, 3);
    s.tilde = chance(random, 0.3);
}

std::string digitString(Random& random, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += pickChar(random, digits);
    return s;
}

// The GS1 / EAN / UPC / ITF check digit of a digit string: weights 3, 1, 3 ... from the right.
char mod10(const std::string& s)
{
    int sum = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        sum += (s[s.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

constexpr std::string_view code39Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

std::string ascii(Random& random, int n)
{
    return mixedText(random, n, {digits, upper, lower, punctuation, controls});
}

Case code39(Random& random)
{
    Linear s{TSymbology::CODE39};
    commonOptions(random, s);
    s.check = chance(random, 0.5);
    s.data = mixedText(random, length(random, 30), {code39Chars, upper, digits});
    return linearCase(s, s.data, random);
}

Case code39Extended(Random& random)
{
    Linear s{TSymbology::CODE39EXT};
    commonOptions(random, s);
    s.check = chance(random, 0.5);
    s.data = ascii(random, length(random, 24));
    return linearCase(s, s.data, random);
}

Case code93(Random& random)
{
    Linear s{TSymbology::CODE93};
    commonOptions(random, s);
    s.data = mixedText(random, length(random, 30), {code39Chars, upper, digits});
    return linearCase(s, s.data, random);
}

Case code93Extended(Random& random)
{
    Linear s{TSymbology::CODE93EXT};
    commonOptions(random, s);
    s.data = ascii(random, length(random, 30));
    return linearCase(s, s.data, random);
}

Case code128(Random& random)
{
    Linear s{TSymbology::CODE128};
    commonOptions(random, s);
    const int set = uniform(random, 0, 3);
    s.code128Set = set == 3 ? u"AUTO" : std::u16string(1, static_cast<char16_t>("ABC"[set]));
    s.data = ascii(random, length(random, 40));
    return linearCase(s, s.data, random); // the check character is part of every Code 128 symbol
}

// GS1 element strings: fixed-length numeric fields and variable-length
// fields, the latter ended by FNC1 (~d202) unless they come last.
Case ean128(Random& random)
{
    struct Ai {
        const char* id;
        int length; // fixed length, or 0 for variable (up to 20 characters)
        bool numeric;
    };
    static const Ai ais[] = {{"00", 18, true}, {"01", 14, true}, {"02", 14, true}, {"11", 6, true}, {"13", 6, true},
                             {"15", 6, true},  {"17", 6, true},  {"20", 2, true},  {"10", 0, false}, {"21", 0, false},
                             {"240", 0, false}, {"400", 0, false}, {"3103", 6, true}, {"8005", 6, true}, {"37", 0, true}};
    Linear s{TSymbology::EAN128};
    s.X = uniform(random, 1, 3);
    s.tilde = true;
    std::string code, expected;
    const int fields = uniform(random, 1, 4);
    for (int f = 0; f < fields; ++f) {
        const Ai& ai = pick(random, ais);
        const int n = ai.length ? ai.length : uniform(random, 1, ai.numeric ? 8 : 20);
        const std::string value = ai.numeric ? digitString(random, n) : mixedText(random, n, {digits, upper, lower, "-./"});
        code += ai.id + value;
        expected += ai.id + value;
        if (ai.length == 0 && f + 1 < fields) {
            code += "~d202";
            expected += '\x1d';
        }
    }
    s.written = code; // FNC1 is the only escape
    return linearCase(s, expected, random);
}

Case interleaved25(Random& random)
{
    Linear s{TSymbology::INTERLEAVED25};
    commonOptions(random, s);
    s.check = chance(random, 0.5);
    s.data = digitString(random, uniform(random, 6, 30));
    std::string expected = s.data;
    if (s.check)
        expected += mod10(s.data);
    if (expected.size() % 2 == 1)
        expected = "0" + expected;
    return linearCase(s, expected, random);
}

Case codabar(Random& random)
{
    static constexpr std::string_view chars = "0123456789-$:/.+";
    Linear s{TSymbology::CODABAR};
    commonOptions(random, s);
    s.check = chance(random, 0.5);
    s.start = "ABCD"[uniform(random, 0, 3)];
    s.stop = "ABCD"[uniform(random, 0, 3)];
    // zxing-cpp reads no Codabar symbol with fewer than two characters between start and stop
    s.data = mixedText(random, std::max(s.check ? 1 : 2, length(random, 24)), {chars, digits});
    std::string expected = s.data;
    if (s.check) { // sum of the values, start and stop included, made a multiple of 16
        int sum = (s.start - 'A' + 16) + (s.stop - 'A' + 16);
        for (char c : s.data)
            sum += static_cast<int>(chars.find(c));
        expected += chars[static_cast<std::size_t>((16 - sum % 16) % 16)];
    }
    return linearCase(s, expected, random);
}

// EAN-13, EAN-8 and UPC-A: the digits without their check digit (added by
// the control) or with it; now and then an add-on.
Case eanUpc(Random& random, TSymbology type, int digitsWithoutCheck)
{
    Linear s{type};
    s.X = uniform(random, 1, 3);
    s.check = chance(random, 0.7);
    const std::string body = digitString(random, digitsWithoutCheck);
    const std::string full = body + mod10(body);
    s.data = s.check ? body : full;
    std::string expected = full;
    if (chance(random, 0.3)) {
        s.addOn = chance(random, 0.5) ? 2 : 5;
        s.supplement = digitString(random, s.addOn);
        expected += " " + s.supplement;
    }
    s.tilde = chance(random, 0.2);
    return linearCase(s, expected, random);
}

// UPC-E: a random six-digit body in one of its four forms, given as the
// UPC-A number it stands for; the control compresses it again.
Case upce(Random& random)
{
    Linear s{TSymbology::UPCE};
    s.X = uniform(random, 1, 3);
    const int system = uniform(random, 0, 1);
    s.upceSystem = system == 0 ? u"1" : u"0"; // "1" draws the parity of number system 0
    std::string d = digitString(random, 6);
    const char last = d[5];
    // keep the forms apart, as the standard's compression rules do
    if (last == '3' && d[2] < '3')
        d[2] = static_cast<char>('3' + uniform(random, 0, 6));
    if (last == '4' && d[3] == '0')
        d[3] = static_cast<char>('1' + uniform(random, 0, 8));
    if (last >= '5' && d[4] == '0')
        d[4] = static_cast<char>('1' + uniform(random, 0, 8));
    std::string upca = std::to_string(system);
    if (last <= '2')
        upca += d.substr(0, 2) + last + "0000" + d.substr(2, 3);
    else if (last == '3')
        upca += d.substr(0, 3) + "00000" + d.substr(3, 2);
    else if (last == '4')
        upca += d.substr(0, 4) + "00000" + d.substr(4, 1);
    else
        upca += d.substr(0, 5) + "0000" + last;
    const char check = mod10(upca);
    s.check = chance(random, 0.7);
    s.data = s.check ? upca : upca + check;
    std::string expected = std::to_string(system) + d + check;
    if (chance(random, 0.3)) {
        s.addOn = chance(random, 0.5) ? 2 : 5;
        s.supplement = digitString(random, s.addOn);
        expected += " " + s.supplement;
    }
    return linearCase(s, expected, random);
}

TEST(LinearRoundTrip, Code39) { run("Code 39", 1'000'000, code39); }
TEST(LinearRoundTrip, Code39FullAscii) { run("Code 39 full ASCII", 2'000'000, code39Extended); }
TEST(LinearRoundTrip, Code93) { run("Code 93", 3'000'000, code93); }
TEST(LinearRoundTrip, Code93FullAscii) { run("Code 93 full ASCII", 4'000'000, code93Extended); }
TEST(LinearRoundTrip, Code128) { run("Code 128", 5'000'000, code128); }
TEST(LinearRoundTrip, Ean128) { run("EAN-128", 6'000'000, ean128); }
TEST(LinearRoundTrip, Interleaved2Of5) { run("Interleaved 2 of 5", 7'000'000, interleaved25); }
TEST(LinearRoundTrip, Codabar) { run("Codabar", 8'000'000, codabar); }
TEST(LinearRoundTrip, Ean13) { run("EAN-13", 9'000'000, [](Random& r) { return eanUpc(r, TSymbology::EAN13, 12); }); }
TEST(LinearRoundTrip, Ean8) { run("EAN-8", 10'000'000, [](Random& r) { return eanUpc(r, TSymbology::EAN8, 7); }); }
TEST(LinearRoundTrip, UpcA) { run("UPC-A", 11'000'000, [](Random& r) { return eanUpc(r, TSymbology::UPCA, 11); }); }
TEST(LinearRoundTrip, UpcE) { run("UPC-E", 12'000'000, upce); }

TEST(LinearRoundTrip, SymbologiesWithoutReader)
{
    for (const char* name : {"Industrial 2 of 5", "Matrix 2 of 5", "Code 11", "MSI", "POSTNET"})
        skip(name, "zxing-cpp 1.4 cannot read it");
}

} // namespace
} // namespace quenzo::roundtrip
