#pragma once
// Helpers that build the forms from their component lists: every component
// gets its name (objectName), caption and geometry in client coordinates.
// Click handlers run guarded (see Messages.h).
#include "demo/Messages.h"

#include <QAbstractButton>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quenzo::demo {

// The window frame of the platform the layouts were drawn for: forms whose
// size is given with the frame get a client area that much smaller.
inline constexpr int FrameWidth = 8;
inline constexpr int FrameHeight = 34;

// Fixed-size window with the given client area.
void setClientSize(QWidget* form, int width, int height);
// Fixed-size window whose size with the frame is width x height.
void setOuterSize(QWidget* form, int width, int height);
// Places the window (frame included) in the middle of its screen.
void centreOnScreen(QWidget* form);
// The forms' default font: "MS Sans Serif" (or the face that stands for it), 11 pixels.
void applyFormFont(QWidget* form);

// A label sized to its caption, at (x, y).
QLabel* addLabel(QWidget* parent, const char* name, const QString& caption, int x, int y);
// Wraps a label that would reach past `right` onto further lines that end there.
void wrapLabelAt(QLabel* label, int right);
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
QLineEdit* addEdit(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// A drop-down list with no item selected (current index -1).
QComboBox* addCombo(QWidget* parent, const char* name, const QStringList& items, const QRect& geometry);
QCheckBox* addCheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);

// A number field read with the library's lenient conversion: the value of
// the valid leading part, 0 when there is none.
int fieldValue(const QLineEdit* edit);
std::u16string fieldText(const QLineEdit* edit);

// Runs form->handler() on every click; an error it raises goes to the error box.
template <class Form>
void onClick(QAbstractButton* button, Form* form, void (Form::*handler)())
{
    QObject::connect(button, &QAbstractButton::clicked, form,
                     [form, handler] { runGuarded(form, [form, handler] { (form->*handler)(); }); });
}

} // namespace quenzo::demo
