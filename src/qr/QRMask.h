#pragma once
// Data masks of the QR family and the choice among them: the penalty rules
// for QR Code, the edge score for Micro QR Code.
#include "quenzo/core/FunctionMatrix.h"
#include "quenzo/core/ModuleMatrix.h"

#include <array>
#include <cstdint>

namespace quenzo {
class TQRBitMap;
}

namespace quenzo::qr {

// Whether mask `mask` inverts the module in row i, column j (ISO/IEC 18004
// data mask patterns).
constexpr bool maskCondition(int mask, int i, int j)
{
    switch (mask) {
    case 0:
        return (i + j) % 2 == 0;
    case 1:
        return i % 2 == 0;
    case 2:
        return j % 3 == 0;
    case 3:
        return (i + j) % 3 == 0;
    case 4:
        return (i / 2 + j / 3) % 2 == 0;
    case 5:
        return (i * j) % 2 + (i * j) % 3 == 0;
    case 6:
        return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default:
        return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

// Every condition repeats after 12 rows and 12 columns: entry [i % 12][j % 12]
// holds bit m set when mask m inverts the module.
inline constexpr int maskPeriod = 12;
constexpr std::array<std::array<std::uint8_t, maskPeriod>, maskPeriod> makeMaskPeriods()
{
    std::array<std::array<std::uint8_t, maskPeriod>, maskPeriod> t{};
    for (int i = 0; i < maskPeriod; ++i)
        for (int j = 0; j < maskPeriod; ++j)
            for (int m = 0; m < 8; ++m)
                if (maskCondition(m, i, j))
                    t[i][j] = static_cast<std::uint8_t>(t[i][j] | (1u << m));
    return t;
}
inline constexpr auto maskPeriods = makeMaskPeriods();

constexpr bool periodsHold()
{
    for (int m = 0; m < 8; ++m)
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j)
                if (maskCondition(m, i, j) != ((maskPeriods[i % 12][j % 12] >> m) & 1))
                    return false;
    return true;
}
static_assert(periodsHold());

// The penalty of each mask for a QR Code symbol whose cells hold the
// function patterns and codewords, with the format and version areas still
// reserved. Each mask is scored with its format information and the version
// information written in.
std::array<int, 8> maskPenalties(const FunctionMatrix& cells, int levelBits);

// The mask with the lowest penalty; equal penalties go to the lower number.
int bestMask(const std::array<int, 8>& penalties);
int selectMask(const FunctionMatrix& cells, int levelBits);
// QR Code's choice for a matrix: selectMask of its cells.
int selectQrMask(const TQRBitMap& matrix, int levelBits);

// Micro QR: with SUM1 the dark modules of the right edge below its top
// module and SUM2 those of the bottom edge, the score is 16 x the smaller
// sum plus the larger.
int microMaskScore(const ModuleMatrix& symbol);
// The Micro QR mask with the highest score, the lower number on equal
// scores. The edges hold no format information, so each mask is scored on
// the edge modules alone and the symbol number does not matter.
int selectMicroMask(const TQRBitMap& matrix, int symbolNumber);

} // namespace quenzo::qr
