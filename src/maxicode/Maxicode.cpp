/*
 * Holds the MaxiCode control's properties and turns them into a painted symbol. Setting L or the
 * resolution recomputes the pixel geometry and keeps the last usable one. A paint first validates
 * the properties, encodes the text into codewords and modules, and rebuilds the geometry from the
 * current margins. Only when all of that succeeds does it draw the background, the bull's-eye
 * rings and the hexagons, and then record the extents it covered.
 */
#include "quenzo/maxicode/Maxicode.h"

#include "frame/FrameProperties.h"
#include "frame/ModuleRenderer.h"
#include "frame/PropertyChecks.h"
#include "maxicode/Encoder.h"
#include "maxicode/Geometry.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <array>
#include <cstdio>

namespace quenzo {

namespace {

using maxicode::symbology;


// Formats a value with two decimals for error messages; for example 25.5 becomes "25.50" and
// maxLengthMm becomes "1000.00".
std::string millimetres(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

} // namespace

// Runs setL on the default L and resolution, so FGeometry, WHexagon and HHexagon hold a geometry
// from construction on.
TMaxicode::TMaxicode(TComponent* owner) : TSymbolControl(owner) { setL(FL); }

void TMaxicode::setL(double L)
{
    FL = L;
    // The margin and offset are added in 64 bits, so two large ints cannot overflow before
    // computeGeometry saturates the centre.
    const TMaxicodeGeometry g = maxicode::computeGeometry(FL, FResolution, std::int64_t{LeftMargin} + offsetX,
                                                          std::int64_t{TopMargin} + offsetY);
    // Sizes that fit no module pitch leave the last usable geometry in place;
    // a paint with them raises.
    if (g.usable) {
        FGeometry = g;
        WHexagon = g.FWpixels;
        HHexagon = g.FVpixels;
    }
}

void TMaxicode::setResolution(int dotsPerInch)
{
    FResolution = dotsPerInch;
    // Recomputes the geometry for the new resolution; an L that no pitch fits at this resolution
    // leaves the previous geometry.
    setL(FL);
}

FrameLayout TMaxicode::frameLayout() const
{
    return {LeftMargin, TopMargin, BackgroundShape::OpenRectangle, BackColor, AutoFit, true, symbology};
}

void TMaxicode::checkProperties() const
{
    requireRange(symbology, "resolution", FResolution, 1, maxicode::maxResolution);
    if (!(FL > 0 && FL <= maxicode::maxLengthMm))
        throw Exception(std::string(symbology) + ": L must be a width in millimetres above 0 and at most " +
                        millimetres(maxicode::maxLengthMm) + " (is " + millimetres(FL) + ")");
    // The per-property ranges of the table are checked after resolution and L. positionOfCode is
    // checked against numberOfCodes only when numberOfCodes is above 1; for example, 3 codes with
    // position 5 raises.
    requireRanges(symbology, *this, properties());
    if (numberOfCodes > 1)
        requireRange(symbology, "positionOfCode", positionOfCode, 1, numberOfCodes);
}

TMaxicodeGeometry TMaxicode::usableGeometry() const
{
    // Recomputed rather than read from FGeometry, because setL may have kept an older geometry and
    // the margins or offsets may have changed since.
    const TMaxicodeGeometry g = maxicode::computeGeometry(FL, FResolution, std::int64_t{LeftMargin} + offsetX,
                                                          std::int64_t{TopMargin} + offsetY);
    if (!g.usable)
        throw Exception(std::string(symbology) + ": no module size fits L = " + millimetres(FL) + " mm at " +
                        std::to_string(FResolution) + " dpi (pitch " + std::to_string(g.FXpixels) + " pixels gives " +
                        millimetres(g.La) + " x " + millimetres(g.Ha) +
                        " mm; a symbol must be 24 to 27 mm wide and 22.9 to 25.8 mm high)");
    return g;
}

void TMaxicode::encodeSymbol()
{
    checkProperties();
    maxicode::Request request;
    // The raw data must already stay within 0 to 255. Tilde expansion keeps that, because it
    // clamps each escape to that range.
    maxicode::requireBytes(data);
    request.text = processTilde ? maxicode::expandTilde(data) : data;
    request.mode = mode;
    request.zipCode = zipCode;
    request.country = country;
    request.serviceClass = serviceClass;
    request.numberOfCodes = numberOfCodes;
    request.positionOfCode = positionOfCode;
    request.eci = eci;
    const maxicode::Symbol symbol = maxicode::encode(request);
    FCodewords = symbol.codewords;
    FEncodedMode = symbol.mode;
    FModules = maxicode::placeModules(symbol.codewords);
}

// Stores the UTF-8 text as data through textUnderEci for the current eci.
void TMaxicode::setText(std::string_view utf8) { data = textUnderEci(utf8, eci); }

void TMaxicode::paintBarcode(TCanvas& canvas)
{
    // Everything that can fail comes before the first pixel.
    encodeSymbol();
    const TMaxicodeGeometry g = usableGeometry();
    // Stored again so that WHexagon and HHexagon describe the geometry actually painted.
    FGeometry = g;
    WHexagon = g.FWpixels;
    HHexagon = g.FVpixels;
    const int left = LeftMargin + offsetX;
    const int top = TopMargin + offsetY;
    // The symbol spans 30 pitches across and 33 row pitches down. For example, left 10 with pitch
    // 8 gives 250. checkedSum raises here, before any pixel, if the sum leaves the int range.
    const int extentX = checkedSum(symbology, "CurrentX", {left, std::int64_t{30} * g.FWpixels});
    const int extentY = checkedSum(symbology, "CurrentY", {top, std::int64_t{33} * g.FYpixels});

    fillBackground(canvas);
    // The radii are passed largest first, the reverse of their order in radii.
    const std::array<int, 6> rings{g.radii[5], g.radii[4], g.radii[3], g.radii[2], g.radii[1], g.radii[0]};
    paintRings(canvas, g.centerX, g.centerY, rings, BarColor, BackColor);
    paintHexagons(canvas, FModules, maxicode::hexagonPattern(g),
                  {.left = left,
                   .top = top,
                   .pitch = g.FXpixels,
                   .rowPitch = g.FYpixels,
                   .oddRowShift = g.FXpixels / 2,
                   .dark = BarColor});
    // The extents are recorded only once the painting has gone through.
    FCurrentX = extentX;
    FCurrentY = extentY;
}

PropertyTable TMaxicode::properties() const
{
    // The table is built once. The ranges given here are the ones requireRanges checks. L and
    // resolution go through their setters so the geometry follows them, and preferredWidth and
    // preferredHeight have no setter.
    static constexpr auto table = joinProperties(
        std::array{
            field<&TMaxicode::data>("data"),
            field<&TMaxicode::mode>("mode", range(2, 6)),
            field<&TMaxicode::zipCode>("zipCode"),
            field<&TMaxicode::country>("country"),
            field<&TMaxicode::serviceClass>("serviceClass"),
            field<&TMaxicode::numberOfCodes>("numberOfCodes", range(1, 8)),
            field<&TMaxicode::positionOfCode>("positionOfCode", range(1, 8)),
            field<&TMaxicode::processTilde>("processTilde"),
            field<&TMaxicode::eci>("eci", range(-1, 999999)),
            accessor<&TMaxicode::L, &TMaxicode::setL>("L"),
            accessor<&TMaxicode::resolution, &TMaxicode::setResolution>("resolution"),
            field<&TMaxicode::WHexagon>("WHexagon"),
            field<&TMaxicode::HHexagon>("HHexagon"),
            accessor<&TMaxicode::preferredWidth>("preferredWidth"),
            accessor<&TMaxicode::preferredHeight>("preferredHeight"),
            field<&TMaxicode::LeftMargin>("LeftMargin", coordinateRange),
            field<&TMaxicode::TopMargin>("TopMargin", coordinateRange),
        },
        offsetProperties,
        std::array{
            field<&TMaxicode::BackColor>("BackColor"),
            field<&TMaxicode::BarColor>("BarColor"),
            field<&TMaxicode::AutoFit>("AutoFit"),
        },
        areaProperties);
    return table;
}

} // namespace quenzo
