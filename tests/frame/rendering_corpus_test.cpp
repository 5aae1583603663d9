// Every symbol the library paints, compared with a stored set of renderings.
//
// The cases sweep every control over its enumerations, switches and a few
// sizes; each is painted 1:1 onto a bitmap and onto an SVG canvas, and auto-
// sized onto a bitmap of an odd size. A change to any encoder, painter or
// canvas that alters one pixel or one SVG element shows up here. A change
// that alters symbols on purpose regenerates the stored set in its own
// commit:
//     QUENZO_UPDATE_CORPUS=1 build/tests/frame_tests --gtest_filter='RenderingCorpus.*'
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/SvgCanvas.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/qr/QRCode.h"
#include "quenzo/maxicode/Maxicode.h"
#include "quenzo/qr/MicroQRCode.h"
#include "quenzo/aztec/AztecCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace quenzo {
namespace {

// The stored set holds one line per case: the label, a tab, then the result.
const std::string corpusFile = std::string(QUENZO_TEST_DATA) + "/data/rendering_corpus.txt";

// This is 64-bit FNV-1a: each byte is XORed in and then multiplied by the FNV prime, starting from
// the standard offset basis. Changing one byte of the pixels or of the SVG text changes the hash,
// so the stored set needs only 16 hex digits per image.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h = 14695981039346656037ull)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

// The hash prints as 16 zero-padded hex digits, so 255 gives "00000000000000ff"; the 17th char
// holds the terminator.
std::string hex(std::uint64_t v)
{
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
    return buffer;
}

// What one case paints: sizes, extents and hashes, or the error it raises.
std::string renderings(TSymbolControl& c)
{
    std::string out;
    // The result is built step by step, so an exception keeps whatever came before it. A failure
    // in measure leaves " error ..." alone, while a later failure keeps the bitmap part.
    try {
        // measure gives the 1:1 size, and both the bitmap and the SVG canvas are made exactly that
        // size.
        const TPoint size = c.measure();
        TBitmap image(size.x, size.y);
        c.paintBarcode(image.Canvas());
        // The const overload of pixels() is read, and size_bytes covers every byte of every pixel,
        // so the hash takes in all of them.
        const auto pixels = std::as_const(image).pixels();
        out = std::to_string(size.x) + "x" + std::to_string(size.y) + " bmp " + hex(fnv1a(pixels.data(), pixels.size_bytes()));
        TSvgCanvas svg(size.x, size.y);
        c.paintBarcode(svg);
        const std::string document = svg.document();
        out += " svg " + hex(fnv1a(document.data(), document.size()));
        // After the auto-sized paint, CurrentX and CurrentY are recorded as well, so a change in
        // the extent it reports is caught too.
        TBitmap fitted(173, 131);
        c.paintBarcodeAutoSize(fitted.Canvas());
        const auto fittedPixels = std::as_const(fitted).pixels();
        out += " auto " + hex(fnv1a(fittedPixels.data(), fittedPixels.size_bytes())) + " " +
               std::to_string(c.CurrentX()) + "," + std::to_string(c.CurrentY());
    } catch (const Exception& e) {
        out += " error " + std::string(e.what());
    }
    return out;
}

// The pen and brush that a 1:1 paint leaves on a bitmap's canvas and on an
// SVG canvas.
std::string canvasState(TSymbolControl& c)
{
    auto state = [](const TCanvas& canvas) {
        // The pen's colour and width and the brush's colour and style are written as integers.
        return " pen " + std::to_string(canvas.Pen.Color) + "/" + std::to_string(canvas.Pen.Width) + " brush " +
               std::to_string(canvas.Brush.Color) + "/" + std::to_string(static_cast<int>(canvas.Brush.Style));
    };
    try {
        // The canvases are a fixed 300 by 300 because only the state left after painting is looked
        // at.
        TBitmap image(300, 300);
        c.paintBarcode(image.Canvas());
        TSvgCanvas svg(300, 300);
        c.paintBarcode(svg);
        return " bitmap" + state(image.Canvas()) + " svg" + state(svg);
    } catch (const Exception& e) {
        return " error " + std::string(e.what());
    }
}

// Describes one kind of control: its name for labels, a factory for fresh controls, and the data
// strings the sweep runs on.
struct ControlCases {
    const char* name;
    std::function<std::unique_ptr<TSymbolControl>()> make;
    std::vector<std::string> data;
};

// The first data string of each control is also the data used by the extra cases at the end of
// paintCorpus.
std::vector<ControlCases> controls()
{
    return {
        {"barcode1d", [] { return std::make_unique<TBarcode1D>(nullptr); },
         {"12345670", "HELLO-42 $%+/", "012345678905"}},
        {"pdf417", [] { return std::make_unique<TPDF417>(nullptr); },
         {"This is a PDF417 Barcode", "1234567890123456789012345"}},
        {"micropdf417", [] { return std::make_unique<TMicroPDF417>(nullptr); }, {"MicroPDF", "123456789012"}},
        {"datamatrix", [] { return std::make_unique<TDatamatrix>(nullptr); },
         {"Datamatrix 0123456789", "~1010012345678905~d065"}},
        {"qrcode", [] { return std::make_unique<TQRCode>(nullptr); }, {"https://quenzo.example", "HELLO 42 k\xc3\xa4se"}},
        {"maxicode", [] { return std::make_unique<TMaxicode>(nullptr); },
         {"MaxiCode 123456789 abc", "[)>~03001~02996152382802~029840~029001~029Corpus \xc3\xa9t\xc3\xa9"}},
        {"microqrcode", [] { return std::make_unique<TMicroQRCode>(nullptr); }, {"12345", "Micro QR 42"}},
        {"azteccode", [] { return std::make_unique<TAztecCode>(nullptr); }, {"Aztec 0123456789", "~f0104012345012345 k\xc3\xa4se"}},
    };
}

using Settings = std::vector<std::pair<std::string, std::string>>;

// Case label -> renderings (or what `render` makes of each case), for every case.
using Render = std::function<std::string(TSymbolControl&)>;
// Builds every case and runs render on each one. By default that is renderings; the grey test
// passes its own function. The std::map keeps labels sorted, so the stored file's order does not
// depend on the order cases are made, and a repeated label keeps its last result.
std::map<std::string, std::string> paintCorpus(const Render& render = renderings)
{
    std::map<std::string, std::string> corpus;
    for (const ControlCases& control : controls()) {
        for (const std::string& data : control.data) {
            auto paint = [&](const Settings& settings) {
                std::string label = std::string(control.name) + " [" + data + "]";
                for (const auto& [name, value] : settings)
                    label += " " + name + "=" + value;
                auto c = control.make();
                const PropertyTable table = c->properties();
                // The data row has a different name depending on the control; the first of these
                // names that the table has gets the data.
                for (const char* name : {"Code", "code", "data"})
                    if (findProperty(table, name)) {
                        setProperty(*c, table, name, data);
                        break;
                    }
                for (const auto& [name, value] : settings)
                    setProperty(*c, table, name, value);
                corpus[label] = render(*c);
            };
            paint({});
            // Each property is swept alone on top of the data. Enumerations go through every name,
            // booleans are set true, integers take 1 and 3, and colours take one fixed colour;
            // other types keep their defaults. Read-only rows, the data rows and Width and Height
            // are skipped.
            for (const PropertyInfo& p : control.make()->properties()) {
                const std::string name(p.name);
                if (p.readOnly() || name == "Code" || name == "code" || name == "Width" || name == "Height")
                    continue;
                if (p.type == PropertyType::Enumeration)
                    for (std::string_view value : p.enumNames)
                        paint({{name, std::string(value)}});
                else if (p.type == PropertyType::Boolean)
                    paint({{name, "true"}});
                else if (p.type == PropertyType::Integer)
                    for (const char* value : {"1", "3"})
                        paint({{name, value}});
                else if (p.type == PropertyType::Color)
                    paint({{name, "#3366cc"}});
            }
        }
    }
    // Combinations that the sweep above does not reach.
    for (const char* rotation : {"90", "180", "270"})
        for (const char* module : {"1", "3"}) {
            // Rotation combined with module width gives 6 cases, a pairing the one-at-a-time sweep
            // never makes.
            TQRCode c(nullptr);
            setProperty(c, c.properties(), "code", "rotate me 123");
            setProperty(c, c.properties(), "rotation", rotation);
            setProperty(c, c.properties(), "moduleWidth", module);
            corpus[std::string("qrcode rotation=") + rotation + " moduleWidth=" + module] = render(c);
        }
    // Every symbology gets the same data and supplement. One that cannot encode them records its
    // error text, which is compared like any other result.
    for (std::string_view type : enumValueNames<TSymbology>)
        for (const char* x : {"1", "3"}) {
            TBarcode1D c(nullptr);
            const PropertyTable t = c.properties();
            setProperty(c, t, "Code", "012345678905");
            setProperty(c, t, "barType", std::string(type));
            setProperty(c, t, "X", x);
            setProperty(c, t, "UPCEANSupplement5", "true");
            setProperty(c, t, "supplement", "52495");
            corpus["barcode1d add-on barType=" + std::string(type) + " X=" + x] = render(c);
        }
    for (std::string_view type : enumValueNames<TSymbology>)
        for (const char* data : {"Hello $%+/ world", "~d052006381333931"}) {
            TBarcode1D c(nullptr);
            const PropertyTable t = c.properties();
            setProperty(c, t, "Code", data);
            setProperty(c, t, "barType", std::string(type));
            setProperty(c, t, "ProcessTilde", "true");
            corpus["barcode1d [" + std::string(data) + "] ProcessTilde=true barType=" + std::string(type)] =
                renderings(c);
        }
    // Each dot size is paired with every Data Matrix encoding.
    for (const char* dot : {"1", "2", "5"})
        for (std::string_view encoding : enumValueNames<datamatrix::TEncoding>) {
            TDatamatrix c(nullptr);
            const PropertyTable t = c.properties();
            setProperty(c, t, "Code", "Data Matrix 0123456789 abc");
            setProperty(c, t, "PixelsDot", dot);
            setProperty(c, t, "Encoding", std::string(encoding));
            corpus["datamatrix PixelsDot=" + std::string(dot) + " Encoding=" + std::string(encoding)] = render(c);
        }
    // MaxiCode at every usual resolution and in every mode, with the
    // structured carrier fields given.
    for (const char* dpi : {"250", "300", "400", "500", "600"})
        for (const char* mode : {"2", "3", "4", "5", "6"}) {
            TMaxicode c(nullptr);
            const PropertyTable t = c.properties();
            setProperty(c, t, "data", "Resolution and mode 0123456789");
            setProperty(c, t, "resolution", dpi);
            setProperty(c, t, "mode", mode);
            // The carrier fields are filled in, so every mode gets the same structured values to
            // work with.
            setProperty(c, t, "zipCode", "B1050");
            setProperty(c, t, "country", "56");
            setProperty(c, t, "serviceClass", "999");
            corpus["maxicode resolution=" + std::string(dpi) + " mode=" + mode] = render(c);
        }
    // Symbols partly outside the image (negative offsets clip them on the
    // left and top), and the pen and brush a paint leaves on the canvas.
    const Settings clipped{{"offsetX", "-7"}, {"offsetY", "-5"}};
    // Each row is painted twice, without and then with the clipping offsets, with bar and back
    // colours added on top.
    const std::vector<std::pair<std::string, Settings>> extra{
        {"barcode1d", {{"barType", "EAN13"}, {"Code", "590123412345"}}},
        {"barcode1d", {{"barType", "POSTNET"}, {"Code", "12345"}}},
        {"pdf417", {{"BarWidthPixels", "3"}, {"HorizontalPixelShaving", "2"}, {"VerticalPixelShaving", "3"}}},
        {"pdf417", {{"BarHeightPixels", "2"}, {"VerticalPixelShaving", "5"}, {"PDFTruncated", "true"}}},
        {"micropdf417", {{"BarWidthPixels", "2"}, {"BarHeightPixels", "3"}}},
        {"datamatrix", {{"PixelsDot", "1"}}},
        {"datamatrix", {{"PixelsDot", "3"}}},
        {"datamatrix", {{"Code", ""}}},
        {"qrcode", {{"rotation", "90"}, {"moduleWidth", "2"}}},
        {"qrcode", {{"rotation", "270"}, {"moduleWidth", "1"}}},
        {"azteccode", {{"ModuleSize", "3"}, {"Rune", "42"}}},
        {"azteccode", {{"ModuleSize", "2"}, {"PreferredConfiguration", "CONFIGURATION_37X37"}}},
    };
    const std::vector<ControlCases> every = controls();
    for (const auto& [name, settings] : extra)
        for (const bool clip : {false, true}) {
            const ControlCases& control =
                *std::find_if(every.begin(), every.end(), [&](const ControlCases& k) { return k.name == name; });
            auto c = control.make();
            const PropertyTable table = c->properties();
            // The control's first data string is set through Code or code, so each control named
            // in extra has one of those two rows.
            setProperty(*c, table, findProperty(table, "Code") ? "Code" : "code", control.data[0]);
            std::string label = name + " extra";
            Settings all = settings;
            // Colour rows are named in either letter case depending on the control; whichever one
            // the table has is used.
            all.emplace_back(findProperty(table, "BarColor") ? "BarColor" : "barColor", "#102030");
            all.emplace_back(findProperty(table, "BackColor") ? "BackColor" : "backColor", "#f0e0d0");
            if (clip)
                all.insert(all.end(), clipped.begin(), clipped.end());
            for (const auto& [property, value] : all) {
                setProperty(*c, table, property, value);
                label += " " + property + "=" + value;
            }
            // canvasState is appended, so the pen and brush left after painting are compared along
            // with the images.
            corpus[label] = render(*c) + canvasState(*c);
        }
    return corpus;
}

TEST(RenderingCorpus, EverySymbolIsPaintedAsTheStoredSet)
{
    const std::map<std::string, std::string> painted = paintCorpus();
    // In update mode, the lines are written in map order, tab-separated, and the comparison is
    // skipped.
    if (std::getenv("QUENZO_UPDATE_CORPUS")) {
        std::ofstream out(corpusFile, std::ios::binary);
        for (const auto& [label, result] : painted)
            out << label << '\t' << result << '\n';
        ASSERT_TRUE(out.good()) << "cannot write " << corpusFile;
        GTEST_SKIP() << "wrote " << painted.size() << " cases to " << corpusFile;
    }
    std::ifstream in(corpusFile, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << corpusFile;
    std::map<std::string, std::string> stored;
    // Each stored line is split at its first tab: the label is before it and the result after it.
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        stored[line.substr(0, tab)] = line.substr(tab + 1);
    }
    // Both directions are checked. A label not in the stored set fails as a new case, and a stored
    // label no longer produced fails too, so the set cannot grow or shrink silently.
    for (const auto& [label, result] : painted) {
        const auto it = stored.find(label);
        if (it == stored.end())
            ADD_FAILURE() << "new case: " << label;
        else
            EXPECT_EQ(result, it->second) << label;
    }
    for (const auto& [label, result] : stored)
        EXPECT_TRUE(painted.count(label)) << "case no longer painted: " << label;
}

// Every case of the corpus painted 1:1 and auto-sized into a 32-bit and an
// 8-bit grey bitmap: the grey image holds the 32-bit image's pixels turned
// grey. Exactly so where the 32-bit image is grey throughout; where colours
// were blended (antialiased text over a coloured ground) blending in grey
// may round the other way, by one level at most.
std::string greyDifference(const TBitmap& colour, const TBitmap& grey)
{
    // A size mismatch is reported at once, before any pixels are compared.
    if (colour.Width() != grey.Width() || colour.Height() != grey.Height())
        return "grey mismatch: size";
    // allGrey stays true only if every colour pixel is exactly the grey of its own level; that is
    // what sets the tolerance to zero.
    bool allGrey = true;
    for (const TColor c : colour.pixels())
        allGrey = allGrey && greyColor(greyLevel(c)) == c;
    const auto levels = grey.greyPixels();
    const auto colours = colour.pixels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int expected = greyLevel(colours[i]);
        const int difference = std::abs(expected - levels[i]);
        // If the colour pixel has level 128 and the grey image holds 129, this passes only when
        // the colour image contains some non-grey pixel.
        if (difference > (allGrey ? 0 : 1))
            return "grey mismatch at pixel " + std::to_string(i) + ": " + std::to_string(levels[i]) + " for colour " +
                   std::to_string(colours[i]);
    }
    return "";
}

