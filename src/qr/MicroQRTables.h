#pragma once
// Version tables of Micro QR Code: the capacity and error correction of
// every version and level, the symbol numbers of the format information,
// and the mode indicators and count lengths of each version.
#include "qr/QRSegments.h"

#include <array>

namespace quenzo::qr {

// One level of one version: one Reed-Solomon block. M1 and M3 end their
// data in a 4-bit codeword, so their data bits are 8 x dataCodewords - 4.
struct MicroECLevel {
    int dataBits;      // -1: the version has no such level
    int dataCodewords;
    int ecCodewords;
    int symbolNumber;  // the 3 bits of the format information
};

// From microqr_ec.tsv: ISO/IEC 18004 Tables 1, 7 and 9 for M1 to M4, and the
// symbol numbers of Table 13. Indexed by version (row 0 unused), then level
// L, M, Q; M1's error detection stands in the L column.
inline constexpr MicroECLevel noMicroLevel{-1, 0, 0, -1};
inline constexpr std::array<std::array<MicroECLevel, 3>, 5> microECTable{{
    {{noMicroLevel, noMicroLevel, noMicroLevel}},                   // unused
    {{{20, 3, 2, 0}, noMicroLevel, noMicroLevel}},                  // M1
    {{{40, 5, 5, 1}, {32, 4, 6, 2}, noMicroLevel}},                 // M2
    {{{84, 11, 6, 3}, {68, 9, 8, 4}, noMicroLevel}},                // M3
    {{{128, 16, 8, 5}, {112, 14, 10, 6}, {80, 10, 14, 7}}},         // M4
}};

// Modules per side, 9 + 2 x version.
constexpr int microSymbolSize(int version) { return 9 + 2 * version; }
// Modules left for codewords: all but the finder with its separator (8 x 8),
// the two timing lines and the 15 format modules.
constexpr int microDataModules(int version)
{
    const int size = microSymbolSize(version);
    return size * size - 64 - 2 * (size - 8) - 15;
}
// Bits of the terminator: 3 in M1, two more in each larger version.
constexpr int microTerminatorBits(int version) { return 1 + 2 * version; }

// The segment header of each mode (numeric, alphanumeric, byte, Kanji) in a
// version: mode indicators of version - 1 bits (none in M1), ISO/IEC 18004
// Table 2, and the count lengths of Table 3. A count length of 0 marks a mode
// the version does not have.
constexpr std::array<SegmentHeader, 4> microSegmentHeaders(int version)
{
    constexpr int countBits[5][4] = {{0, 0, 0, 0}, {3, 0, 0, 0}, {4, 3, 0, 0}, {5, 4, 4, 3}, {6, 5, 5, 4}};
    std::array<SegmentHeader, 4> headers{};
    for (int mode = 0; mode < 4; ++mode)
        headers[static_cast<std::size_t>(mode)] = {mode, version - 1, countBits[version][mode]};
    return headers;
}

constexpr bool hasMode(int version, Mode mode)
{
    return microSegmentHeaders(version)[static_cast<std::size_t>(mode)].countBits > 0;
}

namespace micro_table_checks {
constexpr bool levelsAddUp()
{
    for (int v = 1; v <= 4; ++v) {
        const int shortLast = v % 2 == 1 ? 4 : 0;
        for (const MicroECLevel& l : microECTable[v]) {
            if (l.dataBits < 0)
                continue;
            if (l.dataBits != 8 * l.dataCodewords - shortLast ||
                8 * (l.dataCodewords + l.ecCodewords) - shortLast != microDataModules(v))
                return false;
        }
    }
    return true;
}
} // namespace micro_table_checks

static_assert(micro_table_checks::levelsAddUp(), "Micro QR table disagrees with the module count");
static_assert(microDataModules(1) == 36 && microDataModules(4) == 192);
static_assert(microSegmentHeaders(4)[2].indicator == 0b010 && microSegmentHeaders(4)[2].indicatorBits == 3);
static_assert(!hasMode(1, Mode::Alphanumeric) && hasMode(2, Mode::Alphanumeric) && !hasMode(2, Mode::Byte));

} // namespace quenzo::qr
