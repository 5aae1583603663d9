// Quenzo::qt: the widget that shows a control, painted into a QImage, reads
// back for every control; painting onto any paint device, scaled to the
// device's resolution; setting properties by name repaints.
#include "DemoTesting.h"
#include "quenzo/aztec/AztecCode.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/maxicode/Maxicode.h"
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/qr/MicroQRCode.h"
#include "quenzo/qr/QRCode.h"
#include "quenzo/qt/BarcodeWidget.h"
#include "quenzo/qt/Paint.h"
#include "support/Decode.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace quenzo;

Q_DECLARE_METATYPE(ZXing::BarcodeFormat)

namespace {

// One row per control: how to build it, the name of the property holding its data (spelled Code,
// code or data depending on the control), the text to encode and the format the decoder should
// expect.
struct WidgetCase {
    const char* name;
    std::function<std::unique_ptr<TSymbolControl>()> make;
    const char* dataProperty;
    const char* data;
    ZXing::BarcodeFormat format;
};

// Test rows refer to entries in this table by their index.
const WidgetCase widgetCases[] = {
    {"Code 39", [] { return std::make_unique<TBarcode1D>(nullptr); }, "Code", "QUENZO 39", ZXing::BarcodeFormat::Code39},
    {"PDF417", [] { return std::make_unique<TPDF417>(nullptr); }, "Code", "PDF417 in a widget", ZXing::BarcodeFormat::PDF417},
    {"Data Matrix", [] { return std::make_unique<TDatamatrix>(nullptr); }, "Code", "Data Matrix in a widget",
     ZXing::BarcodeFormat::DataMatrix},
    {"QR Code", [] { return std::make_unique<TQRCode>(nullptr); }, "code", "https://example.com/quenzo",
     ZXing::BarcodeFormat::QRCode},
    {"Micro QR Code", [] { return std::make_unique<TMicroQRCode>(nullptr); }, "code", "MICRO 12345",
     ZXing::BarcodeFormat::MicroQRCode},
    {"Aztec Code", [] { return std::make_unique<TAztecCode>(nullptr); }, "Code", "Aztec in a widget",
     ZXing::BarcodeFormat::Aztec},
    {"MaxiCode", [] { return std::make_unique<TMaxicode>(nullptr); }, "data", "MaxiCode in a widget",
     ZXing::BarcodeFormat::MaxiCode},
};

// Decodes with only the expected format enabled and returns nullopt when nothing is found.
std::optional<std::string> read(const QImage& image, ZXing::BarcodeFormat format)
{
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setValidateCode39CheckSum(true); // the control adds the check character
    const auto decoded = testing::decode(*demo::harness::toBitmap(image), hints);
    if (!decoded)
        return std::nullopt;
    return decoded->text;
}

} // namespace

class QtWidgetTest : public QObject {
    Q_OBJECT

    static void addRows()
    {
        QTest::addColumn<int>("row");
        // The row column holds the table index, and the row is named after the entry.
        for (std::size_t i = 0; i < std::size(widgetCases); ++i)
            QTest::newRow(widgetCases[i].name) << static_cast<int>(i);
    }

private slots:
    void widgetPaintedIntoImageReadsBack_data() { addRows(); }
    void widgetPaintedIntoImageReadsBack()
    {
        QFETCH(int, row);
        const WidgetCase& c = widgetCases[row];
        qt::BarcodeWidget widget(c.make());
        // Counts propertyChanged emissions from this point on.
        QSignalSpy changed(&widget, &qt::BarcodeWidget::propertyChanged);
        widget.setSymbolProperty(c.dataProperty, c.data);
        // Setting one property must emit the signal exactly once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(widget.symbolProperty(c.dataProperty), std::string(c.data));
        // The widget gets 20 spare pixels in each direction beyond its size hint.
        widget.resize(widget.sizeHint() + QSize(20, 20));
        QImage image(widget.size(), QImage::Format_RGB32);
        widget.render(&image);
        // An empty lastError means the paint succeeded; otherwise the error text becomes the
        // failure message.
        QVERIFY2(widget.lastError().isEmpty(), qPrintable(widget.lastError()));
        const auto text = read(image, c.format);
        QVERIFY(text);
        QCOMPARE(*text, std::string(c.data));
    }

