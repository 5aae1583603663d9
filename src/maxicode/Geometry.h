#pragma once
// The pixel geometry of a MaxiCode symbol: module pitch, hexagon and row
// sizes from the nominal width L in millimetres and the resolution, the
// bull's-eye, and the pixel pattern of one hexagon.
#include "quenzo/core/ModuleMatrix.h"
#include "quenzo/maxicode/Maxicode.h"

#include <cstdint>

namespace quenzo::maxicode {

inline constexpr double maxLengthMm = 1000;
inline constexpr int maxResolution = 2400; // dots per inch

// The geometry for L millimetres at `resolution` dots per inch, with the
// bull's-eye centre moved by `left` and `top` (margins plus offsets; a
// centre beyond the int range saturates, and a paint refuses such margins
// before it draws). Never
// usable for L outside (0, maxLengthMm] or a resolution outside 1 to
// maxResolution.
TMaxicodeGeometry computeGeometry(double L, int resolution, std::int64_t left, std::int64_t top);

// The dark pixels of one hexagon (width x height cells): the fixed pattern
// of the pair (FWpixels, FVpixels) when there is one, otherwise a hexagon
// with vertical sides and pointed top and bottom, FtolerancePixels blank
// rows above and columns left of it.
ModuleMatrix hexagonPattern(const TMaxicodeGeometry& geometry);

} // namespace quenzo::maxicode
