// Physical sizes: millimetres at a resolution become the pixel sizes the
// controls take, and describeOutput reports what they came to.
#include "api/PrintLayer.h"

#include "frame/PropertyChecks.h"
#include "quenzo/core/Text.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/maxicode/Maxicode.h"

#include <cmath>
#include <cstdio>

namespace quenzo::print {
namespace {

// Upper limits for --module-mm and --height-mm; a module width or bar height above them is
// rejected before any pixels are worked out.
constexpr double MaxModuleMm = 100;
constexpr double MaxHeightMm = 10000;
// Every millimetre-to-pixel step goes through this value, e.g. 0.5 mm at 300 dpi is 0.5 * 300 /
// 25.4 = 5.9, rounded to 6 pixels.
constexpr double MmPerInch = 25.4;

// "%g" keeps messages short: 300 prints as "300" and 0.33 as "0.33", with at most six significant
// digits.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// "x.xxx": millimetres to the micrometre, without trailing zeros beyond one decimal.
std::string millimetres(double mm)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", mm);
    std::string s = text;
    // Stops before the digit right after the point, so "0.330" becomes "0.33" and "2.000" becomes
    // "2.0", never "2.".
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.')
        s.pop_back();
    return s;
}

// The bounds are inclusive, and the unit follows the upper bound directly, so callers start it
// with a space.
void requireBetween(const char* option, double value, double low, double high, const char* unit)
{
    // Written so that NaN fails too.
    if (!(value >= low && value <= high))
        throw Exception(std::string(option) + " must be between " + number(low) + " and " + number(high) + unit +
                        " (is " + number(value) + ")");
}

} // namespace

// Throws an Exception for the first problem found, in the order checked here. Each millimetre
// option is checked only when a dpi is also given.
void checkPrintOptions(const RenderOptions& options)
{
    if (options.dpi)
        requireBetween("--dpi", *options.dpi, MinDpi, MaxDpi, " dots per inch");
    if (options.moduleMm) {
        if (!options.dpi)
            throw Exception("--module-mm needs --dpi (the resolution the millimetres are printed at)");
        if (options.scale)
            throw Exception("give either --scale or --module-mm, not both");
        // The negated test rejects zero, negative values and NaN alike.
        if (!(*options.moduleMm > 0) || *options.moduleMm > MaxModuleMm)
            throw Exception("--module-mm must be above 0 and at most " + number(MaxModuleMm) + " mm (is " +
                            number(*options.moduleMm) + ")");
        // Rounded as in pixelsOfMm but not clamped, so too large a module is reported instead of
        // being silently capped. For example, 100 mm at 600 dpi comes to 2362 pixels.
        const double pixels = std::round(*options.moduleMm * *options.dpi / MmPerInch);
        if (pixels > MaxModulePixels)
            throw Exception("--module-mm " + number(*options.moduleMm) + " at " + number(*options.dpi) +
                            " dpi would be " + number(pixels) + " pixels, more than " +
                            std::to_string(MaxModulePixels));
    }
    if (options.heightMm) {
        if (!options.dpi)
            throw Exception("--height-mm needs --dpi (the resolution the millimetres are printed at)");
        if (!(*options.heightMm > 0) || *options.heightMm > MaxHeightMm)
            throw Exception("--height-mm must be above 0 and at most " + number(MaxHeightMm) + " mm (is " +
                            number(*options.heightMm) + ")");
    }
    if (options.quietZone && (*options.quietZone < 0 || *options.quietZone > MaxQuietZoneModules))
        throw Exception("--quiet-zone must be between 0 and " + std::to_string(MaxQuietZoneModules) +
                        " modules (is " + std::to_string(*options.quietZone) + ")");
    if (options.fontSize)
        fontSizePixels(*options.fontSize, options.dpi);
    // A missing --font is allowed; only an empty family name is rejected.
    if (options.fontName && options.fontName->empty())
        throw Exception("--font needs a font family name");
}

