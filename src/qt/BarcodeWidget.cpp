/*
 * Shows a symbol control in a Qt widget. Properties are set and read by name through the control's
 * property table. Every set calls changed to update layout, repaint and emit propertyChanged, and
 * painting or printing draws the control through the Paint helpers.
 */
#include "quenzo/qt/BarcodeWidget.h"

#include "quenzo/frame/Exception.h"
#include "quenzo/qt/Paint.h"

#include <QPainter>
#include <QPrinter>

#include <exception>

namespace quenzo::qt {

BarcodeWidget::BarcodeWidget(std::unique_ptr<TSymbolControl> control, QWidget* parent)
    : QWidget(parent), FControl(std::move(control))
{
    // Members dereference FControl unchecked, so a null control is refused here.
    if (!FControl)
        throw Exception("BarcodeWidget needs a control to show");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

BarcodeWidget::~BarcodeWidget() = default;

void BarcodeWidget::setSymbolProperty(std::string_view name, std::string_view value)
{
    quenzo::setProperty(*FControl, FControl->properties(), name, value);
    changed();
}

std::string BarcodeWidget::symbolProperty(std::string_view name) const
{
    return quenzo::getProperty(*FControl, FControl->properties(), name);
}

void BarcodeWidget::changed()
{
    updateGeometry();
    update();
    emit propertyChanged();
}

void BarcodeWidget::print(QPrinter& printer) { paintControlScaled(*FControl, printer); }

QSize BarcodeWidget::sizeHint() const
{
    try {
        const TPoint extent = FControl->measure();
        return {extent.x, extent.y};
    } catch (const std::exception&) {
        // A control that cannot be measured still gets a 100 by 100 hint.
        return {100, 100};
    }
}

void BarcodeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    try {
        paintControl(*FControl, painter, logicalDpiY());
        FLastError.clear();
    } catch (const std::exception& e) {
        // The message replaces any partial drawing and stays in FLastError until a paint succeeds.
        FLastError = QString::fromUtf8(e.what());
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::red);
        painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, FLastError);
    }
}

} // namespace quenzo::qt
