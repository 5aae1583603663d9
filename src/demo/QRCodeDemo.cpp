/*
 * Builds the QR Code form from a table of components and binds its four buttons. FormCreate makes
 * the TQRCode control, presets three combos and paints a first image. Refresh sizes the control to
 * the image, copies the form's fields into the properties named in the table, and paints. Print
 * and Save BMP reuse the same control, with the printer's module size and a fixed bitmap size.
 */
#include "demo/QRCodeDemo.h"

#include "demo/FormItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace quenzo::demo {
namespace {

// Each field's quoted name after its position is the control property that copyFields fills from
// it. txtPrinterSize has no property and is read only when printing.
constexpr Component components[] = {
    image("Image1", 8, 8, 385, 201),
    pages("PageControl1", &items::qrPages, 8, 218, 385, 231),
    // Tab "QR Code"
    label("Label1", "Value", 8, 4, 0),
    edit("txtCode", "0123456789", 8, 19, 240, 0, "code", Binding::Text),
    label("Label2", "Encoding", 256, 4, 0),
    combo("cEncoding", &items::qrEncodings, 256, 19, 112, 0, "encoding"),
    label("Label3", "Version", 8, 41, 0),
    combo("cVersion", &items::qrVersions, 8, 56, 112, 0, "preferredVersion", std::nullopt, 1, 1),
    label("Label4", "FNC1", 132, 41, 0),
    combo("cFNC1", &items::qrFnc1Modes, 132, 56, 112, 0, "fnc1Mode"),
    label("Label5", "Correction Level", 256, 41, 0),
    combo("ComboEC", &items::qrLevels, 256, 56, 112, 0, "correctionLevel"),
    label("Label6", "Module size", 8, 78, 0),
    edit("txtSize", "4", 8, 93, 112, 0, "moduleWidth"),
    label("Label7", "Margin", 132, 78, 0),
    edit("txtMargin", "10", 132, 93, 112, 0, "marginPixels"),
    label("Label8", "App Identifier", 256, 78, 0),
    edit("txtAppIdentifier", "-1", 256, 93, 112, 0, "applicationIndicator"),
    check("chkAutoConfigurate", "Autoconfigurate", 8, 130, 112, 0, "autoConfigurate", true),
    label("Label9", "Module size (for printing)", 132, 115, 0),
    edit("txtPrinterSize", "40", 132, 130, 112, 0),
    // Tab "Structured Append"
    check("chkStructuredAppend", "Activate structured append", 8, 8, 240, 1, "structuredAppend"),
    label("Label10", "Index", 8, 41, 1),
    edit("txtindex", "0", 8, 56, 112, 1, "structuredAppendIndex"),
    label("Label11", "Total", 132, 41, 1),
    edit("txtTotal", "0", 132, 56, 112, 1, "structuredAppendCounter"),
    button("btnRefresh", "Refresh", 48, 456, 75, 33),
    button("btnPrint", "Print", 128, 456, 75, 33),
    button("Button1", "Save BMP", 208, 456, 75, 33),
    button("btnExit", "Close", 288, 456, 75, 33),
};

constexpr FormLayout formLayout{"QRCodeDemoForm", "QRCode demo", 402, 493, true, false, false, components};

} // namespace

TQRCodeDemoForm::TQRCodeDemoForm() : TableForm(formLayout)
{
    onClickOf("btnRefresh", &TQRCodeDemoForm::btnRefreshClick);
    onClickOf("btnPrint", &TQRCodeDemoForm::btnPrintClick);
    onClickOf("Button1", &TQRCodeDemoForm::Button1Click);
    onClickOf("btnExit", &TQRCodeDemoForm::btnExitClick);
    // Runs after the click handlers are bound, since FormCreate ends in btnRefreshClick; qrcode
    // exists only from here on.
    runGuarded(this, [this] { FormCreate(); });
}

TQRCodeDemoForm::~TQRCodeDemoForm() = default;

// cFNC1 starts with nothing selected: fnc1Mode keeps the control's default.
void TQRCodeDemoForm::FormCreate()
{
    // The control has no parent and is owned by this form; symbolControl and control dereference
    // it, so they rely on FormCreate having run.
    qrcode = std::make_unique<TQRCode>(nullptr);
    qrcode->autoConfigurate = true;
    // The encoding combo's entries are taken to follow the TQRCodeEncoding order, so ENC_AUTO's
    // value selects its entry.
    combo("cEncoding")->setCurrentIndex(static_cast<int>(TQRCodeEncoding::ENC_AUTO));
    combo("ComboEC")->setCurrentIndex(0);
    combo("cVersion")->setCurrentIndex(0);
    btnRefreshClick();
}

void TQRCodeDemoForm::btnRefreshClick()
{
    // Set on every refresh, before copyFields.
    qrcode->processTilde = true;
    // An emptied App Identifier is put back to -1, its default, before the fields are copied.
    if (QLineEdit* appIdentifier = edit("txtAppIdentifier"); appIdentifier->text().isEmpty())
        appIdentifier->setText(QStringLiteral("-1"));
    TImage* shown = image("Image1");
    // The symbol takes the size of the image it is shown in, so a different Image1 size gives a
    // different painted area on the next Refresh.
    qrcode->Width = shown->width();
    qrcode->Height = shown->height();
    copyFields(*qrcode);
    paintOnImage(*shown, *qrcode);
}

void TQRCodeDemoForm::btnPrintClick()
{
    // The page height is unused; the symbol starts one tenth of the page width in, e.g. 500
    // printer pixels on a page 5000 wide.
    printSymbol(*qrcode, QString::fromLatin1(PrintFile), [this](TCanvas& canvas, int pageWidth, int) {
        qrcode->moduleWidth = fieldValue(edit("txtPrinterSize"));
        qrcode->offsetX = pageWidth / 10;
        qrcode->paintBarcode(canvas);
    });
}

// The bitmap is 400 x 400 whatever the size of Image1.
void TQRCodeDemoForm::Button1Click() { saveBitmap(*qrcode, 400, 400, QString::fromLatin1(BitmapFile)); }

// Hidden, not deleted: the control and the field values stay as they were.
void TQRCodeDemoForm::btnExitClick() { hide(); }

} // namespace quenzo::demo
