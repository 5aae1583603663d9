// Quenzo's side: the module matrix from the encoders the controls call, and
// the bitmap from the controls' own paint at one pixel per module.
#include "Sides.h"

#include "datamatrix/Encoder.h"
#include "linear/Encoders.h"
#include "maxicode/Encoder.h"
#include "pdf417/InputBytes.h"
#include "pdf417/Pdf417Encoder.h"
#include "pdf417/Pdf417Matrix.h"
#include "quenzo/datamatrix/Datamatrix.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/linear/Barcode1D.h"
#include "quenzo/maxicode/Maxicode.h"
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/qr/QRCode.h"
#include "quenzo/aztec/AztecCode.h"
#include "quenzo/qr/MicroQRCode.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace bench {
namespace {

using quenzo::ModuleMatrix;

// Widens each byte by its unsigned value into one UTF-16 unit, so byte 0xA0 becomes U+00A0 rather
// than a sign-extended unit, and the controls see the request's bytes one character each.
std::u16string wide(const std::string& bytes)
{
    std::u16string s;
    s.reserve(bytes.size());
    for (const char c : bytes)
        s.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return s;
}

// Same letter mapping as the other sides. An unknown letter throws while the runner is being
// built.
quenzo::TQRCodeECLevel qrLevel(char level)
{
    switch (level) {
    case 'L':
        return quenzo::TQRCodeECLevel::LEVEL_L;
    case 'M':
        return quenzo::TQRCodeECLevel::LEVEL_M;
    case 'Q':
        return quenzo::TQRCodeECLevel::LEVEL_Q;
    case 'H':
        return quenzo::TQRCodeECLevel::LEVEL_H;
    }
    throw std::runtime_error(std::string("no QR level ") + level);
}

// Micro QR Code has no level H here, so 'H' throws just as an unknown letter does.
quenzo::TMicroQRCodeECLevel microQrLevel(char level)
{
    switch (level) {
    case 'L':
        return quenzo::TMicroQRCodeECLevel::LEVEL_L;
    case 'M':
        return quenzo::TMicroQRCodeECLevel::LEVEL_M;
    case 'Q':
        return quenzo::TMicroQRCodeECLevel::LEVEL_Q;
    }
    throw std::runtime_error(std::string("no Micro QR level ") + level);
}

// The control's settings for a request: the version given, as to the peers.
void configureMicroQr(quenzo::TMicroQRCode& c, const Request& r)
{
    c.code = wide(r.data);
    c.correctionLevel = microQrLevel(r.qrLevel);
    // preferredVersion takes the request's version number as it stands, for example 4 for the M4-L
    // case.
    c.preferredVersion = r.microVersion;
}

// ---- module matrices ----

class QrMatrix final : public Runner {
public:
    // Configured once at construction; only the encoding is repeated on each run.
    explicit QrMatrix(const Request& r)
    {
        FControl.code = wide(r.data);
        FControl.correctionLevel = qrLevel(r.qrLevel);
    }
    void run() override { FControl.encodeSymbol(); }
    // Reads the modules of the bitmap the control built in its last encodeSymbol, so result is
    // meaningful only after a run.
    ModuleMatrix result() const override { return FControl.bitmap()->modules(); }

private:
    quenzo::TQRCode FControl;
};

// Shares configureMicroQr with the painted Micro QR control, so both stages encode with the same
// settings.
class MicroQrMatrix final : public Runner {
public:
    explicit MicroQrMatrix(const Request& r) { configureMicroQr(FControl, r); }
    void run() override { FControl.encodeSymbol(); }
    ModuleMatrix result() const override { return FControl.bitmap()->modules(); }

private:
    quenzo::TMicroQRCode FControl;
};

class DatamatrixMatrix final : public Runner {
public:
    // The data is widened once at construction, outside the timed run.
    explicit DatamatrixMatrix(const Request& r) : FCode(wide(r.data)) {}
    void run() override
    {
        // Input reading sits inside run, so its cost is timed with each encoding. The text is
        // encoded with automatic encodation and automatic size.
        const auto text = quenzo::datamatrix::readInput(FCode, false);
        FSymbol = quenzo::datamatrix::encodeSymbol(text, quenzo::datamatrix::TEncoding::E_AUTO,
                                                   quenzo::datamatrix::TFormat::AUTO);
    }
    ModuleMatrix result() const override { return FSymbol.modules; }

private:
    std::u16string FCode;
    quenzo::datamatrix::EncodedSymbol FSymbol;
};

class Pdf417Matrix final : public Runner {
public:
    explicit Pdf417Matrix(const Request& r) : FCode(wide(r.data))
    {
        FOptions.columns = r.pdfColumns;
        FOptions.ecLevel = r.pdfLevel;
        if (r.pdfAuto)
            FOptions.mode = quenzo::pdf417::TEncoding::PDF_AUTO;
    }
    void run() override
    {
        // Byte conversion, compaction and matrix building are all repeated on each run; only the
        // options are set once.
        const auto bytes = quenzo::pdf417::inputBytes(FCode, "PDF417");
        const auto symbol = quenzo::pdf417::encodePdf417(bytes, 0, {}, FOptions);
        // The matrix takes its rows and columns from the encoded symbol, so a PDF_AUTO request
        // whose compaction needs more rows gives a taller matrix with the same columns.
        FModules = quenzo::pdf417::pdf417Matrix(symbol.codewords, symbol.rows, symbol.columns, FOptions.ecLevel, false);
    }
    ModuleMatrix result() const override { return FModules; }

private:
    std::u16string FCode;
    quenzo::pdf417::Pdf417Options FOptions;
    ModuleMatrix FModules;
};

// The bar pattern of a linear symbol from the encoder TBarcode1D calls.
class LinearMatrix final : public Runner {
public:
    explicit LinearMatrix(const Request& r) : FCode(wide(r.data))
    {
        // Any symbology other than EAN13 is encoded as Code 128; the request's symbology is not
        // checked further.
        FType = r.symbology == Symbology::EAN13 ? quenzo::TSymbology::EAN13 : quenzo::TSymbology::CODE128;
        // Only a request with code128Auto changes the set; otherwise the default set of
        // LinearOptions stays.
        if (r.code128Auto)
            FOptions.code128Set = quenzo::linear::code128AutoSet;
    }
    void run() override { FSymbol = quenzo::linear::encode(FType, FCode, FOptions); }
    // Expands the run-length elements into one row. The width is the sum of their module counts,
    // and each element then fills that many modules dark or light. For example, elements of 2
    // dark, 1 light and 1 dark give width 4 and the row 1101.
    ModuleMatrix result() const override
    {
        int width = 0;
        for (const auto& e : FSymbol.elements)
            width += e.modules;
        ModuleMatrix row(width, 1);
        int x = 0;
        for (const auto& e : FSymbol.elements)
            for (int i = 0; i < e.modules; ++i, ++x)
                row.set(x, 0, e.bar);
        return row;
    }

private:
    std::u16string FCode;
    quenzo::TSymbology FType;
    quenzo::linear::LinearOptions FOptions; // check character on
    quenzo::linear::LinearSymbol FSymbol;
};

class MaxicodeMatrix final : public Runner {
public:
    explicit MaxicodeMatrix(const Request& r)
    {
        FRequest.text = wide(r.data);
        FRequest.mode = r.maxicodeMode;
    }
    // Both the codeword encoding and the module placement run each time; the request stays fixed.
    void run() override { FModules = quenzo::maxicode::placeModules(quenzo::maxicode::encode(FRequest).codewords); }
    ModuleMatrix result() const override { return FModules; }

private:
    quenzo::maxicode::Request FRequest;
    ModuleMatrix FModules;
};

// zint's size number as TAztecConfiguration: compact 1 to 4 layers and
// full-range 1 to 4 alternate by capacity, larger full-range sizes follow.
quenzo::TAztecConfiguration aztecConfiguration(int zintSize)
{
    // Sizes 1 to 4 map to odd configurations and 5 to 8 to even ones: 1, 2, 3, 4 give 1, 3, 5, 7,
    // and 5, 6, 7, 8 give 2, 4, 6, 8. Sizes 9 to 36 keep their number, so 25 stays 25, and
    // anything else throws.
    if (zintSize >= 1 && zintSize <= 4)
        return static_cast<quenzo::TAztecConfiguration>(2 * zintSize - 1);
    if (zintSize >= 5 && zintSize <= 8)
        return static_cast<quenzo::TAztecConfiguration>(2 * (zintSize - 4));
    if (zintSize >= 9 && zintSize <= 36)
        return static_cast<quenzo::TAztecConfiguration>(zintSize);
    throw std::runtime_error("no Aztec size " + std::to_string(zintSize));
}

void configureAztec(quenzo::TAztecCode& c, const Request& r)
{
    c.Code = wide(r.data);
    c.CorrectionLevel = r.aztecPercent;
    c.PreferredConfiguration = aztecConfiguration(r.aztecZintSize);
    c.AutoConfigurate = false; // the size given, as zint's option_2 gives it
}

class AztecMatrix final : public Runner {
public:
    explicit AztecMatrix(const Request& r) { configureAztec(FControl, r); }
    // buildSymbol repeats the whole build each run, with the configuration fixed because
    // AutoConfigurate is off.
    void run() override { FControl.buildSymbol(); }
    ModuleMatrix result() const override { return FControl.bitmap()->modules(); }

private:
    quenzo::TAztecCode FControl;
};

// ---- bitmaps ----

// A control painted 1:1 onto a new white bitmap of the symbol's size with its
// quiet zones, as a label server paints into the image it sends on. The size
// is known beforehand (from the matrix), as it is for a label layout.
template <class Control>
class Painted final : public Runner {
public:
    // configure is called once here and not kept, so lambdas that capture the request by reference
    // need it alive only during construction. Width and Height are then set to the image size
    // computed beforehand.
    Painted(const std::function<void(Control&)>& configure, int width, int height,
            void (*beforePaint)(Control&) = nullptr)
        : FWidth(width), FHeight(height), FBeforePaint(beforePaint)
    {
        configure(FControl);
        FControl.Width = width;
        FControl.Height = height;
    }
    void run() override
    {
        FImage.reset(); // the previous image goes as it would after being sent
        FImage.emplace(FWidth, FHeight, quenzo::TPixelFormat::pf8bit); // a grey byte per pixel, as zxing-cpp's image
        // The optional hook runs before every paint, for controls that must be told to encode
        // again.
        if (FBeforePaint)
            FBeforePaint(FControl);
        // Painting into the new image's canvas is the timed work: the control's own encoding and
        // drawing.
        FControl.paintBarcode(FImage->Canvas());
    }
    ModuleMatrix result() const override
    {
        // Any pixel other than clWhite counts as dark. The matrix covers the whole image, quiet
        // zones included, so its size can be compared with the expected bitmap size.
        ModuleMatrix dark(FImage->Width(), FImage->Height());
        for (int y = 0; y < FImage->Height(); ++y)
            for (int x = 0; x < FImage->Width(); ++x)
                dark.set(x, y, FImage->pixel(x, y) != quenzo::clWhite);
        return dark;
    }

private:
    Control FControl;
    int FWidth;
    int FHeight;
    void (*FBeforePaint)(Control&);
    std::optional<quenzo::TBitmap> FImage;
};

// The symbol's size in modules, from one untimed encoding.
ModuleMatrix modulesOf(const Request& r)
{
    // Builds and runs a matrix runner outside any timing, only to learn the symbol's width and
    // height in modules.
    auto matrix = makeQuenzo(r, Stage::Matrix);
    matrix->run();
    return matrix->result();
}

// MaxiCode at the request's resolution, on an image of the size its
// measuring run gives (margins 0: the symbol fills it).
std::unique_ptr<Runner> maxicodeBitmap(const Request& r)
{
    // The same settings serve the measuring probe and the painted control, so both arrive at one
    // size.
    const auto configure = [r](quenzo::TMaxicode& c) {
        c.data = wide(r.data);
        c.mode = r.maxicodeMode;
        c.setResolution(r.maxicodeDpi);
    };
    quenzo::TMaxicode probe;
    configure(probe);
    // measure gives the pixel size at the resolution set, and that becomes the image size with no
    // margins added; the case expects about 300 x 300 at 300 dpi.
    const quenzo::TPoint size = probe.measure();
    return std::make_unique<Painted<quenzo::TMaxicode>>(configure, size.x, size.y);
}

std::unique_ptr<Runner> bitmap(const Request& r)
{
    // MaxiCode's size comes from the control in pixels, not from modules times row height, so it
    // takes its own path.
    if (r.symbology == Symbology::MaxiCode)
        return maxicodeBitmap(r);
    const ModuleMatrix m = modulesOf(r);
    // The width is the modules plus the quiet zone on both sides, and the height is the rows times
    // the row height plus the quiet zone above and below. For example, PDF417 with 579 x 30
    // modules, quiet zone 2 and row height 4 gives 583 x 124.
    const int width = m.width() + 2 * r.quietX;
    const int height = m.height() * r.rowHeight + 2 * r.quietY;
    switch (r.symbology) {
    case Symbology::QRCode:
        // Each configuring lambda captures r by reference. That holds because Painted calls it
        // inside its constructor, before bitmap returns.
        return std::make_unique<Painted<quenzo::TQRCode>>(
            [&](quenzo::TQRCode& c) {
                c.code = wide(r.data);
                c.correctionLevel = qrLevel(r.qrLevel);
                c.moduleWidth = 1;
                // Only quietX is passed as the margin; the QR requests set quietX and quietY
                // alike.
                c.marginPixels = r.quietX;
            },
            width, height);
    case Symbology::DataMatrix:
        return std::make_unique<Painted<quenzo::TDatamatrix>>(
            [&](quenzo::TDatamatrix& c) {
                c.Code = wide(r.data);
                c.Encoding = quenzo::TDatamatrix::TEncoding::E_AUTO;
                c.PixelsDot = 1;
                c.Margin = r.quietX;
            },
            width, height,
            // The control encodes only while rebuild is set: every run encodes.
            [](quenzo::TDatamatrix& c) { c.rebuild = true; });
    case Symbology::PDF417:
        return std::make_unique<Painted<quenzo::TPDF417>>(
            [&](quenzo::TPDF417& c) {
                c.Code = wide(r.data);
                c.PDFColumns = r.pdfColumns;
                c.PDFECLevel = r.pdfLevel;
                if (r.pdfAuto)
                    c.PDFMode = quenzo::pdf417::TEncoding::PDF_AUTO;
                c.BarWidthPixels = 1;
                c.BarHeightPixels = r.rowHeight;
                c.LeftMargin = r.quietX;
                c.TopMargin = r.quietY;
            },
            width, height);
    case Symbology::Code128:
    case Symbology::EAN13:
        return std::make_unique<Painted<quenzo::TBarcode1D>>(
            [&](quenzo::TBarcode1D& c) {
                // Same symbology choice as LinearMatrix: EAN13, otherwise Code 128.
                c.barType = r.symbology == Symbology::EAN13 ? quenzo::TSymbology::EAN13 : quenzo::TSymbology::CODE128;
                if (r.code128Auto)
                    c.Code128Set = std::u16string(quenzo::linear::code128AutoSet);
                c.Code = wide(r.data);
                c.X = 1;
                c.BarHeightPixels = r.rowHeight - 1; // bars include their bottom pixel row
                c.LeftMargin = r.quietX;
                c.TopMargin = r.quietY;
                c.Font.reset(); // bars only, like the peers
            },
            width, height);
    case Symbology::MaxiCode:
        // MaxiCode never gets here because it returned early; the break leads to the null result.
        break; // maxicodeBitmap
    case Symbology::MicroQRCode:
        return std::make_unique<Painted<quenzo::TMicroQRCode>>(
            [&](quenzo::TMicroQRCode& c) {
                configureMicroQr(c, r);
                c.moduleWidth = 1;
                c.marginPixels = r.quietX;
            },
            width, height);
    case Symbology::Aztec:
        return std::make_unique<Painted<quenzo::TAztecCode>>(
            [&](quenzo::TAztecCode& c) {
                configureAztec(c, r);
                c.ModuleSize = 1;
                c.Margin = r.quietX;
            },
            width, height);
    }
    // Reached only for a symbology value outside those handled, giving no runner.
    return nullptr;
}

} // namespace

