// Runs the demonstration program's test classes inside its own application
// object. `demo_tests NAME [QtTest options]` runs one class; without a name
// every class runs.
#include "demo/DemoApplication.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// Each factory returns a new test object; main takes ownership of it and deletes it once the class
// has run.
QObject* makeSelectorFormTest();
QObject* makeLinearFormTest();
QObject* makePainterCanvasTest();
QObject* makeErrorHandlingTest();
QObject* makeTwoDFormsTest();
QObject* makeQtWidgetTest();

int main(int argc, char** argv)
{
    quenzo::demo::DemoApplication app(argc, argv);
    const struct {
        const char* name;
        QObject* (*make)();
    } suites[] = {
        {"SelectorFormTest", &makeSelectorFormTest},
        {"LinearFormTest", &makeLinearFormTest},
        {"PainterCanvasTest", &makePainterCanvasTest},
        {"ErrorHandlingTest", &makeErrorHandlingTest},
        {"TwoDFormsTest", &makeTwoDFormsTest},
        {"QtWidgetTest", &makeQtWidgetTest},
    };
    // A first argument counts as a class name only when it does not start with '-', so `demo_tests
    // -v2` still runs every class. argc is checked first, so argv[1] is only read when it exists.
    const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
    // QTest receives the program name followed by the remaining options, with the class name left
    // out so it is not taken for a test function.
    std::vector<char*> args{argv[0]};
    for (int i = only ? 2 : 1; i < argc; ++i)
        args.push_back(argv[i]);

    int failures = 0;
    bool ran = false;
    for (const auto& suite : suites) {
        if (only && std::strcmp(only, suite.name) != 0)
            continue;
        ran = true;
        const std::unique_ptr<QObject> test(suite.make());
        // qExec returns the number of failed tests, so the counts from all classes add up.
        failures += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
    }
    // ran stays false only when a name was given that matches no entry, so only is non-null here.
    if (!ran) {
        qWarning("unknown test class %s", only);
        return 2;
    }
    // The exit code is 0 when everything passed, 1 on any failure, and 2 for an unknown class
    // name.
    return failures == 0 ? 0 : 1;
}
