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

bool moduleValue(std::uint16_t entry, const Codewords& codewords)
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

    for (int r = 0; r < size.maprows; ++r) {
        const int y = r + 1 + 2 * (r / size.datarows);
        for (int c = 0; c < size.mapcols; ++c) {
            const std::uint16_t entry = placement[static_cast<std::size_t>(r) * size.mapcols + c];
            if (moduleValue(entry, codewords))
                m.set(c + 1 + 2 * (c / size.datacols), y);
        }
    }
    return m;
}

} // namespace quenzo::datamatrix