std::unique_ptr<Runner> makeQuenzo(const Request& r, Stage stage)
{
    // The bitmap stage has its own factory, which may encode once untimed to size the image. The
    // matrix stage only constructs, so no encoding happens before the first run.
    if (stage == Stage::Bitmap)
        return bitmap(r);
    switch (r.symbology) {
    case Symbology::QRCode:
        return std::make_unique<QrMatrix>(r);
    case Symbology::DataMatrix:
        return std::make_unique<DatamatrixMatrix>(r);
    case Symbology::PDF417:
        return std::make_unique<Pdf417Matrix>(r);
    case Symbology::Code128:
    case Symbology::EAN13:
        return std::make_unique<LinearMatrix>(r);
    case Symbology::MaxiCode:
        return std::make_unique<MaxicodeMatrix>(r);
    case Symbology::MicroQRCode:
        return std::make_unique<MicroQrMatrix>(r);
    case Symbology::Aztec:
        return std::make_unique<AztecMatrix>(r);
    }
    // A symbology value not named above gives no runner.
    return nullptr;
}

// Describes in words what one timed run of each runner above covers, stage by stage; the bitmap
// texts name the steps inside each control's paintBarcode.
std::string quenzoIncludes(Symbology symbology, Stage stage)
{
    if (stage == Stage::Bitmap) {
        switch (symbology) {
        case Symbology::QRCode:
            return "a new white 8-bit grey TBitmap, TQRCode::paintBarcode (property checks, encoding, version and mask "
                   "choice, background fill, one rectangle per dark module) at moduleWidth 1";
        case Symbology::DataMatrix:
            return "a new white 8-bit grey TBitmap, TDatamatrix::paintBarcode with rebuild set (encoding, background "
                   "fill, every module drawn) at PixelsDot 1";
        case Symbology::PDF417:
            return "a new white 8-bit grey TBitmap, TPDF417::paintBarcode (byte conversion, compaction, Reed-Solomon, "
                   "rows, background fill, one rectangle per bar) at BarWidthPixels 1";
        case Symbology::Code128:
        case Symbology::EAN13:
            return "a new white 8-bit grey TBitmap, TBarcode1D::paintBarcode (encoding, background fill, one rectangle "
                   "per bar) at X 1, without the text line (Font unset)";
        case Symbology::MaxiCode:
            return "a new white 8-bit grey TBitmap, TMaxicode::paintBarcode at 300 dpi (geometry, encoding, "
                   "Reed-Solomon, background fill, bull's-eye rings, every dark hexagon pixel by pixel)";
        case Symbology::MicroQRCode:
            return "a new white 8-bit grey TBitmap, TMicroQRCode::paintBarcode (property checks, encoding, mask choice, "
                   "background fill, one rectangle per dark module) at moduleWidth 1";
        case Symbology::Aztec:
            return "a new white 8-bit grey TBitmap, TAztecCode::paintBarcode (property checks, encoding, size choice, "
                   "stuffing, Reed-Solomon, module map, background fill, the dark modules) at ModuleSize 1";
        }
    }
    switch (symbology) {
    case Symbology::QRCode:
        return "TQRCode::encodeSymbol: property checks, segmentation, codewords, Reed-Solomon, matrix, mask choice; "
               "a new TQRBitMap";
    case Symbology::DataMatrix:
        return "the encoder TDatamatrix calls: input reading, automatic encodation, size choice, Reed-Solomon, "
               "placement into a new ModuleMatrix";
    case Symbology::PDF417:
        return "the encoder TPDF417 calls: byte conversion, compaction, Reed-Solomon, rows of modules in a new "
               "ModuleMatrix";
    case Symbology::Code128:
        return "the Code 128 encoder TBarcode1D calls: set choice, check character, bar and space widths";
    case Symbology::EAN13:
        return "the EAN-13 encoder TBarcode1D calls: digit check, check digit, number sets, bar and space widths";
    case Symbology::MaxiCode:
        return "the encoder TMaxicode calls: code sets, primary message, Reed-Solomon, placement into a new "
               "ModuleMatrix";
    case Symbology::MicroQRCode:
        return "TMicroQRCode::encodeSymbol: property checks, segmentation, codewords, Reed-Solomon, matrix, mask "
               "choice; a new TMicroQRBitMap";
    case Symbology::Aztec:
        return "TAztecCode::buildSymbol: property checks, text to bits, size choice, bit stuffing, Reed-Solomon, "
               "mode message and layers in a new TAztecMap";
    }
    // An empty description for a symbology value not named above.
    return {};
}

} // namespace bench
