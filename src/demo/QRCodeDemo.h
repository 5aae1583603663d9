#pragma once
// TQRCodeDemoForm: the QR Code demonstration form, with structured append on its second tab.
#include "demo/FormTable.h"
#include "quenzo/qr/QRCode.h"

#include <memory>

namespace quenzo::demo {

class TQRCodeDemoForm : public TableForm {
    Q_OBJECT
public:
    static constexpr const char* BitmapFile = "qrcode.bmp";
    static constexpr const char* PrintFile = "qrcode-print.pdf"; // when there is no printer

    TQRCodeDemoForm();
    ~TQRCodeDemoForm() override;

    TSymbolControl& symbolControl() override { return *qrcode; }
    const TQRCode& control() const { return *qrcode; }

    void FormCreate();
    void btnRefreshClick();
    void btnPrintClick();
    void Button1Click(); // Save BMP
    void btnExitClick();

private:
    std::unique_ptr<TQRCode> qrcode;
};

} // namespace quenzo::demo
