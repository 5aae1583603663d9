/*
 * Lays out the codewords of a MicroPDF417 format as module rows. Codewords are read row by row
 * from the vector, and each is drawn from the pattern table of its row's cluster, between row
 * address patterns numbered on from the format's starting numbers.
 */
#include "pdf417/MicroPdf417Matrix.h"

#include "pdf417/MicroFormatTable.h"
#include "pdf417/PatternTable.h"
#include "pdf417/Pdf417Matrix.h"
#include "pdf417/RapTable.h"

#include <cassert>

namespace quenzo::pdf417 {

namespace {

constexpr int RapModules = 10;

// Pattern numbers are 1-based and the tables are indexed from 0.
std::uint32_t sideRap(int number) { return sideRapPatterns[static_cast<std::size_t>(number - 1)]; }
std::uint32_t centreRap(int number) { return centreRapPatterns[static_cast<std::size_t>(number - 1)]; }

} // namespace

ModuleMatrix microPdf417Matrix(const TVector& codewords, int format)
{
    const MicroFormat& f = microFormats[static_cast<std::size_t>(format)];
    assert(static_cast<int>(codewords.size()) == f.totalCodewords());
    // The centre pattern stands before this column (0-based), if any.
    const int centreBefore = f.columns == 3 ? 1 : f.columns == 4 ? 2 : -1;
    ModuleMatrix m(f.widthModules(), f.rows);
    std::size_t q = 0;
    for (int r = 0; r < f.rows; ++r) {
        const int left = rapNumber(f.leftRap, r);
        // Offset of this cluster's block in codewordPatterns, which holds CodewordCount patterns
        // per cluster.
        const std::size_t cluster = static_cast<std::size_t>(rapCluster(left)) * CodewordCount;
        int x = 0;
        putPattern(m, x, r, sideRap(left), RapModules);
        for (int c = 0; c < f.columns; ++c) {
            if (c == centreBefore)
                putPattern(m, x, r, centreRap(rapNumber(f.centreRap, r)), RapModules);
            // q runs across the whole vector, so row r holds codewords r * columns up to the start
            // of the next row.
            putPattern(m, x, r, codewordPatterns[cluster + static_cast<std::size_t>(codewords[q++])], 17);
        }
        putPattern(m, x, r, sideRap(rapNumber(f.rightRap, r)), RapModules);
        putPattern(m, x, r, 1, 1); // stop bar
    }
    return m;
}

} // namespace quenzo::pdf417
