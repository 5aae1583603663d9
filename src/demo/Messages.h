#pragma once
// Messages to the user: information boxes with an OK button, and the error
// box that every failure of a click handler ends in. Handlers run through
// runGuarded(), which turns an escaping exception into that error box so the
// form stays usable.
#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QWidget;

namespace quenzo::demo {

enum class MessageKind { Information, Error };

// Shows a message; the default presenter opens a modal QMessageBox.
using MessagePresenter = std::function<void(QWidget* parent, MessageKind kind, const QString& text)>;

void showMessage(QWidget* parent, MessageKind kind, const QString& text);
inline void showInformation(QWidget* parent, const QString& text) { showMessage(parent, MessageKind::Information, text); }

// The presenter used while no other is installed: a QMessageBox with an OK button.
void presentInMessageBox(QWidget* parent, MessageKind kind, const QString& text);

// Shows the exception in the error box.
void reportException(QWidget* parent, const std::exception_ptr& error);

// Runs a handler; an exception it raises is shown in the error box.
template <class Handler>
void runGuarded(QWidget* parent, Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportException(parent, std::current_exception());
    }
}

} // namespace quenzo::demo
