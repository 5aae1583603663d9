/*
 * Implements the work shared by the demonstration forms. The window is named, titled and given the
 * form font at construction. Images are added as children of the form. The symbol control is
 * painted onto an image, a bitmap file or a print job. Printing is wrapped so that the control's
 * screen values are saved before the job and put back after it.
 */
#include "demo/DemoForm.h"

#include "demo/FormBuilder.h"
#include "demo/Messages.h"
#include "demo/ScreenValues.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/SymbolControl.h"

#include <QDir>

#include <algorithm>
#include <memory>

namespace quenzo::demo {

DemoForm::DemoForm(const char* name, const QString& caption, Qt::WindowFlags extraFlags)
    : QWidget(nullptr, Qt::Window | extraFlags)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    applyFormFont(this);
}

TImage* DemoForm::addImage(const char* name, const QRect& geometry)
{
    // The image is a child of the form, so Qt deletes it with the form.
    auto* image = new TImage(this);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(geometry);
    return image;
}

void DemoForm::paintOnImage(TImage& image, TSymbolControl& control)
{
    image.paintWith([&](TCanvas& canvas) { control.paintBarcode(canvas); });
}

void DemoForm::saveBitmap(TSymbolControl& control, int width, int height, const QString& fileName)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    control.paintBarcode(bitmap->Canvas());
    // A symbol larger than the stated size would be written cut off, a
    // symbol that no longer reads: the bitmap grows to hold all of it.
    if (control.CurrentX() > width || control.CurrentY() > height) {
        bitmap = std::make_unique<TBitmap>(std::max(width, control.CurrentX()), std::max(height, control.CurrentY()));
        control.paintBarcode(bitmap->Canvas());
    }
    // The path is resolved against the working directory at save time.
    const QString path = QDir::current().absoluteFilePath(fileName);
    bitmap->SaveToFile(path.toStdString());
    showInformation(this, QStringLiteral("Image saved to %1.").arg(QDir::toNativeSeparators(path)));
}

void DemoForm::printSymbol(TSymbolControl& control, const QString& pdfFileName, const PagePainter& paint)
{
    // `screen` is destroyed when this function returns or unwinds, after printPage. That is when
    // the control gets its screen values back.
    const ScreenValues screen(control);
    printPage(this, pdfFileName, paint);
}

} // namespace quenzo::demo
