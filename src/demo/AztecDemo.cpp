/*
 * Builds the Aztec Code demonstration form from the components table, with its fields on two tabs,
 * and connects its four buttons to the handlers below. The constructor creates the TAztecCode
 * control and paints a first symbol. Refresh copies the fields into the control and repaints
 * Image1. Print paints on the printer's page with the printer module size, and Save BMP writes a
 * bitmap. Every handler dereferences `aztec`, so FormCreate has to run before any click.
 */
#include "demo/AztecDemo.h"

#include "demo/FormItems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace quenzo::demo {
namespace {

// Page 0 is the "Aztec Code" tab and page 1 "Structured Append", in the order of
// items::aztecPages. The image and the buttons are not on a tab. txtPrinterSize names no property;
// btnPrintClick reads it directly.
constexpr Component components[] = {
    image("Image1", 8, 8, 385, 225),
    pages("PageControl1", &items::aztecPages, 8, 237, 385, 212),
    // Tab "Aztec Code"
    label("Label1", "Value", 8, 4, 0),
    edit("txtCode", "Code 2D!", 8, 19, 240, 0, "Code", Binding::Text),
    label("Label2", "Encoding", 256, 4, 0),
    // Item 1 ("BINARY") is BINARY, anything else NORMAL.
    combo("cEncoding", &items::aztecEncodings, 256, 19, 112, 0, "Encoding", 0),
    label("Label3", "Type", 8, 41, 0),
    combo("cType", &items::aztecTypes, 8, 56, 200, 0, "ConfigurationType", 0),
    label("Label4", "Format", 216, 41, 0),
    // The item at index k is the configuration k + 1 ("15X15_COMPACT" the first).
    combo("cFormat", &items::aztecFormats, 216, 56, 152, 0, "PreferredConfiguration", 1, 1, 1, "15X15_COMPACT"),
    label("Label5", "Module size", 8, 78, 0),
    edit("txtSize", "4", 8, 93, 112, 0, "ModuleSize"),
    label("Label6", "Margin", 132, 78, 0),
    edit("txtMargin", "10", 132, 93, 112, 0, "Margin"),
    label("Label7", "Correction Level %", 256, 78, 0),
    edit("txtEC", "23", 256, 93, 112, 0, "CorrectionLevel"),
    label("Label8", "Rune (0-255)", 8, 115, 0),
    edit("txtRune", "-1", 8, 130, 112, 0, "Rune"),
    label("Label9", "Module size (for printing)", 132, 115, 0),
    edit("txtPrinterSize", "40", 132, 130, 112, 0),
    // Tab "Structured Append"
    check("chkStructuredAppend", "Activate structured append", 8, 8, 240, 1, "structuredAppend"),
    label("Label10", "File Id", 8, 41, 1),
    edit("txtFileId", "", 8, 56, 240, 1, "FileID", Binding::Text),
    label("Label11", "Index", 8, 78, 1),
    edit("txtindex", "0", 8, 93, 112, 1, "structuredAppendIndex"),
    label("Label12", "Total", 132, 78, 1),
    edit("txtTotal", "0", 132, 93, 112, 1, "structuredAppendCounter"),
    button("btnRefresh", "Refresh", 48, 456),
    button("btnPrint", "Print", 128, 456),
    button("Button1", "Save BMP", 208, 456),
    button("btnExit", "Close", 288, 456),
};

constexpr FormLayout formLayout{"AztecDemo", "Aztec Demo", 410, 522, false, false, false, components};

} // namespace

// The handlers are connected first, then FormCreate runs guarded: an error from creating the
// control or from the first paint is reported instead of leaving the constructor.
TAztecDemo::TAztecDemo() : TableForm(formLayout)
{
    onClickOf("btnRefresh", &TAztecDemo::btnRefreshClick);
    onClickOf("btnPrint", &TAztecDemo::btnPrintClick);
    onClickOf("Button1", &TAztecDemo::Button1Click);
    onClickOf("btnExit", &TAztecDemo::btnExitClick);
    runGuarded(this, [this] { FormCreate(); });
}

TAztecDemo::~TAztecDemo() = default;

void TAztecDemo::FormCreate()
{
    aztec = std::make_unique<TAztecCode>(nullptr);
    aztec->AutoConfigurate = true;
    // The first paint runs while cEncoding still has no item selected (index -1, which counts as
    // NORMAL). Selecting item 0 afterwards only makes the box show NORMAL.
    btnRefreshClick();
    combo("cEncoding")->setCurrentIndex(0);
}

void TAztecDemo::btnRefreshClick()
{
    aztec->ProcessTilde = true;
    // An empty Rune field would read as 0 through the lenient conversion. Putting "-1" back before
    // copyFields keeps the default value instead.
    if (QLineEdit* rune = edit("txtRune"); rune->text().isEmpty())
        rune->setText(QStringLiteral("-1"));
    TImage* shown = image("Image1");
    // The control paints at the image's current size, which is taken again on every Refresh.
    aztec->Width = shown->width();
    aztec->Height = shown->height();
    copyFields(*aztec);
    aztec->rebuild = true;
    paintOnImage(*shown, *aztec);
}

void TAztecDemo::btnPrintClick()
{
    // The printer module size comes from txtPrinterSize (default 40). The horizontal offset is a
    // tenth of the page width: 4960 gives 496. printSymbol puts the screen values back after the
    // job. The page height is not used.
    printSymbol(*aztec, QString::fromLatin1(PrintFile), [this](TCanvas& canvas, int pageWidth, int) {
        aztec->ModuleSize = fieldValue(edit("txtPrinterSize"));
        aztec->offsetX = pageWidth / 10;
        aztec->paintBarcode(canvas);
    });
}

// The 400 x 400 bitmap grows when the symbol needs more room (see saveBitmap).
void TAztecDemo::Button1Click() { saveBitmap(*aztec, 400, 400, QString::fromLatin1(BitmapFile)); }

void TAztecDemo::btnExitClick() { hide(); }

} // namespace quenzo::demo
