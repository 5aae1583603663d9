// Codeword sequence: terminator, pad codewords, blocks, interleaving and the
// Reed-Solomon coder.
#include "qr/QRCodewords.h"
#include "qr/QRDataStream.h"
#include "qr/QRTables.h"
#include "qr/ReedQR.h"

#include <gtest/gtest.h>

#include <numeric>

namespace quenzo::qr {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a bit string one bit per character, in order, so the first character becomes the first
// bit; '1' gives a set bit and any other character a clear one.
TBitString bitsOf(std::string_view bits)
{
    TBitString s;
    for (char c : bits)
        s.addBits(c == '1', 1);
    return s;
}

TEST(QRCodewords, AnnexIExample)
{
    // 01234567 in numeric mode, version 1-M: 41 bits, a 4-bit terminator and
    // 3 bits to the codeword boundary, then the pad codewords.
    const std::vector<std::int32_t> digits{'0', '1', '2', '3', '4', '5', '6', '7'};
    DataRequest request;
    request.values = digits;
    // 4 mode bits, a 10-bit count and the digit groups 012, 345 and 67 of 10, 10 and 7 bits make
    // the 41 bits.
    TBitString stream = buildDataStream(request, 1);
    ASSERT_EQ(stream.getLength(), 41);
    // Level index 1 is M, 16 codewords or 128 bits: 41 bits and the 4-bit terminator make 45, 3
    // zero bits reach 48, six codewords, and the other ten alternate 236 and 17.
    const Bytes data = padDataCodewords(stream, dataCodewords(1, 1));
    EXPECT_EQ(data, (Bytes{16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17}));

    Bytes expected = data;
    for (int ec : {165, 36, 212, 193, 237, 54, 199, 135, 44, 85})
        expected.push_back(static_cast<std::uint8_t>(ec));
    // Version 1-M is a single block, so interleaving keeps the data in order and appends its 10
    // check codewords.
    EXPECT_EQ(interleaveBlocks(data, 1, 1), expected);
}

TEST(QRCodewords, TerminatorOnlyWhereThereIsRoom)
{
    // Version 1-L holds 19 data codewords, 152 bits.
    std::string full;
    // The pattern 100 repeats every 3 bits; 144 is a multiple of 3, so codeword 18 starts the
    // pattern afresh and equals codeword 0.
    for (int i = 0; i < 152; ++i)
        full.push_back(i % 3 == 0 ? '1' : '0');
    TBitString exact = bitsOf(full);
    const Bytes exactBytes = padDataCodewords(exact, 19);
    ASSERT_EQ(exactBytes.size(), 19u);
    EXPECT_EQ(exactBytes[0], 0b10010010);
    EXPECT_EQ(exactBytes[18], 0b10010010); // no terminator, no pad

    // 150 bits leave 2 bits of room, so the terminator shrinks to 2 zero bits and no pad codeword
    // follows.
    TBitString shortBy2 = bitsOf(full.substr(0, 150));
    const Bytes shortBytes = padDataCodewords(shortBy2, 19);
    ASSERT_EQ(shortBytes.size(), 19u);
    EXPECT_EQ(shortBytes[18], 0b10010000); // a 2-bit terminator

    // 5 bits and a 4-bit terminator make 9, zero bits fill out to 16, giving 11111000 and 0, and
    // two pad codewords complete the 4.
    TBitString five = bitsOf("11111");
    EXPECT_EQ(padDataCodewords(five, 4), (Bytes{0b11111000, 0, 236, 17}));
}

TEST(QRCodewords, BlocksOfTwoSizesInterleave)
{
    // Version 5-Q: two blocks of 15 and two of 16 data codewords, 18 check
    // codewords each.
    Bytes data(62);
    // Each data codeword holds its own index, so an output value tells which input position it
    // came from.
    std::iota(data.begin(), data.end(), std::uint8_t{0});
    const Bytes out = interleaveBlocks(data, 5, 2);
    ASSERT_EQ(out.size(), 134u);
    // Blocks of 15, 15, 16 and 16 make 62 data codewords; with 4 × 18 check codewords the symbol
    // holds 134.
    const int starts[4] = {0, 15, 30, 46};
    // The first 15 rounds take one codeword from each block in turn.
    for (int j = 0; j < 15; ++j)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(out[static_cast<std::size_t>(j * 4 + b)], starts[b] + j);
    // Only the two longer blocks still have a 16th codeword: 30 + 15 and 46 + 15.
    EXPECT_EQ(out[60], 45);
    EXPECT_EQ(out[61], 61);
    // The check codewords follow from index 62 in the same round-robin order, each block's set
    // computed from its own data alone.
    for (int b = 0; b < 4; ++b) {
        const int length = b < 2 ? 15 : 16;
        std::array<std::uint8_t, 18> ec{};
        computeECCodewords(std::span(data).subspan(static_cast<std::size_t>(starts[b]), static_cast<std::size_t>(length)),
                           ec);
        for (int j = 0; j < 18; ++j)
            EXPECT_EQ(out[static_cast<std::size_t>(62 + j * 4 + b)], ec[static_cast<std::size_t>(j)]) << b << " " << j;
    }
}

TEST(QRCodewords, EveryVersionAndLevelFillsTheSymbol)
{
    // Capacity and block tables agree with the data codewords of ISO/IEC
    // 18004 Table 7 (qr_capacity.tsv: size, data modules, remainder bits, L, M, Q, H).
    struct Capacity {
        int size, dataModules, remainderBits, l, m, q, h;
    };
    static constexpr Capacity capacities[40] = {
        {21, 208, 0, 19, 16, 13, 9},         {25, 359, 7, 34, 28, 22, 16},        {29, 567, 7, 55, 44, 34, 26},
        {33, 807, 7, 80, 64, 48, 36},        {37, 1079, 7, 108, 86, 62, 46},      {41, 1383, 7, 136, 108, 76, 60},
        {45, 1568, 0, 156, 124, 88, 66},     {49, 1936, 0, 194, 154, 110, 86},    {53, 2336, 0, 232, 182, 132, 100},
        {57, 2768, 0, 274, 216, 154, 122},   {61, 3232, 0, 324, 254, 180, 140},   {65, 3728, 0, 370, 290, 206, 158},
        {69, 4256, 0, 428, 334, 244, 180},   {73, 4651, 3, 461, 365, 261, 197},   {77, 5243, 3, 523, 415, 295, 223},
        {81, 5867, 3, 589, 453, 325, 253},   {85, 6523, 3, 647, 507, 367, 283},   {89, 7211, 3, 721, 563, 397, 313},
        {93, 7931, 3, 795, 627, 445, 341},   {97, 8683, 3, 861, 669, 485, 385},   {101, 9252, 4, 932, 714, 512, 406},
        {105, 10068, 4, 1006, 782, 568, 442}, {109, 10916, 4, 1094, 860, 614, 464}, {113, 11796, 4, 1174, 914, 664, 514},
        {117, 12708, 4, 1276, 1000, 718, 538}, {121, 13652, 4, 1370, 1062, 754, 596}, {125, 14628, 4, 1468, 1128, 808, 628},
        {129, 15371, 3, 1531, 1193, 871, 661}, {133, 16411, 3, 1631, 1267, 911, 701}, {137, 17483, 3, 1735, 1373, 985, 745},
        {141, 18587, 3, 1843, 1455, 1033, 793}, {145, 19723, 3, 1955, 1541, 1115, 845}, {149, 20891, 3, 2071, 1631, 1171, 901},
        {153, 22091, 3, 2191, 1725, 1231, 961}, {157, 23008, 0, 2306, 1812, 1286, 986}, {161, 24272, 0, 2434, 1914, 1354, 1054},
        {165, 25568, 0, 2566, 1992, 1426, 1096}, {169, 26896, 0, 2702, 2102, 1502, 1142}, {173, 28256, 0, 2812, 2216, 1582, 1222},
        {177, 29648, 0, 2956, 2334, 1666, 1276},
    };
    for (int v = 1; v <= 40; ++v) {
        const Capacity& c = capacities[v - 1];
        EXPECT_EQ(symbolSize(v), c.size);
        EXPECT_EQ(dataModules(v), c.dataModules);
        // The remainder bits are the data modules left after whole codewords, for version 2 359 =
        // 44 × 8 + 7.
        EXPECT_EQ(dataModules(v) % 8, c.remainderBits);
        const int data[4] = {c.l, c.m, c.q, c.h};
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(dataCodewords(v, level), data[level]) << v << " " << level;
            // An empty stream is still terminated, padded and given check codewords, so the result
            // must reach the version's total codeword count at every level.
            TBitString empty;
            EXPECT_EQ(buildCodewords(empty, v, level).size(), static_cast<std::size_t>(totalCodewords(v)));
        }
    }
}

