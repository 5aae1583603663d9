#pragma once
// What every demonstration form shares: Image1 that shows the symbol, and the
// work behind its Refresh, Print and Save BMP buttons. A form creates its
// symbol control without owner (it is never placed on the form), copies its
// input fields into the control and has it paint on Image1, on the
// printer's page or on a bitmap written to a BMP file. Close hides the form;
// it keeps its control and that control's state.
#include "demo/ImageView.h"
#include "demo/Printing.h"

#include <QWidget>

namespace quenzo {
class TSymbolControl;
}

namespace quenzo::demo {

class DemoForm : public QWidget {
    Q_OBJECT
public:
    // `name` is the form's component name, `caption` its title.
    DemoForm(const char* name, const QString& caption, Qt::WindowFlags extraFlags = {});

    // The control that paints this form's symbols.
    virtual TSymbolControl& symbolControl() = 0;

protected:
    TImage* addImage(const char* name, const QRect& geometry);

    // paintBarcode on the image's canvas; the image shows the outcome also
    // when painting fails.
    static void paintOnImage(TImage& image, TSymbolControl& control);
    // paintBarcode on a new white bitmap of the given size (no auto-sizing;
    // larger when the symbol would not fit),
    // written as a BMP file into the working directory; then the
    // information message "Image saved to <path>.", the full path written
    // (the file name alone would not tell where the file went).
    void saveBitmap(TSymbolControl& control, int width, int height, const QString& fileName);
    // One print job; see Printing.h. The PDF stands in when there is no
    // printer. The printer's sizes and offsets that `paint` gives the control
    // are taken back afterwards, also when printing fails: the control has its
    // screen values again, and the next Refresh paints as before the print.
    void printSymbol(TSymbolControl& control, const QString& pdfFileName, const PagePainter& paint);
};

} // namespace quenzo::demo