// Clamps the result to between 1 and maxCoordinate, so a tiny size still gives a pixel: 0.1 mm at
// 72 dpi is 0.28, which rounds to 0 and becomes 1.
int pixelsOfMm(double mm, double dpi)
{
    const double pixels = std::round(mm * dpi / MmPerInch);
    return pixels < 1 ? 1 : pixels > maxCoordinate ? maxCoordinate : static_cast<int>(pixels);
}

// Empty unless both the module size and the resolution were given.
std::optional<int> moduleMmPixels(const RenderOptions& options)
{
    if (!options.moduleMm || !options.dpi)
        return std::nullopt;
    return pixelsOfMm(*options.moduleMm, *options.dpi);
}

// True if any --set entry names the property, compared without regard to case.
bool setsProperty(const RenderOptions& options, std::string_view property)
{
    for (const auto& entry : options.set)
        if (equalsIgnoringCase(entry.first, property))
            return true;
    return false;
}

// MaxiCode takes its module width from its geometry; other controls read the property that
// moduleWidthProperty names. A control without such a property counts as 1 pixel, and the result
// is never below 1.
int modulePixels(TSymbolControl& control)
{
    if (auto* maxicode = dynamic_cast<TMaxicode*>(&control))
        return std::max(maxicode->geometry().FWpixels, 1);
    const PropertyTable table = control.properties();
    const std::string_view property = moduleWidthProperty(table);
    if (property.empty())
        return 1;
    return std::max(property_detail::parseInteger(getProperty(control, table, property)), 1);
}

// Expects checkPrintOptions to have passed, because --height-mm dereferences the dpi that only
// that check guarantees is set.
void applyPhysicalSize(TSymbolControl& control, std::string_view name, const RenderOptions& options)
{
    if (options.heightMm) {
        auto* linear = dynamic_cast<TBarcode1D*>(&control);
        if (!linear)
            throw Exception(std::string(name) + " has no bar height (--height-mm is for linear symbols)");
        linear->BarHeightPixels = pixelsOfMm(*options.heightMm, *options.dpi);
    }
    // MaxiCode is drawn at its standard size in millimetres for its resolution.
    if (auto* maxicode = dynamic_cast<TMaxicode*>(&control); maxicode && options.dpi) {
        const PropertyTable table = control.properties();
        // The resolution is written as a rounded integer, so 299.6 dpi becomes "300".
        setProperty(control, table, "resolution", std::to_string(static_cast<int>(std::lround(*options.dpi))));
    }
}

} // namespace quenzo::print

namespace quenzo {

// Builds a one-line summary of the module size and image size, calling the module "X" for any
// control that is not MaxiCode.
std::string describeOutput(TSymbolControl& control, const RenderOptions& options)
{
    const TPoint size = renderedSize(control, options.maxPixels);
    const int module = print::modulePixels(control);
    const char* what = dynamic_cast<TMaxicode*>(&control) ? "module" : "X";
    std::string line;
    if (options.dpi) {
        // A 4-pixel module at 300 dpi is 4 * 25.4 / 300 = 0.33867 mm, printed as "0.339 mm".
        const double mmPerPixel = 25.4 / *options.dpi;
        line = std::string(what) + ' ' + print::millimetres(module * mmPerPixel) + " mm = " + std::to_string(module) +
               " px at " + print::number(*options.dpi) + " dpi, image " + std::to_string(size.x) + " x " +
               std::to_string(size.y) + " px = " + print::millimetres(size.x * mmPerPixel) + " x " +
               print::millimetres(size.y * mmPerPixel) + " mm";
    } else {
        // Without a resolution there are no millimetres to report, so only pixels are shown.
        line = std::string(what) + " = " + std::to_string(module) + " px, image " + std::to_string(size.x) + " x " +
               std::to_string(size.y) + " px";
    }
    return line;
}

} // namespace quenzo
