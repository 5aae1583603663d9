// Reed-Solomon encoding: generators against the standards' published values,
// worked examples, and check words that make every syndrome zero in every
// field the symbologies use.
#include "quenzo/core/ReedSolomon.h"
#include "quenzo/frame/Exception.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace quenzo::core {
namespace {

using testing::errorOf;

// a^e for each exponent.
std::vector<int> powers(const GaloisField& field, const std::vector<int>& exponents)
{
    std::vector<int> out;
    for (int e : exponents)
        out.push_back(field.exp(e));
    return out;
}

// The generator highest power first, as ISO/IEC 18004 and 16022 list it.
std::vector<int> highestFirst(const ReedSolomonEncoder& encoder)
{
    // generator() holds the coefficients lowest power first and leaves out the leading 1 of the
    // monic generator, so reversing it gives the order the standards print.
    return std::vector<int>(encoder.generator().rbegin(), encoder.generator().rend());
}

std::vector<int> lowestFirst(const ReedSolomonEncoder& encoder)
{
    return std::vector<int>(encoder.generator().begin(), encoder.generator().end());
}

TEST(ReedSolomonGenerator, MatchesThePublishedTables)
{
    const GaloisField& qr = fields::gf256Poly285();
    // ISO/IEC 18004 Annex A: exponents of the coefficients from x^(e-1) down.
    EXPECT_EQ(highestFirst(ReedSolomonEncoder(qr, 7, 0)), powers(qr, {87, 229, 146, 149, 238, 102, 21}));
    EXPECT_EQ(highestFirst(ReedSolomonEncoder(qr, 10, 0)), powers(qr, {251, 67, 46, 61, 118, 70, 64, 94, 32, 45}));
    // ISO/IEC 16022 Annex E: 5 check codewords.
    EXPECT_EQ(highestFirst(ReedSolomonEncoder(fields::gf256Poly301(), 5, 1)), (std::vector<int>{62, 111, 15, 48, 228}));
    // ISO/IEC 15438 Annex F: levels 0, 1 and 2, lowest order first.
    const GaloisField& pdf = fields::gf929();
    // The PDF417 tables give plain coefficients rather than exponents, lowest order first, so
    // generator() is compared as stored.
    EXPECT_EQ(lowestFirst(ReedSolomonEncoder(pdf, 2, 1)), (std::vector<int>{27, 917}));
    EXPECT_EQ(lowestFirst(ReedSolomonEncoder(pdf, 4, 1)), (std::vector<int>{522, 568, 723, 809}));
    EXPECT_EQ(lowestFirst(ReedSolomonEncoder(pdf, 8, 1)), (std::vector<int>{237, 308, 436, 284, 646, 653, 428, 379}));
}

TEST(ReedSolomonEncoder, WorkedExamplesOfTheStandards)
{
    // ISO/IEC 18004 Annex I: 01234567 as version 1-M.
    const std::vector<std::uint8_t> qrData{16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
    std::vector<std::uint8_t> qrCheck(10);
    // Encodes into a uint8_t span whose length must equal the encoder's check word count, 10 here.
    ReedSolomonEncoder(fields::gf256Poly285(), 10, 0).encode(qrData, qrCheck);
    EXPECT_EQ(qrCheck, (std::vector<std::uint8_t>{165, 36, 212, 193, 237, 54, 199, 135, 44, 85}));
    // ISO/IEC 16022: "123456" in a 10 x 10 symbol.
    const std::vector<std::uint8_t> dmData{142, 164, 186};
    std::vector<std::uint8_t> dmCheck(5);
    ReedSolomonEncoder(fields::gf256Poly301(), 5, 1).encode(dmData, dmCheck);
    EXPECT_EQ(dmCheck, (std::vector<std::uint8_t>{114, 25, 5, 88, 102}));
}

// One code per symbology: the field, the exponent of the generator's first root, and each number
// of check words to try.
struct CodeCase {
    const char* use;
    const GaloisField& (*field)();
    int firstRoot;
    std::vector<int> checkWords;
};

const CodeCase symbologyCodes[] = {
    {"Aztec mode message", fields::gf16, 1, {5, 6}},
    {"MaxiCode, Aztec 6-bit", fields::gf64, 1, {5, 10, 20, 28, 40}},
    {"QR Code", fields::gf256Poly285, 0, {1, 2, 7, 10, 17, 22, 26, 30}},
    {"Data Matrix, Aztec 8-bit", fields::gf256Poly301, 1, {5, 7, 28, 62, 68, 120}},
    {"PDF417", fields::gf929, 1, {2, 7, 8, 50, 64, 512}},
    {"Aztec 10-bit", fields::gf1024, 1, {3, 33, 200, 700}},
    {"Aztec 12-bit", fields::gf4096, 1, {3, 100, 1300}},
};

// The block (data then check words, first word the highest power) at a^i.
int evaluate(const GaloisField& field, const std::vector<int>& block, int i)
{
    // Horner's rule with the first word the highest power: for block {1, 2}, y becomes 1, then 1 *
    // x + 2, so the block is read as x + 2.
    const int x = field.exp(i);
    int y = 0;
    for (int c : block)
        y = field.add(field.multiply(y, x), c);
    return y;
}

bool syndromesAreZero(const ReedSolomonEncoder& encoder, const std::vector<int>& block)
{
    // The syndromes are the block's values at a^firstRoot up to a^(firstRoot + k - 1); they are
    // all zero exactly when the generator divides the block.
    for (int i = 0; i < encoder.checkWords(); ++i)
        if (evaluate(encoder.field(), block, encoder.firstRoot() + i) != 0)
            return false;
    return true;
}

TEST(ReedSolomonEncoder, CheckWordsMakeEverySyndromeZero)
{
    // A fixed seed makes every run draw the same blocks, so a failure can be reproduced.
    std::mt19937 random(2026);
    for (const CodeCase& c : symbologyCodes) {
        const GaloisField& field = c.field();
        std::uniform_int_distribution<int> word(0, field.size() - 1);
        for (int k : c.checkWords) {
            SCOPED_TRACE(std::string(c.use) + ", " + std::to_string(k) + " check words");
            const ReedSolomonEncoder encoder(field, k, c.firstRoot);
            // The generator has its roots where they belong.
            std::vector<int> generator = highestFirst(encoder);
            // Putting the omitted leading 1 back gives the generator polynomial itself, which must
            // vanish at its own roots.
            generator.insert(generator.begin(), 1);
            ASSERT_TRUE(syndromesAreZero(encoder, generator));
            // Random blocks from one data word up to the longest block.
            const int longest = field.size() - 1 - k;
            // The middle length is capped at 9; with GF(16) and 6 check words the three lengths
            // are 1, 9 and 9.
            for (int length : {1, std::min(9, longest), longest}) {
                std::vector<int> block(static_cast<std::size_t>(length + k));
                for (int i = 0; i < length; ++i)
                    block[static_cast<std::size_t>(i)] = word(random);
                // Data and check spans view the same block, so the check words land right after
                // the data, in the order evaluate expects.
                const std::span<int> data(block.data(), static_cast<std::size_t>(length));
                encoder.encode(data, std::span<int>(block).subspan(static_cast<std::size_t>(length)));
                ASSERT_TRUE(syndromesAreZero(encoder, block)) << "length " << length;
                // A changed word shows.
                std::vector<int> corrupted = block;
                // A single changed word adds one non-zero term e * x^j, which is non-zero at every
                // root, so at least one syndrome must show it.
                corrupted[0] = field.add(corrupted[0], 1);
                ASSERT_FALSE(syndromesAreZero(encoder, corrupted)) << "length " << length;
            }
        }
    }
}

// The same encoder over int, uint8_t and uint16_t words must produce the same check words, and its
// result must not depend on earlier calls.
TEST(ReedSolomonEncoder, EveryWordTypeGivesTheSameCheckWords)
{
    const ReedSolomonEncoder encoder(fields::gf256Poly301(), 24, 1);
    std::vector<int> data(100);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<int>(i * 53 % 256);
    std::vector<int> asInt(24);
    encoder.encode(data, asInt);
    const std::vector<std::uint8_t> data8(data.begin(), data.end());
    std::vector<std::uint8_t> as8(24);
    encoder.encode(data8, as8);
    const std::vector<std::uint16_t> data16(data.begin(), data.end());
    std::vector<std::uint16_t> as16(24);
    encoder.encode(data16, as16);
    EXPECT_EQ(std::vector<int>(as8.begin(), as8.end()), asInt);
    EXPECT_EQ(std::vector<int>(as16.begin(), as16.end()), asInt);
    // Zero data gives zero check words; the register starts empty every time.
    std::vector<int> zeros(50, 0);
    // Pre-filling with 7 shows that encode overwrites each check word rather than adding to what
    // is there.
    std::vector<int> check(24, 7);
    encoder.encode(zeros, check);
    EXPECT_EQ(check, std::vector<int>(24, 0));
    // Encoding the real data again after the zeros must reproduce asInt, so nothing carries over
    // from one call to the next.
    encoder.encode(data, check);
    EXPECT_EQ(check, asInt);
}

TEST(ReedSolomonEncoder, WideRegistersInALargePrimeField)
{
    // 40 * 32749^2 exceeds 32 bits: the registers are 64 bits wide there.
    const GaloisField field = GaloisField::prime(32749, 2);
    const ReedSolomonEncoder encoder(field, 40, 1);
    // 260 data words followed by room for the 40 check words.
    std::vector<int> block(300);
    for (std::size_t i = 0; i < 260; ++i)
        block[i] = static_cast<int>(32748 - i * 7);
    encoder.encode(std::span<const int>(block.data(), 260), std::span<int>(block).subspan(260));
    EXPECT_TRUE(syndromesAreZero(encoder, block));
}

TEST(ReedSolomonEncoder, RefusesWhatItCannotEncode)
{
    const ReedSolomonEncoder pdf(fields::gf929(), 4, 1);
    const ReedSolomonEncoder qr(fields::gf256Poly285(), 7, 0);
    // An encoder set over GF(16) with first root 1, holding one encoder for 5 and one for 6 check
    // words.
    const ReedSolomonEncoders set(fields::gf16(), 1, std::vector<int>{5, 6});
    const struct {
        std::function<void()> run;
        std::string message;
    } cases[] = {
        {[&] {
             std::vector<int> data{1, 929, 3}, check(4);
             pdf.encode(data, check);
         },
         "Reed-Solomon over GF(929): data word 929 at position 2 is not an element of the field (0 to 928)"},
        {[&] {
             std::vector<int> data{1, 2, -1}, check(4);
             pdf.encode(data, check);
         },
         "Reed-Solomon over GF(929): data word -1 at position 3 is not an element of the field (0 to 928)"},
        {[&] {
             std::vector<int> data(925), check(4);
             // 925 data words plus 4 check words make 929, one more than the q - 1 = 928 a block
             // may hold.
             pdf.encode(data, check);
         },
         "Reed-Solomon over GF(929): a block of 925 data and 4 check words is longer than 928 words"},
        {[&] {
             std::vector<std::uint8_t> data(10), check(8);
             qr.encode(data, check);
         },
         "Reed-Solomon over GF(256): room for 8 check words given to the encoder of 7"},
        {[] { ReedSolomonEncoder(fields::gf16(), 15, 1); },
         "Reed-Solomon over GF(16): 15 check words are not allowed (1 to 14)"},
        {[] { ReedSolomonEncoder(fields::gf16(), 0, 1); },
         "Reed-Solomon over GF(16): 0 check words are not allowed (1 to 14)"},
        {[] { ReedSolomonEncoder(fields::gf64(), 10, 63); },
         "Reed-Solomon over GF(64): the first root a^63 is not allowed (a^0 to a^62)"},
        {[&] { set.at(7); }, "Reed-Solomon over GF(16): no encoder for 7 check words (5, 6)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.run), c.message);
    // find reports a missing check word count as nullptr, while at throws the message above.
    EXPECT_EQ(set.find(7), nullptr);
    EXPECT_EQ(set.find(-1), nullptr);
    ASSERT_NE(set.find(6), nullptr);
    EXPECT_EQ(set.at(6).checkWords(), 6);
}

} // namespace
} // namespace quenzo::core
