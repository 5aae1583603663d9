/*
 * Implements the helpers that create and place the forms' widgets. A widget gets its object name
 * and its geometry in client coordinates. Window sizes given with the frame are converted with the
 * fixed FrameWidth and FrameHeight. Number fields are read through the library's lenient
 * string-to-integer conversion.
 */
#include "demo/FormBuilder.h"

#include "quenzo/frame/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace quenzo::demo {
namespace {

// Names and positions a newly created widget, then returns it with its own type so callers can go
// on using it.
template <class W>
W* place(W* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

void setClientSize(QWidget* form, int width, int height) { form->setFixedSize(width, height); }

void setOuterSize(QWidget* form, int width, int height)
{
    // A 410 x 522 outer size gives a fixed client area of 402 x 488.
    form->setFixedSize(width - FrameWidth, height - FrameHeight);
}

void centreOnScreen(QWidget* form)
{
    // Without a screen the window stays where it is.
    const QScreen* screen = form->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is added back so the whole window is centred. On a 1920 x 1040 area at (0, 0), a
    // 402 x 488 client becomes 410 x 522 and moves to (755, 259).
    const int outerWidth = form->width() + FrameWidth;
    const int outerHeight = form->height() + FrameHeight;
    form->move(area.x() + (area.width() - outerWidth) / 2, area.y() + (area.height() - outerHeight) / 2);
}

void applyFormFont(QWidget* form)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // A pixel size keeps the text at 11 pixels whatever the screen's DPI.
    font.setPixelSize(11);
    form->setFont(font);
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& caption, int x, int y)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    // Sized after the caption is set, so the label is exactly as wide as its text.
    label->adjustSize();
    return label;
}

void wrapLabelAt(QLabel* label, int right)
{
    // geometry().right() is x + width - 1. A label that ends left of `right` is left unchanged.
    if (label->geometry().right() < right)
        return;
    // A label at x 104 wrapping at 521 becomes 417 wide, and its height is whatever that width
    // needs.
    const int width = right - label->x();
    label->setWordWrap(true);
    label->resize(width, label->heightForWidth(width));
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return place(new QPushButton(caption, parent), name, geometry);
}

QLineEdit* addEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    return place(new QLineEdit(text, parent), name, geometry);
}

QComboBox* addCombo(QWidget* parent, const char* name, const QStringList& items, const QRect& geometry)
{
    auto* combo = place(new QComboBox(parent), name, geometry);
    combo->addItems(items);
    // addItems selects item 0, so the selection is cleared again.
    combo->setCurrentIndex(-1);
    return combo;
}

QCheckBox* addCheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    return place(new QCheckBox(caption, parent), name, geometry);
}

// Example: "12abc" reads as 12 and "" as 0.
int fieldValue(const QLineEdit* edit) { return lenientStrToInt(fieldText(edit)); }

std::u16string fieldText(const QLineEdit* edit) { return edit->text().toStdU16String(); }

} // namespace quenzo::demo
