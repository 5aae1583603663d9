// The printer's canvas keeps the coverage rules of the raster canvas: drawn
// onto a QImage it must cover the same pixels as a TBitmap does.
#include "DemoTesting.h"
#include "quenzo/qt/PainterCanvas.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/linear/Barcode1D.h"
#include "support/Decode.h"

#include <QPainter>
#include <QTest>

#include <functional>

using namespace quenzo;
using namespace quenzo::demo;
using quenzo::qt::PainterCanvas;

namespace {

using Drawing = std::function<void(TCanvas&)>;

// Draws onto a white RGB32 image through a PainterCanvas at the given resolution. Without a
// resolution the canvas uses TFont::PixelsPerInch.
QImage paintedByQt(int width, int height, const Drawing& draw, int dotsPerInch = TFont::PixelsPerInch)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter, dotsPerInch);
    draw(canvas);
    // Painting is ended before the image leaves the function, so the returned image holds the
    // finished drawing rather than one the painter still refers to.
    painter.end();
    return image;
}

// The raster reference: the same drawing on a TBitmap of the same size.
std::unique_ptr<TBitmap> paintedByBitmap(int width, int height, const Drawing& draw)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    draw(bitmap->Canvas());
    return bitmap;
}

// Pixels in which the two renderings differ.
int differences(const Drawing& draw, int width = 64, int height = 48)
{
    // Both renderings are turned into TBitmaps, so the comparison below reads pixels the same way
    // on each side.
    const auto expected = paintedByBitmap(width, height, draw);
    const auto actual = harness::toBitmap(paintedByQt(width, height, draw));
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            count += expected->pixel(x, y) != actual->pixel(x, y);
    return count;
}

// The pen width is fixed at 1 so that outline coverage is comparable between the two canvases. The
// brush style defaults to solid.
void setColours(TCanvas& c, TColor pen, TColor brush, TBrushStyle style = TBrushStyle::bsSolid)
{
    c.Pen.Color = pen;
    c.Pen.Width = 1;
    c.Brush.Color = brush;
    c.Brush.Style = style;
}

// Passes the list's points and their count to Polygon as one range.
void polygon(TCanvas& c, std::initializer_list<TPoint> points) { c.Polygon({points.begin(), points.size()}); }

constexpr TColor red = RGB(255, 0, 0);
constexpr TColor blue = RGB(0, 0, 255);

} // namespace

// Registers the std::function type with Qt so it can be stored in a QTest data column.
Q_DECLARE_METATYPE(Drawing)

