/*
 * Builds the Data Matrix demonstration form, a single page of fields with no tabs, and connects
 * its four buttons. FormCreate creates the TDatamatrix control and paints once. Refresh copies the
 * bound fields into it and paints on Image1. Print paints with the printer dot size from
 * txtPrinterSize, and Save BMP writes a bitmap.
 */
#include "demo/DMDemo.h"

#include "demo/FormItems.h"

#include <QComboBox>
#include <QLineEdit>

namespace quenzo::demo {
namespace {

// The AUTO values as combo indexes. They serve both as the index used when nothing is selected and
// as the selection made after the first paint. This works because the item lists follow the
// enumerations' order.
constexpr int AutoEncoding = static_cast<int>(datamatrix::TEncoding::E_AUTO);
constexpr int AutoFormat = static_cast<int>(datamatrix::TFormat::AUTO);

// Page -1 places a component directly on the form, since this form has no page control.
constexpr Component components[] = {
    image("Image1", 24, 16, 361, 225),
    label("Label1", "Value", 24, 250),
    edit("txtCode", "This is a test of the barcode DataMatrix", 24, 265, 361, -1, "Code", Binding::Text),
    label("Label2", "Encoding", 24, 287),
    combo("cEncoding", &items::dmEncodings, 24, 302, 170, -1, "Encoding", AutoEncoding),
    label("Label3", "Format", 215, 287),
    combo("cFormat", &items::dmFormats, 215, 302, 170, -1, "PreferredFormat", AutoFormat),
    label("Label4", "Dot size", 24, 324),
    edit("txtSize", "4", 24, 339, 80, -1, "PixelsDot"),
    label("Label5", "Margin", 120, 324),
    edit("txtMargin", "10", 120, 339, 80, -1, "Margin"),
    label("Label6", "Dot size (for printing)", 215, 324),
    edit("txtPrinterSize", "40", 215, 339, 80, -1),
    button("btnRefresh", "Refresh", 48, 416),
    button("btnPrint", "Print", 128, 416),
    button("Button1", "Save BMP", 208, 416),
    button("btnExit", "Close", 288, 416),
};

constexpr FormLayout formLayout{"DMDemo", "DMDemo", 402, 447, true, true, false, components};

} // namespace

TDMDemo::TDMDemo() : TableForm(formLayout)
{
    onClickOf("btnRefresh", &TDMDemo::btnRefreshClick);
    onClickOf("btnPrint", &TDMDemo::btnPrintClick);
    onClickOf("Button1", &TDMDemo::Button1Click);
    onClickOf("btnExit", &TDMDemo::btnExitClick);
    // FormCreate runs guarded, so a failing first paint is reported instead of leaving the
    // constructor.
    runGuarded(this, [this] { FormCreate(); });
}

TDMDemo::~TDMDemo() = default;

// The first Refresh runs with nothing selected (automatic encoding and
// format); the boxes then show "AUTO" both.
void TDMDemo::FormCreate()
{
    datamatrix = std::make_unique<TDatamatrix>(nullptr);
    btnRefreshClick();
    combo("cEncoding")->setCurrentIndex(AutoEncoding);
    combo("cFormat")->setCurrentIndex(AutoFormat);
}

void TDMDemo::btnRefreshClick()
{
    datamatrix->ProcessTilde = true;
    copyFields(*datamatrix);
    datamatrix->rebuild = true;
    TImage* shown = image("Image1");
    // The symbol is painted at the image's current size, taken again on every Refresh.
    datamatrix->Width = shown->width();
    datamatrix->Height = shown->height();
    paintOnImage(*shown, *datamatrix);
}

// rebuild stays as the last paint left it: the symbol of the last Refresh is printed.
void TDMDemo::btnPrintClick()
{
    printSymbol(*datamatrix, QString::fromLatin1(PrintFile), [this](TCanvas& canvas, int pageWidth, int) {
        // The printer dot size comes from txtPrinterSize (default 40). The offset is a tenth of
        // the page width, e.g. 4960 gives 496.
        datamatrix->PixelsDot = fieldValue(edit("txtPrinterSize"));
        datamatrix->offsetX = pageWidth / 10;
        datamatrix->paintBarcode(canvas);
    });
}

// The 200 x 200 bitmap grows when the symbol needs more room.
void TDMDemo::Button1Click() { saveBitmap(*datamatrix, 200, 200, QString::fromLatin1(BitmapFile)); }

void TDMDemo::btnExitClick() { hide(); }

} // namespace quenzo::demo
