#include "quenzo/datamatrix/Datamatrix.h"

#include "datamatrix/Encoder.h"
#include "frame/ModuleRenderer.h"
#include "frame/PropertyChecks.h"
#include "datamatrix/InputText.h"
#include "quenzo/frame/Exception.h"

#include <string>
#include <utility>

namespace quenzo {

namespace {

constexpr std::string_view symbology = "Datamatrix";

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

FrameSpec TDatamatrix::frameSpec() const
{
    return {Margin, Margin, BackgroundShape::OpenRectangle, BackColor, AutoFit, false, symbology};
}

PropertyTable TDatamatrix::properties() const
{
    static constexpr PropertyInfo table[] = {
        field<&TDatamatrix::Code>("Code"),
        field<&TDatamatrix::ProcessTilde>("ProcessTilde"),
        field<&TDatamatrix::Encoding>("Encoding"),
        field<&TDatamatrix::PreferredFormat>("PreferredFormat"),
        accessor<&TDatamatrix::CalculatedFormat>("CalculatedFormat"),
        field<&TDatamatrix::rebuild>("rebuild"),
        field<&TDatamatrix::PixelsDot>("PixelsDot"),
        field<&TDatamatrix::Margin>("Margin"),
        field<&TDatamatrix::offsetX>("offsetX"),
        field<&TDatamatrix::offsetY>("offsetY"),
        field<&TDatamatrix::AutoFit>("AutoFit"),
        field<&TDatamatrix::BackColor>("BackColor"),
        field<&TDatamatrix::BarColor>("BarColor"),
        field<&TDatamatrix::Width>("Width"),
        field<&TDatamatrix::Height>("Height"),
        accessor<&TDatamatrix::CurrentX>("CurrentX"),
        accessor<&TDatamatrix::CurrentY>("CurrentY"),
    };
    return table;
}

void TDatamatrix::checkProperties() const
{
    requireRange(symbology, "PixelsDot", PixelsDot, 1, maxModulePixels);
    requireCoordinates(symbology, {{"Margin", Margin},
                                   {"offsetX", offsetX},
                                   {"offsetY", offsetY},
                                   {"Width", Width},
                                   {"Height", Height}});
    checkEnum("Encoding", Encoding, datamatrix::encodingCount);
    checkEnum("PreferredFormat", PreferredFormat, datamatrix::formatCount);
}

void TDatamatrix::buildSymbol()
{
    rebuild = false;
    const datamatrix::InputText text = datamatrix::readInput(Code, ProcessTilde);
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
