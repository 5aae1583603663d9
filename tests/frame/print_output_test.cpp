// Print-ready output: symbols made at 300 dpi with a 0.5 mm module are read
// back by zxing-cpp from the PNG, from the SVG rasterised by rsvg-convert,
// from the PDF rasterised by pdftoppm and from the EPS rasterised by
// Ghostscript, and their quiet zones measured in each image are at least the
// standard's.
#include "quenzo/Render.h"
#include "quenzo/frame/Exception.h"
#include "support/Decode.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace quenzo {
namespace {

namespace fs = std::filesystem;

constexpr int Dpi = 300;
constexpr int X = 6; // 0.5 mm at 300 dpi, rounded to pixels

struct PrintCase {
    const char* control;
    const char* data;
    std::vector<std::pair<std::string, std::string>> set;
    ZXing::BarcodeFormat format;
    std::string decoded;
    bool linear;
    int left, right, vertical; // the standard's quiet zone in modules
};

const std::vector<PrintCase>& printCases()
{
    static const std::vector<PrintCase> cases = {
        {"barcode1d", "QUENZO-12345", {{"barType", "CODE128"}}, ZXing::BarcodeFormat::Code128, "QUENZO-12345", true,
         10, 10, 0},
        // The add-on is required by the reader: found only where gap and quiet zone allow.
        {"barcode1d",
         "590123412345",
         {{"barType", "EAN13"}, {"UPCEANSupplement5", "true"}, {"supplement", "12345"}},
         ZXing::BarcodeFormat::EAN13,
         "5901234123457 12345",
         true,
         11,
         7,
         0},
        {"qrcode", "https://example.com/print?id=4711", {}, ZXing::BarcodeFormat::QRCode,
         "https://example.com/print?id=4711", false, 4, 4, 4},
        {"datamatrix", "QUENZO PRINT 0123456789", {}, ZXing::BarcodeFormat::DataMatrix, "QUENZO PRINT 0123456789",
         false, 1, 1, 1},
    };
    return cases;
}

RenderOptions printOptions(const PrintCase& c)
{
    RenderOptions options;
    options.dpi = Dpi;
    options.moduleMm = 0.5;
    options.set = c.set;
    return options;
}

class PrintOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("quenzo-print-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    void write(const PrintCase& c, OutputFormat format, const std::string& path)
    {
        const RenderOptions options = printOptions(c);
        const auto control = prepareControl(c.control, c.data, options);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        writeOutput(*control, format, options, f, path);
        ASSERT_EQ(std::fclose(f), 0);
    }

    // Runs a rasteriser; the test fails when it is missing or fails.
    void run(const std::string& command)
    {
        const std::string full = command + " 2>" + file("tool.err");
        ASSERT_EQ(std::system(full.c_str()), 0) << full;
    }

    fs::path dir;
};

ZXing::DecodeHints hintsFor(const PrintCase& c)
{
    ZXing::DecodeHints hints;
    hints.setFormats(c.format);
    if (c.format == ZXing::BarcodeFormat::EAN13)
        hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    return hints;
}

bool dark(TColor c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
}

struct Margins {
    int left = -1, right = -1, top = -1, bottom = -1;
};

// The light margins around the dark pixels: for a linear symbol along the
// middle row (its text may lie in the quiet zone, as EAN-13's first digit
// does), for a matrix symbol around all of them.
Margins measure(const TBitmap& image, bool linear)
{
    int minX = image.Width(), maxX = -1, minY = image.Height(), maxY = -1;
    const int fromY = linear ? image.Height() / 2 : 0;
    const int toY = linear ? fromY + 1 : image.Height();
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (dark(image.pixel(x, y))) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0)
        return {};
    return {minX, image.Width() - 1 - maxX, minY, image.Height() - 1 - maxY};
}

// Ghostscript paints every pixel a PostScript shape touches, so bars may
// grow by a pixel into the quiet zone there.
void expectReadable(const PrintCase& c, const std::string& png, const char* source, int tolerance = 0)
{
    const auto image = testing::readPng(png);
    ASSERT_NE(image, nullptr) << c.control << " " << source;
    const auto decoded = testing::decode(*image, hintsFor(c));
    ASSERT_TRUE(decoded) << c.control << " " << c.data << " from " << source;
    EXPECT_EQ(decoded->text, c.decoded) << source;
    const Margins m = measure(*image, c.linear);
    EXPECT_GE(m.left, c.left * X - tolerance) << c.data << " " << source;
    EXPECT_GE(m.right, c.right * X - tolerance) << c.data << " " << source;
    if (!c.linear) {
        EXPECT_GE(m.top, c.vertical * X - tolerance) << c.data << " " << source;
        EXPECT_GE(m.bottom, c.vertical * X - tolerance) << c.data << " " << source;
    }
}

