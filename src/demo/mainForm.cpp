/*
 * Builds the selector window by hand: three labels, two notes that wrap, and one button per
 * formButtons entry. Each button is wired to the TDemo handler that asks the application object to
 * open a new form of that family. Exit and closing the window both quit the Qt event loop that
 * main runs.
 */
#include "demo/mainForm.h"

#include "demo/AztecDemo.h"
#include "demo/BarcodeDemo.h"
#include "demo/DMDemo.h"
#include "demo/MXDemo.h"
#include "demo/MicroPDFDemo.h"
#include "demo/MicroQRDemo.h"
#include "demo/PDFDemo.h"
#include "demo/QRCodeDemo.h"
#include "demo/DemoApplication.h"
#include "demo/FormBuilder.h"
#include "quenzo/frame/Exception.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace quenzo::demo {
namespace {

// One button per symbology family. To add a family: write its form, give
// TDemo the handler that opens it and name the handler here.
struct FormButton {
    const char* name;
    const char* caption;
    int top;
    void (TDemo::*open)(); // null: the family's form is not part of the program yet
};

// The tops are absolute, 32 pixels apart from 88 down, so a new entry needs its own top and may
// need a taller client area than 374.
constexpr FormButton formButtons[] = {
    {"barcode1d", "1D barcodes", 88, &TDemo::barcode1dClick},
    {"pdf417", "PDF 417", 120, &TDemo::pdf417Click},
    {"dm", "Datamatrix", 152, &TDemo::dmClick},
    {"mx", "Maxicode", 184, &TDemo::mxClick},
    {"Button1", "Micro PDF 417", 216, &TDemo::Button1Click},
    {"Button2", "Aztec code", 248, &TDemo::Button2Click},
    {"Button3", "QRCode", 280, &TDemo::Button3Click},
    {"Button4", "Micro QRCode", 312, &TDemo::Button4Click},
};

QFont boldFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// openForm exists only on DemoApplication, so a missing instance throws here instead of being
// dereferenced.
DemoApplication& application()
{
    DemoApplication* app = DemoApplication::instance();
    if (!app)
        throw Exception("The demonstration forms need the demonstration program's application object");
    return *app;
}

} // namespace

TDemo::TDemo() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Demo"));
    setWindowTitle(QStringLiteral("Demo"));
    applyFormFont(this);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The label and button coordinates below are laid out in this 357 x 374 client area.
    setClientSize(this, 357, 374);

    QLabel* title = addLabel(this, "Label1", QStringLiteral("Quenzo 1D and 2D"), 16, 16);
    title->setFont(boldFont(QStringLiteral("Arial"), 16));
    title->setGeometry(16, 16, 238, 19);
    QLabel* prompt = addLabel(this, "Label2", QStringLiteral("Please select barcode type"), 16, 56);
    // The form's own face, at 13 pixels bold, then sized to fit its text.
    prompt->setFont(boldFont(font().family(), 13));
    prompt->adjustSize();
    addLabel(this, "Label3", QStringLiteral("www.quenzo.example"), 8, 352);
    // Faces wider than the one the layout was drawn with wrap onto a second line.
    wrapLabelAt(addLabel(this, "Label4", QStringLiteral("EAN, UPC, Code128, Code39, Industrial and more ..."), 100, 96),
                width() - 8);
    wrapLabelAt(addLabel(this, "Label5", QStringLiteral("also Macro PDF 417 and truncated/compact"), 100, 128),
                width() - 8);

    for (const FormButton& b : formButtons) {
        QPushButton* button = addButton(this, b.name, QString::fromLatin1(b.caption), {8, b.top, 83, 25});
        // An entry with a null handler gets a disabled button instead of a connection.
        if (b.open)
            onClick(button, this, b.open);
        else
            button->setEnabled(false);
    }
    onClick(addButton(this, "Main", QStringLiteral("Exit"), {272, 344, 75, 25}), this, &TDemo::MainClick);

    centreOnScreen(this);
}

// An exception from application() leaves the handler when the running application is not a
// DemoApplication.
void TDemo::barcode1dClick() { application().openForm<TQuenzoDemo>(); }
void TDemo::pdf417Click() { application().openForm<TPDFDemo>(); }
void TDemo::dmClick() { application().openForm<TDMDemo>(); }
void TDemo::mxClick() { application().openForm<TMXDemo>(); }
void TDemo::Button1Click() { application().openForm<TMicroPDFDemo>(); }
void TDemo::Button2Click() { application().openForm<TAztecDemo>(); }
void TDemo::Button3Click() { application().openForm<TQRCodeDemoForm>(); }
void TDemo::Button4Click() { application().openForm<TMicro>(); }

void TDemo::MainClick() { QCoreApplication::quit(); }

void TDemo::closeEvent(QCloseEvent* event)
{
    // The close is accepted and the loop quit, so closing the selector ends app.exec in main even
    // while demo forms are still open.
    event->accept();
    QCoreApplication::quit();
}

} // namespace quenzo::demo
