#pragma once
// TAztecDemo: the Aztec Code demonstration form, with structured append on its second tab.
#include "demo/FormTable.h"
#include "quenzo/aztec/AztecCode.h"

#include <memory>

namespace quenzo::demo {

class TAztecDemo : public TableForm {
    Q_OBJECT
public:
    static constexpr const char* BitmapFile = "aztec.bmp";
    static constexpr const char* PrintFile = "aztec-print.pdf"; // when there is no printer

    TAztecDemo();
    ~TAztecDemo() override;

    TSymbolControl& symbolControl() override { return *aztec; }
    const TAztecCode& control() const { return *aztec; }

    void FormCreate();
    void btnRefreshClick();
    void btnPrintClick();
    void Button1Click(); // Save BMP
    void btnExitClick();

private:
    std::unique_ptr<TAztecCode> aztec;
};

} // namespace quenzo::demo
