#pragma once
// The print layer of the one-call API: physical sizes, quiet zones in
// modules and the human-readable text, applied over a control's own
// properties by configureControl. The tables that map these onto each
// control's properties live in Render.cpp beside the shared names.
#include "quenzo/Render.h"

#include <optional>
#include <string>
#include <string_view>

namespace quenzo::print {

// The resolution a PDF or EPS page is laid out at when the caller gives no
// dpi: the 96 dots per inch the fonts' point sizes assume, so one pixel of
// the raster output is 0.75 pt.
inline constexpr double DefaultVectorDpi = 96;
inline constexpr double MinDpi = 1;
inline constexpr double MaxDpi = 10000;
inline constexpr int MaxModulePixels = 1000; // as --scale
inline constexpr int MaxQuietZoneModules = 100;

// The quiet zone a symbology needs, in modules.
struct QuietZone {
    int left = 0;
    int right = 0;
    int vertical = 0; // above and below
};

// The control properties a quiet zone is written to: one for left and
// right (and top and bottom where the control has one margin), one for top
// and bottom; empty where the control has none.
struct MarginProperties {
    std::string_view horizontal;
    std::string_view vertical;
};

// From the tables in Render.cpp. `symbology` is the barType of barcode1d
// and ignored for the others.
QuietZone standardQuietZone(std::string_view control, std::string_view symbology);
MarginProperties marginProperties(std::string_view control);
// The property of `table` holding the module (narrow bar) width in pixels,
// empty where the control has none (MaxiCode: its size follows its resolution).
std::string_view moduleWidthProperty(PropertyTable table);

// Raises Exception for physical options out of range or given together
// where they contradict (module-mm without dpi, module-mm with scale).
void checkPrintOptions(const RenderOptions& options);
// The module width in pixels that --module-mm at --dpi asks for, if given.
std::optional<int> moduleMmPixels(const RenderOptions& options);
// Millimetres at `dpi` as whole pixels, at least 1.
int pixelsOfMm(double mm, double dpi);
// The module (narrow bar) width of a configured control in pixels.
int modulePixels(TSymbolControl& control);
// Whether options.set names `property` (letter case ignored).
bool setsProperty(const RenderOptions& options, std::string_view property);

// --height-mm, --dpi (MaxiCode's resolution) on the control.
void applyPhysicalSize(TSymbolControl& control, std::string_view name, const RenderOptions& options);
// Quiet zones and the add-on gap in the standard's modules, unless set.
void applyQuietZones(TSymbolControl& control, std::string_view name, const RenderOptions& options);
// Font family, size and --no-text; the text size follows the module unless given.
void applyTextOptions(TSymbolControl& control, std::string_view name, const RenderOptions& options);
// "8pt" at `dpi` (96 when none is given) or "20px" as whole pixels; raises
// Exception for anything else.
int fontSizePixels(std::string_view text, std::optional<double> dpi);

} // namespace quenzo::print