class PainterCanvasTest : public QObject {
    Q_OBJECT
private slots:
    void coversTheSamePixels_data()
    {
        QTest::addColumn<Drawing>("draw");
        // huge is 2^30, which is 1073741824; huge + 3, which is 1073741827, still fits in an int.
        const int huge = 1 << 30;
        QTest::newRow("bar rectangle") << Drawing([](TCanvas& c) {
            setColours(c, blue, blue);
            polygon(c, {{10, 5}, {12, 5}, {12, 30}, {10, 30}});
        });
        QTest::newRow("one-pixel bar") << Drawing([](TCanvas& c) {
            setColours(c, blue, blue);
            // A rectangle collapsed to zero width: all points lie on column 7, between rows 3 and
            // 20.
            polygon(c, {{7, 3}, {7, 3}, {7, 20}, {7, 20}});
        });
        QTest::newRow("single pixel") << Drawing([](TCanvas& c) {
            setColours(c, blue, blue);
            // All four corners are the same point.
            polygon(c, {{9, 9}, {9, 9}, {9, 9}, {9, 9}});
        });
        QTest::newRow("outline and inside") << Drawing([](TCanvas& c) {
            setColours(c, red, blue);
            // Red pen for the outline, blue brush for the inside, so the two areas can be told
            // apart in the pixels.
            polygon(c, {{4, 4}, {30, 4}, {30, 20}, {4, 20}});
        });
        QTest::newRow("outline only") << Drawing([](TCanvas& c) {
            // With a clear brush only the outline is drawn.
            setColours(c, red, blue, TBrushStyle::bsClear);
            polygon(c, {{4, 4}, {30, 4}, {30, 20}, {4, 20}});
        });
        QTest::newRow("two-pixel-wide outline") << Drawing([](TCanvas& c) {
            setColours(c, red, blue);
            // The shape spans only columns 4 and 5, so the outline and the inside overlap.
            polygon(c, {{4, 4}, {5, 4}, {5, 20}, {4, 20}});
        });
        QTest::newRow("partly outside") << Drawing([](TCanvas& c) {
            setColours(c, blue, blue);
            // The first shape reaches into negative coordinates. The second extends past the 64 by
            // 48 area on the right and bottom.
            polygon(c, {{-10, -5}, {20, -5}, {20, 10}, {-10, 10}});
            polygon(c, {{50, 40}, {90, 40}, {90, 90}, {50, 90}});
        });
        QTest::newRow("far outside") << Drawing([huge](TCanvas& c) {
            setColours(c, blue, blue);
            // Corners a billion pixels away, with only rows 0 to 5 on the canvas, test clipping of
            // coordinates near the int range.
            polygon(c, {{-huge, -huge}, {huge, -huge}, {huge, 5}, {-huge, 5}});
            polygon(c, {{huge, 0}, {huge + 3, 0}, {huge + 3, 10}, {huge, 10}});
        });
        QTest::newRow("FillRect leaves out right and bottom") << Drawing([](TCanvas& c) {
            setColours(c, red, blue);
            // Following the row's name, {3, 4, 20, 9} covers columns 3 to 19 and rows 4 to 8.
            c.FillRect({3, 4, 20, 9});
            // Left equals right, so the rectangle has zero width.
            c.FillRect({30, 30, 30, 40}); // empty
            c.Brush.Style = TBrushStyle::bsClear;
            c.FillRect({40, 10, 50, 20}); // nothing with a clear brush
        });
        QTest::newRow("Polyline leaves out the end points") << Drawing([](TCanvas& c) {
            setColours(c, red, blue);
            // Five points make four connected segments.
            const TPoint line[] = {{5, 5}, {25, 5}, {25, 30}, {10, 30}, {10, 12}};
            c.Polyline(line);
        });
        QTest::newRow("CopyRect scales by whole factors") << Drawing([](TCanvas& c) {
            TBitmap source(2, 2);
            source.setPixel(0, 0, red);
            source.setPixel(1, 1, blue);
            // A 2 by 2 source is copied into a 20 by 30 target, which scales it by 10 horizontally
            // and 15 vertically.
            c.CopyRect({10, 10, 30, 40}, source.Canvas(), {0, 0, 2, 2});
        });
    }

    void coversTheSamePixels()
    {
        QFETCH(Drawing, draw);
        // A single differing pixel fails the row.
        QCOMPARE(differences(draw), 0);
    }

