/*
 * Builds the item lists of the forms' combo boxes and page controls. Fixed lists are written out,
 * number ranges are generated, and lists that follow an enumeration are made from its value names
 * with a prefix removed. Because of this, an item's index matches the control's value wherever the
 * names come from the enumeration. Each function builds a new QStringList on every call.
 */
#include "demo/FormItems.h"

#include "quenzo/aztec/AztecCode.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/linear/Symbology.h"
#include "quenzo/pdf417/Compaction.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/qr/MicroQRCode.h"
#include "quenzo/qr/QRCode.h"

#include <initializer_list>
#include <span>
#include <string_view>

namespace quenzo::demo::items {
namespace {

QStringList list(std::initializer_list<const char*> texts)
{
    QStringList items;
    for (const char* t : texts)
        items << QString::fromLatin1(t);
    return items;
}

// Both ends are included, so numbers(200, 600, 100) gives five items. When first is greater than
// last the list is empty.
QStringList numbers(int first, int last, int step = 1)
{
    QStringList items;
    for (int n = first; n <= last; n += step)
        items << QString::number(n);
    return items;
}

// The value names with `prefix` taken off the front.
QStringList withoutPrefix(std::span<const std::string_view> names, std::string_view prefix)
{
    QStringList items;
    for (std::string_view name : names) {
        if (name.starts_with(prefix))
            name.remove_prefix(prefix.size());
        items << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }
    return items;
}

} // namespace

// Converts the name arrays written out in FormItems.h, in their own order.
template <std::size_t N>
QStringList fromArray(const std::array<const char*, N>& names)
{
    QStringList items;
    for (const char* name : names)
        items << QString::fromLatin1(name);
    return items;
}

QStringList symbologies() { return fromArray(symbologyNames); }
QStringList yesNo() { return list({"Yes", "No"}); }
QStringList code128Sets() { return list({"A", "B", "C"}); }
QStringList supplements() { return list({"NO", "2", "5"}); }
QStringList linearPages() { return list({"Symbol", "Dimension"}); }

QStringList compactions() { return withoutPrefix(pdf417::encodingNames, "PDF_"); }
QStringList pdfErrorLevels() { return numbers(0, 8); }
QStringList pdfPages() { return list({"PDF417", "Macro PDF 417"}); }

// "FORMAT_1X11" shows as "1 X 11".
QStringList microPdfFormats()
{
    QStringList items = withoutPrefix(microPDF417FormatNames, "FORMAT_");
    // Every 'X' in the name is replaced, so "1X11" becomes "1 X 11".
    for (QString& item : items)
        item.replace(QLatin1Char('X'), QStringLiteral(" X "));
    return items;
}
QStringList microPdfPages() { return list({"Micro PDF417", "Structured Append"}); }

QStringList dmEncodings() { return fromArray(dmEncodingNames); }
// An empty prefix keeps the names as they are.
QStringList dmFormats() { return withoutPrefix(datamatrixFormatNames, ""); }

QStringList qrEncodings() { return withoutPrefix(qrEncodingNames, "ENC_"); }
QStringList qrVersions() { return numbers(1, 40); }
QStringList qrFnc1Modes() { return list({"NO", "FIRST", "SECOND", "FNC1"}); }
QStringList qrLevels() { return withoutPrefix(qrECLevelNames, "LEVEL_"); }
QStringList qrPages() { return list({"QR Code", "Structured Append"}); }

QStringList maxiModes() { return numbers(2, 6); }
QStringList maxiResolutions() { return numbers(200, 600, 100); }

QStringList microQrVersions() { return numbers(1, 4); }
QStringList microQrEncodings() { return withoutPrefix(microQrEncodingNames, "ENC_"); }
QStringList microQrLevels() { return withoutPrefix(microQrECLevelNames, "LEVEL_"); }
QStringList microQrPages() { return list({"Micro QR Code"}); }

QStringList aztecEncodings() { return list({"NORMAL", "BINARY"}); }
QStringList aztecTypes() { return list({"ANY", "COMPACT (1-4 layers)", "FULL RANGE (1-32 layers)"}); }
// The configurations after CONFIGURATION_NONE, without their prefix.
QStringList aztecFormats()
{
    // subspan(1) drops the first name, so item k stands for configuration k + 1.
    return withoutPrefix(std::span(aztecConfigurationNames).subspan(1), "CONFIGURATION_");
}
QStringList aztecPages() { return list({"Aztec Code", "Structured Append"}); }

} // namespace quenzo::demo::items