TEST_F(PrintOutput, DecodesFromPngSvgPdfAndEpsWithTheStandardsQuietZones)
{
    for (const PrintCase& c : printCases()) {
        SCOPED_TRACE(c.data);
        write(c, OutputFormat::Png, file("s.png"));
        write(c, OutputFormat::Svg, file("s.svg"));
        write(c, OutputFormat::Pdf, file("s.pdf"));
        write(c, OutputFormat::Eps, file("s.eps"));
        expectReadable(c, file("s.png"), "PNG");

        run("rsvg-convert --dpi-x 300 --dpi-y 300 -o " + file("svg.png") + " " + file("s.svg"));
        expectReadable(c, file("svg.png"), "SVG");
        run("pdftoppm -r 300 -png -singlefile " + file("s.pdf") + " " + file("pdf"));
        expectReadable(c, file("pdf.png"), "PDF");
        run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r300 -dEPSCrop -sOutputFile=" + file("eps.png") + " " +
            file("s.eps"));
        expectReadable(c, file("eps.png"), "EPS", 1);

        // The vector pages are the raster image's size at 300 dpi, the bars in the same places.
        const auto png = testing::readPng(file("s.png"));
        for (const char* rasterised : {"svg.png", "pdf.png"}) {
            const auto other = testing::readPng(file(rasterised));
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(other->Width(), png->Width()) << rasterised;
            EXPECT_EQ(other->Height(), png->Height()) << rasterised;
            const Margins a = measure(*png, c.linear), b = measure(*other, c.linear);
            EXPECT_EQ(a.left, b.left) << rasterised;
            EXPECT_EQ(a.right, b.right) << rasterised;
        }
    }
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The page is the symbol's size: pixels at the dpi in points, or in
// millimetres for SVG; PDF and EPS name their size in their headers.
TEST_F(PrintOutput, PagesAreTheSizeOfTheSymbol)
{
    const PrintCase& qr = printCases()[2];
    const RenderOptions options = printOptions(qr);
    const auto control = prepareControl(qr.control, qr.data, options);
    const TPoint size = renderedSize(*control, options.maxPixels);
    write(qr, OutputFormat::Eps, file("q.eps"));
    write(qr, OutputFormat::Svg, file("q.svg"));
    write(qr, OutputFormat::Pdf, file("q.pdf"));

    std::smatch m;
    const std::string eps = slurp(file("q.eps"));
    EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
    ASSERT_TRUE(std::regex_search(eps, m, std::regex("%%BoundingBox: 0 0 (\\d+) (\\d+)")));
    const int points = (size.x * 72 + Dpi - 1) / Dpi;
    EXPECT_EQ(std::stoi(m[1]), points);
    EXPECT_EQ(std::stoi(m[2]), points);

    const std::string svg = slurp(file("q.svg"));
    ASSERT_TRUE(std::regex_search(svg, m, std::regex("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"")));
    EXPECT_NEAR(std::stod(m[1]), size.x * 25.4 / Dpi, 1e-4);
    EXPECT_LE(std::stod(m[1]), size.x * 25.4 / Dpi);
    EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(size.x) + ' ' + std::to_string(size.y) + '"'),
              std::string::npos);

    const std::string pdf = slurp(file("q.pdf"));
    ASSERT_TRUE(std::regex_search(pdf, m, std::regex("/MediaBox \\[ ?0 0 ([0-9.]+) ([0-9.]+) ?\\]")));
    EXPECT_NEAR(std::stod(m[1]), size.x * 72.0 / Dpi, 0.01);
}

// The PNG records the dpi: 300 dots per inch are 11,811 per metre.
TEST_F(PrintOutput, PngRecordsTheDpi)
{
    write(printCases()[2], OutputFormat::Png, file("r.png"));
    const std::string png = slurp(file("r.png"));
    const std::size_t at = png.find("pHYs");
    ASSERT_NE(at, std::string::npos);
    auto be32 = [&](std::size_t i) {
        return (static_cast<unsigned char>(png[i]) << 24) | (static_cast<unsigned char>(png[i + 1]) << 16) |
               (static_cast<unsigned char>(png[i + 2]) << 8) | static_cast<unsigned char>(png[i + 3]);
    };
    EXPECT_EQ(be32(at + 4), 11811);
    EXPECT_EQ(be32(at + 8), 11811);
    EXPECT_EQ(png[at + 12], 1); // per metre
}

// Text in PDF output is text: the digits of an EAN-13 can be found in the file
// as a font and drawn glyphs, not as pixels.
TEST_F(PrintOutput, PdfTextIsText)
{
    const PrintCase& ean = printCases()[1];
    write(ean, OutputFormat::Pdf, file("e.pdf"));
    const std::string pdf = slurp(file("e.pdf"));
    EXPECT_NE(pdf.find("/FontFile"), std::string::npos);
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
    run("pdftotext " + file("e.pdf") + " " + file("e.txt"));
    const std::string text = slurp(file("e.txt"));
    EXPECT_NE(text.find("901234"), std::string::npos) << text;
    EXPECT_NE(text.find("12345"), std::string::npos) << text;
}

// Without a dpi the page is laid out at 96 dpi: a pixel is 0.75 pt.
TEST_F(PrintOutput, VectorPagesDefaultTo96Dpi)
{
    RenderOptions options;
    const auto control = prepareControl("qrcode", "default dpi", options);
    const TPoint size = renderedSize(*control, options.maxPixels);
    std::FILE* f = std::fopen(file("d.eps").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    writeOutput(*control, OutputFormat::Eps, options, f, file("d.eps"));
    std::fclose(f);
    std::smatch m;
    const std::string eps = slurp(file("d.eps"));
    ASSERT_TRUE(std::regex_search(eps, m, std::regex("%%BoundingBox: 0 0 (\\d+) (\\d+)")));
    EXPECT_EQ(std::stoi(m[1]), (size.x * 3 + 3) / 4);
}

} // namespace
} // namespace quenzo