std::string paintedInGrey(TSymbolControl& c)
{
    try {
        const TPoint size = c.measure();
        TBitmap colour(size.x, size.y);
        c.paintBarcode(colour.Canvas());
        TBitmap grey(size.x, size.y);
        // Both bitmaps are painted at the measured size; only the grey one is switched to 8 bits
        // per pixel before painting.
        grey.setPixelFormat(TPixelFormat::pf8bit);
        c.paintBarcode(grey.Canvas());
        std::string result = greyDifference(colour, grey);
        TBitmap fittedColour(173, 131);
        c.paintBarcodeAutoSize(fittedColour.Canvas());
        TBitmap fittedGrey(173, 131);
        fittedGrey.setPixelFormat(TPixelFormat::pf8bit);
        c.paintBarcodeAutoSize(fittedGrey.Canvas());
        const std::string fitted = greyDifference(fittedColour, fittedGrey);
        // A 1:1 mismatch is reported first; the auto-sized one is reported only when the 1:1 pair
        // matched, with "auto-sized " in front.
        return result.empty() && !fitted.empty() ? "auto-sized " + fitted : result;
    } catch (const Exception&) {
        return ""; // the corpus checks the errors
    }
}

TEST(RenderingCorpus, GreyBitmapsHoldTheSamePixels)
{
    const std::map<std::string, std::string> painted = paintCorpus(paintedInGrey);
    // Empty results and error cases pass; only a result that mentions "grey mismatch" fails.
    for (const auto& [label, result] : painted)
        EXPECT_EQ(result.find("grey mismatch"), std::string::npos) << label << ": " << result;
}

} // namespace
} // namespace quenzo
