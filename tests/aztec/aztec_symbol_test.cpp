// The parts of an Aztec Code symbol: the size table, the size choice, bit
// stuffing, check words, the mode message, the fixed patterns, the data
// layers and the Runes (compared with zint's).
#include "aztec/AztecConfigurations.h"
#include "aztec/AztecSizing.h"
#include "aztec/AztecSymbol.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/GaloisField.h"
#include "support/TsvTable.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>
#include <string>

namespace quenzo::aztec {
namespace {

TEST(AztecSymbol, TheSizeTableMatchesTheStandardsFigures)
{
    const auto tsv = testing::TsvTable::load("aztec_layers.tsv");
    ASSERT_EQ(tsv.size(), 36u);
    int matched = 0;
    for (std::size_t row = 0; row < tsv.size(); ++row) {
        const bool compact = tsv.text(row, "type") == "compact";
        const int layers = static_cast<int>(tsv.integer(row, "layers"));
        for (int k = 1; k < aztecConfigurationCount; ++k) {
            const Configuration& c = configurations[static_cast<std::size_t>(k)];
            if (c.compact != compact || c.layers != layers)
                continue;
            ++matched;
            SCOPED_TRACE(aztecConfigurationNames[static_cast<std::size_t>(k)]);
            EXPECT_EQ(c.size, tsv.integer(row, "size"));
            EXPECT_EQ(c.codewordBits, tsv.integer(row, "codeword_bits"));
            EXPECT_EQ(c.totalCodewords, tsv.integer(row, "total_codewords"));
            EXPECT_EQ(c.layerBits, tsv.integer(row, "layer_bits"));
            // The placement walks exactly the modules of the layers.
            EXPECT_EQ(TAztecMap::layerPositions(layers, compact), tsv.integer(row, "layer_bits"));
            // The name tells the size.
            const std::string side = std::to_string(c.size);
            EXPECT_NE(std::string(aztecConfigurationNames[static_cast<std::size_t>(k)]).find(side + "X" + side),
                      std::string::npos);
        }
    }
    EXPECT_EQ(matched, 36);
    // Ordered by capacity.
    for (int k = 2; k < aztecConfigurationCount; ++k)
        EXPECT_GT(configurations[static_cast<std::size_t>(k)].capacityBits(),
                  configurations[static_cast<std::size_t>(k - 1)].capacityBits());
}

TEST(AztecSymbol, TheFieldsAndGeneratorsOfTheCheckWords)
{
    // The field polynomials of the four codeword sizes and the mode message.
    const struct {
        int m, polynomial;
    } fields[] = {{4, 19}, {6, 67}, {8, 301}, {10, 1033}, {12, 4201}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.m);
        const core::GaloisField& gf = f.m == 4    ? core::fields::gf16()
                                      : f.m == 6  ? core::fields::gf64()
                                      : f.m == 8  ? core::fields::gf256Poly301()
                                      : f.m == 10 ? core::fields::gf1024()
                                                  : core::fields::gf4096();
        EXPECT_EQ(gf.size(), 1 << f.m);
        EXPECT_EQ(gf.polynomial(), f.polynomial);
        // Data followed by check words vanishes at 2^1 ... 2^n: the generator's roots.
        std::vector<int> data;
        for (int i = 0; i < 9; ++i)
            data.push_back((i * 37 + 11) % gf.size());
        const int n = 6;
        const std::vector<int> check = computeCheckWords(data, n, f.m);
        std::vector<int> word = data;
        word.insert(word.end(), check.begin(), check.end());
        for (int root = 1; root <= n; ++root) {
            int value = 0; // Horner, first word the highest power
            for (int w : word)
                value = gf.add(gf.multiply(value, gf.exp(root)), w);
            EXPECT_EQ(value, 0) << "root 2^" << root;
        }
    }
}

TEST(AztecSymbol, ConfigurationChoiceByCapacity)
{
    using C = TAztecConfiguration;
    using T = TAztecConfigurationType;
    const auto choose = [](int bits, T type, C preferred = C::CONFIGURATION_15X15_COMPACT, int level = 23,
                           bool automatic = true) {
        return configurationByCapacity(bits, {level, preferred, type, automatic, false});
    };
    // 10 bits at level 23: 13 bits and 4 words of 6 bits, 37 of 102.
    EXPECT_EQ(choose(10, T::CONFIGURATION_ANY), C::CONFIGURATION_15X15_COMPACT);
    EXPECT_EQ(choose(60, T::CONFIGURATION_ANY), C::CONFIGURATION_15X15_COMPACT); // 78 + 24 = 102
    EXPECT_EQ(choose(61, T::CONFIGURATION_ANY), C::CONFIGURATION_19X19);
    // Compact only: never a full-range size; the start when even 27 x 27 is too small.
    EXPECT_EQ(choose(150, T::CONFIGURATION_COMPACT), C::CONFIGURATION_19X19_COMPACT);
    EXPECT_EQ(choose(250, T::CONFIGURATION_COMPACT), C::CONFIGURATION_23X23_COMPACT);
    EXPECT_EQ(choose(400, T::CONFIGURATION_COMPACT), C::CONFIGURATION_27X27_COMPACT);
    EXPECT_EQ(choose(500, T::CONFIGURATION_COMPACT), C::CONFIGURATION_15X15_COMPACT);
    // Full only: a message that fits the compact start stays there.
    EXPECT_EQ(choose(10, T::CONFIGURATION_FULL), C::CONFIGURATION_15X15_COMPACT);
    EXPECT_EQ(choose(100, T::CONFIGURATION_FULL), C::CONFIGURATION_23X23);
    // NONE starts at the smallest; without AutoConfigurate the start is kept.
    EXPECT_EQ(choose(10, T::CONFIGURATION_ANY, C::CONFIGURATION_NONE), C::CONFIGURATION_15X15_COMPACT);
    EXPECT_EQ(choose(5000, T::CONFIGURATION_ANY, C::CONFIGURATION_19X19, 23, false), C::CONFIGURATION_19X19);
    // A higher level asks for more room.
    // 100 bits and 30 words of 6 bits: 280, more than 19 x 19 compact's 240.
    EXPECT_EQ(choose(10, T::CONFIGURATION_ANY, C::CONFIGURATION_15X15_COMPACT, 90), C::CONFIGURATION_23X23);
}

TEST(AztecSymbol, BitStuffing)
{
    TBitString bs;
    bs.addBits(0b000000111111, 12);
    EXPECT_EQ(stuffBits(6, bs), (std::vector<int>{0b000001, 0b011111, 0b111110}));
    EXPECT_EQ(bs.getLength(), 0);
    TBitString ones;
    ones.addBits(0b11111, 5);
    ones.addBits(0b1, 1);
    EXPECT_EQ(stuffBits(6, ones), (std::vector<int>{0b111110, 0b111110}));
    TBitString ordinary;
    ordinary.addBits(0b1010101, 7);
    EXPECT_EQ(stuffBits(8, ordinary), (std::vector<int>{0b10101011}));
    TBitString empty;
    EXPECT_TRUE(stuffBits(6, empty).empty());
}

std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(AztecSymbol, MessagesThatFitNoSizeAreRefused)
{
    using C = TAztecConfiguration;
    using T = TAztecConfigurationType;
    const auto message = [](int fiveBitCodes) {
        Message m;
        for (int i = 0; i < fiveBitCodes; ++i)
            m.bits.addBits(2, 5);
        return m;
    };
    EXPECT_EQ(errorOf([&] { sizeMessage(message(40), {23, C::CONFIGURATION_15X15_COMPACT, T::CONFIGURATION_ANY, false, false}); }),
              "Aztec Code: the message does not fit CONFIGURATION_15X15_COMPACT (AutoConfigurate is off): it needs 35 "
              "data codewords of 6 bits, more than the 17 codewords of its layers");
    EXPECT_EQ(errorOf([&] { sizeMessage(message(200), {23, C::CONFIGURATION_NONE, T::CONFIGURATION_COMPACT, true, false}); }),
              "Aztec Code: the message of 1000 bits fits no configuration from CONFIGURATION_15X15_COMPACT to "
              "CONFIGURATION_27X27_COMPACT with CorrectionLevel 23 (the largest holds 608 bits)");
    EXPECT_EQ(errorOf([&] { sizeMessage(message(4000), {5, C::CONFIGURATION_NONE, T::CONFIGURATION_ANY, true, false}); }),
              "Aztec Code: the message of 20000 bits fits no configuration from CONFIGURATION_15X15_COMPACT to "
              "CONFIGURATION_151X151 with CorrectionLevel 5 (the largest holds 19968 bits)");
    // Compact 4 layers hold 76 codewords, but the mode message counts 64 data codewords at most.
    EXPECT_EQ(errorOf([&] { sizeMessage(message(110), {0, C::CONFIGURATION_27X27_COMPACT, T::CONFIGURATION_ANY, false, false}); }),
              "Aztec Code: the message does not fit CONFIGURATION_27X27_COMPACT (AutoConfigurate is off): it needs 69 "
              "data codewords of 8 bits, more than the 64 that its mode message can state");
    // Reader initialisation: compact symbols of one layer, full-range ones up to 22 layers.
    EXPECT_EQ(errorOf([&] { sizeMessage(message(3), {23, C::CONFIGURATION_19X19_COMPACT, T::CONFIGURATION_ANY, false, true}); }),
              "Aztec Code: the message does not fit CONFIGURATION_19X19_COMPACT (AutoConfigurate is off): it needs "
              "reader initialisation, which compact symbols carry with 1 layer only");
    EXPECT_EQ(sizeMessage(message(30), {23, C::CONFIGURATION_NONE, T::CONFIGURATION_ANY, true, true}).configuration,
              C::CONFIGURATION_23X23);
    EXPECT_EQ(errorOf([&] { sizeMessage({}, {}); }),
              "Aztec Code: the message is empty: a symbol needs at least one data codeword");
    // A rule-of-thumb pick whose layers cannot hold the stuffed codewords
    // passes on to the next size: 0 percent and ones that stuff heavily.
    Message ones;
    for (int i = 0; i < 20; ++i)
        ones.bits.addBits(0b11111, 5);
    const SizedMessage sized = sizeMessage(ones, {0, C::CONFIGURATION_NONE, T::CONFIGURATION_ANY, true, false});
    const Configuration& c = configuration(sized.configuration);
    EXPECT_LE(static_cast<int>(sized.dataCodewords.size()), c.totalCodewords);
}

TEST(AztecSymbol, ModeMessages)
{
    // Rune 0: two zero nibbles have zero check nibbles; every nibble XOR 1010.
    EXPECT_EQ(buildRuneModeMessage(0).toString(), "1010101010101010101010101010");
    // Compact, 1 layer, 3 data codewords: 00 000010; with reader initialisation 00 100010.
    EXPECT_EQ(buildModeMessage(1, 3, true, false).toString().substr(0, 8), "00000010");
    EXPECT_EQ(buildModeMessage(1, 3, true, true).toString().substr(0, 8), "00100010");
    // Full-range: layers - 1 in 5 bits and the count in 11, 40 bits in all.
    const std::string full = buildModeMessage(32, 1664, false, false).toString();
    EXPECT_EQ(full.size(), 40u);
    EXPECT_EQ(full.substr(0, 16), "1111111001111111");
    EXPECT_EQ(buildModeMessage(2, 5, false, true).toString().substr(0, 16), "0000110000000100");
}

// The modules of a map as text rows, 'X' dark, '.' light or not set.
std::string picture(const TAztecMap& m, int from, int to)
{
    std::string s;
    for (int y = from; y <= to; ++y) {
        for (int x = from; x <= to; ++x)
            s += (m.getValueAt(x, y) == 1 || m.getValueAt(x, y) == 3) ? 'X' : '.';
        s += '\n';
    }
    return s;
}

TEST(AztecSymbol, BullsEyeOrientationMarksAndReferenceGrid)
{
    TAztecMap compact;
    compact.initialize(15, 15, true);
    EXPECT_EQ(compact.MinX(), -7);
    EXPECT_EQ(compact.MaxY(), 7);
    // The bull's-eye and the marks; the mode-message ring is not yet set.
    EXPECT_EQ(picture(compact, -5, 5), "XX........X\n"
                                       "XXXXXXXXXXX\n"
                                       ".X.......X.\n"
                                       ".X.XXXXX.X.\n"
                                       ".X.X...X.X.\n"
                                       ".X.X.X.X.X.\n"
                                       ".X.X...X.X.\n"
                                       ".X.XXXXX.X.\n"
                                       ".X.......X.\n"
                                       ".XXXXXXXXXX\n"
                                       "...........\n");
    const struct {
        int x, y, value;
    } marks[] = {{-5, -5, 1}, {-4, -5, 1}, {-5, -4, 1}, {5, -5, 1}, {5, -4, 1}, {4, -5, 0},
                 {5, 4, 1},   {5, 5, 0},   {-5, 5, 0},  {-4, 5, 0}, {-3, -5, -1}};
    for (const auto& m : marks)
        EXPECT_EQ(compact.getValueAt(m.x, m.y), m.value) << m.x << ", " << m.y;
    for (int d = 0; d <= 4; ++d)
        EXPECT_EQ(compact.getValueAt(d, 0), d % 2 == 0 ? 1 : 0);

    TAztecMap full;
    full.initialize(37, 37, false);
    for (int y = full.MinY(); y <= full.MaxY(); ++y) {
        EXPECT_EQ(full.getValueAt(0, y), y % 2 == 0 ? 3 : 2) << y;
        EXPECT_EQ(full.getValueAt(16, y), y % 2 == 0 ? 3 : 2) << y;
        EXPECT_EQ(full.getValueAt(y, -16), y % 2 == 0 ? 3 : 2) << y;
    }
    EXPECT_EQ(full.getValueAt(7, 7), 0);
    EXPECT_EQ(full.getValueAt(7, 6), 1);
    // The mode message skips the grid at (0, -7), (7, 0), (0, 7) and (-7, 0).
    TBitString ones;
    ones.addBits(-1, 40);
    full.placeModeMessage(ones, false);
    for (int i = -5; i <= 5; ++i) {
        const int expected = i == 0 ? 2 + ((7 + i) % 2 == 0) : 1;
        EXPECT_EQ(full.getValueAt(i, -7), expected) << i;
        EXPECT_EQ(full.getValueAt(7, i), expected) << i;
        EXPECT_EQ(full.getValueAt(i, 7), expected) << i;
        EXPECT_EQ(full.getValueAt(-7, i), expected) << i;
    }
    EXPECT_EQ(errorOf([&] { full.getValueAt(19, 0); }),
              "Aztec Code: module (19, 0) lies outside the matrix (-18 to 18, -18 to 18)");
}

TEST(AztecSymbol, DominoOrderAndLightStart)
{
    // 15 x 15: 104 positions for 102 bits; the two first positions, (-7, -7)
    // and (-6, -7), stay light, and the message's first bit goes to (-7, -6).
    TAztecMap m;
    m.initialize(15, 15, true);
    TBitString bits;
    bits.addBits(1, 1);
    bits.addBits(0, 101);
    m.placeDominos(bits, true);
    EXPECT_EQ(m.getValueAt(-7, -7), 0);
    EXPECT_EQ(m.getValueAt(-6, -7), 0);
    EXPECT_EQ(m.getValueAt(-7, -6), 1);
    // The last position: the top side's inner module at x = -5.
    TAztecMap last;
    last.initialize(15, 15, true);
    TBitString end;
    end.addBits(0, 101);
    end.addBits(1, 1);
    last.placeDominos(end, true);
    EXPECT_EQ(last.getValueAt(-5, -6), 1);
    EXPECT_EQ(last.getValueAt(-5, -7), 0);
    // Full-range, 1 layer: the grid line y = 0 is passed over on the left side.
    TAztecMap full;
    full.initialize(19, 19, false);
    TBitString fullBits;
    // Two light positions first, then the 9 dominos of y = -9 ... -1 take 16
    // message bits and 2 light ones: the next two bits go to y = 1.
    fullBits.addBits(0, 16);
    fullBits.addBits(0b11, 2);
    fullBits.addBits(0, 126 - 18);
    full.placeDominos(fullBits, false);
    EXPECT_EQ(full.getValueAt(-9, 0), 2);
    EXPECT_EQ(full.getValueAt(-9, 1), 1);
    EXPECT_EQ(full.getValueAt(-8, 1), 1);
    EXPECT_EQ(errorOf([&] {
                  TBitString tooMany;
                  tooMany.addBits(0, 105);
                  m.placeDominos(tooMany, true);
              }),
              "Aztec Code: 105 message bits do not fit the 104 modules of the data layers");
}

// zint's Aztec Rune as 11 rows of 0/1.
std::string zintRune(int value)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_AZRUNE;
    const std::string data = std::to_string(value);
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) != 0)
        return s->errtxt;
    std::string rows;
    for (int r = 0; r < s->rows; ++r) {
        for (int c = 0; c < s->width; ++c)
            rows += ((s->encoded_data[r][c >> 3] >> (c & 7)) & 1) ? '1' : '0';
        rows += '\n';
    }
    return rows;
}

TEST(AztecSymbol, RunesMatchZintsForAllValues)
{
    for (int value = 0; value < 256; ++value) {
        const TAztecMap rune = buildRune(value);
        ASSERT_EQ(rune.MaxX(), 6);
        std::string rows;
        for (int y = -5; y <= 5; ++y) {
            for (int x = -5; x <= 5; ++x)
                rows += rune.getValueAt(x, y) == 1 ? '1' : '0';
            rows += '\n';
        }
        EXPECT_EQ(rows, zintRune(value)) << "Rune " << value;
        // The outer ring of the 13 x 13 area stays unset.
        for (int i = -6; i <= 6; ++i) {
            EXPECT_EQ(rune.getValueAt(i, -6), TAztecMap::NotSet);
            EXPECT_EQ(rune.getValueAt(6, i), TAztecMap::NotSet);
        }
    }
    EXPECT_EQ(errorOf([] { buildRune(256); }), "Aztec Code: Rune must be between 0 and 255 (is 256)");
}

} // namespace
} // namespace quenzo::aztec
