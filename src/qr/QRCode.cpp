#include "quenzo/qr/QRCode.h"

#include "frame/BoxFiller.h"
#include "frame/FrameProperties.h"
#include "frame/PropertyChecks.h"
#include "qr/QREncoder.h"
#include "qr/QRTilde.h"
#include "quenzo/frame/Exception.h"

#include <vector>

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
    if (i >= enumValueNames<E>.size())
        throw Exception("QR Code: " + std::string(name) + " has no value " + std::to_string(static_cast<int>(value)));
}

} // namespace

TQRCode::TQRCode(TComponent* owner) : TSymbolControl(owner) {}

TQRCode::~TQRCode() = default;

void TQRCode::setCodeBinary(const TQRIntegerArray& a)
{
    FcodeBinary = a;
    FuseBinary = true;
}

FrameLayout TQRCode::frameLayout() const
{
    return {marginPixels, marginPixels, BackgroundShape::FillRect, backColor, AutoFit, false, symbology};
}

void TQRCode::checkProperties() const
{
    checkEnum("encoding", encoding);
    checkEnum("correctionLevel", correctionLevel);
    checkEnum("fnc1Mode", fnc1Mode);
    if (preferredVersion > 40)
        throw Exception("QR Code: preferredVersion must be between 1 and 40 (is " + std::to_string(preferredVersion) +
                        ")");
    if (eci > 999999)
        throw Exception("QR Code: eci must be between 0 and 999999, or negative for none (is " + std::to_string(eci) +
                        ")");
    if (fnc1Mode == TQRCodeFNC1Mode::SECOND)
        checkRange("applicationIndicator", applicationIndicator, 0, 255);
    if (structuredAppend) {
        checkRange("structuredAppendCounter", structuredAppendCounter, 1, 16);
        checkRange("structuredAppendIndex", structuredAppendIndex, 1, structuredAppendCounter);
    }
    requireRanges(symbology, *this, properties());
}

void TQRCode::encodeSymbol()
{
    checkProperties();
    qr::TildeText tilde;
    TQRIntegerArray textValues;
    qr::QRRequest request;
    if (FuseBinary) {
        request.data.values = FcodeBinary;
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
    request.data.fnc1 = fnc1Mode;
    request.data.applicationIndicator = applicationIndicator;
    request.data.structuredAppend = structuredAppend;
    request.data.structuredAppendIndex = structuredAppendIndex;
    request.data.structuredAppendCounter = structuredAppendCounter;
    request.level = correctionLevel;
    request.preferredVersion = preferredVersion;
    request.autoConfigurate = autoConfigurate;

    const qr::QRCodewords encoded = qr::encodeCodewords(request, selectedVersion);
    auto matrix = std::make_unique<TQRBitMap>(encoded.version);
    matrix->placeCodewords(encoded.codewords);
    matrix->placeMask(qr::formatLevelBits(correctionLevel));
    Fbitmap = std::move(matrix);
}

void TQRCode::paintBarcode(TCanvas& canvas)
{
    encodeSymbol();
    fillBackground(canvas);
    drawModules(canvas);
    const std::int64_t extent = std::int64_t{Fbitmap->getMaxX()} * moduleWidth;
    FCurrentX = checkedSum(symbology, "CurrentX", {marginPixels, offsetX, extent, marginPixels});
    FCurrentY = checkedSum(symbology, "CurrentY", {marginPixels, offsetY, extent, marginPixels});
}

void TQRCode::drawModules(TCanvas& canvas) const
{
    canvas.Pen.Color = barColor;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = barColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    const int x0 = marginPixels + offsetX;
    const int y0 = marginPixels + offsetY;
    const int m = moduleWidth;
    const int last = Fbitmap->getMaxX() - 1;
    BoxFiller fill(canvas);
    auto draw = [&](int x, int y) {
        if (!Fbitmap->isBlack(x, y))
            return;
        // 90 is a quarter turn clockwise; turned symbols start at (y0, x0).
        switch (rotation) {
        case 90:
            fill.inclusive(y0 + (last - y) * m, x0 + x * m, m, m);
            break;
        case 180:
            fill.inclusive(x0 + (last - x) * m, y0 + (last - y) * m, m, m);
            break;
        case 270:
            fill.inclusive(y0 + y * m, x0 + (last - x) * m, m, m);
            break;
        default:
            fill.inclusive(x0 + x * m, y0 + y * m, m, m);
            break;
        }
    };
    // Column by column, module by module, where the order of the calls is
    // part of the output.
    if (!fill.anyOrder()) {
        for (int x = 0; x <= last; ++x)
            for (int y = 0; y <= last; ++y)
                draw(x, y);
        return;
    }
    // On a bitmap every module has the same colour and the order cannot change
    // a pixel: row by row along memory, each run of dark modules as one box
    // (the union of its modules' squares). The runs are found without a branch
    // on the modules, which no processor predicts.
    const auto side = static_cast<std::size_t>(last + 1);
    std::vector<int> starts(side + 1);
    std::vector<int> ends(side + 1);
    for (int y = 0; y <= last; ++y) {
        std::size_t startCount = 0;
        std::size_t endCount = 0;
        bool previous = false;
        for (int x = 0; x <= last; ++x) {
            const bool dark = TQRBitMap::isBlackValue(Fbitmap->getBit(x, y));
            starts[startCount] = x;
            startCount += dark && !previous;
            ends[endCount] = x;
            endCount += !dark && previous;
            previous = dark;
        }
        if (previous)
            ends[endCount++] = last + 1;
        for (std::size_t i = 0; i < startCount; ++i) {
            const int first = starts[i];
            const int length = ends[i] - first;
            const int end = first + length - 1; // last module of the run
            switch (rotation) {
            case 90:
                fill.inclusive(y0 + (last - y) * m, x0 + first * m, m, length * m);
                break;
            case 180:
                fill.inclusive(x0 + (last - end) * m, y0 + (last - y) * m, length * m, m);
                break;
            case 270:
                fill.inclusive(y0 + y * m, x0 + (last - end) * m, m, length * m);
                break;
            default:
                fill.inclusive(x0 + first * m, y0 + y * m, length * m, m);
                break;
            }
        }
    }
}

PropertyTable TQRCode::properties() const
{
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
