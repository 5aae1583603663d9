// The one-call API: control, options and data in, image or SVG out. The
// command line draws through the same functions.
#include "quenzo/Render.h"

#include "quenzo/frame/Exception.h"
#include "quenzo/frame/SvgCanvas.h"
#include "quenzo/frame/Text.h"

namespace quenzo {

namespace {

// Properties set before the caller's: the automatic choices that make the
// smallest symbols. The controls themselves keep their own defaults.
struct AutomaticDefault {
    std::string_view control;
    std::string_view property;
    std::string_view value;
};

constexpr AutomaticDefault automaticDefaults[] = {
    {"barcode1d", "Code128Set", "AUTO"},
    {"pdf417", "PDFMode", "PDF_AUTO"},
    {"pdf417", "PDFECLevel", "-1"},
    {"micropdf417", "PDFMode", "PDF_AUTO"},
};

} // namespace

std::unique_ptr<TSymbolControl> createControl(const ControlInfo& info)
{
    std::unique_ptr<TSymbolControl> control = info.create();
    const PropertyTable table = control->properties();
    for (const AutomaticDefault& d : automaticDefaults)
        if (d.control == info.name)
            setProperty(*control, table, d.property, d.value);
    return control;
}

std::unique_ptr<TSymbolControl> prepareControl(std::string_view symbology, std::string_view utf8Data,
                                               const RenderOptions& options)
{
    const ControlInfo* info = findControl(symbology);
    if (!info) {
        std::string known;
        for (const ControlInfo& c : controls())
            known += (known.empty() ? "" : ", ") + std::string(c.name);
        throw Exception("unknown control " + quoteUtf8(symbology) + " (one of " + known + ")");
    }
    std::unique_ptr<TSymbolControl> control = createControl(*info);
    configureControl(*control, info->name, options);
    control->setText(utf8Data);
    return control;
}

void configureControl(TSymbolControl& control, std::string_view name, const RenderOptions& options)
{
    const PropertyTable table = control.properties();
    if (options.gs1) {
        if (!findProperty(table, "gs1"))
            throw Exception(std::string(name) + " takes no GS1 data (--gs1)");
        setProperty(control, table, "gs1", "true");
    }
    for (const auto& [property, value] : options.set)
        setProperty(control, table, property, value);
}

TPoint renderedSize(TSymbolControl& control, std::int64_t maxPixels)
{
    const TPoint size = control.measure();
    const std::string described =
        "the image would be " + std::to_string(size.x) + " x " + std::to_string(size.y) + " pixels";
    if (size.x < 1 || size.y < 1 || size.x > TBitmap::MaxSide || size.y > TBitmap::MaxSide)
        throw Exception(described + "; width and height must be between 1 and " + std::to_string(TBitmap::MaxSide));
    if (std::int64_t{size.x} * size.y > maxPixels)
        throw Exception(described + ", more than the limit of " + std::to_string(maxPixels) + " (--max-pixels)");
    return size;
}

std::unique_ptr<TBitmap> paintImage(TSymbolControl& control, std::int64_t maxPixels)
{
    const TPoint size = renderedSize(control, maxPixels);
    auto image = std::make_unique<TBitmap>(size.x, size.y);
    // The whole image takes the background colour, also where the control's area ends.
    fillShape(image->Canvas(), BackgroundShape::FillRect, control.frameLayout().backColor, 0, 0, size.x, size.y);
    control.paintBarcode(image->Canvas());
    return image;
}

std::string paintSvg(TSymbolControl& control, std::int64_t maxPixels)
{
    const TPoint size = renderedSize(control, maxPixels);
    TSvgCanvas canvas(size.x, size.y);
    fillShape(canvas, BackgroundShape::FillRect, control.frameLayout().backColor, 0, 0, size.x, size.y);
    control.paintBarcode(canvas);
    return canvas.document();
}

Rendering render(std::string_view symbology, std::string_view utf8Data, const RenderOptions& options)
{
    const std::unique_ptr<TSymbolControl> control = prepareControl(symbology, utf8Data, options);
    Rendering r;
    r.image = paintImage(*control, options.maxPixels);
    r.modules = control->moduleMatrix();
    return r;
}

std::string renderSvg(std::string_view symbology, std::string_view utf8Data, const RenderOptions& options)
{
    const std::unique_ptr<TSymbolControl> control = prepareControl(symbology, utf8Data, options);
    return paintSvg(*control, options.maxPixels);
}

} // namespace quenzo
