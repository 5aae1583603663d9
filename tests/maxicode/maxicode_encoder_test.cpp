// The MaxiCode codewords: code sets with their shifts, latches and locks,
// numeric runs, the ~ escapes, the structured carrier message and primary
// message of modes 2 and 3, structured append, capacity and the error
// correction.
#include "maxicode/Encoder.h"
#include "quenzo/core/GaloisField.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace quenzo::maxicode {
namespace {

using testing::errorOf;
using Words = std::vector<int>;

// Runs only the secondary-message stream encoder on the text and widens its codewords to ints, so
// expectations can be written as brace lists.
Words secondary(std::u16string_view text)
{
    const auto cw = encodeSecondary(text);
    return Words(cw.begin(), cw.end());
}

// Copies the count codewords starting at index first into a Words list for comparison.
Words range(const Codewords& cw, int first, int count)
{
    return Words(cw.begin() + first, cw.begin() + first + count);
}

// The stream codewords carried in the data positions of the secondary
// message (even block data, odd block data, interleaved back).
Words secondaryData(const Symbol& s)
{
    Words w;
    // Reads the data positions in order from secondaryStart. For mode 4 that is 84 words, which
    // the first primary test expects all to be 33.
    for (int k = 0; k < secondaryDataCodewords(s.mode); ++k)
        w.push_back(s.codewords[static_cast<std::size_t>(secondaryStart + k)]);
    return w;
}

// Sets only text and mode on a fresh request, leaving every other field at its default, and
// encodes the whole symbol.
Symbol encodeText(std::u16string text, int mode = 4)
{
    Request r;
    r.text = std::move(text);
    r.mode = mode;
    return encode(r);
}

// The stream starts in set A. In set A, 59 shifts one character to B and 60, 61 and 62 shift to C,
// D and E, while 60 60, 61 61 and 62 62 lock those sets. In set B, 59 shifts one capital, 56 and
// 57 take two and three capitals, and 63 latches back to A. The cases show which one the encoder
// picks for each run length.
TEST(MaxicodeCodeSets, CharactersShiftsLatchesAndLocks)
{
    const struct {
        std::u16string text;
        Words expected;
        const char* why;
    } cases[] = {
        {u"AAA", {1, 1, 1}, "set A"},
        {u"A b", {1, 32, 59, 2}, "one lower-case letter: shift to B"},
        {u"aB", {59, 1, 2}, "lower case followed by a capital: shift"},
        {u"ab", {63, 1, 2}, "two lower-case letters: latch B"},
        {u"abCDe", {63, 1, 2, 56, 3, 4, 5}, "two capitals in set B: 56"},
        {u"abCDEf", {63, 1, 2, 57, 3, 4, 5, 6}, "three capitals in set B: 57"},
        {u"abCDEFg", {63, 1, 2, 63, 3, 4, 5, 6, 59, 7}, "four capitals: latch back to A"},
        {u"abC", {63, 1, 2, 59, 3}, "one capital in set B: shift"},
        {u"a.b", {59, 1, 46, 59, 2}, "a lower-case letter before punctuation of both sets: shift"},
        {u"ab.c", {63, 1, 2, 49, 3}, "punctuation of both sets stays in B"},
        {u"\u00c0\u00c1\u00c2\u00c3", {60, 60, 0, 1, 2, 3}, "four of set C: lock C"},
        {u"A\u00c0B", {1, 60, 0, 2}, "one of set C: shift"},
        {u"\u00e0\u00e1\u00e2\u00e3 x", {61, 61, 0, 1, 2, 3, 58, 32, 59, 24}, "lock D, then space latches A"},
        {u"\x01\x02\x03\x04" u"a", {62, 62, 1, 2, 3, 4, 63, 1}, "lock E, then latch B"},
        {u"\u00c0\u00c1\u00c2\u00c3\u00e0\u00e1", {60, 60, 0, 1, 2, 3, 61, 61, 0, 1}, "two of set D in set C: lock D"},
        {u"\u00c0\u00c1\u00c2\u00c3\u00e0\u00c4", {60, 60, 0, 1, 2, 3, 61, 0, 4}, "one of set D in set C: shift"},
        {u"\x1c\x1d\x1e", {28, 29, 30}, "FS, GS and RS in set A"},
        {u"\u00a3\u00a5\u00a9\u00ae", {62, 62, 39, 41, 44, 46}, "Latin-1 signs of set E"},
        {u"\u0080\u0089\u008a\u0094\u0095\u009e", {60, 48, 60, 57, 61, 47, 61, 57, 62, 48, 62, 57}, "C1 controls"},
    };
    // Each failure prints the case's why text, so a broken case names the rule it covers.
    for (const auto& c : cases)
        EXPECT_EQ(secondary(c.text), c.expected) << c.why;
}

// Nine digits become 31 followed by their value in five 6-bit words, most significant first.
// 123456789 = 7*64^4 + 22*64^3 + 60*64^2 + 52*64 + 21, which gives 7, 22, 60, 52, 21. Eight digits
// stay one codeword each, with digit 1 as 49.
TEST(MaxicodeCodeSets, NineDigitsTakeTheNumericShiftEightDoNot)
{
    EXPECT_EQ(secondary(u"123456789"), (Words{31, 7, 22, 60, 52, 21}));
    // The same base-64 split of 999999999 gives 59, 38, 44, 39, 63.
    EXPECT_EQ(secondary(u"A999999999B"), (Words{1, 31, 59, 38, 44, 39, 63, 2}));
    EXPECT_EQ(secondary(u"12345678"), (Words{49, 50, 51, 52, 53, 54, 55, 56}));
    // In set B too, and the set stays B.
    EXPECT_EQ(secondary(u"ab123456789c"), (Words{63, 1, 2, 31, 7, 22, 60, 52, 21, 3}));
    // Eighteen digits: two runs; nineteen: two runs and one digit.
    EXPECT_EQ(secondary(u"1234567891234567890"),
              (Words{31, 7, 22, 60, 52, 21, 31, 7, 22, 60, 52, 21, 48}));
}

// A ~ followed by three decimal digits becomes the character with that number, so ~065 is 'A'. ~~
// is one literal tilde, so four tildes give two.
TEST(MaxicodeTilde, Escapes)
{
    EXPECT_EQ(expandTilde(u"~065BC"), u"ABC");
    EXPECT_EQ(expandTilde(u"a~~b"), u"a~b");
    EXPECT_EQ(expandTilde(u"~300"), std::u16string(1, char16_t{255}));
    EXPECT_EQ(expandTilde(u"~029~030"), u"\x1d\x1e");
    EXPECT_EQ(expandTilde(u"~~~~"), u"~~");
    // The tilde is not at the end: three characters follow it.
    EXPECT_EQ(expandTilde(u"~1x9"), std::u16string(1, char16_t{1}));
}

// The position is 1-based and points at the tilde itself. The count in parentheses is how many
// characters follow it: 2 for "AB~12" and 0 for a lone ~.
TEST(MaxicodeTilde, AnEscapeCutShortRaises)
{
    EXPECT_EQ(errorOf([] { expandTilde(u"AB~12"); }),
              "MaxiCode: the ~ at position 3 is incomplete: it needs three digits after ~ (has 2); write ~~ for a tilde");
    EXPECT_EQ(errorOf([] { expandTilde(u"~"); }),
              "MaxiCode: the ~ at position 1 is incomplete: it needs three digits after ~ (has 0); write ~~ for a tilde");
}

// Codeword 0 is the mode. In mode 4 the next nine primary words carry the start of the stream:
// 'AAA' fills three, then 63 and 33 fill the rest, and 33 fills all of the secondary data.
TEST(MaxicodePrimary, Mode4CarriesTheModeAndTheFirstNineStreamCodewords)
{
    const Symbol s = encodeText(u"AAA");
    EXPECT_EQ(range(s.codewords, 0, 10), (Words{4, 1, 1, 1, 63, 33, 33, 33, 33, 33}));
    EXPECT_EQ(secondaryData(s), Words(84, 33));

    // Beyond nine, the stream continues in the secondary message.
    const Symbol t = encodeText(u"ABCDEFGHIJKL", 6);
    EXPECT_EQ(range(t.codewords, 0, 10), (Words{6, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(range(t.codewords, 20, 5), (Words{10, 11, 12, 63, 33}));
}

TEST(MaxicodePrimary, CarrierMessageOfModes2And3)
{
    // The low four bits of each first word are the mode: 34 & 15 = 2, 3 & 15 = 3 and 2 & 15 = 2.
    // The other nine words follow from postal code, country and service class.
    const PrimaryMessage m2 = carrierPrimaryMessage(2, u"152382802", u"840", u"001");
    EXPECT_EQ(m2.mode, 2);
    EXPECT_EQ(Words(m2.codewords.begin(), m2.codewords.end()), (Words{34, 20, 45, 20, 17, 18, 2, 18, 7, 0}));

    // A postal code with a letter switches to mode 3 and is filled with spaces.
    const PrimaryMessage m3 = carrierPrimaryMessage(2, u"B1050", u"056", u"999");
    EXPECT_EQ(m3.mode, 3);
    EXPECT_EQ(Words(m3.codewords.begin(), m3.codewords.end()), (Words{3, 8, 28, 13, 28, 44, 0, 14, 28, 62}));
    // Mode 3 with the code already padded by a space to six characters gives the same words as the
    // five-character code that switched mode 2 to mode 3.
    const PrimaryMessage filled = carrierPrimaryMessage(3, u"B1050 ", u"056", u"999");
    EXPECT_EQ(filled.codewords, m3.codewords);

    // Empty fields count as 0.
    const PrimaryMessage empty = carrierPrimaryMessage(2, u"", u"", u"");
    EXPECT_EQ(Words(empty.codewords.begin(), empty.codewords.end()), (Words{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MaxicodePrimary, StructuredCarrierParse)
{
    // The header stays verbatim at the front of the remaining text. Only the three GS-separated
    // fields after it are taken out.
    const std::u16string header = u"[)>\x1e" u"01\x1d" u"96";
    const CarrierMessage withHeader =
        parseCarrierMessage(header + u"152382802\x1d" u"840\x1d" u"001\x1d" u"further text");
    EXPECT_EQ(withHeader.zipCode, u"152382802");
    EXPECT_EQ(withHeader.country, u"840");
    EXPECT_EQ(withHeader.serviceClass, u"001");
    EXPECT_EQ(withHeader.text, header + u"further text");

    // Without the header, the fields are the first three GS-separated parts. Any GS after the
    // third stays in the text.
    const CarrierMessage plain = parseCarrierMessage(u"12345\x1d" u"276\x1d" u"7\x1dREST\x1dMORE");
    EXPECT_EQ(plain.zipCode, u"12345");
    EXPECT_EQ(plain.country, u"276");
    EXPECT_EQ(plain.serviceClass, u"7");
    EXPECT_EQ(plain.text, u"REST\x1dMORE");

    // Without a third GS the fields take everything.
    const CarrierMessage open = parseCarrierMessage(u"12345\x1d" u"276");
    EXPECT_EQ(open.zipCode, u"12345");
    EXPECT_EQ(open.country, u"276");
    EXPECT_EQ(open.text, u"");

    // The whole encoding: the fields from the message, the header and the
    // further text in the secondary message.
    Request r;
    r.mode = 2;
    r.text = header + u"152382802\x1d" u"840\x1d" u"001\x1d" u"AB";
    const Symbol s = encode(r);
    // The primary words equal those carrierPrimaryMessage gives for the same fields. The secondary
    // message starts at index 20 with the header and 'AB' encoded as one stream.
    EXPECT_EQ(range(s.codewords, 0, 10), (Words{34, 20, 45, 20, 17, 18, 2, 18, 7, 0}));
    const Words expected = secondary(header + u"AB");
    EXPECT_EQ(range(s.codewords, 20, static_cast<int>(expected.size())), expected);

    // Given fields are used as they are, and the message stays whole.
    r.zipCode = u"123";
    r.text = u"12345\x1d" u"276\x1d" u"7\x1dREST";
    const Symbol given = encode(r);
    // With zipCode given, the text is encoded whole, GS characters included, instead of being
    // split into fields.
    const Words whole = secondary(r.text);
    EXPECT_EQ(range(given.codewords, 20, static_cast<int>(whole.size())), whole);
}

// Structured append puts 33 and then (position - 1) * 8 + (count - 1) at the front of the stream.
// Position 2 of 3 gives 8 + 2 = 10, and position 8 of 8 gives 56 + 7 = 63. In mode 4 the pair
// follows the mode word; in mode 2 it opens the secondary message at index 20.
TEST(MaxicodeStructuredAppend, PairStartsTheStream)
{
    Request r;
    r.text = u"AB";
    r.numberOfCodes = 3;
    r.positionOfCode = 2;
    EXPECT_EQ(range(encode(r).codewords, 0, 6), (Words{4, 33, 10, 1, 2, 63}));
    r.mode = 2;
    r.zipCode = u"1";
    EXPECT_EQ(range(encode(r).codewords, 20, 5), (Words{33, 10, 1, 2, 63}));
    r.numberOfCodes = 8;
    r.positionOfCode = 8;
    EXPECT_EQ(range(encode(r).codewords, 20, 2), (Words{33, 63}));
}

// Each case fills the symbol exactly and then adds one letter. The 93 of mode 4 is the nine
// primary stream words plus the 84 secondary data words.
TEST(MaxicodeCapacity, DataBeyondTheCapacityRaises)
{
    // One codeword per capital letter.
    const struct {
        int mode;
        int numberOfCodes;
        int capacity;
    } cases[] = {{2, 1, 84}, {3, 1, 84}, {4, 1, 93}, {5, 1, 77}, {6, 1, 93}, {4, 2, 93}, {5, 8, 77}};
    for (const auto& c : cases) {
        Request r;
        r.mode = c.mode;
        // A letter code keeps mode 3, and a digit code keeps mode 2, which a letter would move to
        // mode 3 as the carrier test shows.
        r.zipCode = c.mode == 3 ? u"AB12" : u"12345";
        r.numberOfCodes = c.numberOfCodes;
        // Structured append takes two of the codewords.
        r.text.assign(static_cast<std::size_t>(c.capacity - (c.numberOfCodes > 1 ? 2 : 0)), u'Q');
        const Symbol full = encode(r);
        // The last letter sits in the last data position.
        const int lastPosition = c.mode >= 4 ? secondaryStart + secondaryDataCodewords(c.mode) - 1 : 0;
        if (lastPosition) {
            EXPECT_EQ(full.codewords[static_cast<std::size_t>(lastPosition)], 17) << c.mode;
        }
        r.text += u'Q';
        const std::string sa = c.numberOfCodes > 1 ? " (2 of them for structured append)" : "";
        // One letter more needs capacity + 1 codewords. When numberOfCodes is above 1, the message
        // also counts the two structured-append words.
        EXPECT_EQ(errorOf([&] { encode(r); }), "MaxiCode: the data needs " + std::to_string(c.capacity + 1) +
                                                    " codewords, more than the " + std::to_string(c.capacity) +
                                                    " that mode " + std::to_string(c.mode) + " holds" + sa);
    }
}

// Each case changes one field of a valid three-letter request and checks the exact message. The
// upper bound of positionOfCode follows numberOfCodes.
TEST(MaxicodeErrors, ValuesOutOfRangeRaise)
{
    const auto with = [](auto change) {
        Request r;
        r.text = u"ABC";
        change(r);
        return errorOf([&] { encode(r); });
    };
    EXPECT_EQ(with([](Request& r) { r.mode = 1; }), "MaxiCode: mode must be between 2 and 6 (is 1)");
    EXPECT_EQ(with([](Request& r) { r.mode = 7; }), "MaxiCode: mode must be between 2 and 6 (is 7)");
    EXPECT_EQ(with([](Request& r) { r.numberOfCodes = 9; }), "MaxiCode: numberOfCodes must be between 1 and 8 (is 9)");
    EXPECT_EQ(with([](Request& r) { r.positionOfCode = 0; }), "MaxiCode: positionOfCode must be between 1 and 8 (is 0)");
    EXPECT_EQ(with([](Request& r) { r.numberOfCodes = 3, r.positionOfCode = 4; }),
              "MaxiCode: positionOfCode must be between 1 and 3 (is 4)");
    EXPECT_EQ(with([](Request& r) { r.text = u"AB\u0100"; }),
              "MaxiCode: character '\u0100' (U+0100) at position 3 is not in the character set (MaxiCode carries the "
              "characters 0 to 255)");
    // Mode 2 takes at most nine digits and mode 3 at most six characters of set A. Country and
    // serviceClass are read as numbers from 0 to 1023, and the position in a postal code is
    // 1-based.
    EXPECT_EQ(with([](Request& r) { r.mode = 2, r.zipCode = u"1234567890"; }),
              "MaxiCode: the postal code of mode 2 has at most 9 digits (has 10)");
    EXPECT_EQ(with([](Request& r) { r.mode = 3, r.zipCode = u"AB12345"; }),
              "MaxiCode: the postal code of mode 3 has at most 6 characters (has 7)");
    EXPECT_EQ(with([](Request& r) { r.mode = 3, r.zipCode = u"ab1"; }),
              "MaxiCode: character 'a' (U+0061) at position 1 of the postal code is not in code set A (A-Z, 0-9, "
              "space and \"#$%&'()*+,-./:)");
    EXPECT_EQ(with([](Request& r) { r.mode = 2, r.zipCode = u"1", r.country = u"-5"; }),
              "MaxiCode: country must be between 0 and 1023 (is -5)");
    EXPECT_EQ(with([](Request& r) { r.mode = 2, r.zipCode = u"1", r.serviceClass = u"1024"; }),
              "MaxiCode: serviceClass must be between 0 and 1023 (is 1024)");
    // A field taken from the message is checked just the same.
    EXPECT_EQ(with([](Request& r) { r.mode = 2, r.text = u"1234567890\x1d" u"1\x1d" u"1\x1d"; }),
              "MaxiCode: the postal code of mode 2 has at most 9 digits (has 10)");
}

// Every Reed-Solomon block is a multiple of the generator: the block, read
// as a polynomial with its first word the highest power, vanishes at a^1 to a^k.
TEST(MaxicodeErrorCorrection, BlocksAreCodewordsOfTheirCodes)
{
    const core::GaloisField& gf = core::fields::gf64();
    // Evaluates the block by Horner's rule at a^1 to a^checkWords in the field GF(64). A nonzero
    // value at any root fails.
    const auto vanishes = [&](const Words& block, int checkWords) {
        for (int root = 1; root <= checkWords; ++root) {
            int value = 0;
            for (int word : block)
                value = gf.add(gf.multiply(value, gf.exp(root)), word);
            if (value != 0)
                return false;
        }
        return true;
    };
    for (int mode : {2, 4, 5, 6}) {
        Request r;
        r.mode = mode;
        r.zipCode = u"12345";
        r.text = u"Error correction test 0123456789 \u00e9\u00e8";
        const Symbol s = encode(r);
        // The 20 primary words carry 10 check words.
        EXPECT_TRUE(vanishes(range(s.codewords, 0, 20), 10)) << mode;
        // The words from secondaryStart alternate between two blocks of 62: even offsets form one
        // block and odd offsets the other.
        for (int parity = 0; parity < 2; ++parity) {
            Words block;
            for (int k = 0; k < 62; ++k)
                block.push_back(s.codewords[static_cast<std::size_t>(secondaryStart + parity + 2 * k)]);
            const int check = mode == 5 ? 28 : 20;
            EXPECT_TRUE(vanishes(block, check)) << mode << " block " << parity;
            // Passing with check roots but failing with one more pins the exact number of check
            // words: 28 per block in mode 5 and 20 otherwise.
            EXPECT_FALSE(vanishes(block, check + 1)) << mode << " block " << parity;
        }
    }
}

// Two encodings of one request give the same words, and r.zipCode stays empty, so fields parsed
// from the text are not written back. The letter in B1050 moves the result to mode 3.
TEST(MaxicodeEncoding, IsRepeatable)
{
    Request r;
    r.mode = 2;
    r.text = u"[)>\x1e" u"01\x1d" u"96B1050\x1d" u"056\x1d" u"999\x1d" u"abc";
    const Symbol first = encode(r);
    const Symbol second = encode(r);
    EXPECT_EQ(first.codewords, second.codewords);
    EXPECT_EQ(first.mode, 3);
    EXPECT_EQ(r.zipCode, u"");
}

} // namespace
} // namespace quenzo::maxicode

namespace quenzo {
namespace {

// The designator takes 1 to 4 codewords after the ECI character 27; the
// leading bits of the first tell how many follow.
TEST(MaxicodeEncoder, EciDesignatorLengths)
{
    using Words = std::vector<std::uint8_t>;
    EXPECT_EQ(maxicode::eciCodewords(0), (Words{27, 0}));
    EXPECT_EQ(maxicode::eciCodewords(31), (Words{27, 31}));
    EXPECT_EQ(maxicode::eciCodewords(32), (Words{27, 0b100000, 32}));
    EXPECT_EQ(maxicode::eciCodewords(1023), (Words{27, 0b101111, 63}));
    EXPECT_EQ(maxicode::eciCodewords(1024), (Words{27, 0b110000, 16, 0}));
    EXPECT_EQ(maxicode::eciCodewords(32767), (Words{27, 0b110111, 63, 63}));
    EXPECT_EQ(maxicode::eciCodewords(32768), (Words{27, 0b111000, 8, 0, 0}));
    // From 32 on, the leading ones of the first word give the length and its low bits start the
    // value; the rest follows in 6-bit groups. 999999 = 3*2^18 + 52*2^12 + 8*2^6 + 63 gives
    // 0b111000 | 3, then 52, 8, 63.
    EXPECT_EQ(maxicode::eciCodewords(999999), (Words{27, 0b111011, 52, 8, 63}));
    // Only the part of the message naming the allowed range is checked.
    EXPECT_NE(testing::errorOf([] { maxicode::eciCodewords(1000000); }).find("eci must be between 0 and 999999"), std::string::npos);
}

} // namespace
} // namespace quenzo
