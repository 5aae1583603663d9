// One coordinate range for every control: margins, offsets, Width, Height
// and module sizes are checked alike, and what a paint adds up from them
// (the extent, the extent plus the margin once more) never overflows.
#include "frame/PropertyChecks.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/qr/QRCode.h"
#include "quenzo/qr/MicroQRCode.h"
#include "quenzo/aztec/AztecCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quenzo {
namespace {

// One case per control: how to build it, which properties are coordinates, which of those are
// margins, and which holds the module size. Both tests loop over every case in the same way.
struct ControlCase {
    std::string symbology;
    // Each call builds a new control, so a value set in one check cannot carry over into the next.
    std::function<std::unique_ptr<TSymbolControl>()> make;
    std::vector<std::string> coordinates; // properties that are pixel distances
    std::vector<std::string> margins;     // those also added again by the auto-size
    // The name of the module-size property. Its range, 1 to 1000, is checked separately from the
    // coordinate range.
    std::string moduleSize;
};

// QR Code and Micro QR Code are given a code to encode, and Barcode1D has its Font reset. The
// other controls are used as constructed.
std::vector<ControlCase> controls()
{
    return {
        {"Barcode1D", [] { auto c = std::make_unique<TBarcode1D>(); c->Font.reset(); return c; },
         {"LeftMargin", "TopMargin", "offsetX", "offsetY", "Width", "Height", "extraHeight", "supSeparation",
          "postnetHeightTallBar", "postnetHeightShortBar"},
         {"LeftMargin", "TopMargin"}, "X"},
        {"PDF417", [] { return std::make_unique<TPDF417>(); },
         {"LeftMargin", "TopMargin", "offsetX", "offsetY", "Width", "Height"}, {"LeftMargin", "TopMargin"},
         "BarWidthPixels"},
        {"MicroPDF417", [] { return std::make_unique<TMicroPDF417>(); },
         {"LeftMargin", "TopMargin", "offsetX", "offsetY", "Width", "Height"}, {"LeftMargin", "TopMargin"},
         "BarWidthPixels"},
        {"Datamatrix", [] { return std::make_unique<TDatamatrix>(); },
         {"Margin", "offsetX", "offsetY", "Width", "Height"}, {"Margin"}, "PixelsDot"},
        {"QR Code", [] { auto c = std::make_unique<TQRCode>(); c->code = u"QUENZO"; return c; },
         {"marginPixels", "offsetX", "offsetY", "Width", "Height"}, {"marginPixels"}, "moduleWidth"},
        {"Micro QR Code", [] { auto c = std::make_unique<TMicroQRCode>(); c->code = u"12345"; return c; },
         {"marginPixels", "offsetX", "offsetY", "Width", "Height"}, {"marginPixels"}, "moduleWidth"},
        {"Aztec Code", [] { return std::make_unique<TAztecCode>(); },
         {"Margin", "offsetX", "offsetY", "Width", "Height"}, {"Margin"}, "ModuleSize"},
    };
}

// Returns the Exception message, or "no exception", so a single EXPECT_EQ can check both that the
// paint fails and how it fails. An exception of any other type escapes and fails the test.
std::string paintError(TSymbolControl& c)
{
    TBitmap image(10, 10);
    try {
        c.paintBarcode(image.Canvas());
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no exception";
}

// Passes the value as its decimal text to setProperty with the control's own property list, so it
// goes through the same path as a value given by name.
void set(TSymbolControl& c, const std::string& name, long long value)
{
    setProperty(c, c.properties(), name, std::to_string(value));
}

TEST(CoordinateRange, EveryControlRefusesTheSameRangeWithTheSameMessage)
{
    for (const ControlCase& k : controls()) {
        for (const std::string& name : k.coordinates) {
            // Tests one past each end of the range, 2^30 (the value in the last test), and the
            // lowest 32-bit int. Each value is set on a new control with only that one property
            // changed.
            for (long long value : {maxCoordinate + 1LL, -maxCoordinate - 1LL, 1073741824LL, -2147483648LL}) {
                auto c = k.make();
                set(*c, name, value);
                EXPECT_EQ(paintError(*c), k.symbology + ": " + name + " must be between -268435456 and 268435456 (is " +
                                              std::to_string(value) + ")");
            }
        }
        // Zero and 1001 lie just outside the module-size range of 1 to 1000.
        for (long long value : {0LL, 1001LL}) {
            auto c = k.make();
            set(*c, k.moduleSize, value);
            EXPECT_EQ(paintError(*c), k.symbology + ": " + k.moduleSize + " must be between 1 and 1000 (is " +
                                          std::to_string(value) + ")");
        }
    }
}

TEST(CoordinateRange, TheLargestMarginsAndOffsetsMeasureWithoutOverflow)
{
    for (const ControlCase& k : controls()) {
        // Checks both extremes: every margin and both offsets at +maxCoordinate, then at
        // -maxCoordinate.
        for (int sign : {1, -1}) {
            auto c = k.make();
            for (const std::string& name : k.margins)
                set(*c, name, sign * maxCoordinate);
            set(*c, "offsetX", sign * maxCoordinate);
            set(*c, "offsetY", sign * maxCoordinate);
            set(*c, k.moduleSize, maxModulePixels);
            const TPoint size = c->measure();
            const FrameLayout layout = c->frameLayout();
            // The extent holds the margin and the offset once, the size the margin again.
            EXPECT_EQ(std::int64_t{size.x}, std::int64_t{c->CurrentX()} + layout.rightMargin) << k.symbology;
            EXPECT_EQ(std::int64_t{size.y}, std::int64_t{c->CurrentY()} + layout.bottomMargin) << k.symbology;
            // For positive values, the margin counted twice plus the offset already add up to
            // three times maxCoordinate, and the symbol adds more. At the bound in the messages,
            // 268435456, three times comes to 805306368, which is still below the int maximum of
            // 2147483647.
            if (sign > 0) {
                EXPECT_GT(size.x, 3 * maxCoordinate) << k.symbology;
                EXPECT_GT(size.y, 3 * maxCoordinate) << k.symbology;
            }
        }
    }
}

// The case a fuzzer found: a top margin of 2^30 was accepted and added once
// more by the measuring, past the int range.
TEST(CoordinateRange, AMarginOfTwoToTheThirtyIsRefusedBeforeAnyPaint)
{
    TPDF417 c;
    // The plain assignment is accepted, so the range check must run inside measure itself, before
    // any margin is added.
    c.TopMargin = 1073741824;
    try {
        c.measure();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // 2^30 taken twice would be 2^31, one past the int maximum.
        EXPECT_EQ(e.Message(), "PDF417: TopMargin must be between -268435456 and 268435456 (is 1073741824)");
    }
}

} // namespace
} // namespace quenzo
