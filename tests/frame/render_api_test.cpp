// The one-call API: control name, UTF-8 data and command-line options in,
// image, SVG and module matrix out.
#include "quenzo/Render.h"
#include "quenzo/frame/Exception.h"
#include "support/Decode.h"

#include <gtest/gtest.h>

namespace quenzo {
namespace {

TEST(RenderApi, ImageAndModulesOfAMatrixSymbol)
{
    RenderOptions options;
    // Properties go in by name and as text, the same way setProperty takes them.
    options.set = {{"correctionLevel", "LEVEL_H"}, {"moduleWidth", "3"}};
    const Rendering r = render("QRCode", "https://example.com/a?b=1", options); // the name in any letter case
    ASSERT_TRUE(r.image);
    ASSERT_TRUE(r.modules);
    EXPECT_EQ(r.modules->width(), 33); // version 4 at level H
    // The image is wider than 33 modules at three pixels each, so more than the bare modules is
    // painted.
    EXPECT_GT(r.image->Width(), 33 * 3);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // The image is read back by a ZXing decoder limited to QR Code, so the check is that the
    // symbol actually scans, not only that it has the right size.
    const auto decoded = testing::decode(*r.image, hints);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, "https://example.com/a?b=1");
    // The modules are those of the painted symbol: the finder's corner is dark, the separator light.
    EXPECT_TRUE(r.modules->get(0, 0));
    EXPECT_FALSE(r.modules->get(7, 7));
}

TEST(RenderApi, Gs1DataMatrixAndLinearSymbols)
{
    RenderOptions gs1;
    gs1.gs1 = true;
    // With gs1 set, the data gives its AIs in brackets.
    const Rendering dm = render("datamatrix", "(01)09501101530003(10)AB-123", gs1);
    ASSERT_TRUE(dm.modules);
    // The Data Matrix symbol for this data comes out square.
    EXPECT_EQ(dm.modules->width(), dm.modules->height());

    RenderOptions code128;
    code128.set = {{"barType", "CODE128"}};
    const Rendering linear = render("barcode1d", "Quenzo 128", code128);
    ASSERT_TRUE(linear.image);
    // A linear symbol gives an image but no module matrix.
    EXPECT_FALSE(linear.modules);
    const std::string svg = renderSvg("barcode1d", "Quenzo 128", code128);
    // rfind from position 0 can only match at the start, so this checks that the SVG text begins
    // with "<svg".
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
}

TEST(RenderApi, EveryMatrixControlReportsItsModules)
{
    const struct {
        const char* control;
        const char* data;
        int width, height;
    } cases[] = {
        {"datamatrix", "123456", 10, 10}, {"qrcode", "12345678", 21, 21}, {"microqrcode", "12345", 11, 11},
        {"maxicode", "MAXICODE", 30, 33},
    };
    // These use default options, so each size is the control's own at its default settings;
    // MaxiCode's 30 by 33 is the only non-square one.
    for (const auto& c : cases) {
        const Rendering r = render(c.control, c.data);
        ASSERT_TRUE(r.modules) << c.control;
        EXPECT_EQ(r.modules->width(), c.width) << c.control;
        EXPECT_EQ(r.modules->height(), c.height) << c.control;
    }
}

TEST(RenderApi, ErrorsSayWhatIsWrong)
{
    RenderOptions unknownProperty;
    unknownProperty.set = {{"colour", "1"}};
    RenderOptions gs1;
    gs1.gs1 = true;
    RenderOptions small;
    small.maxPixels = 100;
    RenderOptions noModules;
    noModules.scale = 3;
    RenderOptions badColour;
    badColour.foreground = "#12345";
    const struct {
        const char* control;
        const char* data;
        const RenderOptions& options;
        const char* message;
    } cases[] = {
        {"qr", "x", {}, "unknown control \"qr\" (one of barcode1d, pdf417, micropdf417, datamatrix, qrcode"},
        {"qrcode", "x", unknownProperty, "colour"},
        {"pdf417", "x", gs1, "pdf417 takes no GS1 data (--gs1)"},
        {"datamatrix", "x", gs1, "GS1: the data must start with an AI in brackets"},
        {"qrcode", "x", small, "more than the limit of 100 (--max-pixels)"},
        {"maxicode", "x", noModules, "maxicode has no module size in pixels (--scale); set its resolution"},
        {"azteccode", "x", badColour, "Property BarColor: invalid value \"#12345\""},
    };
    // Each expected text is looked for as a substring of the exception text, so only its
    // distinctive part needs listing.
    for (const auto& c : cases) {
        try {
            render(c.control, c.data, c.options);
            ADD_FAILURE() << c.control << " " << c.data;
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// --scale, --fg and --bg reach each control's own properties; what is set by
// name afterwards wins.
TEST(RenderApi, SharedNamesReachEveryControl)
{
    RenderOptions options;
    options.scale = 3;
    options.foreground = "#102030";
    options.background = "#F0E0D0";
    for (const ControlInfo& info : controls()) {
        // MaxiCode is skipped because it refuses a scale, as the error test above shows.
        if (info.name == "maxicode")
            continue;
        // prepareControl builds the control by name with its data and options; paintImage paints
        // it within maxPixels.
        const auto control = prepareControl(info.name, "12345", options);
        const auto image = paintImage(*control, options.maxPixels);
        bool dark = false;
        for (const TColor c : image->pixels())
            dark = dark || c == RGB(0x10, 0x20, 0x30);
        EXPECT_TRUE(dark) << info.name;
        // The top-left pixel must be the background, so the background covers the whole image and
        // not just the symbol.
        EXPECT_EQ(image->pixel(0, 0), RGB(0xF0, 0xE0, 0xD0)) << info.name;
        const auto modules = control->moduleMatrix();
        if (modules) { // a matrix symbol three pixels per module: its last module starts 3 x (width - 1) in
            EXPECT_GE(control->CurrentX(), 3 * (modules->width() - 1)) << info.name;
        }
    }
    RenderOptions pdf;
    pdf.scale = 2;
    const auto stacked = prepareControl("pdf417", "x", pdf);
    // Scale 2 gives bars 2 pixels wide and 6 high, three times the scale.
    EXPECT_EQ(getProperty(*stacked, stacked->properties(), "BarWidthPixels"), "2");
    EXPECT_EQ(getProperty(*stacked, stacked->properties(), "BarHeightPixels"), "6");
    // A row named in set is applied after the shared options, so it overrides the 6 that scale 2
    // gave.
    pdf.set = {{"BarHeightPixels", "9"}};
    const auto named = prepareControl("pdf417", "x", pdf);
    EXPECT_EQ(getProperty(*named, named->properties(), "BarHeightPixels"), "9");
}

} // namespace
} // namespace quenzo

namespace quenzo {
namespace {

// paintImage paints a symbol once on an image of the size it made last and
// cuts it to size, or paints again when it did not fit: whatever came before,
// the pixels are those of a symbol measured first and painted on an image of
// its own size.
TEST(RenderApi, ImagesDoNotDependOnTheOnesBefore)
{
    struct Case {
        const char* control;
        const char* data;
        std::vector<std::pair<std::string, std::string>> set;
    };
    // The cases cover every control, plus settings that change the shape of the image: a
    // supplement, text on top, a back colour and a rotation.
    const Case cases[] = {
        {"barcode1d", "SHIP-2026-000037", {{"barType", "CODE128"}}},
        {"barcode1d", "9780201379624", {{"barType", "EAN13"}, {"UPCEANSupplement5", "true"}, {"supplement", "12345"}}},
        {"barcode1d", "CODE 39", {{"textOnTop", "true"}, {"BackColor", "#FFFFE0"}}},
        {"qrcode", "https://quenzo.example/p/00001", {{"rotation", "90"}}},
        {"microqrcode", "12345", {}},
        {"datamatrix", "Data Matrix in a batch", {}},
        {"pdf417", "PDF417 in a batch of labels", {}},
        {"micropdf417", "Micro", {}},
        {"maxicode", "MaxiCode in a batch", {}},
        {"azteccode", "Aztec in a batch", {}},
    };
    // This is the reference: the control is measured, an image of exactly that size is filled with
    // its back colour, and the symbol is painted once.
    const auto reference = [](const Case& c) {
        RenderOptions options;
        options.set = c.set;
        const auto control = prepareControl(c.control, c.data, options);
        const TPoint size = renderedSize(*control, options.maxPixels);
        auto image = std::make_unique<TBitmap>(size.x, size.y);
        fillShape(image->Canvas(), BackgroundShape::FillRect, control->frameLayout().backColor, 0, 0, size.x, size.y);
        control->paintBarcode(image->Canvas());
        return image;
    };
    const auto painted = [](const Case& c) {
        RenderOptions options;
        options.set = c.set;
        return paintImage(*prepareControl(c.control, c.data, options), options.maxPixels);
    };
    // A tiny symbol and a large one are painted just before each case, to show whether paintImage
    // carries an image over from an earlier call.
    const Case small{"microqrcode", "1", {}};
    const Case large{"qrcode", "a large symbol before", {{"moduleWidth", "20"}}};
    for (const Case& c : cases) {
        const auto expected = reference(c);
        // Each case is painted after the small symbol, after the large one and after itself, and
        // must match the reference every time.
        for (const Case* before : {&small, &large, &c}) {
            painted(*before);
            const auto image = painted(c);
            // ASSERT stops before the pixel comparison when the sizes differ, since std::equal
            // reads as many pixels from b as a has.
            ASSERT_EQ(image->Width(), expected->Width()) << c.control << " after " << before->data;
            ASSERT_EQ(image->Height(), expected->Height()) << c.control << " after " << before->data;
            const auto a = image->pixels();
            const auto b = expected->pixels();
            EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << c.control << " after " << before->data;
        }
    }
}

} // namespace
} // namespace quenzo
