#include "quenzo/datamatrix/Datamatrix.h"

#include "datamatrix/Encoder.h"
#include "frame/BoxFiller.h"
#include "frame/FrameProperties.h"
#include "frame/PropertyChecks.h"
#include "quenzo/frame/Bitmap.h"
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

FrameLayout TDatamatrix::frameLayout() const
{
    return {Margin, Margin, BackgroundShape::OpenRectangle, BackColor, AutoFit, false, symbology};
}

PropertyTable TDatamatrix::properties() const
{
    static constexpr auto table = joinProperties(
        std::array{
            field<&TDatamatrix::Code>("Code"),
            field<&TDatamatrix::ProcessTilde>("ProcessTilde"),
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

void TDatamatrix::checkProperties() const
{
    requireRanges(symbology, *this, properties());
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

// One pixel per module on a bitmap: every module, light or dark, written
// straight into its pixel, when the whole symbol lies inside the image.
// Returns false, having drawn nothing, otherwise.
bool TDatamatrix::drawModulesDirectly(BoxFiller& fill) const
{
    TBitmap* image = fill.rasterImage();
    const int left = Margin + offsetX;
    const int top = Margin + offsetY;
    const int columns = FBitmap.width();
    const int rows = FBitmap.height();
    if (!image || columns == 0 || rows == 0 || left < 0 || top < 0 || left + columns > image->Width() ||
        top + rows > image->Height())
        return false;
    const auto stride = static_cast<std::size_t>(image->Width());
    TColor* pixels = image->pixels().data() + static_cast<std::size_t>(top) * stride + left;
    TColor colour = BackColor;
    for (int i = 0; i < rows; ++i) {
        const std::uint8_t* cells = FBitmap.row(i);
        TColor* line = pixels + static_cast<std::size_t>(i) * stride;
        for (int j = 0; j < columns; ++j) {
            colour = cells[j] ? BarColor : BackColor;
            line[j] = colour;
        }
    }
    fill.setColour(colour); // the pen and brush as the last module leaves them
    return true;
}

void TDatamatrix::drawModules(TCanvas& canvas) const
{
    canvas.Pen.Width = 1;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    BoxFiller fill(canvas);
    if (PixelsDot == 1 && drawModulesDirectly(fill))
        return;
    for (int i = 0; i < FBitmap.height(); ++i) {
        const int y = Margin + offsetY + i * PixelsDot;
        for (int j = 0; j < FBitmap.width(); ++j) {
            fill.setColour(FBitmap.get(j, i) ? BarColor : BackColor);
            fill.inclusive(Margin + offsetX + j * PixelsDot, y, PixelsDot, PixelsDot);
        }
    }
}

} // namespace quenzo
