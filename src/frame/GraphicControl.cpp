/*
 * Returns the control's canvas after resizing its area to the current Width and Height.
 */
#include "quenzo/frame/GraphicControl.h"

namespace quenzo {

TCanvas& TGraphicControl::Canvas()
{
    if (FArea.Width() != Width || FArea.Height() != Height)
        FArea.setSize(Width, Height);
    return FArea.Canvas();
}

} // namespace quenzo
