// zint's side: ZBarcode_Encode for the module matrix, ZBarcode_Encode_and_Buffer
// for the bitmap (24-bit RGB, scale 0.5 = one pixel per module).
#include "Sides.h"

#include <zint.h>

#include <stdexcept>

namespace bench {
namespace {

using quenzo::ModuleMatrix;

int symbologyId(Symbology s)
{
    switch (s) {
    case Symbology::QRCode:
        return BARCODE_QRCODE;
    case Symbology::DataMatrix:
        return BARCODE_DATAMATRIX;
    case Symbology::PDF417:
        return BARCODE_PDF417;
    case Symbology::Code128:
        return BARCODE_CODE128;
    case Symbology::MaxiCode:
        return BARCODE_MAXICODE;
    case Symbology::MicroQRCode:
        return BARCODE_MICROQR;
    case Symbology::Aztec:
        return BARCODE_AZTEC;
    case Symbology::EAN13:
        return BARCODE_EANX;
    }
    return 0;
}

int qrLevel(char level)
{
    switch (level) {
    case 'L':
        return 1;
    case 'M':
        return 2;
    case 'Q':
        return 3;
    case 'H':
        return 4;
    }
    throw std::runtime_error(std::string("no QR level ") + level);
}

// One symbol structure reused run after run, as a server would keep it:
// ZBarcode_Clear frees the last output, the options are set anew.
class ZintRunner final : public Runner {
public:
    ZintRunner(const Request& r, Stage stage) : FRequest(r), FStage(stage), FSymbol(ZBarcode_Create())
    {
        if (!FSymbol)
            throw std::runtime_error("zint: ZBarcode_Create failed");
    }
    ~ZintRunner() override { ZBarcode_Delete(FSymbol); }
    ZintRunner(const ZintRunner&) = delete;
    ZintRunner& operator=(const ZintRunner&) = delete;

    void run() override
    {
        ZBarcode_Clear(FSymbol);
        configure();
        const auto* data = reinterpret_cast<const unsigned char*>(FRequest.data.data());
        const int length = static_cast<int>(FRequest.data.size());
        const int status = FStage == Stage::Matrix ? ZBarcode_Encode(FSymbol, data, length)
                                                   : ZBarcode_Encode_and_Buffer(FSymbol, data, length, 0);
        if (status >= ZINT_ERROR)
            throw std::runtime_error(std::string("zint: ") + FSymbol->errtxt);
    }

    ModuleMatrix result() const override
    {
        if (FStage == Stage::Matrix) {
            ModuleMatrix m(FSymbol->width, FSymbol->rows);
            for (int y = 0; y < FSymbol->rows; ++y)
                for (int x = 0; x < FSymbol->width; ++x)
                    m.set(x, y, (FSymbol->encoded_data[y][x >> 3] >> (x & 7)) & 1);
            return m;
        }
        ModuleMatrix dark(FSymbol->bitmap_width, FSymbol->bitmap_height);
        const unsigned char* rgb = FSymbol->bitmap;
        for (int y = 0; y < FSymbol->bitmap_height; ++y)
            for (int x = 0; x < FSymbol->bitmap_width; ++x, rgb += 3)
                dark.set(x, y, rgb[0] < 128);
        return dark;
    }

private:
    void configure()
    {
        zint_symbol& s = *FSymbol;
        s.symbology = symbologyId(FRequest.symbology);
        s.input_mode = DATA_MODE; // the bytes as they are
        s.show_hrt = 0;
        s.scale = 0.5f; // zint's raster X-dimension is 2 pixels at scale 1
        s.output_options = FStage == Stage::Bitmap && (FRequest.quietX || FRequest.quietY) ? BARCODE_QUIET_ZONES : 0;
        switch (FRequest.symbology) {
        case Symbology::QRCode:
            s.option_1 = qrLevel(FRequest.qrLevel); // given, so zint does not raise it
            s.option_2 = 0;
            break;
        case Symbology::DataMatrix:
            break;
        case Symbology::PDF417:
            s.option_1 = FRequest.pdfLevel;
            s.option_2 = FRequest.pdfColumns;
            s.input_mode |= HEIGHTPERROW_MODE;
            s.height = static_cast<float>(FRequest.rowHeight);
            break;
        case Symbology::Code128:
            s.height = static_cast<float>(FRequest.rowHeight);
            break;
        case Symbology::MaxiCode:
            s.option_1 = FRequest.maxicodeMode;
            // zint draws MaxiCode about 300 pixels wide at scale 1 (10 per
            // module): the size Quenzo paints at 300 dots per inch.
            s.scale = static_cast<float>(FRequest.maxicodeDpi) / 300.0f;
            break;
        case Symbology::MicroQRCode:
            s.option_1 = FRequest.qrLevel == 'Q' ? 3 : FRequest.qrLevel == 'M' ? 2 : 1;
            s.option_2 = FRequest.microVersion;
            break;
        case Symbology::Aztec:
            s.option_2 = FRequest.aztecZintSize; // the same size as the others
            break;
        case Symbology::EAN13:
            s.height = static_cast<float>(FRequest.rowHeight);
            s.guard_descent = 0; // guards as long as the other bars, as the others draw them without text
            // The same quiet zone left and right, as zxing-cpp draws it, instead
            // of zint's own 11 and 7 modules.
            s.output_options = BARCODE_NO_QUIET_ZONES;
            s.whitespace_width = FStage == Stage::Bitmap ? FRequest.quietX : 0;
            break;
        }
    }

    Request FRequest;
    Stage FStage;
    zint_symbol* FSymbol;
};

} // namespace

std::unique_ptr<Runner> makeZint(const Request& r, Stage stage) { return std::make_unique<ZintRunner>(r, stage); }

std::string zintIncludes(Symbology symbology, Stage stage)
{
    if (symbology == Symbology::MaxiCode && stage == Stage::Bitmap)
        return "ZBarcode_Clear on a kept zint_symbol, options set, ZBarcode_Encode_and_Buffer: encoding and a new "
               "24-bit RGB bitmap at scale 1 (about 300 x 300 pixels, as Quenzo at 300 dpi), no text";
    if (stage == Stage::Matrix)
        return "ZBarcode_Clear on a kept zint_symbol, options set, ZBarcode_Encode (the modules in "
               "encoded_data)";
    if (symbology == Symbology::EAN13)
        return "ZBarcode_Clear on a kept zint_symbol, options set, ZBarcode_Encode_and_Buffer: encoding and a new "
               "24-bit RGB bitmap at scale 0.5 (one pixel per module), BARCODE_NO_QUIET_ZONES with 9 modules of "
               "whitespace left and right, guard descent 0, no text";
    return "ZBarcode_Clear on a kept zint_symbol, options set, ZBarcode_Encode_and_Buffer: encoding and a new "
           "24-bit RGB bitmap at scale 0.5 (one pixel per module), BARCODE_QUIET_ZONES, no text";
}

std::string zintVersion()
{
    const int v = ZBarcode_Version(); // 21101 = 2.11.1
    return std::to_string(v / 10000) + "." + std::to_string(v / 100 % 100) + "." + std::to_string(v % 100);
}

} // namespace bench
