#pragma once
// TPDFDemo: the PDF417 demonstration form, with Macro PDF417 on its second tab.
#include "demo/FormTable.h"
#include "quenzo/pdf417/PDF417.h"

#include <memory>

namespace quenzo::demo {

class TPDFDemo : public TableForm {
    Q_OBJECT
public:
    static constexpr const char* BitmapFile = "pdf417.bmp";
    static constexpr const char* PrintFile = "pdf417-print.pdf"; // when there is no printer

    TPDFDemo();
    ~TPDFDemo() override;

    TSymbolControl& symbolControl() override { return *pdf417; }
    const TPDF417& control() const { return *pdf417; }

    void FormCreate();
    void btnRefreshClick();
    void btnPrintClick();
    void Button1Click(); // Save BMP
    void btnExitClick();

private:
    std::unique_ptr<TPDF417> pdf417;
};

} // namespace quenzo::demo
