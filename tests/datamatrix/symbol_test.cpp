// Size selection, padding, Reed-Solomon blocks, placement and module matrix.
#include "datamatrix/Encodation.h"
#include "datamatrix/Encoder.h"
#include "datamatrix/ErrorCorrection.h"
#include "datamatrix/Placement.h"
#include "datamatrix/Reed.h"
#include "datamatrix/SizeSelection.h"
#include "datamatrix/Printers.h"
#include "quenzo/frame/Exception.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace quenzo::datamatrix {
namespace {

using enum TFormat;

struct SizeCase {
    std::u16string code;
    TEncoding encoding;
    TFormat preferred;
    TFormat expected;
    std::vector<int> codewords; // after selection, before padding; empty: not checked
};

TEST(DatamatrixSize, SelectionAndTheFinalUnlatch)
{
    using enum TEncoding;
    const SizeCase cases[] = {
        {u"%P", E_C40, AUTO, C10X10, {230, 6, 254}},           // the final unlatch goes: 3 codewords fill 10 x 10
        {u"AIM", E_C40, AUTO, C10X10, {230, 91, 11}},
        {u"AIM", E_C40, C12X12, C12X12, {230, 91, 11, 254}},   // a preferred size that holds it keeps the unlatch
        {u"ABCDEF", E_C40, C8X18, C12X12, {230, 89, 233, 109, 36}}, // 8 x 18 would need the drop: the search finds 12 x 12
        {u"ABCDEFGHI", E_C40, AUTO, C14X14, {230, 89, 233, 109, 36, 128, 95, 254}},
        // One value left: unlatch and J in ASCII; the J moves into the unlatch's place.
        {u"ABCDEFGHIJ", E_C40, AUTO, C14X14, {230, 89, 233, 109, 36, 128, 95, 75}},
        {u"AB", E_C40, AUTO, C12X12, {230, 89, 217, 254}}, // two values left: the unlatch stays
        {u"ABCD", E_ASCII, AUTO, C12X12, {66, 67, 68, 69}},
        {std::u16string(40, u'A'), E_NONE, C16X48, C16X48, {}},
        {std::u16string(50, u'A'), E_NONE, C16X48, C32X32, {}}, // too small: the smallest square size
        {u"ABC", E_NONE, C144X144, C144X144, {}},
        {std::u16string(1558, u'A'), E_NONE, AUTO, C144X144, {}},
        {std::u16string(62, u'A'), E_NONE, AUTO, C32X32, {}},
        {std::u16string(63, u'A'), E_NONE, AUTO, C36X36, {}},
    };
    for (const SizeCase& c : cases) {
        Encodation e = encodeText(readInput(c.code, false), c.encoding);
        EXPECT_EQ(selectSize(e, c.preferred), c.expected) << std::string(c.code.begin(), c.code.end());
        if (!c.codewords.empty()) {
            EXPECT_EQ(std::vector<int>(e.codewords.begin(), e.codewords.end()), c.codewords)
                << std::string(c.code.begin(), c.code.end());
        }
    }
}

TEST(DatamatrixSize, NoSizeHolds1559Codewords)
{
    for (TFormat preferred : {AUTO, C144X144, C16X48}) {
        Encodation e = encodeText(readInput(std::u16string(1559, u'A'), false), TEncoding::E_NONE);
        try {
            selectSize(e, preferred);
            FAIL() << "no exception";
        } catch (const Exception& ex) {
            EXPECT_STREQ(ex.what(), "Datamatrix: No configuration available");
        }
    }
}

TEST(DatamatrixSize, PadCodewordsAreRandomisedByPosition)
{
    Codewords cw{66};
    appendPadding(cw, sizeOf(C12X12).totaldata);
    EXPECT_EQ(std::vector<int>(cw.begin(), cw.end()), (std::vector<int>{66, 129, 70, 220, 115}));
    Codewords full{1, 2, 3};
    appendPadding(full, 3);
    EXPECT_EQ(full.size(), 3u);
}

// ---- Reed-Solomon ---------------------------------------------------------

const core::GaloisField& gf = core::fields::gf256Poly301();

// Syndrome i of a block (highest degree first): the block polynomial at 2^i.
std::uint8_t syndrome(const std::vector<std::uint8_t>& block, int i)
{
    std::uint8_t s = 0;
    for (std::uint8_t c : block)
        s = static_cast<std::uint8_t>(gf.multiply(s, gf.exp(i)) ^ c);
    return s;
}

// A generator highest degree first, with its leading 1.
std::vector<std::uint8_t> highestFirst(const core::ReedSolomonEncoder& encoder)
{
    std::vector<std::uint8_t> poly(encoder.generator().size() + 1);
    poly[0] = 1;
    std::copy(encoder.generator().rbegin(), encoder.generator().rend(), poly.begin() + 1);
    return poly;
}

TEST(DatamatrixReed, FieldAndGenerators)
{
    // The field: 2^8 = x^5 + x^3 + x^2 + 1 = 45; every non-zero element once.
    EXPECT_EQ(gf.exp(8), 45);
    std::vector<bool> seen(256);
    for (int i = 0; i < 255; ++i) {
        EXPECT_FALSE(seen[static_cast<std::size_t>(gf.exp(i))]);
        seen[static_cast<std::size_t>(gf.exp(i))] = true;
        EXPECT_EQ(gf.log(gf.exp(i)), i);
    }
    // ISO/IEC 16022, Annex E: the generator of 5 check codewords.
    const core::ReedSolomonEncoder* g5 = reed::encoderFor(5);
    ASSERT_NE(g5, nullptr);
    EXPECT_EQ(highestFirst(*g5), (std::vector<std::uint8_t>{1, 62, 111, 15, 48, 228}));
    // Every generator vanishes at its roots 2^1 ... 2^n.
    for (int degree : reed::degrees) {
        const core::ReedSolomonEncoder* g = reed::encoderFor(degree);
        ASSERT_NE(g, nullptr);
        const std::vector<std::uint8_t> poly = highestFirst(*g);
        for (int i = 1; i <= degree; ++i)
            ASSERT_EQ(syndrome(poly, i), 0) << "degree " << degree << " root " << i;
    }
    EXPECT_EQ(reed::encoderFor(6), nullptr);
}

TEST(DatamatrixReed, CheckCodewordsOf123456)
{
    // The example of ISO/IEC 16022: "123456" in a 10 x 10 symbol.
    const Codewords data{142, 164, 186};
    const Codewords all = addErrorCorrection(data, sizeOf(C10X10));
    EXPECT_EQ(std::vector<int>(all.begin(), all.end()), (std::vector<int>{142, 164, 186, 114, 25, 5, 88, 102}));
}

// The blocks as the interleaved sequence holds them: data codeword k in
// block k mod B; check codeword j of block b after the data at slot j x B +
// (b - first) mod B, where `first` is the block whose check codewords lead.
std::vector<std::vector<std::uint8_t>> blocksOf(const Codewords& sequence, const SymbolSize& size, int first)
{
    const int blocks = size.reedblocks;
    std::vector<std::vector<std::uint8_t>> out(static_cast<std::size_t>(blocks));
    for (int k = 0; k < size.totaldata; ++k)
        out[static_cast<std::size_t>(k % blocks)].push_back(sequence[static_cast<std::size_t>(k)]);
    for (int j = 0; j < size.reederr; ++j)
        for (int b = 0; b < blocks; ++b)
            out[static_cast<std::size_t>(b)].push_back(
                sequence[static_cast<std::size_t>(size.totaldata + j * blocks + (b - first + blocks) % blocks)]);
    return out;
}

TEST(DatamatrixReed, EveryBlockOfEverySizeIsACodeword)
{
    for (int f = 1; f < formatCount; ++f) {
        const SymbolSize& size = symbolSizes[f];
        Codewords data(static_cast<std::size_t>(size.totaldata));
        for (std::size_t k = 0; k < data.size(); ++k)
            data[k] = static_cast<std::uint8_t>((k * 37 + f * 11) % 256);
        const Codewords sequence = addErrorCorrection(data, size);
        ASSERT_EQ(static_cast<int>(sequence.size()), size.maprows * size.mapcols / 8) << f;
        ASSERT_TRUE(std::equal(data.begin(), data.end(), sequence.begin())) << f;
        // In 144 x 144 the two shorter blocks (8 and 9) lead the check codewords.
        const int first = size.rows == 144 ? 8 : 0;
        const auto blocks = blocksOf(sequence, size, first);
        for (int b = 0; b < size.reedblocks; ++b) {
            const auto& block = blocks[static_cast<std::size_t>(b)];
            ASSERT_EQ(static_cast<int>(block.size()), dataCodewordsOfBlock(size, b) + size.reederr);
            for (int i = 1; i <= size.reederr; ++i)
                ASSERT_EQ(syndrome(block, i), 0) << "size " << f << " block " << b << " syndrome " << i;
        }
    }
}

TEST(DatamatrixReed, TheLargestSymbolInterleavesEightLongAndTwoShortBlocks)
{
    const SymbolSize& size = sizeOf(C144X144);
    EXPECT_EQ(size.reedblocks, 10);
    for (int b = 0; b < 10; ++b)
        EXPECT_EQ(dataCodewordsOfBlock(size, b), b < 8 ? 156 : 155);
    Codewords data(1558);
    for (std::size_t k = 0; k < data.size(); ++k)
        data[k] = static_cast<std::uint8_t>(k * 7 % 251);
    const Codewords sequence = addErrorCorrection(data, size);
    EXPECT_EQ(sequence.size(), 2178u);
    // Block 8 alone, its check codewords computed apart: e0(8) follows the data, then e0(9), e0(0).
    std::vector<std::uint8_t> block8;
    for (int k = 8; k < 1558; k += 10)
        block8.push_back(data[static_cast<std::size_t>(k)]);
    std::vector<std::uint8_t> ecc8(62);
    reed::computeErrorCodewords(block8, ecc8);
    EXPECT_EQ(sequence[1558], ecc8[0]);
    EXPECT_EQ(sequence[1558 + 10], ecc8[1]);
    EXPECT_EQ(sequence[1558 + 10 * 61], ecc8[61]);
    // Read in plain block order the check codewords would not fit their blocks.
    const auto plain = blocksOf(sequence, size, 0);
    EXPECT_NE(syndrome(plain[0], 1), 0);
}

// ---- Placement and module matrix ----------------------------------------

TEST(DatamatrixPlacement, EveryBitOfEveryCodewordOnce)
{
    for (int f = 1; f < formatCount; ++f) {
        const SymbolSize& size = symbolSizes[f];
        const Placement& p = placementFor(static_cast<TFormat>(f));
        ASSERT_EQ(static_cast<int>(p.size()), size.maprows * size.mapcols);
        const int codewords = size.maprows * size.mapcols / 8;
        std::vector<int> seen(static_cast<std::size_t>(codewords + 1) * 10, 0);
        int fixed = 0;
        int fixedDark = 0;
        for (std::uint16_t e : p) {
            if (e <= 1) {
                ++fixed;
                fixedDark += e;
                continue;
            }
            const int cw = e / 10;
            const int bit = e % 10;
            ASSERT_TRUE(cw >= 1 && cw <= codewords && bit >= 1 && bit <= 8) << f << ": " << e;
            ++seen[static_cast<std::size_t>(e)];
        }
        for (int cw = 1; cw <= codewords; ++cw)
            for (int bit = 1; bit <= 8; ++bit)
                ASSERT_EQ(seen[static_cast<std::size_t>(cw * 10 + bit)], 1) << f << ": " << cw << "." << bit;
        // Four modules left over in the lower-right corner, two of them dark.
        const bool corner = size.maprows * size.mapcols % 8 == 4;
        EXPECT_EQ(fixed, corner ? 4 : 0) << f;
        EXPECT_EQ(fixedDark, corner ? 2 : 0) << f;
    }
}

TEST(DatamatrixModules, TheSymbolOf123456)
{
    // The example of ISO/IEC 16022 ("123456", 10 x 10).
    const EncodedSymbol s = encodeSymbol(readInput(u"123456", false), TEncoding::E_ASCII, AUTO);
    EXPECT_EQ(s.format, C10X10);
    EXPECT_EQ(s.modules.toString(), "1010101010\n"
                                    "1100101101\n"
                                    "1100000100\n"
                                    "1100011101\n"
                                    "1100001000\n"
                                    "1000001111\n"
                                    "1110110000\n"
                                    "1111011001\n"
                                    "1001110100\n"
                                    "1111111111\n");
}

TEST(DatamatrixModules, EveryRegionHasItsOwnFinderAndClockPattern)
{
    const EncodedSymbol s = encodeSymbol(readInput(std::u16string(50, u'x'), false), TEncoding::E_ASCII, C32X32);
    const ModuleMatrix& m = s.modules;
    ASSERT_EQ(m.width(), 32);
    ASSERT_EQ(m.height(), 32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(m.get(0, i) && m.get(16, i)) << "solid columns, row " << i;
        EXPECT_TRUE(m.get(i, 15) && m.get(i, 31)) << "solid rows, column " << i;
        EXPECT_EQ(m.get(i, 0), i % 2 == 0) << "clock row 0, column " << i;
        EXPECT_EQ(m.get(i, 16), i % 2 == 0) << "clock row 16, column " << i;
        EXPECT_EQ(m.get(15, i), i % 2 == 1) << "clock column 15, row " << i;
        EXPECT_EQ(m.get(31, i), i % 2 == 1) << "clock column 31, row " << i;
    }
    // A two-region rectangle: the regions side by side.
    const EncodedSymbol r = encodeSymbol(readInput(u"AB", false), TEncoding::E_ASCII, C8X32);
    ASSERT_EQ(r.modules.width(), 32);
    ASSERT_EQ(r.modules.height(), 8);
    for (int y = 0; y < 8; ++y) {
        EXPECT_TRUE(r.modules.get(0, y) && r.modules.get(16, y));
        EXPECT_EQ(r.modules.get(15, y), y % 2 == 1);
    }
}

} // namespace
} // namespace quenzo::datamatrix
