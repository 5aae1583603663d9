#pragma once
// TQuenzoDemo: the demonstration form of the linear symbols. Its TBarcode1D
// (field `barcode`) paints on Image1 (Refresh), on the printer's page (Print)
// and on a 600 x 200 bitmap saved as "barcode.bmp" (Save BMP).
#include "demo/DemoForm.h"
#include "quenzo/linear/Barcode1D.h"

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace quenzo::demo {

class TQuenzoDemo : public DemoForm {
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
    void buildSymbolTab(QWidget* tab);
    void buildDimensionTab(QWidget* tab);

    std::unique_ptr<TBarcode1D> barcode;

    TImage* Image1 = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* btnExit = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLineEdit* txtCode = nullptr;
    QComboBox* cType = nullptr;
    QComboBox* cCheck = nullptr;
    QComboBox* cCode128Set = nullptr;
    QComboBox* cSupplement = nullptr;
    QLineEdit* txtxSupplement = nullptr;
    QLineEdit* txtX = nullptr;
    QLineEdit* txtN = nullptr;
    QLineEdit* txtI = nullptr;
    QLineEdit* txtXPrinter = nullptr;
    QLineEdit* txtFontSize = nullptr;
};

} // namespace quenzo::demo
