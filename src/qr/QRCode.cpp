/*
 * Turns the control's properties into a QR Code symbol and paints it. setText and setCodeBinary
 * only store input, and paintBarcode calls encodeSymbol. encodeSymbol validates every property and
 * turns the input into values: binary as given, GS1 element strings or tilde-processed text. It
 * passes those values with the symbol options to the encoder and places the codewords and mask
 * into a new TQRBitMap held in Fbitmap. drawModules reads that matrix, and paintBarcode then
 * records the far edge of the drawn area in FCurrentX and FCurrentY.
 */
#include "quenzo/qr/QRCode.h"

#include "frame/FrameProperties.h"
#include "frame/ModuleRenderer.h"
#include "frame/PropertyChecks.h"
#include "qr/QREncoder.h"
#include "qr/QRTilde.h"
#include "quenzo/core/Gs1.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quenzo {

namespace {

constexpr std::string_view symbology = "QR Code";

void checkRange(std::string_view name, int value, int low, int high)
{
    requireRange(symbology, name, value, low, high);
}

template <class E>
void checkEnum(std::string_view name, E value)
{
    const auto i = static_cast<std::size_t>(value);
    // An index past the end of the enum's names table is rejected here, before the encoder uses
    // the level as an array index in levelName and formatLevelBits.
    if (i >= enumValueNames<E>.size())
        throw Exception("QR Code: " + std::string(name) + " has no value " + std::to_string(static_cast<int>(value)));
}

// The dark modules, row by row. Each row is gathered in a local buffer first:
// a byte stored into the matrix might alias the symbol's own fields, which
// the compiler would then read again for every module.
ModuleMatrix darkModules(const TQRBitMap& symbol)
{
    std::array<std::uint8_t, 177> line; // version 40, the widest symbol
    const int side = std::min(symbol.getMaxX(), static_cast<int>(line.size()));
    ModuleMatrix dark(side, symbol.getMaxY());
    for (int y = 0; y < symbol.getMaxY(); ++y) {
        for (int x = 0; x < side; ++x)
            line[static_cast<std::size_t>(x)] = TQRBitMap::isBlackValue(symbol.getBit(x, y)) ? 1 : 0;
        std::copy_n(line.begin(), side, dark.row(y));
    }
    return dark;
}

} // namespace

TQRCode::TQRCode(TComponent* owner) : TSymbolControl(owner) {}

TQRCode::~TQRCode() = default;

void TQRCode::setText(std::string_view utf8)
{
    // The text is converted under the eci value of this moment. FuseBinary false makes
    // encodeSymbol read code instead of FcodeBinary.
    code = textUnderEci(utf8, eci);
    FuseBinary = false;
}

void TQRCode::setCodeBinary(const TQRIntegerArray& a)
{
    FcodeBinary = a;
    // Binary values take precedence over gs1 and processTilde in encodeSymbol until the next
    // setText.
    FuseBinary = true;
}

FrameLayout TQRCode::frameLayout() const
{
    return {marginPixels, marginPixels, BackgroundShape::FillRect, backColor, AutoFit, false, symbology, true};
}

void TQRCode::checkProperties() const
{
    checkEnum("encoding", encoding);
    checkEnum("correctionLevel", correctionLevel);
    checkEnum("fnc1Mode", fnc1Mode);
    // Only the upper bound is checked: a value below 1 passes, and the encoder clamps it to 1.
    if (preferredVersion > 40)
        throw Exception("QR Code: preferredVersion must be between 1 and 40 (is " + std::to_string(preferredVersion) +
                        ")");
    // A negative value means no ECI header at the start of the stream; 999999 fits writeEci's
    // 21-bit form.
    if (eci > 999999)
        throw Exception("QR Code: eci must be between 0 and 999999, or negative for none (is " + std::to_string(eci) +
                        ")");
    // The application indicator is written only in second-position mode, so only then is it
    // checked.
    if (fnc1Mode == TQRCodeFNC1Mode::SECOND)
        checkRange("applicationIndicator", applicationIndicator, 0, 255);
    if (structuredAppend) {
        checkRange("structuredAppendCounter", structuredAppendCounter, 1, 16);
        // The index is checked after the counter, which is its upper bound: with 3 symbols, index
        // 4 fails.
        checkRange("structuredAppendIndex", structuredAppendIndex, 1, structuredAppendCounter);
    }
    requireRanges(symbology, *this, properties());
}

