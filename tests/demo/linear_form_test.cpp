// The linear demonstration form: components, the defaults it opens with, and
// its Refresh, Save BMP, Print and Close buttons driven by clicks.
#include "DemoTesting.h"
#include "demo/BarcodeDemo.h"
#include "demo/DemoApplication.h"
#include "demo/FormBuilder.h"
#include "demo/FormItems.h"
#include "demo/ImageView.h"
#include "demo/mainForm.h"
#include "quenzo/frame/Text.h"
#include "support/BmpFile.h"
#include "support/Decode.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace quenzo;
using namespace quenzo::demo;

// Registers the zxing format type so it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(ZXing::BarcodeFormat)

namespace {

std::optional<quenzo::testing::Decoded> read(const TBitmap& image, ZXing::BarcodeFormat format, bool code39Check = false,
                                             bool addOn = false)
{
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    // Rotation is off, so the symbol must be found as it is painted, horizontally.
    hints.setTryRotate(false);
    hints.setValidateCode39CheckSum(code39Check);
    // Extended mode lets full ASCII Code 39 read back with lower case, as in "Quenzo demo!".
    hints.setTryCode39ExtendedMode(true);
    if (addOn)
        hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    return quenzo::testing::decode(image, hints);
}

} // namespace

class LinearFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TDemo> selector;
    // The log is created after the selector and reset before it in cleanup, so the previous
    // presenter is restored while the application still stands.
    std::unique_ptr<harness::MessageLog> log;
    TQuenzoDemo* form = nullptr;

    QLineEdit* edit(const char* name) const { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QComboBox* combo(const char* name) const { return form->findChild<QComboBox*>(QString::fromLatin1(name)); }
    // What Image1 shows on the screen.
    std::unique_ptr<TBitmap> shownImage() const
    {
        // Reads Image1's pixmap, which is what the screen shows, rather than any bitmap the
        // control keeps.
        return harness::toBitmap(form->findChild<TImage*>(QStringLiteral("Image1"))->pixmap().toImage());
    }
    void refreshWith(int type, const QString& data)
    {
        // The cType index is also the TSymbology value, as refreshShowsDecodableSymbol checks.
        combo("cType")->setCurrentIndex(type);
        edit("txtCode")->setText(data);
        harness::clickButton(form, "btnRefresh");
    }

private slots:
    void init()
    {
        // init runs before each test function, so every test gets a fresh selector and form.
        selector = std::make_unique<TDemo>();
        selector->show();
        // The log is installed before the form opens, so any message from opening is caught;
        // opensWithCode39Defaults expects none.
        log = std::make_unique<harness::MessageLog>();
        form = harness::openLinearForm(*selector);
        QVERIFY(form);
    }

    void cleanup()
    {
        // The form is only hidden here; destroying the selector is the only teardown step after
        // the log.
        if (form)
            form->hide();
        log.reset();
        selector.reset();
    }

    void componentsAsLaidOut()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("QuenzoDemo"));
        // form->size() has no window frame, so FrameWidth and FrameHeight are added before
        // comparing with the outer size of 578 by 533.
        QCOMPARE(form->size() + QSize(FrameWidth, FrameHeight), QSize(578, 533));
        // Equal minimum and maximum sizes mean the form cannot be resized.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->findChild<TImage*>(QStringLiteral("Image1"))->geometry(), QRect(8, 16, 545, 225));
        const struct {
            const char* name;
            const char* caption;
            QRect geometry;
        } buttons[] = {
            {"btnRefresh", "Refresh", {144, 464, 75, 25}},
            {"btnPrint", "Print", {224, 464, 75, 25}},
            {"Button1", "Save BMP", {304, 464, 75, 25}},
            {"btnExit", "Close", {384, 464, 75, 25}},
        };
        for (const auto& b : buttons) {
            auto* button = form->findChild<QPushButton*>(QString::fromLatin1(b.name));
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromLatin1(b.caption));
            QCOMPARE(button->geometry(), b.geometry);
        }
        auto* pages = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(pages);
        QCOMPARE(pages->geometry(), QRect(8, 248, 545, 209));
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->tabText(0), QStringLiteral("Symbol"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Dimension"));
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("TabSheet1"));
        QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("TabSheet2"));
    }

    void initialContent()
    {
        const struct {
            const char* name;
            const char* text;
        } edits[] = {{"txtCode", "123456789012"}, {"txtxSupplement", ""}, {"txtX", "1"}, {"txtN", "2"},
                     {"txtI", "1"}, {"txtXPrinter", "15"}, {"txtFontSize", "10"}};
        for (const auto& e : edits) {
            QVERIFY2(edit(e.name), e.name);
            QCOMPARE(edit(e.name)->text(), QString::fromLatin1(e.text));
        }
        const struct {
            const char* name;
            QStringList items;
        } combos[] = {
            {"cType", items::symbologies()},
            {"cCheck", items::yesNo()},
            {"cCode128Set", items::code128Sets()},
            {"cSupplement", items::supplements()},
        };
        for (const auto& c : combos) {
            QComboBox* box = combo(c.name);
            QVERIFY2(box, c.name);
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            QCOMPARE(items, c.items);
            QCOMPARE(box->currentIndex(), 0); // selected by FormCreate
        }
        const struct {
            const char* name;
            const char* caption;
        } labels[] = {
            {"Label1", "Data"}, {"lblMode", "Symbology"}, {"Label4", "Add check  character"},
            {"Label3", "Code 128 set"}, {"Label2", "EAN/UPC Supplement"}, {"lblSymbol", "EAN/UPC Supplement"},
            {"Label5", "X"}, {"Label8", "Width in pixels of narrow bars"}, {"Label6", "N"},
            {"Label10", "Width of wide bars (multiplier of X)"}, {"Label7", "I"},
            {"Label11", "Space between bars (multiplier of X)"},
            {"Label9", "Width in pixels of narrow bars when printing"}, {"Label12", "Font size"},
        };
        for (const auto& l : labels) {
            auto* label = form->findChild<QLabel*>(QString::fromLatin1(l.name), Qt::FindChildrenRecursively);
            // A TImage with that name would also be found as a QLabel, so it is rejected as a
            // label.
            QVERIFY2(label && !qobject_cast<TImage*>(label), l.name);
            QCOMPARE(label->text(), QString::fromLatin1(l.caption));
        }
    }

    // Code 39 of 123456789012 with its check character: nominal width
    // (15 x 12 + 14) x 1, bar height 194 x 0.45 rounded; FormCreate picks set A.
    void opensWithCode39Defaults()
    {
        const TBarcode1D& c = form->control();
        QCOMPARE(c.barType, TSymbology::CODE39);
        QVERIFY(c.Code == u"123456789012");
        QVERIFY(c.checkCharacter);
        QVERIFY(c.ProcessTilde);
        QCOMPARE(c.L, 194);
        QCOMPARE(c.BarHeightPixels, 87);
        QVERIFY(c.Code128Set == u"A");
        // The control's size matches Image1's geometry of 545 by 225.
        QCOMPARE(c.Width, 545);
        QCOMPARE(c.Height, 225);
        QCOMPARE(log->messages.size(), std::size_t{0});

        const auto shown = shownImage();
        const TBitmap& image = *shown;
        QCOMPARE(image.Width(), 545);
        QCOMPARE(image.Height(), 225);
        const auto decoded = read(image, ZXing::BarcodeFormat::Code39, true);
        QVERIFY(decoded);
        QCOMPARE(decoded->text, std::string("123456789012"));
        // The human-readable text stands below the bars (rows 20 to 107).
        bool textBelow = false;
        // Scans rows 109 to 139 between x = 20 and the painted extent for any non-white pixel, and
        // stops at the first one.
        for (int y = 109; y < 140 && !textBelow; ++y)
            for (int x = 20; x < c.CurrentX() && !textBelow; ++x)
                textBelow = image.pixel(x, y) != clWhite;
        QVERIFY(textBelow);
    }

    void refreshShowsDecodableSymbol_data()
    {
        // check is the cCheck index: index 0 is what the form opens with, and that gives
        // checkCharacter true; set is the cCode128Set index.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("check");
        QTest::addColumn<int>("set");
        QTest::addColumn<ZXing::BarcodeFormat>("format");
        QTest::addColumn<QString>("expected");
        using F = ZXing::BarcodeFormat;
        QTest::newRow("Code 39") << 0 << "QUENZO-39" << 0 << 0 << F::Code39 << "QUENZO-39";
        QTest::newRow("Code 39 full ASCII") << 1 << "Quenzo demo!" << 0 << 0 << F::Code39 << "Quenzo demo!";
        QTest::newRow("Interleaved 2 of 5") << 2 << "123456" << 1 << 0 << F::ITF << "123456";
        QTest::newRow("Codabar") << 4 << "40156" << 1 << 0 << F::Codabar << "40156";
        // The decoder appends the computed check digit: 11 UPC-A digits read as 12 ending in 2,
        // EAN-13 adds 8, and EAN-8 adds 0.
        QTest::newRow("UPC-A") << 6 << "12345678901" << 0 << 0 << F::UPCA << "123456789012";
        QTest::newRow("Code 93") << 9 << "CODE 93" << 0 << 0 << F::Code93 << "CODE 93";
        QTest::newRow("EAN-13") << 10 << "123456789012" << 0 << 0 << F::EAN13 << "1234567890128";
        QTest::newRow("EAN-8") << 11 << "1234567" << 0 << 0 << F::EAN8 << "12345670";
        QTest::newRow("Code 128 set A") << 13 << "QUENZO 128" << 0 << 0 << F::Code128 << "QUENZO 128";
        QTest::newRow("Code 128 set B") << 13 << "Quenzo 128" << 0 << 1 << F::Code128 << "Quenzo 128";
        QTest::newRow("Code 128 set C") << 13 << "12345678" << 0 << 2 << F::Code128 << "12345678";
        // With set B, "~d065~d066C" reads as "ABC", because tilde escapes are on by default.
        QTest::newRow("tilde escapes") << 13 << "~d065~d066C" << 0 << 1 << F::Code128 << "ABC";
        QTest::newRow("Code 93 full ASCII") << 14 << "lower case" << 0 << 0 << F::Code93 << "lower case";
    }

    void refreshShowsDecodableSymbol()
    {
        QFETCH(int, type);
        QFETCH(QString, data);
        QFETCH(int, check);
        QFETCH(int, set);
        QFETCH(ZXing::BarcodeFormat, format);
        QFETCH(QString, expected);
        combo("cCheck")->setCurrentIndex(check);
        combo("cCode128Set")->setCurrentIndex(set);
        refreshWith(type, data);
        QCOMPARE(log->messages.size(), std::size_t{0});
        QCOMPARE(form->control().barType, static_cast<TSymbology>(type));
        // The Code 39 checksum is validated only for types 0 and 1 with check index 0, where the
        // check character is added.
        const auto decoded = read(*shownImage(), format, type <= 1 && check == 0);
        QVERIFY(decoded);
        QCOMPARE(QString::fromStdString(decoded->text), expected);
    }

    void eanShowsItsCheckDigit()
    {
        refreshWith(10, QStringLiteral("123456789012"));
        // codeText shows the 12 entered digits plus the computed check digit 8.
        QVERIFY(form->control().codeText == u"1234567890128");
    }

    void fiveDigitAddOnFollowsUpcA()
    {
        // Index 2 selects the five-digit supplement, so UPCEANSupplement5 is set and
        // UPCEANSupplement2 is not.
        combo("cSupplement")->setCurrentIndex(2);
        edit("txtxSupplement")->setText(QStringLiteral("12345"));
        refreshWith(6, QStringLiteral("12345678901"));
        QVERIFY(form->control().UPCEANSupplement5);
        QVERIFY(!form->control().UPCEANSupplement2);
        const auto decoded = read(*shownImage(), ZXing::BarcodeFormat::UPCA, false, true);
        QVERIFY(decoded);
        // The decoder joins the main symbol and the add-on with a space.
        QCOMPARE(decoded->text, std::string("123456789012 12345"));
    }

    void newAddOnDigitsReplaceTheTextAboveTheAddOn()
    {
        combo("cSupplement")->setCurrentIndex(1);
        edit("txtxSupplement")->setText(QStringLiteral("12"));
        refreshWith(10, QStringLiteral("978316148410"));
        QVERIFY(form->control().codeSup == u"12");
        // A second Refresh with new digits must replace codeSup, and the picture must then read 34
        // and not 12.
        edit("txtxSupplement")->setText(QStringLiteral("34"));
        refreshWith(10, QStringLiteral("978316148410"));
        QVERIFY(form->control().codeSup == u"34");
        const auto decoded = read(*shownImage(), ZXing::BarcodeFormat::EAN13, false, true);
        QVERIFY(decoded);
        QCOMPARE(decoded->text, std::string("9783161484100 34"));
    }

    void dimensionFieldsReachTheControl()
    {
        edit("txtX")->setText(QStringLiteral("2"));
        edit("txtN")->setText(QStringLiteral("3"));
        edit("txtI")->setText(QStringLiteral("2 pixels")); // the valid leading part counts
        edit("txtFontSize")->setText(QStringLiteral("14"));
        refreshWith(0, QStringLiteral("DEMO"));
        const TBarcode1D& c = form->control();
        QCOMPARE(c.X, 2);
        QCOMPARE(c.N, 3);
        QCOMPARE(c.I, 2);
        QCOMPARE(c.Font->Size(), 14);
        // With the check character: 7 characters of 3N + 6 modules and 6 gaps of I.
        QCOMPARE(c.L, 2 * (7 * 15 + 6 * 2));
        QVERIFY(read(*shownImage(), ZXing::BarcodeFormat::Code39, true));
    }

    void saveBmpWritesTheBitmapAndSaysSo()
    {
        // Save BMP writes barcode.bmp to the working directory, here a fresh temporary one.
        harness::InTemporaryDirectory directory;
        harness::clickButton(form, "Button1");
        QCOMPARE(log->messages.size(), std::size_t{1});
        QCOMPARE(log->messages[0].kind, MessageKind::Information);
        QCOMPARE(log->messages[0].text,
                 QStringLiteral("Image saved to %1.").arg(QDir::toNativeSeparators(QDir(directory.path()).filePath("barcode.bmp"))));
        const auto bitmap = quenzo::testing::readBmp(QDir(directory.path()).filePath(QStringLiteral("barcode.bmp")).toStdString());
        QVERIFY(bitmap);
        // The saved bitmap is 600 by 200, not the 545 by 225 shown on screen, and must still
        // decode.
        QCOMPARE(bitmap->Width(), 600);
        QCOMPARE(bitmap->Height(), 200);
        const auto decoded = read(*bitmap, ZXing::BarcodeFormat::Code39, true);
        QVERIFY(decoded);
        QCOMPARE(decoded->text, std::string("123456789012"));
    }

    void saveBmpFailureIsShownAndTheFormStaysUsable()
    {
        harness::InTemporaryDirectory directory;
        // A directory named barcode.bmp keeps the save from creating the file, which forces the
        // error path.
        QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("barcode.bmp"))); // no file can take its place
        harness::clickButton(form, "Button1");
        QCOMPARE(log->messages.size(), std::size_t{1});
        QCOMPARE(log->messages[0].kind, MessageKind::Error);
        QVERIFY(log->messages[0].text.contains(QStringLiteral("barcode.bmp")));
        QVERIFY(form->isVisible());
        refreshWith(0, QStringLiteral("STILL HERE"));
        // The count stays at 1 because a successful Refresh adds no message.
        QCOMPARE(log->messages.size(), std::size_t{1});
        QVERIFY(read(*shownImage(), ZXing::BarcodeFormat::Code39, true));
    }

    // Without a printer the page goes to a PDF file; afterwards the control
    // has its screen values again and the next Refresh paints as before.
    void printWithoutPrinterWritesPdfAndRestoresScreenValues()
    {
        // QSKIP ends the test when a default printer exists, so nothing is sent to a real printer.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is configured; this test must not print");
        harness::InTemporaryDirectory directory;
        // Captures the picture before printing so it can be compared pixel for pixel after the
        // next Refresh.
        const QImage before = toQImage(*shownImage());
        harness::clickButton(form, "btnPrint");
        const QString pdf = QDir(directory.path()).filePath(QStringLiteral("barcode-print.pdf"));
        QCOMPARE(log->messages.size(), std::size_t{1});
        QCOMPARE(log->messages[0].kind, MessageKind::Information);
        QVERIFY2(log->messages[0].text.contains(QDir::toNativeSeparators(pdf)), qPrintable(log->messages[0].text));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("%PDF-"));
        // The PDF must contain exactly one page object.
        QCOMPARE(content.count("/Type /Page\n"), 1);

        // The screen's values are back: the next Refresh paints the same picture.
        const TBarcode1D& c = form->control();
        // These are the values the screen uses: X 1 from txtX, no offsets, and a bar height of 87.
        QCOMPARE(c.X, 1);
        QCOMPARE(c.offsetX, 0);
        QCOMPARE(c.offsetY, 0);
        QCOMPARE(c.BarHeightPixels, 87);
        harness::clickButton(form, "btnRefresh");
        QCOMPARE(log->messages.size(), std::size_t{1});
        // Refresh must keep the bar height at 87 and paint exactly the earlier picture.
        QCOMPARE(c.BarHeightPixels, 87);
        QCOMPARE(toQImage(*shownImage()), before);
        const auto decoded = read(*shownImage(), ZXing::BarcodeFormat::Code39, true);
        QVERIFY(decoded);
        QCOMPARE(decoded->text, std::string("123456789012"));
    }

    void unencodableInputShowsErrorAndTheFormStaysUsable()
    {
        // Lower case is not in plain Code 39, so the first character 'l' is refused at position 1.
        refreshWith(0, QStringLiteral("lower case"));
        QCOMPARE(log->messages.size(), std::size_t{1});
        QCOMPARE(log->messages[0].kind, MessageKind::Error);
        QVERIFY2(log->messages[0].text.startsWith(QStringLiteral("Code 39: character 'l' (U+006C) at position 1")),
                 qPrintable(log->messages[0].text));
        QVERIFY(form->isVisible());

        refreshWith(0, QStringLiteral("UPPER CASE"));
        // No new message follows, so the valid data was drawn and decodes.
        QCOMPARE(log->messages.size(), std::size_t{1});
        const auto decoded = read(*shownImage(), ZXing::BarcodeFormat::Code39, true);
        QVERIFY(decoded);
        QCOMPARE(decoded->text, std::string("UPPER CASE"));
    }

    void invalidNumberFieldShowsError()
    {
        edit("txtX")->setText(QStringLiteral("wide"));
        harness::clickButton(form, "btnRefresh");
        QCOMPARE(log->messages.size(), std::size_t{1});
        QCOMPARE(log->messages[0].kind, MessageKind::Error);
        // The message reports 0 for "wide": text with no leading number counts as 0, which is
        // outside 1 to 1000.
        QCOMPARE(log->messages[0].text, QStringLiteral("Barcode1D: X must be between 1 and 1000 (is 0)"));
        QVERIFY(form->isVisible());
    }

    void closeHidesAndKeepsState()
    {
        edit("txtCode")->setText(QStringLiteral("KEPT"));
        harness::clickButton(form, "btnRefresh");
        // forms is a reference to the live list, so its size is recorded before Close.
        const auto& forms = DemoApplication::instance()->forms();
        const std::size_t open = forms.size();
        harness::clickButton(form, "btnExit");
        QVERIFY(!form->isVisible());
        // Close only hides the form: the list keeps its size, and the same form stays last.
        QCOMPARE(forms.size(), open);
        QCOMPARE(forms.back().get(), form);
        form->show();
        // After showing the form again, both the field and the control still hold the data from
        // before Close.
        QCOMPARE(edit("txtCode")->text(), QStringLiteral("KEPT"));
        QVERIFY(form->control().Code == u"KEPT");
    }
};

QObject* makeLinearFormTest() { return new LinearFormTest; }

#include "linear_form_test.moc"
