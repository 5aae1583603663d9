// The print layer of the one-call API: module size from millimetres, quiet
// zones in the standards' modules, text options and their errors.
#include "quenzo/Render.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/maxicode/Maxicode.h"
#include "support/Render.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quenzo {
namespace {

// Reads a property's value as a string through the control's property table, so every expectation
// compares text such as "36".
std::string property(TSymbolControl& control, std::string_view name)
{
    return getProperty(control, control.properties(), name);
}

// Each control's margins hold its standard quiet zone at the module size
// that --dpi 300 --module-mm 0.5 gives (6 pixels).
TEST(PrintLayer, QuietZonesFollowTheModuleInTheStandardsUnits)
{
    struct Case {
        const char* control;
        std::vector<std::pair<std::string, std::string>> set;
        const char* horizontal;
        int horizontalModules;
        const char* vertical; // empty: the control has one margin
        int verticalModules;
    };
    // Expected margins are modules times 6 px; for example, CODE128's 10 modules give "60". Linear
    // symbols expect TopMargin 0, as they have no vertical quiet zone.
    const Case cases[] = {
        {"barcode1d", {{"barType", "CODE128"}}, "LeftMargin", 10, "TopMargin", 0},
        {"barcode1d", {{"barType", "EAN128"}}, "LeftMargin", 10, "TopMargin", 0},
        {"barcode1d", {{"barType", "CODE39"}}, "LeftMargin", 10, "TopMargin", 0},
        {"barcode1d", {{"barType", "INTERLEAVED25"}}, "LeftMargin", 10, "TopMargin", 0},
        {"barcode1d", {{"barType", "EAN13"}}, "LeftMargin", 11, "TopMargin", 0}, // 11 left, 7 right: one margin
        {"barcode1d", {{"barType", "EAN8"}}, "LeftMargin", 7, "TopMargin", 0},
        {"barcode1d", {{"barType", "UPCA"}}, "LeftMargin", 9, "TopMargin", 0},
        {"barcode1d", {{"barType", "UPCE"}}, "LeftMargin", 9, "TopMargin", 0},
        {"qrcode", {}, "marginPixels", 4, "", 0},
        {"microqrcode", {}, "marginPixels", 2, "", 0},
        {"datamatrix", {}, "Margin", 1, "", 0},
        {"pdf417", {}, "LeftMargin", 2, "TopMargin", 2},
        {"micropdf417", {}, "LeftMargin", 1, "TopMargin", 1},
        {"azteccode", {}, "Margin", 0, "", 0},
    };
    // Here 0.5 mm at 300 dpi is 0.5/25.4*300 = 5.91, which rounds to the 6-pixel module the
    // expectations multiply by.
    for (const Case& c : cases) {
        RenderOptions options;
        options.dpi = 300;
        options.moduleMm = 0.5;
        options.set = c.set;
        options.noText = true; // text would add room above and below (LinearTextStaysInsideTheImage)
        const auto control = prepareControl(c.control, "123456789012", options);
        EXPECT_EQ(property(*control, c.horizontal), std::to_string(6 * c.horizontalModules)) << c.control;
        // Controls with a single margin skip this check.
        if (*c.vertical) {
            EXPECT_EQ(property(*control, c.vertical), std::to_string(6 * c.verticalModules)) << c.control;
        }
    }
    // The add-on gap: 9 modules.
    RenderOptions ean;
    // Without a dpi the module is the scale, 4 px, so the 9-module gap is 36.
    ean.scale = 4;
    ean.set = {{"barType", "EAN13"}};
    EXPECT_EQ(property(*prepareControl("barcode1d", "590123412345", ean), "supSeparation"), "36");
}

TEST(PrintLayer, ExplicitMarginsAndQuietZoneWin)
{
    RenderOptions options;
    // An explicit margin replaces the computed one, which at scale 3 would be 4 modules * 3 = 12.
    options.scale = 3;
    options.set = {{"marginpixels", "7"}}; // names are matched without letter case
    EXPECT_EQ(property(*prepareControl("qrcode", "x", options), "marginPixels"), "7");

    options.set = {};
    // A quiet zone of 2 modules at scale 3 gives 6 px for QR's margin and for both PDF417 margins,
    // replacing each standard's count.
    options.quietZone = 2;
    EXPECT_EQ(property(*prepareControl("qrcode", "x", options), "marginPixels"), "6");
    const auto pdf = prepareControl("pdf417", "x", options);
    EXPECT_EQ(property(*pdf, "LeftMargin"), "6");
    EXPECT_EQ(property(*pdf, "TopMargin"), "6");

    // Only the margin set is kept: the other still follows the module.
    RenderOptions linear;
    // LeftMargin is still computed: 20 px is 10 modules at scale 2. The explicit supSeparation is
    // kept as given.
    linear.scale = 2;
    linear.set = {{"TopMargin", "5"}, {"supSeparation", "40"}};
    const auto code = prepareControl("barcode1d", "ABC", linear);
    EXPECT_EQ(property(*code, "TopMargin"), "5");
    EXPECT_EQ(property(*code, "LeftMargin"), "20");
    EXPECT_EQ(property(*code, "supSeparation"), "40");
}

TEST(PrintLayer, ModuleMillimetresBecomeRoundedPixels)
{
    struct Case {
        double dpi, mm;
        int pixels;
    };
    // Worked cases: 600 dpi at 0.33 mm is 7.80, rounding to 8, and 203 dpi at 0.25 mm is 2.00,
    // giving 2. 72 dpi at 0.1 mm is 0.28, yet 1 is expected, so a module never drops below one
    // pixel.
    for (const Case c : {Case{300, 0.5, 6}, Case{600, 0.33, 8}, Case{203, 0.25, 2}, Case{72, 0.1, 1}}) {
        RenderOptions options;
        options.dpi = c.dpi;
        options.moduleMm = c.mm;
        EXPECT_EQ(property(*prepareControl("datamatrix", "x", options), "PixelsDot"), std::to_string(c.pixels))
            << c.dpi << " " << c.mm;
    }
    RenderOptions options;
    options.dpi = 300;
    options.moduleMm = 0.5;
    options.heightMm = 15;
    const auto code = prepareControl("barcode1d", "ABC", options);
    EXPECT_EQ(property(*code, "X"), "6");
    // 15 mm at 300 dpi is 177.2, giving 177 px of bar height.
    EXPECT_EQ(property(*code, "BarHeightPixels"), "177");

    // MaxiCode takes the dpi as its resolution and keeps its size in millimetres.
    RenderOptions maxi;
    maxi.dpi = 600;
    const auto m = prepareControl("maxicode", "x", maxi);
    EXPECT_EQ(property(*m, "resolution"), "600");
    const auto& g = dynamic_cast<TMaxicode&>(*m).geometry();
    // MaxiCode's left margin must equal the pixel width its own geometry reports.
    EXPECT_EQ(property(*m, "LeftMargin"), std::to_string(g.FWpixels));
}

TEST(PrintLayer, DescribeReportsTheRealModuleSize)
{
    RenderOptions options;
    options.dpi = 300;
    options.moduleMm = 0.5;
    const auto qr = prepareControl("qrcode", "x", options);
    // The reported module is the rounded one: 6 px * 25.4 / 300 = 0.508 mm, not the 0.5 requested.
    // With no options the line gives pixels only.
    const std::string line = describeOutput(*qr, options);
    // 21 modules of 6 px and 4-module quiet zones.
    EXPECT_EQ(line.rfind("X 0.508 mm = 6 px at 300 dpi, image ", 0), 0u) << line;
    EXPECT_NE(line.find(" px = "), std::string::npos) << line;
    EXPECT_EQ(describeOutput(*prepareControl("qrcode", "x"), {}).rfind("X = 4 px, image ", 0), 0u);
}

TEST(PrintLayer, OptionErrorsAreClear)
{
    struct Case {
        const char* control;
        RenderOptions options;
        const char* message;
    };
    // Builds each case's options from the defaults with one change applied.
    auto with = [](auto change) {
        RenderOptions o;
        change(o);
        return o;
    };
    // Messages are matched as substrings of what(). 50 mm at 10000 dpi is about 19,685 px per
    // module, which exceeds the limit the message names.
    const Case cases[] = {
        {"qrcode", with([](RenderOptions& o) { o.moduleMm = 0.5; }), "--module-mm needs --dpi"},
        {"qrcode", with([](RenderOptions& o) { o.dpi = 300, o.moduleMm = 0.5, o.scale = 3; }),
         "give either --scale or --module-mm, not both"},
        {"qrcode", with([](RenderOptions& o) { o.dpi = 0; }), "--dpi must be between 1 and 10000"},
        {"qrcode", with([](RenderOptions& o) { o.dpi = 20000; }), "--dpi must be between 1 and 10000"},
        {"qrcode", with([](RenderOptions& o) { o.dpi = std::numeric_limits<double>::quiet_NaN(); }), "--dpi must be between"},
        {"qrcode", with([](RenderOptions& o) { o.dpi = 300, o.moduleMm = -1; }), "--module-mm must be above 0"},
        {"qrcode", with([](RenderOptions& o) { o.dpi = 10000, o.moduleMm = 50; }), "more than 1000"},
        {"qrcode", with([](RenderOptions& o) { o.heightMm = 10; }), "--height-mm needs --dpi"},
        {"qrcode", with([](RenderOptions& o) { o.dpi = 300, o.heightMm = 10; }), "qrcode has no bar height"},
        {"maxicode", with([](RenderOptions& o) { o.dpi = 300, o.moduleMm = 1; }), "maxicode has a size of its own"},
        {"qrcode", with([](RenderOptions& o) { o.quietZone = -1; }), "--quiet-zone must be between 0 and 100"},
        {"qrcode", with([](RenderOptions& o) { o.fontName = "Serif"; }), "qrcode draws no human-readable text"},
        {"barcode1d", with([](RenderOptions& o) { o.noText = true, o.fontSize = "8pt"; }),
         "give either --no-text or a font"},
        {"barcode1d", with([](RenderOptions& o) { o.fontName = ""; }), "--font needs a font family name"},
    };
    for (const Case& c : cases) {
        try {
            render(c.control, "1", c.options);
            // Reached only if render accepted the options, which counts as a failure.
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // MaxiCode's resolution reaches 2400 dpi.
    RenderOptions maxi;
    maxi.dpi = 5000;
    // 5000 dpi passes the general 1..10000 range but must still throw for MaxiCode.
    EXPECT_THROW(render("maxicode", "1", maxi), Exception);

    // Each malformed size must be rejected by prepareControl already. The accepted forms seen
    // elsewhere are a positive number followed directly by pt or px.
    for (const char* bad : {"8", "pt", "8 pt", "-8pt", "0px", "8em", "1e9px", "eightpt", "8.5.1pt", "nanpx"}) {
        RenderOptions o;
        o.fontSize = bad;
        EXPECT_THROW(prepareControl("barcode1d", "1", o), Exception) << bad;
    }
}

// With no quiet zone above and below linear symbols, the margins still make
// room for their text: every line lies wholly inside the image.
TEST(PrintLayer, LinearTextStaysInsideTheImage)
{
    struct Case {
        const char* data;
        std::vector<std::pair<std::string, std::string>> set;
    };
    const Case cases[] = {
        {"ABC-123", {{"barType", "CODE128"}}},
        {"ABC-123", {{"barType", "CODE39"}}},
        {"ABC-123", {{"barType", "CODE128"}, {"textOnTop", "true"}}},
        {"590123412345", {{"barType", "EAN13"}}},
        {"590123412345", {{"barType", "EAN13"}, {"UPCEANSupplement5", "true"}, {"supplement", "12345"}}},
        {"03600029145", {{"barType", "UPCA"}, {"UPCEANSupplement2", "true"}, {"supplement", "12"}}},
        {"590123412345", {{"barType", "EAN13"}, {"guardBars", "false"}}},
        {"12345", {{"barType", "POSTNET"}}},
    };
    // Every case is tried at module sizes of 1, 3 and 6 px, since the text's room must grow with
    // the module.
    for (const int scale : {1, 3, 6}) {
        for (const Case& c : cases) {
            const auto& set = c.set;
            RenderOptions options;
            options.scale = scale;
            options.set = set;
            const auto control = prepareControl("barcode1d", c.data, options);
            // The canvas is made the size the image would be, so each text box is checked against
            // the real image edges.
            const TPoint size = renderedSize(*control, options.maxPixels);
            testing::RecordingCanvas canvas(size.x, size.y);
            control->paintBarcode(canvas);
            ASSERT_FALSE(canvas.texts.empty()) << set.front().second;
            // Text height is measured once on "8". Each text's width is measured on its own
            // string.
            const int height = canvas.TextHeight(u"8");
            for (const auto& t : canvas.texts) {
                EXPECT_GE(t.y, 0) << set.back().first << " " << scale;
                EXPECT_LE(t.y + height, size.y) << set.back().first << " " << scale;
                EXPECT_GE(t.x, 0) << set.back().first << " " << scale;
                EXPECT_LE(t.x + canvas.TextWidth(t.text), size.x) << set.back().first << " " << scale;
            }
        }
    }
}

TEST(PrintLayer, TextOptionsSetTheFont)
{
    auto fontOf = [](const RenderOptions& o) -> const TFont* {
        // The static keeps the last control alive so the returned Font pointer stays valid. Each
        // call replaces the control, so a pointer is good only until the next call.
        static std::unique_ptr<TSymbolControl> keep;
        keep = prepareControl("barcode1d", "ABC", o);
        return dynamic_cast<TBarcode1D&>(*keep).Font.get();
    };
    RenderOptions o;
    o.fontSize = "8pt";
    o.dpi = 300;
    // 8 pt at 300 dpi is 8*300/72 = 33.3, and heights come back negative.
    EXPECT_EQ(fontOf(o)->Height(), -33); // 8 x 300 / 72
    o.fontSize = "20px";
    o.fontName = "DejaVu Serif";
    EXPECT_EQ(fontOf(o)->Height(), -20);
    EXPECT_EQ(fontOf(o)->Name, "DejaVu Serif");
    o = {};
    o.fontSize = "12pt"; // points at 96 dpi without a dpi
    // 12 pt at the 96 dpi default is 12*96/72 = 16.
    EXPECT_EQ(fontOf(o)->Height(), -16);
    o = {};
    o.scale = 3; // the text follows the module: an em of 11 modules
    // At scale 3, an em of 11 modules is 33 px.
    EXPECT_EQ(fontOf(o)->Height(), -33);
    o.noText = true;
    // With noText the barcode has no font at all.
    EXPECT_EQ(fontOf(o), nullptr);

    // No text, no text drawn: the image ends below the bars.
    RenderOptions plain;
    plain.noText = true;
    plain.set = {{"BarHeightPixels", "40"}};
    const Rendering r = render("barcode1d", "ABC", plain);
    // Without text the image is exactly the 40-pixel bars, with no band for digits.
    EXPECT_EQ(r.image->Height(), 40);
    // --no-text on a symbol without text changes nothing.
    RenderOptions qr;
    qr.noText = true;
    // QR draws no text, so noText must leave its width unchanged.
    EXPECT_EQ(render("qrcode", "x", qr).image->Width(), render("qrcode", "x").image->Width());
}

} // namespace
} // namespace quenzo
