// The two-dimensional demonstration forms, one table-driven test over all of
// them (FormCases.cpp): each opens from the selector and shows its default
// symbol, which reads back; one option changed and Refresh; Save BMP and the
// file read back; Print to a PDF without a printer, after which Refresh
// paints as before; an error shown in the error box, the form still usable.
#include "DemoTesting.h"
#include "FormCases.h"
#include "demo/DemoApplication.h"
#include "demo/FormBuilder.h"
#include "demo/ImageView.h"
#include "demo/mainForm.h"
#include "quenzo/aztec/AztecCode.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/qr/QRCode.h"
#include "quenzo/frame/SymbolControl.h"
#include "support/BmpFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace quenzo;
using namespace quenzo::demo;

namespace {

// The control's writable properties as text, one "name=value" a line.
std::string writableProperties(const TSymbolControl& control)
{
    std::string all;
    for (const PropertyInfo& p : control.properties())
        if (!p.readOnly())
            all += std::string(p.name) + "=" + p.get(control) + "\n";
    return all;
}

// Captions that touch or overlap another component on their parent (a
// label that a later sibling covers whole, like the two under the PDF417
// form's page control, is hidden and left out).
QStringList crowdedCaptions(QWidget& form)
{
    QStringList crowded;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        QWidget* parent = label->parentWidget();
        if (!parent || label->objectName().isEmpty() || qobject_cast<TImage*>(label))
            continue;
        const QRect around = label->geometry().adjusted(-1, -1, 1, 1);
        const QObjectList& siblings = parent->children();
        const auto at = siblings.indexOf(label);
        bool covered = false;
        for (qsizetype i = at + 1; i < siblings.size(); ++i)
            if (auto* w = qobject_cast<QWidget*>(siblings[i]); w && w->geometry().contains(label->geometry()))
                covered = true;
        if (covered)
            continue;
        for (QObject* o : siblings) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w != label && !w->isWindow() && around.intersects(w->geometry()))
                crowded << label->objectName() + QStringLiteral("/") + w->objectName();
        }
    }
    return crowded;
}

} // namespace

class TwoDFormsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TDemo> selector;
    std::unique_ptr<harness::MessageLog> log;
    TableForm* form = nullptr;
    const harness::FormCase* current = nullptr;

    std::unique_ptr<TBitmap> shownImage() const
    {
        return harness::toBitmap(form->findChild<TImage*>(QStringLiteral("Image1"))->pixmap().toImage());
    }
    std::optional<std::string> readShown() const
    {
        if (qEnvironmentVariableIsSet("QUENZO_DUMP"))
            form->findChild<TImage*>(QStringLiteral("Image1"))->pixmap().save(QStringLiteral("/tmp/fshot/%1.png").arg(form->objectName()));
        return current->read(*shownImage(), form->symbolControl());
    }
    QString messages() const
    {
        QStringList texts;
        for (const auto& m : log->messages)
            texts << m.text;
        return texts.join(QStringLiteral(" | "));
    }

    void addRows()
    {
        QTest::addColumn<int>("row");
        const auto& cases = harness::formCases();
        for (std::size_t i = 0; i < cases.size(); ++i)
            QTest::newRow(cases[i].caption) << static_cast<int>(i);
    }

    // Opens the row's form from a new selector.
    void open()
    {
        QFETCH(int, row);
        current = &harness::formCases()[static_cast<std::size_t>(row)];
        selector = std::make_unique<TDemo>();
        selector->show();
        log = std::make_unique<harness::MessageLog>();
        form = harness::openForm(*selector, current->button);
        QVERIFY2(form, current->button);
    }