    // Linear symbols (bars and background) come out identical, at any offset.
    void linearSymbolsMatchTheRasterCanvas_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("offset");
        QTest::newRow("Code 39") << 0 << "QUENZO" << 0;
        // The same offset is applied to both offsetX and offsetY.
        QTest::newRow("Code 128 with offsets") << 13 << "Offset 128" << 17;
        QTest::newRow("EAN-13 guard bars") << 10 << "400638133393" << 5;
        QTest::newRow("POSTNET") << 15 << "12345" << 3;
    }

    void linearSymbolsMatchTheRasterCanvas()
    {
        QFETCH(int, type);
        QFETCH(QString, data);
        QFETCH(int, offset);
        TBarcode1D control;
        control.barType = static_cast<TSymbology>(type);
        control.Code = data.toStdU16String();
        control.X = 2;
        control.offsetX = offset;
        control.offsetY = offset;
        control.Font.reset(); // the bars alone: text goes through two different rasterisers
        control.Width = 300;
        control.Height = 120;
        // The 360 by 160 area is larger than Width and Height plus the largest offset, which comes
        // to 317 by 137.
        QCOMPARE(differences([&](TCanvas& c) { control.paintBarcode(c); }, 360, 160), 0);
    }

    // Rasterisers may disagree on pixels that an edge merely grazes: a few
    // along the rim, never whole rows.
    void curvesAndSlantedEdgesStayClose()
    {
        const int ellipse = differences([](TCanvas& c) {
            setColours(c, red, blue);
            c.Ellipse(5, 5, 45, 35);
        });
        // The message reports the actual count when the bound is exceeded.
        QVERIFY2(ellipse <= 30, qPrintable(QString::number(ellipse)));
        const int hexagon = differences([](TCanvas& c) {
            setColours(c, blue, blue);
            // Four of the six edges are slanted.
            polygon(c, {{20, 4}, {36, 12}, {36, 30}, {20, 38}, {4, 30}, {4, 12}});
        });
        QVERIFY2(hexagon <= 32, qPrintable(QString::number(hexagon)));
        const int slanted = differences([](TCanvas& c) {
            setColours(c, red, red);
            // A single diagonal segment is allowed at most 16 differing pixels.
            const TPoint line[] = {{2, 2}, {40, 30}};
            c.Polyline(line);
        });
        QVERIFY2(slanted <= 16, qPrintable(QString::number(slanted)));
    }

    void textKeepsItsPointSizeAtTheDevicesResolution()
    {
        QImage screen(10, 10, QImage::Format_RGB32);
        QPainter p1(&screen);
        PainterCanvas atScreen(p1, 96);
        QImage page(10, 10, QImage::Format_RGB32);
        QPainter p2(&page);
        PainterCanvas atPrinter(p2, 600);
        atScreen.Font.setSize(10);
        atPrinter.Font.setSize(10);
        // Both canvases use the same 10-point size. 600/96 is 6.25, so the bounds 5.5 to 7.0 leave
        // room for rounding around that value.
        const double ratio = double(atPrinter.TextHeight(u"8")) / atScreen.TextHeight(u"8");
        QVERIFY2(ratio > 5.5 && ratio < 7.0, qPrintable(QString::number(ratio)));
        QVERIFY(atScreen.TextWidth(u"88") > atScreen.TextWidth(u"8"));
    }

    void textStandsOnABoxInTheBrushColour()
    {
        // The lambda fills these by reference while paintedByQt runs, and they are read after it
        // returns.
        int width = 0, height = 0;
        const QImage image = paintedByQt(120, 40, [&](TCanvas& c) {
            c.Font.setSize(12);
            c.Font.Color = blue;
            c.Brush.Color = red;
            c.Brush.Style = TBrushStyle::bsSolid;
            width = c.TextWidth(u"Quenzo");
            height = c.TextHeight(u"Quenzo");
            c.TextOut(10, 5, u"Quenzo");
        });
        QVERIFY(width > 20 && height > 10);
        int inked = 0;
        for (int y = 5; y < 5 + height; ++y)
            for (int x = 10; x < 10 + width; ++x) {
                const QRgb px = image.pixel(x, y);
                // Every pixel inside the measured box must be painted, either by the red brush or
                // by the blue glyphs.
                QVERIFY2(px != qRgb(255, 255, 255), "the box is filled");
                // Counts bluish pixels (blue above 128, red below 128) as glyph ink rather than
                // box fill.
                inked += qBlue(px) > 128 && qRed(px) < 128;
            }
        QVERIFY(inked > 20);
        // The first column to the right, the column to the left and the first row below the box
        // must stay white, so the box stays within TextWidth by TextHeight.
        QCOMPARE(image.pixel(10 + width, 5), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(9, 5), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(10, 5 + height), qRgb(255, 255, 255));
    }

    // A whole page as Print draws it, with the text, read back.
    void printedSymbolDecodes()
    {
        TBarcode1D control;
        control.Code = u"PRINTED 39";
        control.X = 4;
        control.offsetX = 60;
        control.offsetY = 90;
        // A page of 1100 by 700 at 300 dpi, with the canvas told the printer's resolution.
        const QImage page = paintedByQt(1100, 700, [&](TCanvas& c) { control.paintBarcode(c); }, 300);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::Code39);
        hints.setValidateCode39CheckSum(true);
        const auto decoded = quenzo::testing::decode(*harness::toBitmap(page), hints);
        QVERIFY(decoded);
        QCOMPARE(decoded->text, std::string("PRINTED 39"));
        // 10 points at 300 dpi is 10/72 × 300, about 41.7 pixels, so the 40 is below one line of
        // text.
        QVERIFY(control.CurrentY() > 90 + 20 + control.BarHeightPixels + 40); // 10-point text at 300 dpi
    }

    void copyFromANonBitmapCanvasIsAnError()
    {
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter painter(&image);
        PainterCanvas canvas(painter, 96);
        // The source is the PainterCanvas itself rather than a bitmap's canvas, and this must
        // throw.
        QVERIFY_THROWS_EXCEPTION(Exception, canvas.CopyRect({0, 0, 5, 5}, canvas, {0, 0, 5, 5}));
    }
};

// main wraps the returned object in a unique_ptr and deletes it.
QObject* makePainterCanvasTest() { return new PainterCanvasTest; }

#include "painter_canvas_test.moc"