namespace quenzo {
namespace {

// The compact SVG the one-call API writes (light modules over the light
// background left out, pixel columns as rectangles) and the PDF show the
// raster image's pixels exactly: rasterised at their own size they equal the PNG.
TEST_F(PrintOutput, SvgAndPdfShowTheRasterPixels)
{
    struct Case {
        const char* control;
        const char* data;
        std::vector<std::pair<std::string, std::string>> set;
    };
    const Case cases[] = {
        {"datamatrix", "QUENZO PRINT 0123456789", {}},
        {"datamatrix", "rectangle", {{"PreferredFormat", "C16X36"}}},
        {"qrcode", "https://example.com/print", {}},
        {"microqrcode", "12345", {}},
        {"pdf417", "Hello World PDF417 example text 0123456789", {}},
        {"micropdf417", "MicroPDF417", {}},
        {"azteccode", "Hello Aztec 0123456789", {}},
        {"barcode1d", "QUENZO-12345", {{"barType", "CODE128"}}},
        {"maxicode", "Hello MaxiCode", {}},
    };
    for (const Case& c : cases) {
        RenderOptions options;
        options.noText = true;
        options.set = c.set;
        const auto control = prepareControl(c.control, c.data, options);
        const auto png = paintImage(*control, options.maxPixels);
        {
            std::ofstream svg(file("c.svg"), std::ios::binary);
            svg << paintSvg(*control, options);
        }
        {
            std::FILE* pdf = std::fopen(file("c.pdf").c_str(), "wb");
            ASSERT_NE(pdf, nullptr);
            writeOutput(*control, OutputFormat::Pdf, options, pdf, file("c.pdf"));
            std::fclose(pdf);
        }
        run("rsvg-convert -b white -o " + file("c.png") + " " + file("c.svg"));
        // Without a dpi the page is at 96 dpi: one pixel of the image per pixel.
        run("pdftoppm -r 96 -png -singlefile " + file("c.pdf") + " " + file("p"));
        for (const char* rasterised : {"c.png", "p.png"}) {
            const auto other = testing::readPng(file(rasterised));
            ASSERT_NE(other, nullptr);
            ASSERT_EQ(other->Width(), png->Width()) << c.control << " " << rasterised;
            ASSERT_EQ(other->Height(), png->Height()) << c.control << " " << rasterised;
            // MaxiCode's bull's-eye rings are smooth curves in vector output:
            // pixels along their edges may differ, nothing else.
            int different = 0;
            for (int y = 0; y < png->Height(); ++y)
                for (int x = 0; x < png->Width(); ++x)
                    different += dark(png->pixel(x, y)) != dark(other->pixel(x, y));
            if (std::string_view(c.control) == "maxicode")
                EXPECT_LT(different, 400) << c.control << " " << rasterised;
            else
                EXPECT_EQ(different, 0) << c.control << " " << rasterised;
        }
    }
}

} // namespace
} // namespace quenzo
