/*
 * The MaxiCode demo form: a component table plus four button handlers that share one TMaxicode.
 * The constructor wires the buttons, then runs FormCreate under runGuarded; FormCreate creates the
 * control, selects the first item of both combo boxes and paints once. Print and Save BMP reuse
 * the control as the last refresh left it.
 */
#include "demo/MXDemo.h"

#include "demo/FormItems.h"

#include <QComboBox>
#include <QLineEdit>

namespace quenzo::demo {
namespace {

// With nothing selected both combo boxes still write a value: mode 2 and resolution 200.
constexpr Component components[] = {
    image("Image1", 24, 16, 361, 225),
    label("Label1", "Data", 24, 250),
    edit("txtCode", "AAA", 24, 265, 236, -1, "data", Binding::Text),
    label("Label2", "Mode", 266, 250),
    // mode: item "2" to "6"; resolution: item x 100 + 200 dots per inch,
    // written through the control's resolution setter.
    combo("cMode", &items::maxiModes, 266, 265, 119, -1, "mode", 2, 1, 2),
    label("Label3", "Printer Resolution", 24, 287),
    combo("cResolution", &items::maxiResolutions, 24, 302, 115, -1, "resolution", 200, 100, 200),
    label("Label4", "Number of Symbols", 145, 287),
    edit("txtSymbols", "1", 145, 302, 115, -1, "numberOfCodes"),
    label("Label5", "Current symbol", 266, 287),
    edit("txtSymbol", "1", 266, 302, 119, -1, "positionOfCode"),
    label("Label6", "Service class", 24, 324),
    edit("txtServiceClass", "999", 24, 339, 115, -1, "serviceClass", Binding::Text),
    label("Label7", "Postal code", 145, 324),
    edit("txtPostalCode", "B1050", 145, 339, 115, -1, "zipCode", Binding::Text),
    label("Label8", "Country", 266, 324),
    edit("txtCountry", "056", 266, 339, 119, -1, "country", Binding::Text),
    button("btnRefresh", "Refresh", 48, 416),
    button("btnPrint", "Print", 128, 416),
    button("Button1", "Save BMP", 208, 416),
    button("btnExit", "Close", 288, 416),
};

// false: 415 x 489 is the whole window with its frame; the form is centred and stays on top.
constexpr FormLayout formLayout{"MXDemo", "MXDemo", 415, 489, false, true, true, components};

} // namespace

TMXDemo::TMXDemo() : TableForm(formLayout)
{
    onClickOf("btnRefresh", &TMXDemo::btnRefreshClick);
    onClickOf("btnPrint", &TMXDemo::btnPrintClick);
    onClickOf("Button1", &TMXDemo::Button1Click);
    onClickOf("btnExit", &TMXDemo::btnExitClick);
    // A failure in FormCreate ends in the error box instead of leaving the constructor, so the
    // form is still built.
    runGuarded(this, [this] { FormCreate(); });
}

TMXDemo::~TMXDemo() = default;

void TMXDemo::FormCreate()
{
    maxicode = std::make_unique<TMaxicode>(nullptr);
    // Both combo boxes get a selection before the first refresh copies their indexes.
    combo("cResolution")->setCurrentIndex(0);
    combo("cMode")->setCurrentIndex(0);
    btnRefreshClick();
}

void TMXDemo::btnRefreshClick()
{
    copyFields(*maxicode);
    // processTilde is set after copyFields, and no field of the table writes it.
    maxicode->processTilde = true;
    TImage* shown = image("Image1");
    maxicode->Width = shown->width();
    maxicode->Height = shown->height();
    paintOnImage(*shown, *maxicode);
}

// Only the offset changes for the printer: the symbol keeps the size that
// its resolution gives.
void TMXDemo::btnPrintClick()
{
    printSymbol(*maxicode, QString::fromLatin1(PrintFile), [this](TCanvas& canvas, int, int pageHeight) {
        // A page 1000 high gives offsetY 100.
        maxicode->offsetY = pageHeight / 10;
        maxicode->paintBarcode(canvas);
    });
}

void TMXDemo::Button1Click() { saveBitmap(*maxicode, 200, 200, QString::fromLatin1(BitmapFile)); }

void TMXDemo::btnExitClick() { hide(); }

} // namespace quenzo::demo
