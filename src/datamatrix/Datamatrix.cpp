/*
 * Implements the Datamatrix control: its property table, checks, symbol building and painting.
 * paintBarcode checks the properties on every call, rebuilds only while rebuild is set, then
 * paints the background and modules and stores CurrentX and CurrentY. buildSymbol reads Code
 * either as GS1 data or as text with optional tilde processing, encodes it with Encoding and
 * PreferredFormat, and keeps the resulting format and module bitmap. setText fills Code from
 * UTF-8.
 */
#include "quenzo/datamatrix/Datamatrix.h"

#include "datamatrix/Encoder.h"
#include "frame/FrameProperties.h"
#include "frame/ModuleRenderer.h"
#include "frame/PropertyChecks.h"
#include "datamatrix/InputText.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <string>
#include <utility>

namespace quenzo {

namespace {

constexpr std::string_view symbology = "Datamatrix";

// Rejects ordinals outside 0 to count - 1; e.g. 7 with a count of 6 reports "has no value with
// ordinal 7 (0 to 5)".
template <class E>
void checkEnum(std::string_view name, E value, int count)
{
    const int v = static_cast<int>(value);
    if (v < 0 || v >= count)
        throw Exception("Datamatrix: " + std::string(name) + " has no value with ordinal " + std::to_string(v) +
                        " (0 to " + std::to_string(count - 1) + ")");
}

} // namespace

TDatamatrix::TDatamatrix(TComponent* owner) : TSymbolControl(owner) {}

FrameLayout TDatamatrix::frameLayout() const
{
    return {Margin, Margin, BackgroundShape::OpenRectangle, BackColor, AutoFit, false, symbology};
}

PropertyTable TDatamatrix::properties() const
{
    // Built once; the entries keep this order: own fields, offset properties, AutoFit and the
    // colours, area properties.
    static constexpr auto table = joinProperties(
        std::array{
            field<&TDatamatrix::Code>("Code"),
            field<&TDatamatrix::ProcessTilde>("ProcessTilde"),
            field<&TDatamatrix::gs1>("gs1"),
            field<&TDatamatrix::Encoding>("Encoding"),
            field<&TDatamatrix::PreferredFormat>("PreferredFormat"),
            accessor<&TDatamatrix::CalculatedFormat>("CalculatedFormat"),
            field<&TDatamatrix::rebuild>("rebuild"),
            field<&TDatamatrix::PixelsDot>("PixelsDot", moduleRange),
            field<&TDatamatrix::Margin>("Margin", coordinateRange),
        },
        offsetProperties,
        std::array{
            field<&TDatamatrix::AutoFit>("AutoFit"),
            field<&TDatamatrix::BackColor>("BackColor"),
            field<&TDatamatrix::BarColor>("BarColor"),
        },
        areaProperties);
    return table;
}

// Text that fits Latin-1 is stored as is; other text gets the escape prefix and turns ProcessTilde
// on.
void TDatamatrix::setText(std::string_view utf8) { Code = textWithEciEscape(utf8, u"~7000026", ProcessTilde); }

void TDatamatrix::checkProperties() const
{
    requireRanges(symbology, *this, properties());
    checkEnum("Encoding", Encoding, datamatrix::encodingCount);
    checkEnum("PreferredFormat", PreferredFormat, datamatrix::formatCount);
}

void TDatamatrix::buildSymbol()
{
    // Cleared first, so the flag is already false if reading or encoding throws.
    rebuild = false;
    const datamatrix::InputText text =
        gs1 ? datamatrix::gs1Input(gs1::parseGs1(Code)) : datamatrix::readInput(Code, ProcessTilde);
    if (text.empty())
        return; // nothing to encode: the previous symbol stays
    datamatrix::EncodedSymbol symbol = datamatrix::encodeSymbol(text, Encoding, PreferredFormat);
    FCalculatedFormat = symbol.format;
    FBitmap = std::move(symbol.modules);
}

void TDatamatrix::paintBarcode(TCanvas& canvas)
{
    checkProperties();
    if (rebuild)
        buildSymbol();
    fillBackground(canvas);
    drawModules(canvas);
    // The product is formed in 64 bits; e.g. PixelsDot 4, a width of 18 modules, Margin 10 and
    // offsetX 0 give CurrentX 82.
    FCurrentX = checkedSum(symbology, "CurrentX", {std::int64_t{PixelsDot} * FBitmap.width(), Margin, offsetX});
    FCurrentY = checkedSum(symbology, "CurrentY", {std::int64_t{PixelsDot} * FBitmap.height(), Margin, offsetY});
}

void TDatamatrix::drawModules(TCanvas& canvas) const
{
    // Every module, light ones too, as a PixelsDot square, row by row.
    paintModules(canvas, FBitmap,
                 {.left = Margin + offsetX,
                  .top = Margin + offsetY,
                  .moduleWidth = PixelsDot,
                  .moduleHeight = PixelsDot,
                  .shape = ModuleShape::Inclusive,
                  .order = ModuleOrder::RowModules,
                  .dark = BarColor,
                  .paintLight = true,
                  .light = BackColor});
}

} // namespace quenzo
