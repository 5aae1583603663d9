// Pixel sizes from millimetres: the module pitch that comes closest to L / 29
// and, when that gives a symbol outside the sizes a reader accepts, the
// neighbouring pitch towards the exact value.
#include "maxicode/Geometry.h"

#include "frame/Rounding.h"
#include "maxicode/HexagonPatterns.h"

#include <algorithm>
#include <cmath>

namespace quenzo::maxicode {

namespace {

constexpr double toleranceMm = 0.12; // gap between neighbouring hexagons
constexpr std::array<double, 6> ringRadiiMm{0.51, 1.18, 1.86, 2.53, 3.2, 3.87};
const double sqrt3 = std::sqrt(3.0);

void setPitch(TMaxicodeGeometry& g, int pitch)
{
    g.FXpixels = pitch;
    g.FWpixels = pitch;
    g.FVpixels = roundHalfEven(2 / sqrt3 * pitch);
    g.FYpixels = roundHalfEven(1.5 / sqrt3 * pitch);
    g.La = 29.0 * g.FXpixels / g.Fdpm;
    g.Ha = 32.0 * g.FYpixels / g.Fdpm;
}

bool acceptable(const TMaxicodeGeometry& g) { return g.La >= 24 && g.La <= 27 && g.Ha >= 22.9 && g.Ha <= 25.8; }

} // namespace

TMaxicodeGeometry computeGeometry(double L, int resolution, std::int64_t left, std::int64_t top)
{
    TMaxicodeGeometry g;
    // Outside these no pitch can fit, and the pixel arithmetic stays in range.
    if (!(L > 0 && L <= maxLengthMm) || resolution < 1 || resolution > maxResolution)
        return g;
    g.Fdpm = resolution / 25.0;
    for (std::size_t k = 0; k < ringRadiiMm.size(); ++k)
        g.radii[k] = roundHalfEven(g.Fdpm * ringRadiiMm[k]);
    g.FL = L;
    g.FW = L / 29;
    g.FV = 2 / sqrt3 * g.FW;
    g.FX = g.FW;
    g.FY = 1.5 / sqrt3 * g.FW;
    g.FH = 32 * g.FY;
    g.FLpixels = roundHalfEven(L * g.Fdpm);
    setPitch(g, roundHalfEven(g.FLpixels / 29.0));
    if (!acceptable(g)) {
        // The other neighbour of the exact pitch FLpixels / 29.
        const int pitch = g.FLpixels / 29.0 >= g.FXpixels ? g.FXpixels + 1 : g.FXpixels - 1;
        setPitch(g, pitch);
        if (!acceptable(g))
            return g;
    }
    g.usable = true;
    g.centerY = saturateToInt(top + g.FVpixels / 2 + 16 * g.FYpixels);
    g.centerX = saturateToInt(left + g.FXpixels / 2 + 14 * g.FXpixels);
    g.FtolerancePixels = roundHalfEven(toleranceMm * g.Fdpm);
    g.preferredWidth = 30 * g.FXpixels;
    g.preferredHeight = 32 * g.FYpixels + g.FVpixels;
    return g;
}

ModuleMatrix hexagonPattern(const TMaxicodeGeometry& g)
{
    for (const FixedHexagon& fixed : fixedHexagons) {
        if (fixed.pitch != g.FWpixels || fixed.height != g.FVpixels)
            continue;
        const auto width = static_cast<int>(fixed.rows.find('\n'));
        const auto height = static_cast<int>(std::count(fixed.rows.begin(), fixed.rows.end(), '\n'));
        ModuleMatrix pattern(width, height);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                pattern.set(c, r, fixed.rows[static_cast<std::size_t>(r * (width + 1) + c)] == '#');
        return pattern;
    }
    // A block of (V - t) x (X - t) pixels with its four corners cut in steps
    // of one pixel per column, placed t pixels from the top and left.
    const int X = g.FXpixels;
    const int V = g.FVpixels;
    const int t = g.FtolerancePixels;
    ModuleMatrix pattern(X, V);
    const int C = X - t;
    const int R = V - t;
    if (C <= 0 || R <= 0)
        return pattern;
    const int n = (C - C / 3) / 2;
    for (int col = 0; col < C; ++col) {
        const int fromEdge = std::min(col, C - 1 - col);
        const int cut = std::max(0, n - fromEdge);
        for (int row = cut; row < R - cut; ++row)
            pattern.set(t + col, t + row);
    }
    return pattern;
}

} // namespace quenzo::maxicode
