#pragma once
// Helpers of the demonstration program's tests.
#include "demo/Messages.h"
#include "quenzo/frame/Bitmap.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class QWidget;

namespace quenzo::demo {
class TDemo;
class TQuenzoDemo;
}

namespace quenzo::demo::harness {

// Records the messages the forms show instead of opening modal boxes, for
// as long as it lives.
class MessageLog {
public:
    struct Message {
        MessageKind kind;
        QString text;
    };

    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<Message> messages;

    int count(MessageKind kind) const;

private:
    MessagePresenter FPrevious;
};

// Makes a fresh temporary directory the working directory while it lives.
class InTemporaryDirectory {
public:
    InTemporaryDirectory();
    ~InTemporaryDirectory();
    InTemporaryDirectory(const InTemporaryDirectory&) = delete;
    InTemporaryDirectory& operator=(const InTemporaryDirectory&) = delete;
    QString path() const { return FDir.path(); }

private:
    QTemporaryDir FDir;
    QString FPrevious;
};

// The pixels of an image as a TBitmap.
std::unique_ptr<TBitmap> toBitmap(const QImage& image);

// Clicks the selector's "1D barcodes" button and returns the form it opened
// (null when none opened).
TQuenzoDemo* openLinearForm(TDemo& selector);

// Clicks the named button of the form.
void clickButton(QWidget* form, const char* name);

} // namespace quenzo::demo::harness
