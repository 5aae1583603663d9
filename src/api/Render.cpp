// The one-call API: control, options and data in, image or SVG out. The
// command line draws through the same functions.
#include "quenzo/Render.h"

#include "api/PrintLayer.h"
#include "frame/CairoCanvas.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/SvgCanvas.h"
#include "quenzo/frame/Text.h"

#include <cmath>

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

// The properties behind the names every control shares. A row height factor
// gives stacked symbols rows of that many modules. The margins take the
// quiet zones: one property for left and right (and top and bottom where the
// control has no second one), one for top and bottom.
struct SharedNames {
    std::string_view control;
    std::string_view moduleWidth; // empty: the control has no module size in pixels
    int rowHeightFactor;
    std::string_view rowHeight;
    std::string_view foreground;
    std::string_view background;
    print::MarginProperties margins;
};

constexpr SharedNames sharedNames[] = {
    {"barcode1d", "X", 0, "", "BarColor", "BackColor", {"LeftMargin", "TopMargin"}},
    {"pdf417", "BarWidthPixels", 3, "BarHeightPixels", "BarColor", "BackColor", {"LeftMargin", "TopMargin"}},
    {"micropdf417", "BarWidthPixels", 2, "BarHeightPixels", "BarColor", "BackColor", {"LeftMargin", "TopMargin"}},
    {"datamatrix", "PixelsDot", 0, "", "BarColor", "BackColor", {"Margin", ""}},
    {"qrcode", "moduleWidth", 0, "", "barColor", "backColor", {"marginPixels", ""}},
    {"maxicode", "", 0, "", "BarColor", "BackColor", {"LeftMargin", "TopMargin"}},
    {"microqrcode", "moduleWidth", 0, "", "barColor", "backColor", {"marginPixels", ""}},
    {"azteccode", "ModuleSize", 0, "", "BarColor", "BackColor", {"Margin", ""}},
};

// The quiet zones the standards ask for, in modules (narrow bar widths):
// left, right, and above and below. Linear symbols need none above and
// below. A control with one margin property for both sides takes the larger.
struct QuietZoneRow {
    std::string_view control;
    std::string_view symbology; // the barType of barcode1d, empty for the others
    print::QuietZone modules;
};

constexpr QuietZoneRow quietZones[] = {
    {"barcode1d", "CODE39", {10, 10, 0}},
    {"barcode1d", "CODE39EXT", {10, 10, 0}},
    {"barcode1d", "INTERLEAVED25", {10, 10, 0}},
    {"barcode1d", "CODE11", {10, 10, 0}},
    {"barcode1d", "CODABAR", {10, 10, 0}},
    {"barcode1d", "MSI", {12, 12, 0}},
    {"barcode1d", "UPCA", {9, 9, 0}},
    {"barcode1d", "IND25", {10, 10, 0}},
    {"barcode1d", "MAT25", {10, 10, 0}},
    {"barcode1d", "CODE93", {10, 10, 0}},
    {"barcode1d", "EAN13", {11, 7, 0}},
    {"barcode1d", "EAN8", {7, 7, 0}},
    {"barcode1d", "UPCE", {9, 7, 0}},
    {"barcode1d", "CODE128", {10, 10, 0}},
    {"barcode1d", "CODE93EXT", {10, 10, 0}},
    {"barcode1d", "POSTNET", {7, 7, 0}}, // an eighth of an inch at the nominal bar width
    {"barcode1d", "EAN128", {10, 10, 0}},
    {"pdf417", "", {2, 2, 2}},
    {"micropdf417", "", {1, 1, 1}},
    {"datamatrix", "", {1, 1, 1}},
    {"qrcode", "", {4, 4, 4}},
    {"maxicode", "", {1, 1, 1}},
    {"microqrcode", "", {2, 2, 2}},
    {"azteccode", "", {0, 0, 0}},
};

const SharedNames& sharedNamesOf(std::string_view control)
{
    for (const SharedNames& n : sharedNames)
        if (n.control == control)
            return n;
    throw Exception(std::string(control) + " has no shared property names");
}

} // namespace

