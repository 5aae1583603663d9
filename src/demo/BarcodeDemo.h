#pragma once
// TQuenzoDemo: the demonstration form of the linear symbols. Its TBarcode1D
// (field `barcode`) paints on Image1 (Refresh), on the printer's page (Print)
// and on a 600 x 200 bitmap saved as "barcode.bmp" (Save BMP).
#include "demo/FormTable.h"
#include "quenzo/linear/Barcode1D.h"

#include <memory>

namespace quenzo::demo {

class TQuenzoDemo : public TableForm {
    Q_OBJECT
public:
    static constexpr const char* BitmapFile = "barcode.bmp";
    static constexpr const char* PrintFile = "barcode-print.pdf"; // when there is no printer

    TQuenzoDemo();
    ~TQuenzoDemo() override;

    TSymbolControl& symbolControl() override { return *barcode; }
    const TBarcode1D& control() const { return *barcode; }

    void FormCreate();
    void btnRefreshClick();
    void btnPrintClick();
    void Button1Click(); // Save BMP
    void btnExitClick();

private:
    std::unique_ptr<TBarcode1D> barcode;
};

} // namespace quenzo::demo
