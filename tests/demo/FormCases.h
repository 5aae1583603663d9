#pragma once
// The two-dimensional demonstration forms as the tests see them: how each is
// opened, what it should show, how its symbol is read back, and one option
// to change. A form joins the tests with one row of formCases().
#include "demo/FormTable.h"
#include "quenzo/frame/Bitmap.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quenzo::demo::harness {

// What a symbol reads as, or nullopt when it does not read.
using Reader = std::function<std::optional<std::string>(const TBitmap& image, TSymbolControl& control)>;

struct FormCase {
    const char* button;   // the selector's button
    const char* caption;
    QSize size;           // with the frame unless clientSize
    bool clientSize;
    const char* bitmapFile;
    QSize bitmapSize;
    const char* printFile;
    const char* refresh; // the buttons
    const char* print;
    const char* save;
    const char* close;
    std::string defaultText; // what Image1 reads as after opening
    Reader read;
    // Changes one option before Refresh; checks the control after the picture was read.
    std::function<void(TableForm& form)> changeOption;
    std::function<void(TableForm& form)> checkOption;
    std::string changedText; // what Image1 reads as afterwards
    // Makes the next Refresh fail; the message starts with errorStart.
    std::function<void(TableForm& form)> breakInput;
    QString errorStart;
};

const std::vector<FormCase>& formCases();

// Clicks the selector's button and returns the form it opened (null when none).
TableForm* openForm(QWidget& selector, const char* button);

} // namespace quenzo::demo::harness
