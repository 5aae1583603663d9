/*
 * The Micro QR Code demo form, with one TMicroQRCode shared by its button handlers. FormCreate
 * turns autoconfiguration on, selects the automatic encoding and the first correction level and
 * version, then refreshes. Refresh sets tilde processing and Image1's size, copies the bound
 * fields and paints; printing swaps in the printer module size.
 */
#include "demo/MicroQRDemo.h"

#include "demo/FormItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace quenzo::demo {
namespace {

// cEncoding and ComboEC write the selected index itself and cVersion index + 1, so its first item
// means version 1; none of the three writes anything while nothing is selected. The buttons are 33
// pixels high.
constexpr Component components[] = {
    image("Image1", 8, 8, 385, 201),
    pages("PageControl1", &items::microQrPages, 8, 218, 385, 231),
    // Tab "Micro QR Code"
    label("Label1", "Value", 8, 4, 0),
    edit("txtCode", "0123456789", 8, 19, 240, 0, "code", Binding::Text),
    label("Label2", "Encoding", 256, 4, 0),
    combo("cEncoding", &items::microQrEncodings, 256, 19, 112, 0, "encoding"),
    label("Label3", "Version", 8, 41, 0),
    combo("cVersion", &items::microQrVersions, 8, 56, 112, 0, "preferredVersion", std::nullopt, 1, 1),
    label("Label4", "Correction Level", 132, 41, 0),
    combo("ComboEC", &items::microQrLevels, 132, 56, 112, 0, "correctionLevel"),
    label("Label5", "Module size", 8, 78, 0),
    edit("txtSize", "4", 8, 93, 112, 0, "moduleWidth"),
    label("Label6", "Margin", 132, 78, 0),
    edit("txtMargin", "10", 132, 93, 112, 0, "marginPixels"),
    check("chkAutoConfigurate", "Autoconfigurate", 8, 130, 112, 0, "autoConfigurate", true),
    label("Label7", "Module size (for printing)", 132, 115, 0),
    edit("txtPrinterSize", "40", 132, 130, 112, 0),
    button("btnRefresh", "Refresh", 48, 456, 75, 33),
    button("btnPrint", "Print", 128, 456, 75, 33),
    button("Button1", "Save BMP", 208, 456, 75, 33),
    button("btnExit", "Close", 288, 456, 75, 33),
};

// 411 x 532 includes the frame; the form is neither centred nor on top.
constexpr FormLayout formLayout{"Micro", "Micro QRCode Demo", 411, 532, false, false, false, components};

} // namespace

TMicro::TMicro() : TableForm(formLayout)
{
    onClickOf("btnRefresh", &TMicro::btnRefreshClick);
    onClickOf("btnPrint", &TMicro::btnPrintClick);
    onClickOf("Button1", &TMicro::Button1Click);
    onClickOf("btnExit", &TMicro::btnExitClick);
    runGuarded(this, [this] { FormCreate(); });
}

TMicro::~TMicro() = default;

void TMicro::FormCreate()
{
    qrcode = std::make_unique<TMicroQRCode>(nullptr);
    // copyFields then writes autoConfigurate again from chkAutoConfigurate, which starts checked.
    qrcode->autoConfigurate = true;
    // The item at ENC_AUTO's ordinal is selected, the same number copy() writes back for it.
    combo("cEncoding")->setCurrentIndex(static_cast<int>(TMicroQRCodeEncoding::ENC_AUTO));
    combo("ComboEC")->setCurrentIndex(0);
    combo("cVersion")->setCurrentIndex(0);
    btnRefreshClick();
}

void TMicro::btnRefreshClick()
{
    qrcode->processTilde = true;
    TImage* shown = image("Image1");
    qrcode->Width = shown->width();
    qrcode->Height = shown->height();
    copyFields(*qrcode);
    paintOnImage(*shown, *qrcode);
}

void TMicro::btnPrintClick()
{
    printSymbol(*qrcode, QString::fromLatin1(PrintFile), [this](TCanvas& canvas, int pageWidth, int) {
        // The next refresh sets moduleWidth back from txtSize; only the horizontal offset is set
        // for printing.
        qrcode->moduleWidth = fieldValue(edit("txtPrinterSize"));
        qrcode->offsetX = pageWidth / 10;
        qrcode->paintBarcode(canvas);
    });
}

void TMicro::Button1Click() { saveBitmap(*qrcode, 400, 400, QString::fromLatin1(BitmapFile)); }

void TMicro::btnExitClick() { hide(); }

} // namespace quenzo::demo
