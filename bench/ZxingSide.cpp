// zxing-cpp's side: MultiFormatWriter::encode at size 0, which gives the
// symbol at one module per cell (a BitMatrix of one byte per cell); the bitmap
// adds the quiet zone and converts to an 8-bit grey image with ToMatrix, as
// zxing-cpp's own writer example does before saving.
#include "Sides.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ZXVersion.h>

#include <optional>
#include <stdexcept>

namespace bench {
namespace {

using quenzo::ModuleMatrix;

ZXing::BarcodeFormat formatOf(Symbology s)
{
    switch (s) {
    case Symbology::QRCode:
        return ZXing::BarcodeFormat::QRCode;
    case Symbology::DataMatrix:
        return ZXing::BarcodeFormat::DataMatrix;
    case Symbology::PDF417:
        return ZXing::BarcodeFormat::PDF417;
    case Symbology::Code128:
        return ZXing::BarcodeFormat::Code128;
    case Symbology::MaxiCode:
        break; // zxing-cpp 1.4 reads MaxiCode but does not write it
    case Symbology::MicroQRCode:
        break; // zxing-cpp reads Micro QR Code but does not write it
    case Symbology::Aztec:
        return ZXing::BarcodeFormat::Aztec;
    case Symbology::EAN13:
        return ZXing::BarcodeFormat::EAN13;
    }
    return ZXing::BarcodeFormat::None;
}

// MultiFormatWriter's levels 0 to 8: QR Code takes (level - 1) / 2 as L, M, Q, H.
int eccLevel(const Request& r)
{
    if (r.symbology == Symbology::PDF417)
        return r.pdfLevel;
    if (r.symbology == Symbology::Aztec) // the writer takes level * 100 / 8 percent
        return (r.aztecPercent * 8 + 50) / 100;
    if (r.symbology != Symbology::QRCode)
        return -1;
    switch (r.qrLevel) {
    case 'L':
        return 1;
    case 'M':
        return 3;
    case 'Q':
        return 5;
    case 'H':
        return 7;
    }
    throw std::runtime_error(std::string("no QR level ") + r.qrLevel);
}

// zxing-cpp draws PDF417 rows four cells high.
constexpr int zxingPdf417RowHeight = 4;

class ZxingRunner final : public Runner {
public:
    ZxingRunner(const Request& r, Stage stage) : FWriter(formatOf(r.symbology)), FStage(stage)
    {
        for (const char c : r.data)
            FText.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        const int level = eccLevel(r);
        if (level >= 0)
            FWriter.setEccLevel(level);
        // Linear writers take the margin as the sum of both sides.
        const bool linear = r.symbology == Symbology::Code128 || r.symbology == Symbology::EAN13;
        const int margin = linear ? 2 * r.quietX : r.quietX;
        FWriter.setMargin(stage == Stage::Bitmap ? margin : 0);
        // Linear symbols are as high as asked; 2D symbols come at their own size.
        if (stage == Stage::Bitmap && linear)
            FHeight = r.rowHeight;
        if (r.symbology == Symbology::PDF417)
            FRowHeight = zxingPdf417RowHeight;
    }

    void run() override
    {
        FMatrix = FWriter.encode(FText, 0, FHeight);
        if (FStage == Stage::Bitmap)
            FImage = ZXing::ToMatrix<std::uint8_t>(*FMatrix);
    }

    ModuleMatrix result() const override
    {
        if (FStage == Stage::Matrix) {
            ModuleMatrix m(FMatrix->width(), FMatrix->height() / FRowHeight);
            for (int y = 0; y < m.height(); ++y)
                for (int x = 0; x < m.width(); ++x)
                    m.set(x, y, FMatrix->get(x, y * FRowHeight));
            return m;
        }
        ModuleMatrix dark(FImage->width(), FImage->height());
        for (int y = 0; y < FImage->height(); ++y)
            for (int x = 0; x < FImage->width(); ++x)
                dark.set(x, y, FImage->get(x, y) < 128);
        return dark;
    }

private:
    ZXing::MultiFormatWriter FWriter;
    Stage FStage;
    std::wstring FText;
    int FHeight = 0;
    int FRowHeight = 1;
    std::optional<ZXing::BitMatrix> FMatrix;
    std::optional<ZXing::Matrix<std::uint8_t>> FImage;
};

} // namespace

std::unique_ptr<Runner> makeZxing(const Request& r, Stage stage)
{
    if (formatOf(r.symbology) == ZXing::BarcodeFormat::None)
        return nullptr;
    return std::make_unique<ZxingRunner>(r, stage);
}

std::string zxingIncludes(Symbology symbology, Stage stage)
{
    std::string s = stage == Stage::Matrix
                        ? "MultiFormatWriter::encode at size 0, no margin: a new BitMatrix of one byte per module"
                        : "MultiFormatWriter::encode at size 0 with the quiet zone as margin, then ToMatrix<uint8_t>: "
                          "a new 8-bit grey image";
    if (symbology == Symbology::PDF417)
        s += " (zxing-cpp draws each PDF417 row 4 cells high and chooses the columns itself)";
    if ((symbology == Symbology::Code128 || symbology == Symbology::EAN13) && stage == Stage::Bitmap)
        s += " (encoded at the bar height, so the BitMatrix is already the full image)";
    return s;
}

std::string zxingVersion()
{
    return std::to_string(ZXING_VERSION_MAJOR) + "." + std::to_string(ZXING_VERSION_MINOR) + "." +
           std::to_string(ZXING_VERSION_PATCH);
}

} // namespace bench
