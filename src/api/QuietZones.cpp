// Quiet zones, and the gap before an EAN/UPC add-on, in the standards'
// modules: the margins follow the module size the options left the control
// with, unless the caller set a margin property or --quiet-zone.
#include "api/PrintLayer.h"

#include "frame/FontEngine.h"
#include "quenzo/linear/Barcode1D.h"

#include <algorithm>

namespace quenzo::print {
namespace {

// The add-on gap: 7 to 12 modules after EAN-13 and EAN-8, 9 to 12 after
// UPC-A and UPC-E; 9 suits all.
constexpr int AddOnGapModules = 9;

// The margin above and below a linear symbol that its text needs: the
// add-on's digits above the add-on, the whole text above the bars with
// textOnTop, and below the bars the half line by which the centred text of
// most symbologies reaches past the extent the control reports.
int textRoom(const TBarcode1D& linear)
{
    if (!linear.Font)
        return 0;
    const TSymbology type = linear.barType;
    const bool eanUpc =
        type == TSymbology::EAN8 || type == TSymbology::UPCA || type == TSymbology::UPCE || type == TSymbology::EAN13;
    const int height = fontengine::textHeight(*linear.Font);
    int room = 0;
    if (eanUpc && (linear.UPCEANSupplement2 || linear.UPCEANSupplement5))
        room = height + 2;
    if (linear.textOnTop)
        room = std::max(room, height + height / 2);
    else if (type != TSymbology::POSTNET && !(eanUpc && linear.guardBars))
        room = std::max(room, height / 2 + 1);
    return room;
}

} // namespace

void applyQuietZones(TSymbolControl& control, std::string_view name, const RenderOptions& options)
{
    const int module = modulePixels(control);
    auto* linear = dynamic_cast<TBarcode1D*>(&control);
    const std::string_view symbology =
        linear ? symbologyNames[static_cast<std::size_t>(linear->barType)] : std::string_view();
    QuietZone zone = standardQuietZone(name, symbology);
    if (options.quietZone)
        zone = {*options.quietZone, *options.quietZone, *options.quietZone};

    const MarginProperties margins = marginProperties(name);
    const PropertyTable table = control.properties();
    int horizontal = std::max(zone.left, zone.right);
    if (margins.vertical.empty())
        horizontal = std::max(horizontal, zone.vertical);
    if (!margins.horizontal.empty() && !setsProperty(options, margins.horizontal))
        setProperty(control, table, margins.horizontal, std::to_string(horizontal * module));
    if (!margins.vertical.empty() && !setsProperty(options, margins.vertical))
        setProperty(control, table, margins.vertical,
                    std::to_string(std::max(zone.vertical * module, linear ? textRoom(*linear) : 0)));
    if (linear && !setsProperty(options, "supSeparation"))
        setProperty(control, table, "supSeparation", std::to_string(AddOnGapModules * module));
}

} // namespace quenzo::print