void TQRCode::encodeSymbol()
{
    checkProperties();
    // tilde and textValues are declared before request because request.data holds spans into them,
    // and those spans must stay valid through encodeCodewords.
    qr::TildeText tilde;
    TQRIntegerArray textValues;
    qr::QRRequest request;
    if (FuseBinary) {
        request.data.values = FcodeBinary;
    } else if (gs1) {
        // Elements are separated by the group separator, which FNC1 mode reads as FNC1.
        const std::string elements = gs1::parseGs1(code).encoded('\x1d');
        textValues.assign(elements.begin(), elements.end());
        request.data.values = textValues;
    } else {
        if (processTilde)
            tilde = qr::applyTilde(code);
        const std::u16string& text = processTilde ? tilde.text : code;
        textValues.assign(text.begin(), text.end());
        request.data.values = textValues;
        request.data.ecis = tilde.ecis;
    }
    request.data.encoding = encoding;
    request.data.eci = eci;
    // GS1 text always gets FNC1 in first position, whatever fnc1Mode says; binary input keeps
    // fnc1Mode even with gs1 set.
    request.data.fnc1 = gs1 && !FuseBinary ? TQRCodeFNC1Mode::FIRST : fnc1Mode;
    request.data.applicationIndicator = applicationIndicator;
    request.data.structuredAppend = structuredAppend;
    request.data.structuredAppendIndex = structuredAppendIndex;
    request.data.structuredAppendCounter = structuredAppendCounter;
    request.level = correctionLevel;
    request.preferredVersion = preferredVersion;
    request.autoConfigurate = autoConfigurate;

    // encodeCodewords sets selectedVersion before it throws for data that do not fit. Fbitmap
    // changes only after success, so a failed encoding leaves the previous matrix in place.
    const qr::QRCodewords encoded = qr::encodeCodewords(request, selectedVersion);
    auto matrix = std::make_unique<TQRBitMap>(encoded.version);
    matrix->placeCodewords(encoded.codewords);
    // The mask is placed after the codewords, because the mask choice is made on the matrix with
    // its codewords placed.
    matrix->placeMask(qr::formatLevelBits(correctionLevel));
    Fbitmap = std::move(matrix);
}

void TQRCode::paintBarcode(TCanvas& canvas)
{
    encodeSymbol();
    fillBackground(canvas);
    drawModules(canvas);
    // Formed in 64 bits so that a large symbol times moduleWidth cannot overflow before the sum is
    // checked. Example: 21 modules at width 4 give 84; with marginPixels 10 and offset 0, CurrentX
    // is 10 + 0 + 84 + 10 = 104.
    const std::int64_t extent = std::int64_t{Fbitmap->getMaxX()} * moduleWidth;
    FCurrentX = checkedSum(symbology, "CurrentX", {marginPixels, offsetX, extent, marginPixels});
    FCurrentY = checkedSum(symbology, "CurrentY", {marginPixels, offsetY, extent, marginPixels});
}

void TQRCode::drawModules(TCanvas& canvas) const
{
    // 90 is a quarter turn clockwise; any other value than 90, 180 and 270
    // draws upright.
    const int turns = rotation == 90 ? 1 : rotation == 180 ? 2 : rotation == 270 ? 3 : 0;
    const int x0 = marginPixels + offsetX;
    const int y0 = marginPixels + offsetY;
    // A symbol turned sideways starts at (y0, x0): the offsets trade places.
    const bool sideways = turns % 2 == 1;
    // Modules are square, since moduleHeight is moduleWidth. Example: marginPixels 10, offsetX 5,
    // offsetY 0 and rotation 90 give left 10 and top 15.
    paintModules(canvas, darkModules(*Fbitmap),
                 {.left = sideways ? y0 : x0,
                  .top = sideways ? x0 : y0,
                  .moduleWidth = moduleWidth,
                  .moduleHeight = moduleWidth,
                  .quarterTurns = turns,
                  .shape = ModuleShape::Inclusive,
                  .order = ModuleOrder::ColumnModules,
                  .dark = barColor});
}

PropertyTable TQRCode::properties() const
{
    // Built once. checkProperties runs requireRanges over it, with the ranges for moduleWidth and
    // marginPixels given here.
    static constexpr auto table = joinProperties(
        std::array{
            field<&TQRCode::code>("code"),
            field<&TQRCode::encoding>("encoding"),
            field<&TQRCode::correctionLevel>("correctionLevel"),
            field<&TQRCode::preferredVersion>("preferredVersion"),
            field<&TQRCode::selectedVersion>("selectedVersion"),
            field<&TQRCode::autoConfigurate>("autoConfigurate"),
            field<&TQRCode::eci>("eci"),
            field<&TQRCode::fnc1Mode>("fnc1Mode"),
            field<&TQRCode::gs1>("gs1"),
            field<&TQRCode::applicationIndicator>("applicationIndicator"),
            field<&TQRCode::structuredAppend>("structuredAppend"),
            field<&TQRCode::structuredAppendCounter>("structuredAppendCounter"),
            field<&TQRCode::structuredAppendIndex>("structuredAppendIndex"),
            field<&TQRCode::processTilde>("processTilde"),
            field<&TQRCode::moduleWidth>("moduleWidth", moduleRange),
            field<&TQRCode::marginPixels>("marginPixels", coordinateRange),
            field<&TQRCode::rotation>("rotation"),
            field<&TQRCode::barColor>("barColor"),
            field<&TQRCode::backColor>("backColor"),
        },
        offsetProperties,
        std::array{
            field<&TQRCode::AutoFit>("AutoFit"),
        },
        areaProperties);
    return table;
}

} // namespace quenzo