namespace print {

QuietZone standardQuietZone(std::string_view control, std::string_view symbology)
{
    for (const QuietZoneRow& row : quietZones)
        if (row.control == control && (row.symbology.empty() || row.symbology == symbology))
            return row.modules;
    throw Exception(std::string(control) + " has no quiet zone in the table");
}

MarginProperties marginProperties(std::string_view control)
{
    return sharedNamesOf(control).margins;
}

std::string_view moduleWidthProperty(PropertyTable table)
{
    // The same name means the same thing wherever it occurs.
    for (const SharedNames& n : sharedNames)
        if (!n.moduleWidth.empty() && findProperty(table, n.moduleWidth))
            return n.moduleWidth;
    return {};
}

} // namespace print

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
    print::checkPrintOptions(options);
    const PropertyTable table = control.properties();
    if (options.gs1) {
        if (!findProperty(table, "gs1"))
            throw Exception(std::string(name) + " takes no GS1 data (--gs1)");
        setProperty(control, table, "gs1", "true");
    }
    const SharedNames& names = sharedNamesOf(name);
    std::optional<int> module = options.scale;
    if (options.moduleMm) {
        if (names.moduleWidth.empty())
            throw Exception(std::string(name) + " has a size of its own (--module-mm); give --dpi alone");
        module = print::moduleMmPixels(options);
    }
    if (module) {
        if (names.moduleWidth.empty())
            throw Exception(std::string(name) + " has no module size in pixels (--scale); set its resolution");
        if (*module < 1 || *module > print::MaxModulePixels)
            throw Exception("--scale must be between 1 and 1000 pixels (is " + std::to_string(*module) + ")");
        setProperty(control, table, names.moduleWidth, std::to_string(*module));
        if (names.rowHeightFactor > 0)
            setProperty(control, table, names.rowHeight, std::to_string(names.rowHeightFactor * *module));
    }
    if (options.foreground)
        setProperty(control, table, names.foreground, *options.foreground);
    if (options.background)
        setProperty(control, table, names.background, *options.background);
    print::applyPhysicalSize(control, name, options);
    for (const auto& [property, value] : options.set)
        setProperty(control, table, property, value);
    // The text first: the room above a linear symbol depends on its size.
    print::applyTextOptions(control, name, options);
    print::applyQuietZones(control, name, options);
}

namespace {

// The image of a control whose auto-size rendering is `autoSize`: the same
// quiet zone on every side (QR Code's extent has its far margins already).
// Raises Exception when it is empty, too large for a bitmap or beyond `maxPixels`.
TPoint checkedImageSize(const TSymbolControl& control, TPoint autoSize, std::int64_t maxPixels)
{
    TPoint size = autoSize;
    const FrameLayout layout = control.frameLayout();
    if (layout.extentIncludesMargins) {
        size.x -= layout.rightMargin;
        size.y -= layout.bottomMargin;
    }
    const std::string described =
        "the image would be " + std::to_string(size.x) + " x " + std::to_string(size.y) + " pixels";
    if (size.x < 1 || size.y < 1 || size.x > TBitmap::MaxSide || size.y > TBitmap::MaxSide)
        throw Exception(described + "; width and height must be between 1 and " + std::to_string(TBitmap::MaxSide));
    if (std::int64_t{size.x} * size.y > maxPixels)
        throw Exception(described + ", more than the limit of " + std::to_string(maxPixels) + " (--max-pixels)");
    return size;
}

std::unique_ptr<TBitmap> paintedOn(TSymbolControl& control, TPoint size)
{
    auto image = std::make_unique<TBitmap>(size.x, size.y);
    // The whole image takes the background colour, also where the control's area ends.
    fillShape(image->Canvas(), BackgroundShape::FillRect, control.frameLayout().backColor, 0, 0, size.x, size.y);
    control.paintBarcode(image->Canvas());
    return image;
}

// The top left `size` of an image.
std::unique_ptr<TBitmap> cropped(const TBitmap& image, TPoint size)
{
    auto out = std::make_unique<TBitmap>(size.x, size.y);
    const std::span<const TColor> from = image.pixels();
    const std::span<TColor> to = out->pixelsForOverwrite();
    for (int y = 0; y < size.y; ++y)
        std::copy_n(from.begin() + std::ptrdiff_t{y} * image.Width(), size.x, to.begin() + std::ptrdiff_t{y} * size.x);
    return out;
}

// Guessed images larger than this are not worth the fill: the symbol's own
// pixels then cost more than encoding it a second time.
constexpr std::int64_t LargestGuess = std::int64_t{1} << 22;

} // namespace

TPoint renderedSize(TSymbolControl& control, std::int64_t maxPixels)
{
    return checkedImageSize(control, control.measure(), maxPixels);
}

