#include "demo/BarcodeDemo.h"

#include "demo/FormBuilder.h"
#include "demo/FormItems.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace quenzo::demo {

TQuenzoDemo::TQuenzoDemo() : DemoForm("QuenzoDemo", QStringLiteral("QuenzoDemo"), Qt::WindowStaysOnTopHint)
{
    setOuterSize(this, 578, 533);
    Image1 = addImage("Image1", {8, 16, 545, 225});
    btnRefresh = addButton(this, "btnRefresh", QStringLiteral("Refresh"), {144, 464, 75, 25});
    btnPrint = addButton(this, "btnPrint", QStringLiteral("Print"), {224, 464, 75, 25});
    Button1 = addButton(this, "Button1", QStringLiteral("Save BMP"), {304, 464, 75, 25});
    btnExit = addButton(this, "btnExit", QStringLiteral("Close"), {384, 464, 75, 25});

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 248, 545, 209);
    auto* symbolTab = new QWidget;
    symbolTab->setObjectName(QStringLiteral("TabSheet1"));
    auto* dimensionTab = new QWidget;
    dimensionTab->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(symbolTab, QStringLiteral("Symbol"));
    PageControl1->addTab(dimensionTab, QStringLiteral("Dimension"));
    PageControl1->setCurrentIndex(0);
    buildSymbolTab(symbolTab);
    buildDimensionTab(dimensionTab);

    onClick(btnRefresh, this, &TQuenzoDemo::btnRefreshClick);
    onClick(btnPrint, this, &TQuenzoDemo::btnPrintClick);
    onClick(Button1, this, &TQuenzoDemo::Button1Click);
    onClick(btnExit, this, &TQuenzoDemo::btnExitClick);

    centreOnScreen(this);
    runGuarded(this, [this] { FormCreate(); });
}

TQuenzoDemo::~TQuenzoDemo() = default;

void TQuenzoDemo::buildSymbolTab(QWidget* tab)
{
    addLabel(tab, "Label1", QStringLiteral("Data"), 16, 19);
    txtCode = addEdit(tab, "txtCode", QStringLiteral("123456789012"), {136, 16, 385, 21});
    addLabel(tab, "lblMode", QStringLiteral("Symbology"), 16, 51);
    cType = addCombo(tab, "cType", items::symbologies(), {136, 48, 145, 21});
    addLabel(tab, "Label4", QStringLiteral("Add check  character"), 16, 83);
    cCheck = addCombo(tab, "cCheck", items::yesNo(), {136, 80, 145, 21});
    addLabel(tab, "Label3", QStringLiteral("Code 128 set"), 296, 51);
    cCode128Set = addCombo(tab, "cCode128Set", items::code128Sets(),
                           {416, 48, 105, 21});
    addLabel(tab, "Label2", QStringLiteral("EAN/UPC Supplement"), 296, 83);
    cSupplement = addCombo(tab, "cSupplement", items::supplements(),
                           {416, 80, 105, 21});
    addLabel(tab, "lblSymbol", QStringLiteral("EAN/UPC Supplement"), 296, 115);
    txtxSupplement = addEdit(tab, "txtxSupplement", QString(), {416, 112, 105, 21});
}

void TQuenzoDemo::buildDimensionTab(QWidget* tab)
{
    addLabel(tab, "Label5", QStringLiteral("X"), 16, 19);
    txtX = addEdit(tab, "txtX", QStringLiteral("1"), {40, 16, 49, 21});
    addLabel(tab, "Label8", QStringLiteral("Width in pixels of narrow bars"), 104, 19);
    addLabel(tab, "Label6", QStringLiteral("N"), 16, 51);
    txtN = addEdit(tab, "txtN", QStringLiteral("2"), {40, 48, 49, 21});
    addLabel(tab, "Label10", QStringLiteral("Width of wide bars (multiplier of X)"), 104, 51);
    addLabel(tab, "Label7", QStringLiteral("I"), 16, 83);
    txtI = addEdit(tab, "txtI", QStringLiteral("1"), {40, 80, 49, 21});
    addLabel(tab, "Label11", QStringLiteral("Space between bars (multiplier of X)"), 104, 83);
    addLabel(tab, "Label9", QStringLiteral("Width in pixels of narrow bars when printing"), 16, 115);
    txtXPrinter = addEdit(tab, "txtXPrinter", QStringLiteral("15"), {304, 112, 49, 21});
    addLabel(tab, "Label12", QStringLiteral("Font size"), 16, 147);
    txtFontSize = addEdit(tab, "txtFontSize", QStringLiteral("10"), {304, 144, 49, 21});
}

void TQuenzoDemo::FormCreate()
{
    barcode = std::make_unique<TBarcode1D>(nullptr);
    cCode128Set->setCurrentIndex(0);
    cSupplement->setCurrentIndex(0);
    cCheck->setCurrentIndex(0);
    cType->setCurrentIndex(0);
    btnRefreshClick();
}

void TQuenzoDemo::btnRefreshClick()
{
    TBarcode1D& c = *barcode;
    c.ProcessTilde = true;
    c.Code = fieldText(txtCode);
    c.barType = cType->currentIndex() < 0 ? TSymbology::CODE39 : static_cast<TSymbology>(cType->currentIndex());
    static constexpr const char16_t* sets[] = {u"A", u"B", u"C"};
    if (const int set = cCode128Set->currentIndex(); set >= 0)
        c.Code128Set = sets[set];
    c.checkCharacter = cCheck->currentIndex() != 1;
    c.UPCEANSupplement2 = cSupplement->currentIndex() == 1;
    c.UPCEANSupplement5 = cSupplement->currentIndex() == 2;
    c.supplement = fieldText(txtxSupplement);
    c.X = fieldValue(txtX);
    if (c.Font)
        c.Font->setSize(fieldValue(txtFontSize));
    c.I = fieldValue(txtI);
    c.N = fieldValue(txtN);
    c.Width = Image1->width();
    c.Height = Image1->height();
    paintOnImage(*Image1, c);
}

// The bar height is worked out anew for the printer's X; the screen's
// values come back after the print job.
void TQuenzoDemo::btnPrintClick()
{
    printSymbol(*barcode, QString::fromLatin1(PrintFile), [this](TCanvas& canvas, int pageWidth, int pageHeight) {
        barcode->X = fieldValue(txtXPrinter);
        barcode->BarHeightPixels = 0;
        barcode->offsetY = pageHeight / 10;
        barcode->offsetX = pageWidth / 10;
        barcode->paintBarcode(canvas);
    });
}

void TQuenzoDemo::Button1Click() { saveBitmap(*barcode, 600, 200, QString::fromLatin1(BitmapFile)); }

void TQuenzoDemo::btnExitClick() { hide(); }

} // namespace quenzo::demo
