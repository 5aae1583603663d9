#pragma once
// The Aztec Code symbol sizes (ISO/IEC 24778, symbol sizes and capacities):
// compact symbols of 1 to 4 layers and full-range symbols of 1 to 32 layers,
// by the ordinal of TAztecConfiguration. Everything in a row follows from
// the kind and the number of layers; tests/data/aztec_layers.tsv holds the
// standard's figures, and the Aztec tests compare every row with it.
#include "quenzo/aztec/AztecTypes.h"

#include <array>

namespace quenzo::aztec {

struct Configuration {
    bool compact = false;
    int layers = 0;
    int size = 0;           // modules per side, reference grid lines included
    int codewordBits = 0;   // 6, 8, 10 or 12
    int totalCodewords = 0; // data and check words that the layers hold
    int layerBits = 0;      // modules of the data layers

    constexpr int capacityBits() const { return totalCodewords * codewordBits; }
    // The largest data-codeword count that the mode message can state.
    constexpr int maxDataCodewords() const { return compact ? 64 : 2048; }
};

// Bull's-eye radius: 4 modules around the centre for compact symbols, 6 for
// full-range ones; the mode message runs on the ring just outside it.
constexpr int bullsEyeRadius(bool compact) { return compact ? 4 : 6; }

// Full-range symbols carry a reference grid on every 16th row and column
// counted from the centre; the data layers leave those lines free.
constexpr bool onGridLine(int coordinate) { return coordinate % 16 == 0; }

// The distance from the centre of the outer ring of the data layers.
constexpr int halfSize(bool compact, int layers)
{
    int distance = bullsEyeRadius(compact) + 1; // the mode-message ring
    for (int rings = 0; rings < 2 * layers;) {
        ++distance;
        if (compact || !onGridLine(distance))
            ++rings;
    }
    return distance;
}

// By layers alike for both kinds (compact symbols stop at 4 layers).
constexpr int codewordBitsFor(int layers)
{
    if (layers <= 2)
        return 6;
    if (layers <= 8)
        return 8;
    return layers <= 22 ? 10 : 12;
}

constexpr Configuration makeConfiguration(bool compact, int layers)
{
    Configuration c;
    c.compact = compact;
    c.layers = layers;
    c.size = 2 * halfSize(compact, layers) + 1;
    c.codewordBits = codewordBitsFor(layers);
    // Each layer is two rings of dominoes; a ring of layer i has 4 sides of
    // (base + 4 i) modules, where the reference grid takes nothing away.
    c.layerBits = ((compact ? 88 : 112) + 16 * layers) * layers;
    c.totalCodewords = c.layerBits / c.codewordBits;
    return c;
}

// By ordinal of TAztecConfiguration; row 0 (CONFIGURATION_NONE) is empty.
inline constexpr std::array<Configuration, aztecConfigurationCount> configurations = [] {
    std::array<Configuration, aztecConfigurationCount> table{};
    int next = 1;
    for (int layers = 1; layers <= 4; ++layers) {
        // By capacity, compact and full-range symbols of 1 to 4 layers alternate.
        table[next++] = makeConfiguration(true, layers);
        table[next++] = makeConfiguration(false, layers);
    }
    for (int layers = 5; layers <= 32; ++layers)
        table[next++] = makeConfiguration(false, layers);
    return table;
}();

constexpr const Configuration& configuration(TAztecConfiguration c) { return configurations[static_cast<int>(c)]; }

static_assert(configurations[1].compact && configurations[1].size == 15 && configurations[1].totalCodewords == 17);
static_assert(!configurations[2].compact && configurations[2].size == 19 && configurations[2].capacityBits() == 126);
static_assert(configurations[3].compact && configurations[3].layers == 2 && configurations[3].capacityBits() == 240);
static_assert(configurations[5].compact && configurations[5].capacityBits() == 408);
static_assert(configurations[7].compact && configurations[7].size == 27 && configurations[7].capacityBits() == 608);
static_assert(configurations[8].size == 31 && configurations[8].capacityBits() == 704);
static_assert(configurations[13].size == 53 && configurations[13].totalCodewords == 230);
static_assert(configurations[27].size == 113 && configurations[27].capacityBits() == 11040);
static_assert(configurations[36].size == 151 && configurations[36].totalCodewords == 1664);

} // namespace quenzo::aztec