private slots:
    void cleanup()
    {
        if (form)
            form->hide();
        form = nullptr;
        log.reset();
        selector.reset();
    }

    void opensWithItsDefaultSymbol_data() { addRows(); }
    void opensWithItsDefaultSymbol()
    {
        open();
        QCOMPARE(form->windowTitle(), QString::fromLatin1(current->caption));
        const QSize frame = current->clientSize ? QSize(0, 0) : QSize(FrameWidth, FrameHeight);
        QCOMPARE(form->size() + frame, current->size);
        QVERIFY(form->isVisible());
        QVERIFY2(log->messages.empty(), qPrintable(messages()));
        const auto text = readShown();
        QVERIFY(text);
        QCOMPARE(QString::fromStdString(*text), QString::fromStdString(current->defaultText));
        // Every component of the table stands on the form with its name.
        for (const Component& c : form->layout().components) {
            QWidget* widget = form->findChild<QWidget*>(QString::fromLatin1(c.name));
            QVERIFY2(widget, c.name);
            if (c.kind != ComponentKind::Label)
                QCOMPARE(widget->geometry(), QRect(c.x, c.y, c.width, c.height));
        }
    }

    // No caption touches another component, on every form the linear one
    // included; with QUENZO_SHOTS=DIR each form's tabs are also saved there
    // as pictures.
    void captionsStandClear_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("QuenzoDemo") << QStringLiteral("barcode1d");
        for (const auto& c : harness::formCases())
            QTest::newRow(c.caption) << QString::fromLatin1(c.button);
    }
    void captionsStandClear()
    {
        QFETCH(QString, button);
        selector = std::make_unique<TDemo>();
        selector->show();
        log = std::make_unique<harness::MessageLog>();
        form = harness::openForm(*selector, button.toLatin1().constData());
        QVERIFY(form);
        if (const QString dir = qEnvironmentVariable("QUENZO_SHOTS"); !dir.isEmpty()) {
            QTabWidget* pages = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            const int shown = pages ? pages->currentIndex() : 0;
            for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
                if (pages)
                    pages->setCurrentIndex(page);
                form->grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, form->objectName()).arg(page + 1));
            }
            if (pages)
                pages->setCurrentIndex(shown);
        }
        const QStringList crowded = crowdedCaptions(*form);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(QStringLiteral(", "))));
    }

    void changedOptionIsUsed_data() { addRows(); }
    void changedOptionIsUsed()
    {
        open();
        current->changeOption(*form);
        harness::clickButton(form, current->refresh);
        QVERIFY2(log->messages.empty(), qPrintable(messages()));
        const auto text = readShown();
        QVERIFY(text);
        QCOMPARE(QString::fromStdString(*text), QString::fromStdString(current->changedText));
        current->checkOption(*form);
    }

    void saveBmpWritesTheFileAndNamesItsPath_data() { addRows(); }
    void saveBmpWritesTheFileAndNamesItsPath()
    {
        open();
        harness::InTemporaryDirectory directory;
        harness::clickButton(form, current->save);
        const QString path = QDir(directory.path()).filePath(QString::fromLatin1(current->bitmapFile));
        QCOMPARE(log->messages.size(), std::size_t{1});
        QCOMPARE(log->messages[0].kind, MessageKind::Information);
        QCOMPARE(log->messages[0].text, QStringLiteral("Image saved to %1.").arg(QDir::toNativeSeparators(path)));
        const auto bitmap = testing::readBmp(path.toStdString());
        QVERIFY(bitmap);
        // The stated size, grown where the symbol would not fit (MaxiCode at 200 dpi).
        const TSymbolControl& control = form->symbolControl();
        QCOMPARE(QSize(bitmap->Width(), bitmap->Height()),
                 current->bitmapSize.expandedTo(QSize(control.CurrentX(), control.CurrentY())));
        const auto text = current->read(*bitmap, form->symbolControl());
        QVERIFY(text);
        QCOMPARE(QString::fromStdString(*text), QString::fromStdString(current->defaultText));
    }

    void printWritesPdfAndRefreshPaintsAsBefore_data() { addRows(); }
    void printWritesPdfAndRefreshPaintsAsBefore()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is configured; this test must not print");
        open();
        harness::InTemporaryDirectory directory;
        const QImage before = toQImage(*shownImage());
        const TSymbolControl& control = form->symbolControl();
        const std::string properties = writableProperties(control);
        harness::clickButton(form, current->print);
        const QString pdf = QDir(directory.path()).filePath(QString::fromLatin1(current->printFile));
        QCOMPARE(log->messages.size(), std::size_t{1});
        QCOMPARE(log->messages[0].kind, MessageKind::Information);
        QVERIFY2(log->messages[0].text.contains(QDir::toNativeSeparators(pdf)), qPrintable(messages()));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF-"));
        QCOMPARE(control.offsetX, 0);
        QCOMPARE(control.offsetY, 0);
        QCOMPARE(writableProperties(control), properties);
        harness::clickButton(form, current->refresh);
        QCOMPARE(log->messages.size(), std::size_t{1});
        QCOMPARE(toQImage(*shownImage()), before);
    }

    void errorIsShownAndTheFormStaysUsable_data() { addRows(); }
    void errorIsShownAndTheFormStaysUsable()
    {
        open();
        current->breakInput(*form);
        harness::clickButton(form, current->refresh);
        QCOMPARE(log->messages.size(), std::size_t{1});
        QCOMPARE(log->messages[0].kind, MessageKind::Error);
        QVERIFY2(log->messages[0].text.startsWith(current->errorStart), qPrintable(messages()));
        QVERIFY(form->isVisible());
        // A fresh form's fields, copied into this one, paint again.
        for (const Component& c : form->layout().components)
            if (c.kind == ComponentKind::Edit)
                form->findChild<QLineEdit*>(QString::fromLatin1(c.name))->setText(QString::fromUtf8(c.text));
        harness::clickButton(form, current->refresh);
        QCOMPARE(log->messages.size(), std::size_t{1});
        const auto text = readShown();
        QVERIFY(text);
        QCOMPARE(QString::fromStdString(*text), QString::fromStdString(current->defaultText));
    }

    // Rules of single forms: what is selected after opening, what stays
    // unchanged while nothing is selected, and an item with no value.
    void formSpecificRules()
    {
        selector = std::make_unique<TDemo>();
        selector->show();
        log = std::make_unique<harness::MessageLog>();

        // Data Matrix: the first Refresh ran with nothing selected; then both boxes show "AUTO".
        TableForm* dm = harness::openForm(*selector, "dm");
        QVERIFY(dm);
        QCOMPARE(dm->findChild<QComboBox*>(QStringLiteral("cEncoding"))->currentText(), QStringLiteral("AUTO"));
        QCOMPARE(dm->findChild<QComboBox*>(QStringLiteral("cFormat"))->currentText(), QStringLiteral("AUTO"));
        QCOMPARE(dynamic_cast<TDatamatrix&>(dm->symbolControl()).Encoding, TDatamatrix::TEncoding::E_AUTO);
        QCOMPARE(dynamic_cast<TDatamatrix&>(dm->symbolControl()).Margin, 10);
        dm->hide();

        // MicroPDF417: no format selected, "1 X 14" shown, the control's
        // default kept; the structured-append tab shows first.
        TableForm* micro = harness::openForm(*selector, "Button1");
        QVERIFY(micro);
        auto* format = micro->findChild<QComboBox*>(QStringLiteral("cFormat"));
        QCOMPARE(format->currentIndex(), -1);
        QCOMPARE(format->placeholderText(), QStringLiteral("1 X 14"));
        QCOMPARE(format->count(), 34);
        QCOMPARE(dynamic_cast<TMicroPDF417&>(micro->symbolControl()).preferredFormat, TMicroPDF417Formats::FORMAT_1X14);
        QCOMPARE(micro->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), 1);
        micro->hide();

        // PDF417: the control keeps its own 200 x 200.
        TableForm* pdf = harness::openForm(*selector, "pdf417");
        QVERIFY(pdf);
        QCOMPARE(pdf->symbolControl().Width, 200);
        QCOMPARE(pdf->symbolControl().Height, 200);
        QCOMPARE(dynamic_cast<TPDF417&>(pdf->symbolControl()).PDFECLevel, 2);
        pdf->hide();

        // QR Code: cFNC1 starts unselected; its fourth item "FNC1" has no
        // value in the control's enumeration and is refused in the error box.
        TableForm* qr = harness::openForm(*selector, "Button3");
        QVERIFY(qr);
        auto* fnc1 = qr->findChild<QComboBox*>(QStringLiteral("cFNC1"));
        QCOMPARE(fnc1->currentIndex(), -1);
        QCOMPARE(dynamic_cast<TQRCode&>(qr->symbolControl()).fnc1Mode, TQRCodeFNC1Mode::NO);
        fnc1->setCurrentIndex(3);
        harness::clickButton(qr, "btnRefresh");
        QCOMPARE(log->messages.size(), std::size_t{1});
        QVERIFY2(log->messages[0].text.startsWith(QStringLiteral("fnc1Mode: the item \"FNC1\"")), qPrintable(messages()));
        QVERIFY(qr->isVisible());
        qr->hide();
        QCOMPARE(log->count(MessageKind::Error), 1);

        // Aztec Code: 36 formats from "15X15_COMPACT" to "151X151", none
        // selected; "NORMAL" selected after the first Refresh.
        TableForm* aztec = harness::openForm(*selector, "Button2");
        QVERIFY(aztec);
        auto* formats = aztec->findChild<QComboBox*>(QStringLiteral("cFormat"));
        QCOMPARE(formats->count(), 36);
        QCOMPARE(formats->itemText(0), QStringLiteral("15X15_COMPACT"));
        QCOMPARE(formats->itemText(35), QStringLiteral("151X151"));
        QCOMPARE(formats->currentIndex(), -1);
        QCOMPARE(aztec->findChild<QComboBox*>(QStringLiteral("cEncoding"))->currentText(), QStringLiteral("NORMAL"));
        QCOMPARE(dynamic_cast<TAztecCode&>(aztec->symbolControl()).PreferredConfiguration,
                 TAztecConfiguration::CONFIGURATION_15X15_COMPACT);
        aztec->hide();
    }

    void closeHidesTheForm_data() { addRows(); }
    void closeHidesTheForm()
    {
        open();
        const std::size_t open = DemoApplication::instance()->forms().size();
        harness::clickButton(form, current->close);
        QVERIFY(!form->isVisible());
        QCOMPARE(DemoApplication::instance()->forms().size(), open);
        QCOMPARE(DemoApplication::instance()->forms().back().get(), form);
    }
};

QObject* makeTwoDFormsTest() { return new TwoDFormsTest; }

#include "two_d_forms_test.moc"
