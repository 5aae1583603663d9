#pragma once
// TMicroPDFDemo: the MicroPDF417 demonstration form, with structured append on its second tab.
#include "demo/FormTable.h"
#include "quenzo/pdf417/MicroPDF417.h"

#include <memory>

namespace quenzo::demo {

class TMicroPDFDemo : public TableForm {
    Q_OBJECT
public:
    static constexpr const char* BitmapFile = "micropdf417.bmp";
    static constexpr const char* PrintFile = "micropdf417-print.pdf"; // when there is no printer

    TMicroPDFDemo();
    ~TMicroPDFDemo() override;

    TSymbolControl& symbolControl() override { return *micropdf417; }
    const TMicroPDF417& control() const { return *micropdf417; }

    void FormCreate();
    void btnRefreshClick();
    void Button2Click(); // Print
    void Button4Click(); // Save BMP
    void Button3Click(); // Close

private:
    std::unique_ptr<TMicroPDF417> micropdf417;
};

} // namespace quenzo::demo
