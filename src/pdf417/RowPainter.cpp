#include "pdf417/RowPainter.h"

#include "frame/BoxFiller.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace quenzo::pdf417 {

namespace {

int shave(int size, int shaving) { return shaving > 0 && size > 0 ? std::max(size - shaving, 1) : size; }

} // namespace

void paintRows(TCanvas& canvas, const ModuleMatrix& modules, const RowGeometry& g, TColor barColor)
{
    canvas.Pen.Width = 1;
    canvas.Pen.Color = barColor;
    canvas.Brush.Color = barColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    const int height = g.barRectangles ? shave(g.rowHeight, g.verticalShaving) : g.rowHeight;
    BoxFiller fill(canvas);
    // The dark runs of a row are found first and drawn after. The scan has
    // no branch on the modules (a run ends wherever the data say, which a
    // processor cannot predict): every column is written as a possible start
    // and end, and the counts advance only where one is.
    const int columns = modules.width();
    std::vector<int> starts(static_cast<std::size_t>(columns) + 1);
    std::vector<int> ends(static_cast<std::size_t>(columns) + 1);
    std::vector<std::pair<int, int>> runs; // first module, modules
    runs.reserve(static_cast<std::size_t>(columns / 2 + 1));
    for (int row = 0; row < modules.height(); ++row) {
        std::size_t startCount = 0;
        std::size_t endCount = 0;
        bool previous = false;
        const std::uint8_t* cells = modules.row(row);
        for (int x = 0; x < columns; ++x) {
            const bool dark = cells[x] != 0;
            starts[startCount] = x;
            startCount += dark && !previous;
            ends[endCount] = x;
            endCount += !dark && previous;
            previous = dark;
        }
        if (previous)
            ends[endCount++] = columns;
        runs.clear();
        for (std::size_t i = 0; i < startCount; ++i)
            runs.emplace_back(starts[i], ends[i] - starts[i]);
        const int y = g.top + row * g.rowHeight;
        if (g.barRectangles) {
            // Every bar of the row in one band: (left, width) in pixels.
            for (auto& [first, length] : runs) {
                first = g.left + first * g.moduleWidth;
                length = shave(length * g.moduleWidth, g.horizontalShaving);
            }
            fill.barBand(runs, y, height);
            continue;
        }
        for (const auto& [first, length] : runs)
            fill.inclusive(g.left + first * g.moduleWidth, y, length * g.moduleWidth, height);
    }
}

} // namespace quenzo::pdf417
