#include "datamatrix/ModuleLayout.h"

namespace quenzo::datamatrix {

namespace {

// One region block of (datarows + 2) x (datacols + 2) modules at (left, top):
// solid left column and bottom row; alternating top row (dark at even
// offsets) and right column (dark at odd offsets).
void drawRegionBorder(ModuleMatrix& m, int left, int top, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        m.set(left, top + y);
        if (y % 2 == 1)
            m.set(left + width - 1, top + y);
    }
    for (int x = 0; x < width; ++x) {
        m.set(left + x, top + height - 1);
        if (x % 2 == 0)
            m.set(left + x, top);
    }
}

bool moduleValue(std::uint16_t entry, const std::uint8_t* codewords)
{
    if (entry <= 1)
        return entry == 1;
    const int bit = entry % 10; // 1 is the most significant
    return (codewords[entry / 10 - 1] >> (8 - bit)) & 1;
}

} // namespace

ModuleMatrix layoutModules(const SymbolSize& size, const Placement& placement, const Codewords& codewords)
{
    ModuleMatrix m(size.cols, size.rows);
    const int across = regionsAcross(size);
    const int down = size.regions / across;
    const int blockWidth = size.datacols + 2;
    const int blockHeight = size.datarows + 2;
    for (int a = 0; a < across; ++a)
        for (int b = 0; b < down; ++b)
            drawRegionBorder(m, a * blockWidth, b * blockHeight, blockWidth, blockHeight);

    // Everything the loop reads is held in locals: a byte store may alias any
    // object, so fields and vectors would be reloaded after every module.
    const std::uint8_t* bytes = codewords.data();
    const int mapcols = size.mapcols;
    const int datacols = size.datacols;
    for (int r = 0; r < size.maprows; ++r) {
        const int y = r + 1 + 2 * (r / size.datarows);
        std::uint8_t* cells = m.row(y);
        const std::uint16_t* entries = placement.data() + static_cast<std::size_t>(r) * mapcols;
        // Column c of the mapping matrix is module c + 1 + 2 * (c / datacols),
        // counted along instead of divided.
        int x = 1;
        int inRegion = 0;
        for (int c = 0; c < mapcols; ++c) {
            cells[x] |= moduleValue(entries[c], bytes) ? 1 : 0;
            if (++inRegion == datacols) {
                inRegion = 0;
                x += 3;
            } else {
                ++x;
            }
        }
    }
    return m;
}

} // namespace quenzo::datamatrix