std::unique_ptr<TBitmap> paintImage(TSymbolControl& control, std::int64_t maxPixels)
{
    // Painting encodes the symbol, so measuring first encodes it twice. The
    // image is painted once at the size this thread made last (a batch makes
    // many of about one size) and cut to the symbol's own size when that
    // fits; painting does not depend on the canvas's size, so the pixels are
    // those of an image of the right size. When it does not fit, the size is
    // known now and the symbol is painted again at that size.
    thread_local TPoint lastSize{0, 0};
    TPoint size;
    if (lastSize.x > 0 && std::int64_t{lastSize.x} * lastSize.y <= std::min(maxPixels, LargestGuess)) {
        std::unique_ptr<TBitmap> image = paintedOn(control, lastSize);
        size = checkedImageSize(control, control.paintedSize(), maxPixels);
        if (size.x <= lastSize.x && size.y <= lastSize.y) {
            if (size.x < lastSize.x || size.y < lastSize.y)
                image = cropped(*image, size);
            lastSize = size;
            return image;
        }
    } else {
        size = renderedSize(control, maxPixels);
    }
    lastSize = size;
    return paintedOn(control, size);
}

std::string paintSvg(TSymbolControl& control, std::int64_t maxPixels)
{
    RenderOptions options;
    options.maxPixels = maxPixels;
    return paintSvg(control, options);
}

std::string paintSvg(TSymbolControl& control, const RenderOptions& options)
{
    const TPoint size = renderedSize(control, options.maxPixels);
    TSvgCanvas canvas(size.x, size.y);
    canvas.setCompact(true);
    if (options.dpi)
        canvas.setDotsPerInch(*options.dpi);
    fillShape(canvas, BackgroundShape::FillRect, control.frameLayout().backColor, 0, 0, size.x, size.y);
    control.paintBarcode(canvas);
    return canvas.document();
}

void paintVector(TSymbolControl& control, VectorFormat format, const RenderOptions& options, std::FILE* file,
                 const std::string& name)
{
    const TPoint size = renderedSize(control, options.maxPixels);
    TCairoCanvas canvas(format, size.x, size.y, options.dpi.value_or(print::DefaultVectorDpi), file, name);
    fillShape(canvas, BackgroundShape::FillRect, control.frameLayout().backColor, 0, 0, size.x, size.y);
    control.paintBarcode(canvas);
    canvas.finish();
}

std::optional<OutputFormat> outputFormatNamed(std::string_view name)
{
    constexpr std::pair<std::string_view, OutputFormat> names[] = {
        {"png", OutputFormat::Png}, {"bmp", OutputFormat::Bmp}, {"svg", OutputFormat::Svg},
        {"pdf", OutputFormat::Pdf}, {"eps", OutputFormat::Eps},
    };
    for (const auto& [text, format] : names)
        if (equalsIgnoringCase(name, text))
            return format;
    return std::nullopt;
}

std::optional<OutputFormat> outputFormatOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    return outputFormatNamed(base.substr(dot + 1));
}

void writeOutput(TSymbolControl& control, OutputFormat format, const RenderOptions& options, std::FILE* file,
                 const std::string& name)
{
    switch (format) {
    case OutputFormat::Svg: {
        const std::string document = paintSvg(control, options);
        if (std::fwrite(document.data(), 1, document.size(), file) != document.size())
            throw Exception("Cannot write " + quoteUtf8(name) + ": write error");
        return;
    }
    case OutputFormat::Png:
    case OutputFormat::Bmp: {
        const std::unique_ptr<TBitmap> image = paintImage(control, options.maxPixels);
        // The resolution goes into the file (PNG pHYs, BMP header).
        if (options.dpi)
            image->PixelsPerInch = static_cast<int>(std::lround(*options.dpi));
        if (format == OutputFormat::Bmp)
            image->SaveToFile(file, name);
        else
            image->SaveToPNGFile(file, name);
        return;
    }
    case OutputFormat::Pdf:
        paintVector(control, VectorFormat::Pdf, options, file, name);
        return;
    case OutputFormat::Eps:
        paintVector(control, VectorFormat::Eps, options, file, name);
        return;
    }
    throw Exception("unknown output format");
}

Rendering render(std::string_view symbology, std::string_view utf8Data, const RenderOptions& options)
{
    const std::unique_ptr<TSymbolControl> control = prepareControl(symbology, utf8Data, options);
    Rendering r;
    r.image = paintImage(*control, options.maxPixels);
    if (options.dpi)
        r.image->PixelsPerInch = static_cast<int>(std::lround(*options.dpi));
    r.modules = control->moduleMatrix();
    return r;
}

std::string renderSvg(std::string_view symbology, std::string_view utf8Data, const RenderOptions& options)
{
    const std::unique_ptr<TSymbolControl> control = prepareControl(symbology, utf8Data, options);
    return paintSvg(*control, options);
}

} // namespace quenzo
