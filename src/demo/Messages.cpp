/*
 * Shows messages through the application's installed presenter, or a modal QMessageBox when there
 * is none. reportException rethrows the stored exception only to pick its text, then shows it as
 * an error and swallows any failure in showing it, as runGuarded's noexcept needs.
 */
#include "demo/Messages.h"

#include "demo/DemoApplication.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <new>
#include <stdexcept>

namespace quenzo::demo {

void presentInMessageBox(QWidget* parent, MessageKind kind, const QString& text)
{
    const bool error = kind == MessageKind::Error;
    // Errors take the application's display name as title; information boxes the fixed title
    // Information.
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information,
                    error ? QGuiApplication::applicationDisplayName() : QStringLiteral("Information"), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

void showMessage(QWidget* parent, MessageKind kind, const QString& text)
{
    if (auto* app = DemoApplication::instance(); app && app->messagePresenter())
        app->messagePresenter()(parent, kind, text);
    else
        presentInMessageBox(parent, kind, text);
}

void reportException(QWidget* parent, const std::exception_ptr& error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        text = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    try {
        showMessage(parent, MessageKind::Error, text);
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}

} // namespace quenzo::demo
