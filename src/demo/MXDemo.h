#pragma once
// TMXDemo: the MaxiCode demonstration form.
#include "demo/FormTable.h"
#include "quenzo/maxicode/Maxicode.h"

#include <memory>

namespace quenzo::demo {

class TMXDemo : public TableForm {
    Q_OBJECT
public:
    static constexpr const char* BitmapFile = "maxicode.bmp";
    static constexpr const char* PrintFile = "maxicode-print.pdf"; // when there is no printer

    TMXDemo();
    ~TMXDemo() override;

    TSymbolControl& symbolControl() override { return *maxicode; }
    const TMaxicode& control() const { return *maxicode; }

    void FormCreate();
    void btnRefreshClick();
    void btnPrintClick();
    void Button1Click(); // Save BMP
    void btnExitClick();

private:
    std::unique_ptr<TMaxicode> maxicode;
};

} // namespace quenzo::demo
