#pragma once
// TDMDemo: the Data Matrix demonstration form.
#include "demo/FormTable.h"
#include "quenzo/datamatrix/Datamatrix.h"

#include <memory>

namespace quenzo::demo {

class TDMDemo : public TableForm {
    Q_OBJECT
public:
    static constexpr const char* BitmapFile = "datamatrix.bmp";
    static constexpr const char* PrintFile = "datamatrix-print.pdf"; // when there is no printer

    TDMDemo();
    ~TDMDemo() override;

    TSymbolControl& symbolControl() override { return *datamatrix; }
    const TDatamatrix& control() const { return *datamatrix; }

    void FormCreate();
    void btnRefreshClick();
    void btnPrintClick();
    void Button1Click(); // Save BMP
    void btnExitClick();

private:
    std::unique_ptr<TDatamatrix> datamatrix;
};

} // namespace quenzo::demo
