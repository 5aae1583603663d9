#pragma once
// One print job with one page: on the default printer, or, when no printer
// is configured, into a PDF file in the working directory, after which an
// information message says where the page went.
#include <QString>

#include <functional>

class QWidget;

namespace quenzo {
class TCanvas;
}

namespace quenzo::demo {

// Draws the page: the canvas covers the printable area in printer pixels,
// pageWidth x pageHeight.
using PagePainter = std::function<void(TCanvas& canvas, int pageWidth, int pageHeight)>;

// A failing page aborts the job (no partial page is printed, a partial PDF
// is removed) and the error goes on to the caller.
void printPage(QWidget* form, const QString& pdfFileName, const PagePainter& paint);

} // namespace quenzo::demo
