#pragma once
// The item lists of the forms' combo boxes and page controls, in one place:
// the forms and their tests read them from here. Lists that follow a
// control's enumeration are made from its value names, so they keep its
// order and length.
#include "quenzo/datamatrix/DatamatrixTypes.h"
#include "quenzo/linear/Symbology.h"

#include <QStringList>

#include <array>

namespace quenzo::demo::items {

// Lists whose names differ from the enumeration's value names are written
// out; their length is checked against the enumeration here.
inline constexpr std::array<const char*, 17> symbologyNames{
    "CODE39", "CODE39EXT", "INTERLEAVED25", "CODE11",  "CODABAR",   "MSI",     "UPCA",   "INDUSTRIAL25", "MATRIX25",
    "CODE93", "EAN13",     "EAN8",          "UPCE",    "CODE128",   "CODE93EXT", "POSTNET", "EAN128",
};
static_assert(symbologyNames.size() == quenzo::symbologyNames.size());
inline constexpr std::array<const char*, 6> dmEncodingNames{"ASCII", "C40", "TEXT", "BINARY", "NONE", "AUTO"};
static_assert(dmEncodingNames.size() == datamatrix::encodingCount);

QStringList symbologies();      // linear: cType, in the order of TSymbology
QStringList yesNo();            // linear: cCheck
QStringList code128Sets();      // linear: cCode128Set
QStringList supplements();      // linear: cSupplement
QStringList linearPages();

QStringList compactions();      // PDF417 and MicroPDF417: cCompaction, by PDFMode
QStringList pdfErrorLevels();   // PDF417: cMode, "0" to "8"
QStringList pdfPages();
QStringList microPdfFormats();  // MicroPDF417: cFormat, by preferredFormat ("1 X 11" ...)
QStringList microPdfPages();

QStringList dmEncodings();      // Data Matrix: cEncoding, by Encoding
QStringList dmFormats();        // Data Matrix: cFormat, by PreferredFormat

QStringList qrEncodings();      // QR Code and Micro QR Code: cEncoding, by encoding
QStringList qrVersions();       // QR Code: cVersion, "1" to "40"
QStringList qrFnc1Modes();      // QR Code: cFNC1
QStringList qrLevels();         // QR Code: ComboEC, by correctionLevel
QStringList qrPages();

QStringList maxiModes();        // MaxiCode: cMode, "2" to "6"
QStringList maxiResolutions();  // MaxiCode: cResolution, "200" to "600"

QStringList microQrEncodings(); // Micro QR Code: cEncoding, by encoding
QStringList microQrVersions();  // Micro QR Code: cVersion, "1" to "4"
QStringList microQrLevels();    // Micro QR Code: ComboEC, by correctionLevel ("L", "M", "Q")
QStringList microQrPages();

QStringList aztecEncodings();   // Aztec Code: cEncoding
QStringList aztecTypes();       // Aztec Code: cType, by ConfigurationType
QStringList aztecFormats();     // Aztec Code: cFormat, the configurations without their prefix
QStringList aztecPages();

} // namespace quenzo::demo::items
