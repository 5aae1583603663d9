#include "pdf417/RowPainter.h"

#include "quenzo/frame/SymbolControl.h"

#include <algorithm>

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
    for (int row = 0; row < modules.height(); ++row) {
        const int y = g.top + row * g.rowHeight;
        int x = 0;
        while (x < modules.width()) {
            if (!modules.get(x, row)) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < modules.width() && modules.get(x, row))
                ++x;
            const int left = g.left + first * g.moduleWidth;
            const int width = (x - first) * g.moduleWidth;
            if (g.barRectangles)
                fillBarRect(canvas, left, y, shave(width, g.horizontalShaving), height);
            else
                fillInclusiveRect(canvas, left, y, width, height);
        }
    }
}

} // namespace quenzo::pdf417
