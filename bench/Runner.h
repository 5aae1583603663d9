#pragma once
// One way of producing one symbol: a library, a stage and the calls a user of
// that library makes to get from the data to the stage's output.
#include "quenzo/core/ModuleMatrix.h"

#include <memory>
#include <string>

namespace bench {

enum class Symbology { QRCode, DataMatrix, PDF417, Code128, MaxiCode, MicroQRCode, Aztec, EAN13 };

// What a case asks every library for.
struct Request {
    Symbology symbology = Symbology::QRCode;
    std::string data;       // one byte per character, ISO 8859-1
    bool binary = false;    // QR: arbitrary bytes, handed to the libraries' byte interfaces
    char qrLevel = 'L';     // QR: L, M, Q or H
    int microVersion = 0;   // Micro QR: 1 to 4 for M1 to M4, given to every library
    int pdfColumns = 0;     // PDF417: data columns
    int pdfLevel = 0;       // PDF417: error correction level
    bool pdfAuto = false;   // PDF417: Quenzo's PDF_AUTO compaction (the peers compact automatically anyway)
    // Bitmaps have one pixel per module, these quiet zones and row heights.
    int quietX = 0;         // modules left and right
    int quietY = 0;         // modules above and below
    int rowHeight = 1;      // pixels per module row (PDF417 rows, linear bars)
    // MaxiCode: the mode, and the resolution Quenzo paints at (dots per inch;
    // zint gets the scale that gives the same size: 1 for 300 dpi).
    int maxicodeMode = 4;
    int maxicodeDpi = 300;
    int aztecPercent = 23;  // Aztec: percent of the capacity for check words
    int aztecZintSize = 0;  // Aztec: the size as zint's option_2 (1 to 4 compact layers, 5 to 36 full-range 1 to 32)
    bool code128Auto = false; // Code 128: Quenzo's Code128Set "AUTO" (the peers choose their sets anyway)
};

enum class Stage {
    Matrix, // data to module matrix (bar pattern for linear symbols)
    Bitmap, // data to a painted image at one pixel per module
};

// run() is what the benchmark times; result() reads the output of the last
// run for the size checks and is not timed.
class Runner {
public:
    virtual ~Runner() = default;
    virtual void run() = 0;
    // Matrix stage: the modules, dark = true, one matrix row per symbol row.
    // Bitmap stage: the pixels, dark = true.
    virtual quenzo::ModuleMatrix result() const = 0;
};

} // namespace bench
