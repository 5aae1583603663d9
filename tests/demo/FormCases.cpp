/*
 * Builds the table of two-dimensional demonstration forms and the readers that decode their
 * pictures. Each reader first crops the image to the symbol, using the control's painted extent
 * and its right and bottom margins. It then decodes the crop with zxing-cpp or with the test
 * MicroPDF417 reader, and returns nullopt when nothing reads. makeCases fills one FormCase per
 * form, including lambdas that change, check and break an option, and formCases builds that table
 * once. openForm clicks a selector button and returns the new form only when exactly one form was
 * added.
 */
#include "FormCases.h"

#include "demo/AztecDemo.h"
#include "demo/DMDemo.h"
#include "demo/DemoApplication.h"
#include "demo/FormItems.h"
#include "demo/MXDemo.h"
#include "demo/MicroPDFDemo.h"
#include "demo/MicroQRDemo.h"
#include "demo/PDFDemo.h"
#include "demo/QRCodeDemo.h"
#include "pdf417/MicroReader.h"
#include "support/Decode.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace quenzo::demo::harness {
namespace {

// The image cut to the symbol: the extent painted plus the quiet zones that
// auto-sizing adds, as the library's own renderings are read. (zxing-cpp's
// Data Matrix finder misses some small symbols far inside a large image
// that libdmtx reads.)
std::unique_ptr<TBitmap> cropToSymbol(const TBitmap& image, TSymbolControl& control)
{
    const FrameLayout layout = control.frameLayout();
    // The crop spans from the left edge to CurrentX plus the right margin, clamped to 1..image
    // width. For example, CurrentX 180 with margin 10 on a 200-pixel image gives 190, while an
    // extent of 230 is cut to 200, so pixel reads stay inside the image and the crop is never
    // empty.
    const int width = std::clamp(control.CurrentX() + layout.rightMargin, 1, image.Width());
    const int height = std::clamp(control.CurrentY() + layout.bottomMargin, 1, image.Height());
    auto symbol = std::make_unique<TBitmap>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            symbol->setPixel(x, y, image.pixel(x, y));
    return symbol;
}

Reader zxingReader(ZXing::BarcodeFormat format)
{
    return [format](const TBitmap& image, TSymbolControl& control) -> std::optional<std::string> {
        ZXing::DecodeHints hints;
        hints.setFormats(format);
        // Restricts the decoder to the one format under test and makes it read the data bytes as
        // ISO-8859-1.
        hints.setCharacterSet("ISO-8859-1");
        const auto decoded = quenzo::testing::decode(*cropToSymbol(image, control), hints);
        // A symbol the decoder cannot find or decode yields nullopt, which the tests treat as
        // "does not read".
        if (!decoded)
            return std::nullopt;
        return decoded->text;
    };
}

// The test reader takes the symbol with its quiet zone alone: the image is
// cut to the painted extent plus the margins.
std::optional<std::string> readMicro(const TBitmap& image, TSymbolControl& control)
{
    // The cast comes before the try block, so a control of another type raises std::bad_cast to
    // the caller instead of becoming nullopt.
    auto& micro = dynamic_cast<TMicroPDF417&>(control);
    const auto symbol = cropToSymbol(image, control);
    try {
        // The test reader is given the margins and the bar width and height in pixels so it can
        // locate the rows and modules in the cropped symbol.
        const auto reading = quenzo::testing::readMicroPdf417(*symbol, micro.LeftMargin, micro.TopMargin,
                                                              micro.BarWidthPixels, micro.BarHeightPixels);
        return quenzo::testing::decodeMicroReading(reading).data;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// These return null when the form has no child of that class and name.
QComboBox* comboOf(TableForm& form, const char* name) { return form.findChild<QComboBox*>(QString::fromLatin1(name)); }
QLineEdit* editOf(TableForm& form, const char* name) { return form.findChild<QLineEdit*>(QString::fromLatin1(name)); }

template <class Control>
Control& controlOf(TableForm& form)
{
    // A reference dynamic_cast throws std::bad_cast when the form's control is of another type.
    return dynamic_cast<Control&>(form.symbolControl());
}

std::vector<FormCase> makeCases()
{
    // The initializers follow FormCase's field order: selector button, caption, size, clientSize,
    // bitmap file and size, print file, the Refresh, Print, Save and Close button names, default
    // text, reader, changeOption, checkOption, changedText, breakInput and errorStart.
    std::vector<FormCase> cases;
    // PDF417 with segment 0: the macro fields are prepared and segment 0 is drawn.
    cases.push_back({
        "pdf417", "PDFDemo", {384, 581}, false, "pdf417.bmp", {200, 200}, "pdf417-print.pdf",
        "btnRefresh", "btnPrint", "Button1", "btnExit",
        "This is a test of the barcode PDF417", zxingReader(ZXing::BarcodeFormat::PDF417),
        [](TableForm& form) {
            editOf(form, "txtSegment")->setText(QStringLiteral("0"));
            editOf(form, "txtRows")->setText(QStringLiteral("10"));
            editOf(form, "txtFileId")->setText(QStringLiteral("12"));
        },
        [](TableForm& form) {
            const auto& c = controlOf<TPDF417>(form);
            // Segment 0 must reach the control together with a segment count of at least one.
            QCOMPARE(c.PDFMacroSegment, 0);
            QVERIFY(c.PDFMacroSegmentCount >= 1);
            QVERIFY(c.PDFMaxRows == 30);
        },
        "This is a test of the barcode PDF417",
        [](TableForm& form) { editOf(form, "txtColumns")->setText(QStringLiteral("31")); },
        QStringLiteral("PDF417: PDFColumns"),
    });
    // MicroPDF417: a format picked in cFormat becomes preferredFormat.
    cases.push_back({
        "Button1", "Micro PDF 417", {380, 535}, false, "micropdf417.bmp", {400, 400}, "micropdf417-print.pdf",
        "btnRefresh", "Button2", "Button4", "Button3",
        "This is a test of the barcode MICRO PDF417", &readMicro,
        [](TableForm& form) { comboOf(form, "cFormat")->setCurrentText(QStringLiteral("4 X 44")); },
        [](TableForm& form) {
            // The "4 X 44" item must become FORMAT_4X44, which the control reports as 4 columns.
            QCOMPARE(controlOf<TMicroPDF417>(form).preferredFormat, TMicroPDF417Formats::FORMAT_4X44);
            QCOMPARE(controlOf<TMicroPDF417>(form).PDFColumns(), 4);
        },
        "This is a test of the barcode MICRO PDF417",
        [](TableForm& form) { editOf(form, "txtWidth")->setText(QStringLiteral("0")); },
        QStringLiteral("MicroPDF417: BarWidthPixels"),
    });
    // Data Matrix: a fixed format.
    cases.push_back({
        "dm", "DMDemo", {402, 447}, true, "datamatrix.bmp", {200, 200}, "datamatrix-print.pdf",
        "btnRefresh", "btnPrint", "Button1", "btnExit",
        "This is a test of the barcode DataMatrix", zxingReader(ZXing::BarcodeFormat::DataMatrix),
        [](TableForm& form) {
            comboOf(form, "cFormat")->setCurrentText(QStringLiteral("C32X32"));
            // The expected text "Quenzo A" shows that this form processes tilde escapes, since
            // "~d065" turns into 'A'.
            editOf(form, "txtCode")->setText(QStringLiteral("Quenzo ~d065"));
        },
        [](TableForm& form) {
            // CalculatedFormat must equal the chosen format rather than one picked to fit the
            // data.
            QCOMPARE(controlOf<TDatamatrix>(form).CalculatedFormat(), TDatamatrix::TFormat::C32X32);
        },
        "Quenzo A",
        [](TableForm& form) { editOf(form, "txtSize")->setText(QStringLiteral("none")); },
        QStringLiteral("Datamatrix: PixelsDot"),
    });
    // QR Code: an empty App Identifier becomes "-1" and is used as -1.
    cases.push_back({
        "Button3", "QRCode demo", {402, 493}, true, "qrcode.bmp", {400, 400}, "qrcode-print.pdf",
        "btnRefresh", "btnPrint", "Button1", "btnExit",
        "0123456789", zxingReader(ZXing::BarcodeFormat::QRCode),
        [](TableForm& form) {
            // The cleared App Identifier field must read "-1" after Refresh, and the control must
            // hold -1.
            editOf(form, "txtAppIdentifier")->clear();
            comboOf(form, "ComboEC")->setCurrentText(QStringLiteral("H"));
            editOf(form, "txtCode")->setText(QStringLiteral("HELLO QUENZO"));
        },
        [](TableForm& form) {
            QCOMPARE(editOf(form, "txtAppIdentifier")->text(), QStringLiteral("-1"));
            QCOMPARE(controlOf<TQRCode>(form).applicationIndicator, -1);
            QCOMPARE(controlOf<TQRCode>(form).correctionLevel, TQRCodeECLevel::LEVEL_H);
        },
        "HELLO QUENZO",
        [](TableForm& form) { editOf(form, "txtSize")->setText(QStringLiteral("0")); },
        QStringLiteral("QR Code: moduleWidth"),
    });
    // MaxiCode: mode item "4" sets mode 4; resolution item "600" sets the
    // resolution 600 (a symbol then larger than Image1).
    cases.push_back({
        "mx", "MXDemo", {415, 489}, false, "maxicode.bmp", {200, 200}, "maxicode-print.pdf",
        "btnRefresh", "btnPrint", "Button1", "btnExit",
        "B1050 \x1d" "056\x1d" "999\x1d" "AAA", zxingReader(ZXing::BarcodeFormat::MaxiCode),
        [](TableForm& form) {
            comboOf(form, "cMode")->setCurrentText(QStringLiteral("4"));
            editOf(form, "txtCode")->setText(QStringLiteral("MaxiCode mode 4"));
        },
        [](TableForm& form) {
            QCOMPARE(controlOf<TMaxicode>(form).mode, 4);
            QCOMPARE(controlOf<TMaxicode>(form).encodedMode(), 4);
            // The check runs after the picture was read, so switching to resolution 600 and
            // refreshing here does not affect the read; it only proves the new item reaches the
            // control.
            comboOf(form, "cResolution")->setCurrentText(QStringLiteral("600"));
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnRefresh")), Qt::LeftButton);
            QCOMPARE(controlOf<TMaxicode>(form).resolution(), 600);
        },
        "MaxiCode mode 4",
        [](TableForm& form) { editOf(form, "txtSymbol")->setText(QStringLiteral("9")); },
        QStringLiteral("MaxiCode: positionOfCode"),
    });
    // Micro QR Code: a correction level picked in ComboEC; Save BMP writes
    // the QR Code form's file name.
    cases.push_back({
        "Button4", "Micro QRCode Demo", {411, 532}, false, "qrcode.bmp", {400, 400}, "microqr-print.pdf",
        "btnRefresh", "btnPrint", "Button1", "btnExit",
        "0123456789", zxingReader(ZXing::BarcodeFormat::MicroQRCode),
        [](TableForm& form) {
            comboOf(form, "ComboEC")->setCurrentText(QStringLiteral("M"));
            editOf(form, "txtCode")->setText(QStringLiteral("MICRO QR"));
        },
        [](TableForm& form) {
            QCOMPARE(controlOf<TMicroQRCode>(form).correctionLevel, TMicroQRCodeECLevel::LEVEL_M);
        },
        "MICRO QR",
        [](TableForm& form) { editOf(form, "txtSize")->setText(QStringLiteral("0")); },
        QStringLiteral("Micro QR Code: moduleWidth"),
    });
    // Aztec Code: "91X91" selects CONFIGURATION_91X91 (at module size 2, to
    // fit Image1); an empty Rune field becomes "-1".
    cases.push_back({
        "Button2", "Aztec Demo", {410, 522}, false, "aztec.bmp", {400, 400}, "aztec-print.pdf",
        "btnRefresh", "btnPrint", "Button1", "btnExit",
        "Code 2D!", zxingReader(ZXing::BarcodeFormat::Aztec),
        [](TableForm& form) {
            comboOf(form, "cFormat")->setCurrentText(QStringLiteral("91X91"));
            editOf(form, "txtSize")->setText(QStringLiteral("2"));
            editOf(form, "txtRune")->clear();
        },
        [](TableForm& form) {
            QCOMPARE(controlOf<TAztecCode>(form).PreferredConfiguration, TAztecConfiguration::CONFIGURATION_91X91);
            QCOMPARE(editOf(form, "txtRune")->text(), QStringLiteral("-1"));
            QCOMPARE(controlOf<TAztecCode>(form).Rune, -1);
            // Picking 87X87 and refreshing proves that a second choice replaces the first one.
            comboOf(form, "cFormat")->setCurrentText(QStringLiteral("87X87"));
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btnRefresh")), Qt::LeftButton);
            QCOMPARE(controlOf<TAztecCode>(form).PreferredConfiguration, TAztecConfiguration::CONFIGURATION_87X87);
        },
        "Code 2D!",
        [](TableForm& form) { editOf(form, "txtEC")->setText(QStringLiteral("100")); },
        QStringLiteral("Aztec Code: CorrectionLevel"),
    });
    return cases;
}

} // namespace

const std::vector<FormCase>& formCases()
{
    // The function-local static is built on the first call, and every later call returns the same
    // vector.
    static const std::vector<FormCase> cases = makeCases();
    return cases;
}

TableForm* openForm(QWidget& selector, const char* button)
{
    const auto& forms = DemoApplication::instance()->forms();
    const std::size_t before = forms.size();
    auto* b = selector.findChild<QPushButton*>(QString::fromLatin1(button));
    // A missing or disabled button gives null without any click.
    if (!b || !b->isEnabled())
        return nullptr;
    QTest::mouseClick(b, Qt::LeftButton);
    // The form list is counted before and after the click, so a click that adds no form, or more
    // than one, gives null.
    if (forms.size() != before + 1)
        return nullptr;
    // qobject_cast gives null when the new form is not a TableForm.
    return qobject_cast<TableForm*>(forms.back().get());
}

} // namespace quenzo::demo::harness
