/*
 * Micro QR Code control: paintBarcode encodes again on every call through encodeSymbol, then
 * paints the modules and sets FCurrentX and FCurrentY to the far edge of the symbol plus both
 * margins. encodeSymbol copies the properties into a request and checks it. It takes the values
 * from setCodeBinary's array or from code, optionally through tilde processing, and hands them to
 * the encoder, which also writes selectedVersion. The resulting codewords and symbol number go
 * into a new TMicroQRBitMap. Exceptions from the shared frame helpers come out as
 * TMicroQRCodeException.
 */
#include "quenzo/qr/MicroQRCode.h"

#include "frame/FrameProperties.h"
#include "frame/ModuleRenderer.h"
#include "frame/PropertyChecks.h"
#include "qr/MicroQREncoder.h"
#include "qr/QRTilde.h"

#include <array>
#include <cstdint>

namespace quenzo {

namespace {

constexpr std::string_view symbology = "Micro QR Code";

// The frame's checks and sums raise Exception; this control raises its own
// class for every failure.
template <class F>
auto asMicroQRFailure(F f)
{
    try {
        return f();
    } catch (const TMicroQRCodeException&) {
        throw;
    } catch (const Exception& e) {
        throw TMicroQRCodeException(e.what());
    }
}

} // namespace

TMicroQRCode::TMicroQRCode(TComponent* owner) : TSymbolControl(owner) {}

TMicroQRCode::~TMicroQRCode() = default;

void TMicroQRCode::setCodeBinary(const TMicroQRIntegerArray& a)
{
    // Once this is set, encodeSymbol reads these values and ignores code and processTilde.
    FcodeBinary = a;
    FuseBinary = true;
}

FrameLayout TMicroQRCode::frameLayout() const
{
    return {marginPixels, marginPixels, BackgroundShape::FillRect, backColor, AutoFit, false, symbology, true};
}

void TMicroQRCode::encodeSymbol()
{
    qr::MicroQRRequest request;
    request.encoding = encoding;
    request.level = correctionLevel;
    request.preferredVersion = preferredVersion;
    request.autoConfigurate = autoConfigurate;
    // The mode and level checks come before anything else.
    qr::checkMicroRequest(request);
    asMicroQRFailure([&] { requireRanges(symbology, *this, properties()); });

    // Declared outside the branch because request.values is a span that must still point at live
    // storage when encodeMicroCodewords runs below.
    TMicroQRIntegerArray textValues;
    if (FuseBinary) {
        // The span views FcodeBinary itself, so no copy is made.
        request.values = FcodeBinary;
    } else {
        if (processTilde) {
            const qr::TildeText tilde = asMicroQRFailure([&] { return qr::applyTilde(code, symbology, false); });
            textValues.assign(tilde.text.begin(), tilde.text.end());
        } else {
            textValues.assign(code.begin(), code.end());
        }
        request.values = textValues;
    }

    // selectedVersion is written even when the encoding then throws, so the property shows the
    // version that failed.
    const qr::MicroQRCodewords encoded = qr::encodeMicroCodewords(request, selectedVersion);
    auto matrix = std::make_unique<TMicroQRBitMap>(encoded.version);
    // The level decides, with the version, which data codeword is the 4-bit one.
    matrix->placeCodewords(encoded.codewords, static_cast<int>(correctionLevel));
    matrix->placeMask(encoded.symbolNumber);
    // The previous matrix is replaced only after every step has succeeded; a throw above leaves it
    // in place.
    Fbitmap = std::move(matrix);
}

void TMicroQRCode::paintBarcode(TCanvas& canvas)
{
    encodeSymbol();
    fillBackground(canvas);
    // Module height is moduleWidth as well, so modules are square.
    paintModules(canvas, Fbitmap->modules(),
                 {.left = marginPixels + offsetX,
                  .top = marginPixels + offsetY,
                  .moduleWidth = moduleWidth,
                  .moduleHeight = moduleWidth,
                  .quarterTurns = 0,
                  .shape = ModuleShape::Inclusive,
                  .order = ModuleOrder::ColumnModules,
                  .dark = barColor});
    // The product is widened to 64 bits so that it is exact before checkedSum adds the margins and
    // offset.
    const std::int64_t extent = std::int64_t{Fbitmap->getMaxX()} * moduleWidth;
    asMicroQRFailure([&] {
        FCurrentX = checkedSum(symbology, "CurrentX", {marginPixels, offsetX, extent, marginPixels});
        // The same extent serves for Y because a Micro QR symbol is square.
        FCurrentY = checkedSum(symbology, "CurrentY", {marginPixels, offsetY, extent, marginPixels});
    });
}

PropertyTable TMicroQRCode::properties() const
{
    // The table is built once and read by requireRanges in encodeSymbol; moduleWidth and
    // marginPixels carry ranges, and the shared offset and area groups are joined in.
    static constexpr auto table = joinProperties(
        std::array{
            field<&TMicroQRCode::code>("code"),
            field<&TMicroQRCode::encoding>("encoding"),
            field<&TMicroQRCode::correctionLevel>("correctionLevel"),
            field<&TMicroQRCode::preferredVersion>("preferredVersion"),
            field<&TMicroQRCode::selectedVersion>("selectedVersion"),
            field<&TMicroQRCode::autoConfigurate>("autoConfigurate"),
            field<&TMicroQRCode::processTilde>("processTilde"),
            field<&TMicroQRCode::moduleWidth>("moduleWidth", moduleRange),
            field<&TMicroQRCode::marginPixels>("marginPixels", coordinateRange),
            field<&TMicroQRCode::barColor>("barColor"),
            field<&TMicroQRCode::backColor>("backColor"),
        },
        offsetProperties,
        std::array{
            field<&TMicroQRCode::AutoFit>("AutoFit"),
        },
        areaProperties);
    return table;
}

} // namespace quenzo
