#pragma once
// One call for the common case: a symbol from a control name, UTF-8 data and
// the options of the command line, as an image, an SVG document and (for
// matrix and stacked symbologies) the module matrix.
//
//   quenzo::RenderOptions options;
//   options.set = {{"correctionLevel", "LEVEL_M"}};
//   const quenzo::Rendering r = quenzo::render("qrcode", "https://example.com", options);
//   r.image->SaveToPNGFile("qr.png");
#include "quenzo/core/ModuleMatrix.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/SymbolControl.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenzo {

// A control as the command line names it.
struct ControlInfo {
    std::string_view name;        // "qrcode"
    std::string_view description; // for --help
    std::unique_ptr<TSymbolControl> (*create)();
};

// Every control, in the order --help lists them.
std::span<const ControlInfo> controls();
// The control named `name` (letter case ignored), or null.
const ControlInfo* findControl(std::string_view name);

struct RenderOptions {
    // Properties by name with their values as text, applied in order (the
    // command line's --set NAME=VALUE).
    std::vector<std::pair<std::string, std::string>> set;
    // The data is GS1 element strings in brackets (--gs1).
    bool gs1 = false;
    // The largest image made (--max-pixels).
    std::int64_t maxPixels = std::int64_t{1} << 26;
    // Names every control shares, mapped to each control's own property and
    // applied before `set`: the module (or narrow bar) width in pixels
    // (--scale; PDF417 rows become 3 modules high, MicroPDF417 rows 2), and
    // the dark and light colours as "#RRGGBB" or a decimal value (--fg, --bg).
    std::optional<int> scale;
    std::optional<std::string> foreground;
    std::optional<std::string> background;

    // Physical size. The resolution of the output in dots per inch (--dpi;
    // recorded in PNG and BMP, and the unit conversion of SVG, PDF and EPS),
    // the module (narrow bar) width in millimetres (--module-mm, needs dpi;
    // rounded to whole pixels), and the bar height of linear symbols in
    // millimetres (--height-mm, needs dpi).
    std::optional<double> dpi;
    std::optional<double> moduleMm;
    std::optional<double> heightMm;
    // The quiet zone in modules on every side (--quiet-zone), instead of the
    // standard's minimum for the symbology.
    std::optional<int> quietZone;
    // The human-readable text: font family (--font), size as "8pt" (points
    // at the output's dpi) or "20px" (--font-size), or none at all (--no-text).
    std::optional<std::string> fontName;
    std::optional<std::string> fontSize;
    bool noText = false;
};

// The file formats the command line writes.
enum class OutputFormat { Png, Bmp, Svg, Pdf, Eps };
// A format by name ("png", "PDF"), letter case ignored.
std::optional<OutputFormat> outputFormatNamed(std::string_view name);
// The format an output file name's extension names.
std::optional<OutputFormat> outputFormatOf(std::string_view path);

// A new control as the command line and render() start it: with the
// control's own defaults, except the automatic choices that make the
// smallest symbols (PDF417 and MicroPDF417 PDF_AUTO with the recommended
// error correction level, Code 128 with Code128Set AUTO).
std::unique_ptr<TSymbolControl> createControl(const ControlInfo& info);

// Applies the options (GS1, then the properties in order) to a control;
// raises Exception for a property it does not have or a value it refuses.
void configureControl(TSymbolControl& control, std::string_view name, const RenderOptions& options);

// The control named `symbology` with the options applied and `utf8Data` as
// its text. Raises Exception for an unknown name, a property the control does
// not have or a value it refuses, and data it cannot take.
std::unique_ptr<TSymbolControl> prepareControl(std::string_view symbology, std::string_view utf8Data,
                                               const RenderOptions& options = {});

// The size of a 1:1 rendering with quiet zones; raises Exception when it is
// empty, too large for a bitmap or beyond `maxPixels`.
TPoint renderedSize(TSymbolControl& control, std::int64_t maxPixels);
// The control painted 1:1 with its quiet zones on its background colour, as
// the command line writes it.
std::unique_ptr<TBitmap> paintImage(TSymbolControl& control, std::int64_t maxPixels);
std::string paintSvg(TSymbolControl& control, std::int64_t maxPixels);
// The same with the options' limit, and in millimetres when they give a dpi.
std::string paintSvg(TSymbolControl& control, const RenderOptions& options);

// The prepared control painted as a file of `format` to `file`; `name` names
// the file in errors. SVG is in millimetres when the options give a dpi; a
// PDF or EPS page is the size of the image at the dpi (96 when none is given,
// so a pixel is 0.75 pt), with the text as text. Raises Exception when the symbol cannot be painted or
// the file cannot be written.
void writeOutput(TSymbolControl& control, OutputFormat format, const RenderOptions& options, std::FILE* file,
                 const std::string& name);

// One line on what was made, for --verbose: image size, module size in
// pixels (and millimetres at the dpi).
std::string describeOutput(TSymbolControl& control, const RenderOptions& options);

struct Rendering {
    std::unique_ptr<TBitmap> image;
    std::optional<ModuleMatrix> modules; // none for linear symbols
};

// prepareControl, then paintImage; the module matrix of the symbol painted.
Rendering render(std::string_view symbology, std::string_view utf8Data, const RenderOptions& options = {});
// prepareControl, then paintSvg (in millimetres when the options give a dpi).
std::string renderSvg(std::string_view symbology, std::string_view utf8Data, const RenderOptions& options = {});

} // namespace quenzo
