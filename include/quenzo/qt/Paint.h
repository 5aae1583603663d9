#pragma once
// Painting a symbol control onto any Qt paint device: a QImage, a QPixmap, a
// widget, a QPrinter, a QPdfWriter or a QSvgGenerator.
#include <QtGlobal>

class QPaintDevice;
class QPainter;
class QPrinter;

namespace quenzo {
class TSymbolControl;
}

namespace quenzo::qt {

// The resolution the controls' pixel sizes are drawn for: a screen's 96 dots per inch.
inline constexpr int ScreenDotsPerInch = 96;

// Paints the symbol with the control's own properties (offsets, module
// sizes), one control pixel to one device pixel. Errors of the control
// (Exception) go to the caller; what was painted before stays.
void paintControl(TSymbolControl& control, QPaintDevice& device);

// The same on a painter that is already active on its device; the painter's
// transform applies. `dotsPerInch` sizes the texts (the device's resolution
// when the transform is the identity).
void paintControl(TSymbolControl& control, QPainter& painter, int dotsPerInch);

// Paints the symbol so that it has on the device the physical size it has
// on a screen of 96 dots per inch: at 600 dots per inch every control pixel
// covers 6.25 device pixels, drawn at the device's full resolution.
void paintControlScaled(TSymbolControl& control, QPaintDevice& device);

} // namespace quenzo::qt
