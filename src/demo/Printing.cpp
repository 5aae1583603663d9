/*
 * Picks the output from the default printer: a high-resolution PDF writer at an absolute path when
 * none is configured, else that printer. It then opens a QPainter on it and wraps the painter in a
 * canvas at the printer's resolution. The caller's painter gets that canvas and the page size. A
 * failure to open or to finish the job becomes an Exception.
 */
#include "demo/Printing.h"

#include "demo/Messages.h"
#include "quenzo/qt/PainterCanvas.h"
#include "quenzo/frame/Exception.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace quenzo::demo {

void printPage(QWidget* form, const QString& pdfFileName, const PagePainter& paint)
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    // This one flag picks the output, the error text and whether the closing message is shown.
    const bool toPdf = defaultPrinter.isNull();
    std::unique_ptr<QPrinter> printer;
    QString pdfPath;
    if (toPdf) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Resolved once against the working directory, so the error text, the removal after a
        // failure and the message all name the same absolute path.
        pdfPath = QDir::current().absoluteFilePath(pdfFileName);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
    } else {
        printer = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
    }
    printer->setDocName(QGuiApplication::applicationDisplayName());

    QPainter painter;
    if (!painter.begin(printer.get())) {
        throw Exception(toPdf ? "Print: the page cannot be written to " + QDir::toNativeSeparators(pdfPath).toStdString()
                              : "Print: no print job can be started on the printer " +
                                    defaultPrinter.printerName().toStdString());
    }
    try {
        qt::PainterCanvas canvas(painter, printer->resolution());
        paint(canvas, printer->width(), printer->height());
    } catch (...) {
        printer->abort();
        painter.end();
        if (toPdf)
            QFile::remove(pdfPath);
        throw;
    }
    // A failure here comes after painting succeeded, so the PDF file is not removed.
    if (!painter.end())
        throw Exception("Print: the print job did not complete");
    if (toPdf)
        showInformation(form, QStringLiteral("No printer is configured: the page was written to %1.")
                                  .arg(QDir::toNativeSeparators(pdfPath)));
}

} // namespace quenzo::demo