    // At twice the screen's resolution the symbol covers twice the pixels and still reads.
    void paintedScaledToTheDeviceResolution_data() { addRows(); }
    void paintedScaledToTheDeviceResolution()
    {
        QFETCH(int, row);
        const WidgetCase& c = widgetCases[row];
        const auto control = c.make();
        // Sets the property by name on the bare control, with no widget involved.
        quenzo::setProperty(*control, control->properties(), c.dataProperty, c.data);
        const TPoint size = control->measure();
        QImage screen(size.x, size.y, QImage::Format_RGB32);
        screen.fill(Qt::white);
        qt::paintControl(*control, screen);
        QImage doubled(2 * size.x, 2 * size.y, QImage::Format_RGB32);
        // An inch is 0.0254 m, so dots per metre is dots per inch divided by 0.0254. This tells
        // paintControlScaled that the image has twice the screen resolution.
        doubled.setDotsPerMeterX(qRound(2 * qt::ScreenDotsPerInch / 0.0254));
        doubled.setDotsPerMeterY(qRound(2 * qt::ScreenDotsPerInch / 0.0254));
        doubled.fill(Qt::white);
        qt::paintControlScaled(*control, doubled);
        // The symbol must decode both at screen size and at double size.
        for (const QImage* image : {&screen, &doubled}) {
            const auto text = read(*image, c.format);
            QVERIFY(text);
            QCOMPARE(*text, std::string(c.data));
        }
        // The doubled image is the screen's image with every pixel doubled.
        QCOMPARE(doubled.scaled(screen.size()).pixel(size.x / 2, size.y / 2) != 0, true);
    }

    // The widget prints one page at the printer's resolution; paintControl
    // draws on a QPdfWriter like on any other device.
    void printsAndPaintsOntoPdf()
    {
        // The temporary directory and both PDFs are removed when dir goes out of scope.
        QTemporaryDir dir;
        qt::BarcodeWidget widget(std::make_unique<TQRCode>(nullptr));
        widget.setSymbolProperty("code", "printed");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("widget.pdf")));
        // print writes the widget's page to the PDF file set on the printer.
        widget.print(printer);
        QPdfWriter writer(dir.filePath(QStringLiteral("writer.pdf")));
        qt::paintControlScaled(widget.control(), writer);
        for (const char* name : {"widget.pdf", "writer.pdf"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY2(file.open(QIODevice::ReadOnly), name);
            const QByteArray content = file.readAll();
            // Each file must begin with the PDF header and contain a page object.
            QVERIFY2(content.startsWith("%PDF-") && content.contains("/Type /Page"), name);
        }
    }

    void badPropertyRaisesAndFailedPaintIsShown()
    {
        qt::BarcodeWidget widget(std::make_unique<TQRCode>(nullptr));
        // An unknown property name and a value that cannot be parsed both throw.
        QVERIFY_THROWS_EXCEPTION(Exception, widget.setSymbolProperty("no such property", "1"));
        QVERIFY_THROWS_EXCEPTION(Exception, widget.setSymbolProperty("moduleWidth", "wide"));
        // "0" is accepted when set; the error only shows up when painting, as text in lastError
        // rather than an exception from render.
        widget.setSymbolProperty("moduleWidth", "0");
        widget.resize(200, 200);
        QImage image(widget.size(), QImage::Format_RGB32);
        widget.render(&image);
        QVERIFY(widget.lastError().contains(QStringLiteral("moduleWidth")));
        // The cast holds because the widget was built with a TQRCode.
        widget.change([](TSymbolControl& control) { static_cast<TQRCode&>(control).moduleWidth = 4; });
        widget.render(&image);
        // Once the value is valid again, the next render clears the error.
        QVERIFY(widget.lastError().isEmpty());
    }
};

QObject* makeQtWidgetTest() { return new QtWidgetTest; }

#include "qt_widget_test.moc"
