/*
 * Builds the linear-symbol demonstration form: the symbol fields on a "Symbol" tab, the bar sizes
 * on a "Dimension" tab, and the four buttons below. Fields here are 21 pixels high, hence the
 * edit21 and combo21 wrappers. Refresh copies the bound fields through copyFields. It then reads
 * the unbound combos and the font size itself, and paints on Image1. Print works from the same
 * control with the printer's X and fresh offsets.
 */
#include "demo/BarcodeDemo.h"

#include "demo/FormItems.h"

#include <QComboBox>
#include <QLineEdit>

namespace quenzo::demo {
namespace {

// Same as edit() except for the 21-pixel height. Without a binding the field is read as a number.
constexpr Component edit21(const char* name, const char* text, int x, int y, int width, int page,
                           const char* property = nullptr, Binding binding = Binding::Number)
{
    Component c = edit(name, text, x, y, width, page, property, binding);
    c.height = 21;
    return c;
}

// Same as combo() except for the 21-pixel height; `whenNone` is passed on unchanged.
constexpr Component combo21(const char* name, ItemList items, int x, int y, int width, int page,
                            const char* property = nullptr, std::optional<int> whenNone = std::nullopt)
{
    Component c = combo(name, items, x, y, width, page, property, whenNone);
    c.height = 21;
    return c;
}

// cCheck, cCode128Set, cSupplement, txtXPrinter and txtFontSize name no property. btnRefreshClick
// and btnPrintClick read them directly.
constexpr Component components[] = {
    image("Image1", 8, 16, 545, 225),
    button("btnRefresh", "Refresh", 144, 464),
    button("btnPrint", "Print", 224, 464),
    button("Button1", "Save BMP", 304, 464),
    button("btnExit", "Close", 384, 464),
    pages("PageControl1", &items::linearPages, 8, 248, 545, 209),
    // Tab "Symbol"
    label("Label1", "Data", 16, 19, 0),
    edit21("txtCode", "123456789012", 136, 16, 385, 0, "Code", Binding::Text),
    label("lblMode", "Symbology", 16, 51, 0),
    combo21("cType", &items::symbologies, 136, 48, 145, 0, "barType", 0),
    label("Label4", "Add check  character", 16, 83, 0),
    combo21("cCheck", &items::yesNo, 136, 80, 145, 0),
    label("Label3", "Code 128 set", 288, 51, 0),
    combo21("cCode128Set", &items::code128Sets, 416, 48, 105, 0),
    label("Label2", "EAN/UPC Supplement", 288, 83, 0),
    combo21("cSupplement", &items::supplements, 416, 80, 105, 0),
    label("lblSymbol", "EAN/UPC Supplement", 288, 115, 0),
    edit21("txtxSupplement", "", 416, 112, 105, 0, "supplement", Binding::Text),
    // Tab "Dimension"
    label("Label5", "X", 16, 19, 1),
    edit21("txtX", "1", 40, 16, 49, 1, "X"),
    label("Label8", "Width in pixels of narrow bars", 104, 19, 1),
    label("Label6", "N", 16, 51, 1),
    edit21("txtN", "2", 40, 48, 49, 1, "N"),
    label("Label10", "Width of wide bars (multiplier of X)", 104, 51, 1),
    label("Label7", "I", 16, 83, 1),
    edit21("txtI", "1", 40, 80, 49, 1, "I"),
    label("Label11", "Space between bars (multiplier of X)", 104, 83, 1),
    label("Label9", "Width in pixels of narrow bars when printing", 16, 115, 1),
    edit21("txtXPrinter", "15", 304, 112, 49, 1),
    label("Label12", "Font size", 16, 147, 1),
    edit21("txtFontSize", "10", 304, 144, 49, 1),
};

constexpr FormLayout formLayout{"QuenzoDemo", "QuenzoDemo", 578, 533, false, true, true, components};

} // namespace

TQuenzoDemo::TQuenzoDemo() : TableForm(formLayout)
{
    onClickOf("btnRefresh", &TQuenzoDemo::btnRefreshClick);
    onClickOf("btnPrint", &TQuenzoDemo::btnPrintClick);
    onClickOf("Button1", &TQuenzoDemo::Button1Click);
    onClickOf("btnExit", &TQuenzoDemo::btnExitClick);
    // An error from creating the control or from the first paint is reported rather than leaving
    // the constructor.
    runGuarded(this, [this] { FormCreate(); });
}

TQuenzoDemo::~TQuenzoDemo() = default;

void TQuenzoDemo::FormCreate()
{
    barcode = std::make_unique<TBarcode1D>(nullptr);
    // All four combos get item 0 before the first paint. So it runs with set A, a check character,
    // no supplement and the first symbology.
    combo("cCode128Set")->setCurrentIndex(0);
    combo("cSupplement")->setCurrentIndex(0);
    combo("cCheck")->setCurrentIndex(0);
    combo("cType")->setCurrentIndex(0);
    btnRefreshClick();
}

// Refresh does not reset the bar height, the offsets or codeSup: the bar
// height worked out by the first paint stays.
void TQuenzoDemo::btnRefreshClick()
{
    TBarcode1D& c = *barcode;
    c.ProcessTilde = true;
    copyFields(c);
    // Indexes 0, 1 and 2 map to sets A, B and C. With nothing selected (-1) Code128Set keeps its
    // previous value.
    static constexpr const char16_t* sets[] = {u"A", u"B", u"C"};
    if (const int set = combo("cCode128Set")->currentIndex(); set >= 0)
        c.Code128Set = sets[set];
    // "Yes" (0) and no selection (-1) both add the check character; only "No" (1) turns it off.
    c.checkCharacter = combo("cCheck")->currentIndex() != 1;
    // "NO" (0) and no selection (-1) clear both flags. Index 1 sets the 2-digit and index 2 the
    // 5-digit supplement, so at most one is ever set.
    const int supplement = combo("cSupplement")->currentIndex();
    c.UPCEANSupplement2 = supplement == 1;
    c.UPCEANSupplement5 = supplement == 2;
    // The size is applied only when the control has a font. A field such as "abc" reads as size 0.
    if (c.Font)
        c.Font->setSize(fieldValue(edit("txtFontSize")));
    TImage* shown = image("Image1");
    c.Width = shown->width();
    c.Height = shown->height();
    paintOnImage(*shown, c);
}

// The bar height is worked out anew for the printer's X; the screen's
// values come back after the print job.
void TQuenzoDemo::btnPrintClick()
{
    printSymbol(*barcode, QString::fromLatin1(PrintFile), [this](TCanvas& canvas, int pageWidth, int pageHeight) {
        // The printer X comes from txtXPrinter (default 15). Both offsets are a tenth of the page,
        // by integer division: a 4960 x 7016 page gives offsetX 496 and offsetY 701.
        barcode->X = fieldValue(edit("txtXPrinter"));
        barcode->BarHeightPixels = 0;
        barcode->offsetY = pageHeight / 10;
        barcode->offsetX = pageWidth / 10;
        barcode->paintBarcode(canvas);
    });
}

// The 600 x 200 bitmap grows when the symbol needs more room.
void TQuenzoDemo::Button1Click() { saveBitmap(*barcode, 600, 200, QString::fromLatin1(BitmapFile)); }

void TQuenzoDemo::btnExitClick() { hide(); }

} // namespace quenzo::demo
