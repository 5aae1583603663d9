// The selector form: its components as laid out, and the forms it opens.
#include "DemoTesting.h"
#include "demo/BarcodeDemo.h"
#include "demo/DemoApplication.h"
#include "demo/mainForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quenzo::demo;

class SelectorFormTest : public QObject {
    Q_OBJECT
private slots:
    void showsTitleCaptionAndSize()
    {
        TDemo selector;
        selector.show();
        // The display name belongs to the application, not to the form, so it is checked
        // separately from the window title.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Quenzo 1D-2D"));
        QCOMPARE(selector.windowTitle(), QStringLiteral("Demo"));
        QCOMPARE(selector.size(), QSize(357, 374));
        // Equal minimum and maximum sizes mean the form cannot be resized.
        QCOMPARE(selector.minimumSize(), selector.maximumSize());
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("enabled");
        // A family's button is enabled once its form is part of the program.
        QTest::newRow("barcode1d") << "barcode1d" << "1D barcodes" << QRect(8, 88, 83, 25) << true;
        QTest::newRow("pdf417") << "pdf417" << "PDF 417" << QRect(8, 120, 83, 25) << true;
        QTest::newRow("dm") << "dm" << "Datamatrix" << QRect(8, 152, 83, 25) << true;
        QTest::newRow("mx") << "mx" << "Maxicode" << QRect(8, 184, 83, 25) << true;
        QTest::newRow("Button1") << "Button1" << "Micro PDF 417" << QRect(8, 216, 83, 25) << true;
        QTest::newRow("Button2") << "Button2" << "Aztec code" << QRect(8, 248, 83, 25) << true;
        QTest::newRow("Button3") << "Button3" << "QRCode" << QRect(8, 280, 83, 25) << true;
        QTest::newRow("Button4") << "Button4" << "Micro QRCode" << QRect(8, 312, 83, 25) << true;
        // Exit is narrower (75 pixels) and sits at the bottom right, apart from the column of
        // family buttons.
        QTest::newRow("Main") << "Main" << "Exit" << QRect(272, 344, 75, 25) << true;
    }

    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QFETCH(bool, enabled);
        TDemo selector;
        // findChild looks the button up by object name and returns null when it is missing, which
        // fails the QVERIFY below.
        auto* button = selector.findChild<QPushButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        // The geometry is in the selector's coordinates.
        QCOMPARE(button->geometry(), geometry);
        QCOMPARE(button->isEnabled(), enabled);
    }

    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("caption"); // empty: the wording is free
        QTest::newRow("Label1") << "Label1" << QPoint(16, 16) << QString();
        QTest::newRow("Label2") << "Label2" << QPoint(16, 56) << "Please select barcode type";
        QTest::newRow("Label3") << "Label3" << QPoint(8, 352) << QString();
        QTest::newRow("Label4") << "Label4" << QPoint(100, 96) << "EAN, UPC, Code128, Code39, Industrial and more ...";
        QTest::newRow("Label5") << "Label5" << QPoint(100, 128) << "also Macro PDF 417 and truncated/compact";
    }

    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(QString, caption);
        TDemo selector;
        auto* label = selector.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->pos(), position);
        // An empty caption skips the text check.
        if (!caption.isEmpty())
            QCOMPARE(label->text(), caption);
        // Label1 gets extra checks: part of its wording, its exact size and a bold font.
        if (name == QLatin1String("Label1")) {
            QVERIFY(label->text().contains(QStringLiteral("1D and 2D")));
            QCOMPARE(label->size(), QSize(238, 19));
            QVERIFY(label->font().bold());
        }
    }

    // Every click opens another instance, shown non-modally and kept by the
    // application; the selector stays usable.
    void eachClickOpensAnotherLinearForm()
    {
        TDemo selector;
        selector.show();
        // Collects messages shown while the forms open; none are expected.
        harness::MessageLog log;
        TQuenzoDemo* first = harness::openLinearForm(selector);
        TQuenzoDemo* second = harness::openLinearForm(selector);
        QVERIFY(first);
        QVERIFY(second);
        // The second click must create a new form instead of returning the first one.
        QVERIFY(first != second);
        for (TQuenzoDemo* form : {first, second}) {
            QVERIFY(form->isVisible());
            QVERIFY(!form->isModal());
            QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // The form has no parent, so it is a top-level window of its own.
            QCOMPARE(form->parent(), nullptr);
        }
        QVERIFY(selector.isEnabled());
        QCOMPARE(log.messages.size(), std::size_t{0});
        // Both forms are hidden before the test ends; they are not deleted here.
        first->hide();
        second->hide();
    }
};

// main takes ownership of the returned object.
QObject* makeSelectorFormTest() { return new SelectorFormTest; }

#include "selector_form_test.moc"
