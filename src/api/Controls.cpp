// The controls by the names the command line and the one-call API use.
#include "quenzo/Render.h"
#include "quenzo/core/Text.h"
#include "quenzo/aztec/AztecCode.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/maxicode/Maxicode.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/qr/MicroQRCode.h"
#include "quenzo/qr/QRCode.h"

#include <array>

namespace quenzo {

namespace {

// Builds a control of type C with no owner and hands it back as the base type; each row of the
// table below takes one instantiation as its create function.
template <class C>
std::unique_ptr<TSymbolControl> make()
{
    return std::make_unique<C>(nullptr);
}

// The row order is the order controls() lists them and findControl searches them. Because the
// first match wins, a second row whose name differs only in letter case could never be found.
constexpr std::array<ControlInfo, 8> controlTable{{
    {"barcode1d", "linear symbols: Code 39, Code 128, EAN/UPC and others (TBarcode1D)", make<TBarcode1D>},
    {"pdf417", "PDF417, truncated and Macro PDF417 (TPDF417)", make<TPDF417>},
    {"micropdf417", "MicroPDF417 (TMicroPDF417)", make<TMicroPDF417>},
    {"datamatrix", "Data Matrix ECC 200 (TDatamatrix)", make<TDatamatrix>},
    {"qrcode", "QR Code (TQRCode)", make<TQRCode>},
    {"maxicode", "MaxiCode, modes 2 to 6 (TMaxicode)", make<TMaxicode>},
    {"microqrcode", "Micro QR Code, M1 to M4 (TMicroQRCode)", make<TMicroQRCode>},
    {"azteccode", "Aztec Code, compact, full-range and Runes (TAztecCode)", make<TAztecCode>},
}};

} // namespace

// The span views the static table itself, so it stays valid for the whole program.
std::span<const ControlInfo> controls() { return controlTable; }

// Returns a pointer into the static table, or null when no name matches, letter case ignored.
const ControlInfo* findControl(std::string_view name)
{
    for (const ControlInfo& c : controlTable)
        if (equalsIgnoringCase(c.name, name))
            return &c;
    return nullptr;
}

} // namespace quenzo
