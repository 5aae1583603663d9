// Errors end in the error box and the program goes on: those of click
// handlers, and those that escape any other event handler.
#include "DemoTesting.h"
#include "demo/DemoApplication.h"
#include "demo/FormBuilder.h"
#include "quenzo/frame/Exception.h"

#include <QPushButton>
#include <QTest>

#include <new>

using namespace quenzo;
using namespace quenzo::demo;

namespace {

// Throws from event() for User events, to show that an exception leaving any event handler ends in
// the error box.
class Failing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw Exception("Failing: an event handler failed");
        return QObject::event(e);
    }
};

class Form : public QWidget {
public:
    int runs = 0;
    void fail()
    {
        ++runs;
        // std::bad_alloc reaches the error box as "Out of memory", as the test below expects.
        throw std::bad_alloc();
    }
};

} // namespace

class ErrorHandlingTest : public QObject {
    Q_OBJECT
private slots:
    void escapingEventErrorIsShown()
    {
        harness::MessageLog log;
        Failing failing;
        QEvent event(QEvent::User);
        // sendEvent returns false: the exception does not reach the test, and the event counts as
        // not handled.
        QCOMPARE(QCoreApplication::sendEvent(&failing, &event), false);
        QCOMPARE(log.messages.size(), std::size_t{1});
        QCOMPARE(log.messages[0].kind, MessageKind::Error);
        QCOMPARE(log.messages[0].text, QStringLiteral("Failing: an event handler failed"));
    }

    void clickHandlerErrorIsShownEveryTime()
    {
        harness::MessageLog log;
        Form form;
        auto* button = addButton(&form, "fail", QStringLiteral("Fail"), {0, 0, 75, 25});
        onClick(button, &form, &Form::fail);
        form.show();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        // Two runs show the handler stays connected after its first throw, and each throw adds its
        // own error message.
        QCOMPARE(form.runs, 2);
        QCOMPARE(log.count(MessageKind::Error), 2);
        QCOMPARE(log.messages[0].text, QStringLiteral("Out of memory"));
    }
};

// Creates the test object for a runner; the caller takes the returned pointer.
QObject* makeErrorHandlingTest() { return new ErrorHandlingTest; }

#include "error_handling_test.moc"
