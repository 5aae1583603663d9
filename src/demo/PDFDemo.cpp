/*
 * The PDF417 demo form: Image1 above a two-tab page control, tab 0 holding data, compaction, error
 * level, bar sizes and pixel shaving, tab 1 the macro PDF fields. The constructor wires four
 * buttons and runs FormCreate under runGuarded; FormCreate creates the control, selects error
 * level item 2 and the first compaction, then refreshes. Refresh copies the bound fields, caps the
 * rows at 30, resets macro PDF and turns it on again for a segment of 0 or more, then paints onto
 * Image1. Print swaps in the printer bar sizes and page offsets; Save BMP writes a 200 x 200
 * bitmap.
 */
#include "demo/PDFDemo.h"

#include "demo/FormItems.h"

#include <QComboBox>
#include <QLineEdit>

namespace quenzo::demo {
namespace {

// Label13 and Label14 stand on the form itself, page -1. cCompaction and cMode write 0 while
// nothing is selected. chkCompact starts unchecked, so PDFTruncated is written as false until it
// is checked; the printer bar fields have no property, so copyFields leaves them out.
constexpr Component components[] = {
    image("Image1", 8, 8, 361, 225),
    // Two labels that the page control covers.
    label("Label13", "Number of columns", 16, 420),
    label("Label14", "Number of rows", 192, 420),
    pages("PageControl1", &items::pdfPages, 8, 248, 361, 257),
    // Tab "PDF417"
    label("Label1", "Data", 8, 4, 0),
    edit("txtCode", "This is a test of the barcode PDF417", 8, 19, 188, 0, "Code", Binding::Text),
    check("chkCompact", "Truncated / Compact", 204, 19, 148, 0, "PDFTruncated"),
    label("Label2", "Compaction type", 8, 41, 0),
    combo("cCompaction", &items::compactions, 8, 56, 160, 0, "PDFMode", 0),
    label("Label3", "Error Correction level", 184, 41, 0),
    combo("cMode", &items::pdfErrorLevels, 184, 56, 160, 0, "PDFECLevel", 0),
    label("Label4", "Number of columns", 8, 78, 0),
    edit("txtColumns", "5", 8, 93, 160, 0, "PDFColumns"),
    label("Label5", "Number of rows", 184, 78, 0),
    edit("txtRows", "0", 184, 93, 160, 0, "PDFRows"),
    label("Label6", "Bar height", 8, 115, 0),
    edit("txtHeight", "7", 8, 130, 160, 0, "BarHeightPixels"),
    label("Label7", "Bar Width", 184, 115, 0),
    edit("txtWidth", "1", 184, 130, 160, 0, "BarWidthPixels"),
    label("Label8", "Bar height (for Printing)", 8, 152, 0),
    edit("txtPrinterHeight", "70", 8, 167, 160, 0),
    label("Label9", "Bar Width (for Printing)", 184, 152, 0),
    edit("txtPrinterWidth", "10", 184, 167, 160, 0),
    label("Label10", "Horizontal pixel shaving", 8, 189, 0),
    edit("txtHorizontalPixelShaving", "0", 8, 204, 160, 0, "HorizontalPixelShaving"),
    label("Label11", "Vertical pixel shaving", 184, 189, 0),
    edit("txtVerticalPixelShaving", "0", 184, 204, 160, 0, "VerticalPixelShaving"),
    // Tab "Macro PDF 417"
    label("Label15", "Segment", 8, 4, 1),
    edit("txtSegment", "-1", 8, 19, 160, 1, "PDFMacroSegment"),
    label("Label16", "File size", 184, 4, 1),
    edit("txtFileSize", "0", 184, 19, 160, 1, "PDFMacroFileSize"),
    label("Label17", "Sender", 8, 41, 1),
    edit("txtSender", "", 8, 56, 160, 1, "PDFMacroSender", Binding::Text),
    label("Label18", "Addresse", 184, 41, 1),
    edit("txtAddresse", "", 184, 56, 160, 1, "PDFMacroAddresse", Binding::Text),
    label("Label19", "Timestamp", 8, 78, 1),
    edit("txtTimestamp", "", 8, 93, 160, 1, "PDFMacroTimeStamp", Binding::Text),
    label("Label20", "File Name", 184, 78, 1),
    edit("txtFileName", "", 184, 93, 160, 1, "PDFMacroFileName", Binding::Text),
    label("Label21", "File Id", 8, 115, 1),
    edit("txtFileId", "", 8, 130, 160, 1, "PDFMacroFileId", Binding::Text),
    button("btnRefresh", "Refresh", 32, 512),
    button("btnPrint", "Print", 112, 512),
    button("Button1", "Save BMP", 192, 512),
    button("btnExit", "Close", 272, 512),
};

// 384 x 581 is the whole window; the form is centred but not on top.
constexpr FormLayout formLayout{"PDFDemo", "PDFDemo", 384, 581, false, true, false, components};

} // namespace

TPDFDemo::TPDFDemo() : TableForm(formLayout)
{
    onClickOf("btnRefresh", &TPDFDemo::btnRefreshClick);
    onClickOf("btnPrint", &TPDFDemo::btnPrintClick);
    onClickOf("Button1", &TPDFDemo::Button1Click);
    onClickOf("btnExit", &TPDFDemo::btnExitClick);
    runGuarded(this, [this] { FormCreate(); });
}

TPDFDemo::~TPDFDemo() = default;

void TPDFDemo::FormCreate()
{
    pdf417 = std::make_unique<TPDF417>(nullptr);
    // Item 2 makes copy() write PDFECLevel 2, or the third name when the property is an
    // enumeration.
    combo("cMode")->setCurrentIndex(2);
    combo("cCompaction")->setCurrentIndex(0);
    btnRefreshClick();
}

// The control keeps its own Width and Height (200 x 200): its background
// covers only that part of the image.
void TPDFDemo::btnRefreshClick()
{
    copyFields(*pdf417);
    // PDFMaxRows has no field in the table: it is set to 30 after each copy.
    pdf417->PDFMaxRows = 30;
    pdf417->resetMacroPDF();
    // As on the Micro PDF417 form, the segment is written again after prepareMacroPDF; the default
    // -1, or any negative value, leaves only the reset.
    if (const int segment = fieldValue(edit("txtSegment")); segment >= 0) {
        pdf417->prepareMacroPDF();
        pdf417->PDFMacroSegment = segment;
    }
    paintOnImage(*image("Image1"), *pdf417);
}

void TPDFDemo::btnPrintClick()
{
    printSymbol(*pdf417, QString::fromLatin1(PrintFile), [this](TCanvas& canvas, int pageWidth, int pageHeight) {
        // The printer bar sizes replace the screen ones in the control until the next refresh
        // copies txtWidth and txtHeight back.
        pdf417->BarWidthPixels = fieldValue(edit("txtPrinterWidth"));
        pdf417->BarHeightPixels = fieldValue(edit("txtPrinterHeight"));
        pdf417->offsetY = pageHeight / 10;
        pdf417->offsetX = pageWidth / 10;
        pdf417->paintBarcode(canvas);
    });
}

void TPDFDemo::Button1Click() { saveBitmap(*pdf417, 200, 200, QString::fromLatin1(BitmapFile)); }

void TPDFDemo::btnExitClick() { hide(); }

} // namespace quenzo::demo
