/*
 * The MicroPDF417 demo form: Image1 above a two-tab page control, the first tab holding data,
 * compaction, format and bar sizes, the second the structured append fields. The constructor wires
 * four buttons and runs FormCreate guarded; FormCreate creates the control, selects the first
 * compaction and refreshes. Refresh copies the bound fields, sizes the control to Image1, rebuilds
 * structured append from the segment field and paints. Print and Save BMP reuse that control.
 */
#include "demo/MicroPDFDemo.h"

#include "demo/FormItems.h"

#include <QComboBox>
#include <QLineEdit>

namespace quenzo::demo {
namespace {

// Page indexes refer to PageControl1's tabs, 0 or 1. cCompaction writes 0 while nothing is
// selected, while an unselected cFormat leaves preferredFormat as it is; the printer size fields
// have no property, so copyFields skips them.
constexpr Component components[] = {
    image("Image1", 8, 8, 361, 225),
    pages("PageControl1", &items::microPdfPages, 8, 237, 361, 225, 1),
    // Tab "Micro PDF417"
    label("Label1", "Data", 8, 4, 0),
    edit("txtCode", "This is a test of the barcode MICRO PDF417", 8, 19, 336, 0, "Code", Binding::Text),
    label("Label2", "Compaction type", 8, 41, 0),
    combo("cCompaction", &items::compactions, 8, 56, 160, 0, "PDFMode", 0),
    label("Label3", "Format", 184, 41, 0),
    combo("cFormat", &items::microPdfFormats, 184, 56, 160, 0, "preferredFormat", std::nullopt, 1, 0, "1 X 14"),
    label("Label4", "Bar height", 8, 78, 0),
    edit("txtHeight", "4", 8, 93, 160, 0, "BarHeightPixels"),
    label("Label5", "Bar Width", 184, 78, 0),
    edit("txtWidth", "2", 184, 93, 160, 0, "BarWidthPixels"),
    label("Label6", "Bar height (for Printing)", 8, 115, 0),
    edit("txtPrinterHeight", "70", 8, 130, 160, 0),
    label("Label7", "Bar Width (for Printing)", 184, 115, 0),
    edit("txtPrinterWidth", "10", 184, 130, 160, 0),
    // Tab "Structured Append"
    label("Label8", "Segment", 8, 4, 1),
    edit("txtSegment", "-1", 8, 19, 160, 1, "PDFStructuredAppendSegment"),
    label("Label9", "File size", 184, 4, 1),
    edit("txtFileSize", "0", 184, 19, 160, 1, "PDFStructuredAppendFileSize"),
    label("Label10", "Sender", 8, 41, 1),
    edit("txtSender", "", 8, 56, 160, 1, "PDFStructuredAppendSender", Binding::Text),
    label("Label11", "Addresse", 184, 41, 1),
    edit("txtAddresse", "", 184, 56, 160, 1, "PDFStructuredAppendAddresse", Binding::Text),
    label("Label12", "Timestamp", 8, 78, 1),
    edit("txtTimeStamp", "", 8, 93, 160, 1, "PDFStructuredAppendTimeStamp", Binding::Text),
    label("Label13", "File Name", 184, 78, 1),
    edit("txtFilename", "", 184, 93, 160, 1, "PDFStructuredAppendFileName", Binding::Text),
    label("Label14", "File Id", 8, 115, 1),
    edit("txtFileid", "", 8, 130, 160, 1, "PDFStructuredAppendFileId", Binding::Text),
    button("btnRefresh", "Refresh", 32, 468),
    button("Button2", "Print", 112, 468),
    button("Button4", "Save BMP", 192, 468),
    button("Button3", "Close", 272, 468),
};

// 380 x 535 is the whole window; the form is neither centred nor on top.
constexpr FormLayout formLayout{"MicroPDFDemo", "Micro PDF 417", 380, 535, false, false, false, components};

} // namespace

TMicroPDFDemo::TMicroPDFDemo() : TableForm(formLayout)
{
    onClickOf("btnRefresh", &TMicroPDFDemo::btnRefreshClick);
    onClickOf("Button2", &TMicroPDFDemo::Button2Click);
    onClickOf("Button4", &TMicroPDFDemo::Button4Click);
    onClickOf("Button3", &TMicroPDFDemo::Button3Click);
    runGuarded(this, [this] { FormCreate(); });
}

TMicroPDFDemo::~TMicroPDFDemo() = default;

// cFormat starts with nothing selected: preferredFormat keeps the control's
// default until a format is picked.
void TMicroPDFDemo::FormCreate()
{
    micropdf417 = std::make_unique<TMicroPDF417>(nullptr);
    combo("cCompaction")->setCurrentIndex(0);
    btnRefreshClick();
}

void TMicroPDFDemo::btnRefreshClick()
{
    copyFields(*micropdf417);
    TImage* shown = image("Image1");
    micropdf417->Width = shown->width();
    micropdf417->Height = shown->height();
    // copyFields has already written the segment; it is written again after
    // prepareStructuredAppendPDF, so the field's value is the last one set. With the default -1
    // only the reset runs.
    micropdf417->resetStructuredAppendPDF();
    // fieldValue takes the leading number, so an empty field reads as 0 and enables segment 0.
    if (const int segment = fieldValue(edit("txtSegment")); segment >= 0) {
        micropdf417->prepareStructuredAppendPDF();
        micropdf417->PDFStructuredAppendSegment = segment;
    }
    paintOnImage(*shown, *micropdf417);
}

void TMicroPDFDemo::Button2Click()
{
    printSymbol(*micropdf417, QString::fromLatin1(PrintFile), [this](TCanvas& canvas, int pageWidth, int pageHeight) {
        // The printer sizes overwrite the control's bar sizes; the next refresh sets them back
        // from txtWidth and txtHeight.
        micropdf417->BarWidthPixels = fieldValue(edit("txtPrinterWidth"));
        micropdf417->BarHeightPixels = fieldValue(edit("txtPrinterHeight"));
        micropdf417->offsetY = pageHeight / 10;
        // Both offsets are a tenth of the page, e.g. 800 wide gives offsetX 80.
        micropdf417->offsetX = pageWidth / 10;
        micropdf417->paintBarcode(canvas);
    });
}

void TMicroPDFDemo::Button4Click() { saveBitmap(*micropdf417, 400, 400, QString::fromLatin1(BitmapFile)); }

void TMicroPDFDemo::Button3Click() { hide(); }

} // namespace quenzo::demo