const core::GaloisField& gf256 = core::fields::gf256Poly285();

// Value of the polynomial (first coefficient highest) at x.
std::uint8_t evaluate(std::span<const std::uint8_t> poly, int x)
{
    // Horner's rule: each step multiplies by x in the field and adds the next coefficient,
    // addition being XOR.
    std::uint8_t y = 0;
    for (std::uint8_t c : poly)
        y = static_cast<std::uint8_t>(gf256.multiply(y, x) ^ c);
    return y;
}

TEST(ReedQR, CodewordsVanishAtTheGeneratorRoots)
{
    // Data followed by its check codewords is a multiple of the generator:
    // it is zero at a^0 ... a^(e-1).
    Bytes data(40);
    // i * 37 + 11 wraps to a byte, giving 40 varied data codewords.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (int e = 1; e <= maxECCodewords; ++e) {
        Bytes word = data;
        word.resize(data.size() + static_cast<std::size_t>(e));
        // The check codewords are written into the tail of word, so word reads as data then check
        // codewords, highest coefficient first.
        computeECCodewords(data, std::span(word).subspan(data.size()));
        for (int i = 0; i < e; ++i)
            EXPECT_EQ(evaluate(word, gf256.exp(i)), 0) << "e " << e << " root " << i;
    }
}

TEST(ReedQR, GeneratorsMatchAnnexA)
{
    // Exponents of the coefficients from x^(e-1) down, ISO/IEC 18004 Annex A.
    const int degree10[] = {251, 67, 46, 61, 118, 70, 64, 94, 32, 45};
    // generator() is indexed by power of x, lowest first, so the Annex list from x^9 down is read
    // backwards into indices 9 to 0.
    const std::span<const int> g10 = reedSolomonEncoder(10).generator();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(g10[static_cast<std::size_t>(9 - i)], gf256.exp(degree10[i]));
    const int degree30[] = {41, 173, 145, 152, 216, 31, 179, 182, 50, 48, 110, 86, 239, 96, 222,
                            125, 42, 173, 226, 193, 224, 130, 156, 37, 251, 216, 238, 40, 192, 180};
    // Degree 30 is read the same way, the list from x^29 down filling indices 29 to 0.
    const std::span<const int> g30 = reedSolomonEncoder(30).generator();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(g30[static_cast<std::size_t>(29 - i)], gf256.exp(degree30[i]));
}

} // namespace
} // namespace quenzo::qr
