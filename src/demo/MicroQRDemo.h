#pragma once
// TMicro: the Micro QR Code demonstration form.
#include "demo/FormTable.h"
#include "quenzo/qr/MicroQRCode.h"

#include <memory>

namespace quenzo::demo {

class TMicro : public TableForm {
    Q_OBJECT
public:
    // The same file as the QR Code form's: saving here overwrites it.
    static constexpr const char* BitmapFile = "qrcode.bmp";
    static constexpr const char* PrintFile = "microqr-print.pdf"; // when there is no printer

    TMicro();
    ~TMicro() override;

    TSymbolControl& symbolControl() override { return *qrcode; }
    const TMicroQRCode& control() const { return *qrcode; }

    void FormCreate();
    void btnRefreshClick();
    void btnPrintClick();
    void Button1Click(); // Save BMP
    void btnExitClick();

private:
    std::unique_ptr<TMicroQRCode> qrcode;
};

} // namespace quenzo::demo
