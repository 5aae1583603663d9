/*
 * Test helpers that swap a piece of global state for the lifetime of an object: MessageLog
 * installs a presenter that records messages and puts the previous presenter back when destroyed,
 * and InTemporaryDirectory does the same with the working directory. toBitmap copies a Qt image
 * into a TBitmap so the decoders can read what a form shows. The click helpers drive forms through
 * simulated mouse clicks, and openLinearForm detects a new form by counting the application's form
 * list before and after the click.
 */
#include "DemoTesting.h"

#include "demo/BarcodeDemo.h"
#include "demo/DemoApplication.h"
#include "demo/mainForm.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace quenzo::demo::harness {

MessageLog::MessageLog()
{
    // The lambda captures this, so the log must outlive any message shown while it is installed;
    // the destructor restores FPrevious.
    FPrevious = DemoApplication::instance()->setMessagePresenter(
        [this](QWidget*, MessageKind kind, const QString& text) { messages.push_back({kind, text}); });
}

MessageLog::~MessageLog() { DemoApplication::instance()->setMessagePresenter(FPrevious); }

int MessageLog::count(MessageKind kind) const
{
    return static_cast<int>(std::count_if(messages.begin(), messages.end(), [kind](const Message& m) { return m.kind == kind; }));
}

InTemporaryDirectory::InTemporaryDirectory() : FPrevious(QDir::currentPath()) { QDir::setCurrent(FDir.path()); }

InTemporaryDirectory::~InTemporaryDirectory() { QDir::setCurrent(FPrevious); }

std::unique_ptr<TBitmap> toBitmap(const QImage& image)
{
    // Converting to RGB32 first lets every scan line be read as QRgb values, whatever format the
    // source image had.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    auto bitmap = std::make_unique<TBitmap>(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            bitmap->setPixel(x, y, RGB(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    return bitmap;
}

TQuenzoDemo* openLinearForm(TDemo& selector)
{
    const auto& forms = DemoApplication::instance()->forms();
    const std::size_t before = forms.size();
    clickButton(&selector, "barcode1d");
    // If the click opened no new form, or more than one, the function returns null rather than
    // guessing which form is meant.
    if (forms.size() != before + 1)
        return nullptr;
    return qobject_cast<TQuenzoDemo*>(forms.back().get());
}

void clickButton(QWidget* form, const char* name)
{
    auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name));
    // QFAIL records the failure and returns from this function, so no click is attempted on a
    // missing button.
    if (!button)
        QFAIL(qPrintable(QStringLiteral("no button %1").arg(QString::fromLatin1(name))));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace quenzo::demo::harness
