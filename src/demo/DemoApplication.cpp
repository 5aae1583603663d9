/*
 * Implements the application object: it sets the display title, turns exceptions that escape event
 * delivery into error reports, and swaps the message presenter.
 */
#include "demo/DemoApplication.h"

namespace quenzo::demo {

DemoApplication::DemoApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationDisplayName(QString::fromUtf8(Title));
}

// The forms go before the application object they depend on.
DemoApplication::~DemoApplication() { FForms.clear(); }

DemoApplication* DemoApplication::instance() { return qobject_cast<DemoApplication*>(QCoreApplication::instance()); }

bool DemoApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        // An exception is reported with the active window as parent, which can be null. Returning
        // false marks the event as not handled, and the event loop goes on.
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(activeWindow(), std::current_exception());
        return false;
    }
}

MessagePresenter DemoApplication::setMessagePresenter(MessagePresenter presenter)
{
    // After the swap, `presenter` holds the previous presenter, which is handed back to the
    // caller.
    std::swap(FPresenter, presenter);
    return presenter;
}

} // namespace quenzo::demo
