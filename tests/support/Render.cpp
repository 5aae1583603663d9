/*
 * Sizes a bitmap from the control's measure and paints the barcode onto its canvas.
 */
#include "support/Render.h"

namespace quenzo::testing {

std::unique_ptr<TBitmap> render(TSymbolControl& control)
{
    const TPoint size = control.measure();
    auto image = std::make_unique<TBitmap>(size.x, size.y);
    control.paintBarcode(image->Canvas());
    return image;
}

} // namespace quenzo::testing
