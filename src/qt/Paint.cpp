/*
 * Paints a control through a PainterCanvas. It can paint onto an already active painter at a given
 * resolution, onto a device at the device's own resolution, or onto a device scaled so the control
 * lays itself out at ScreenDotsPerInch.
 */
#include "quenzo/qt/Paint.h"

#include "quenzo/frame/Exception.h"
#include "quenzo/frame/SymbolControl.h"
#include "quenzo/qt/PainterCanvas.h"

#include <QPaintDevice>
#include <QPainter>

namespace quenzo::qt {
namespace {

QPainter& begin(QPainter& painter, QPaintDevice& device)
{
    if (!painter.begin(&device))
        throw Exception("The symbol cannot be painted: the paint device cannot be drawn on");
    return painter;
}

} // namespace

void paintControl(TSymbolControl& control, QPainter& painter, int dotsPerInch)
{
    PainterCanvas canvas(painter, dotsPerInch);
    control.paintBarcode(canvas);
}

void paintControl(TSymbolControl& control, QPaintDevice& device)
{
    QPainter painter;
    paintControl(control, begin(painter, device), device.logicalDpiY());
}

void paintControlScaled(TSymbolControl& control, QPaintDevice& device)
{
    QPainter painter;
    begin(painter, device);
    // A device at twice ScreenDotsPerInch is drawn at scale 2, so the layout matches the one on
    // screen.
    const double scale = static_cast<double>(device.logicalDpiY()) / ScreenDotsPerInch;
    painter.scale(scale, scale);
    paintControl(control, painter, ScreenDotsPerInch);
}

} // namespace quenzo::qt
