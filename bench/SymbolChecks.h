#pragma once
// Describes what a library produced in the terms that must agree for a fair
// comparison: the symbol's size and format, read back from its modules or
// pixels; independent of how each library reports it.
#include "Runner.h"

#include <string>

namespace bench {

// "version 3-M, 29 x 29 modules", "24 x 24 modules",
// "30 rows x 30 columns, error level 5, 579 x 30 modules", "475 modules, 43 symbol characters".
// A matrix that is no valid symbol of its kind is described as such.
std::string describeMatrix(Symbology symbology, const quenzo::ModuleMatrix& modules);

// "37 x 37 pixels, symbol 29 x 29 at (4, 4)": the image and the box around its
// dark pixels, less `overhang` pixels right and below.
std::string describeBitmap(const quenzo::ModuleMatrix& pixels, int overhangX, int overhangY);

// MaxiCode images: hexagons and rings are drawn differently by every
// library, so only the size is compared, rounded to 10 pixels: "about 300 x
// 300 pixels (to the nearest 10)".
std::string describeMaxicodeBitmap(const quenzo::ModuleMatrix& pixels);

} // namespace bench
