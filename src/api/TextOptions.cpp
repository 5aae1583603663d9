// The human-readable text of linear symbols: font family, size and whether
// it is drawn at all. Without a size given, the text follows the module
// size, as the standards scale it with the symbol.
#include "api/PrintLayer.h"

#include "quenzo/core/Text.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"
#include "quenzo/linear/Barcode1D.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace quenzo::print {
namespace {

// An em of 11 modules: digits about 8 modules high (the EAN/UPC digits'
// height at any magnification) and six digits as wide as an EAN-13 half.
constexpr int TextEmModules = 11;
constexpr int MaxFontPixels = 2000;
constexpr double PointsPerInch = 72;

} // namespace

int fontSizePixels(std::string_view text, std::optional<double> dpi)
{
    const std::string problem = "--font-size expects a size such as 8pt or 20px, got " + quoteUtf8(text);
    if (text.size() < 3)
        throw Exception(problem);
    const std::string_view unit = text.substr(text.size() - 2);
    const std::string_view digits = text.substr(0, text.size() - 2);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !(value > 0))
        throw Exception(problem);
    double pixels = 0;
    if (equalsIgnoringCase(unit, "pt"))
        pixels = value * dpi.value_or(DefaultVectorDpi) / PointsPerInch;
    else if (equalsIgnoringCase(unit, "px"))
        pixels = value;
    else
        throw Exception(problem);
    const double rounded = std::round(pixels);
    if (!(rounded >= 1 && rounded <= MaxFontPixels))
        throw Exception("--font-size " + std::string(text) + " is " + std::to_string(static_cast<long long>(
                                                                            std::min(rounded, 1e15))) +
                        " pixels; it must come to 1 to " + std::to_string(MaxFontPixels));
    return static_cast<int>(rounded);
}

void applyTextOptions(TSymbolControl& control, std::string_view name, const RenderOptions& options)
{
    const bool fontGiven = options.fontName || options.fontSize;
    auto* linear = dynamic_cast<TBarcode1D*>(&control);
    if (!linear) {
        // --no-text asks for what such a symbol already is.
        if (fontGiven)
            throw Exception(std::string(name) + " draws no human-readable text (--font, --font-size)");
        return;
    }
    if (options.noText) {
        if (fontGiven)
            throw Exception("give either --no-text or a font (--font, --font-size), not both");
        linear->Font.reset();
        return;
    }
    if (!linear->Font)
        linear->Font = std::make_unique<TFont>();
    if (options.fontName)
        linear->Font->Name = *options.fontName;
    const int pixels =
        options.fontSize ? fontSizePixels(*options.fontSize, options.dpi) : TextEmModules * modulePixels(control);
    linear->Font->setHeight(-std::min(pixels, MaxFontPixels));
}

} // namespace quenzo::print
