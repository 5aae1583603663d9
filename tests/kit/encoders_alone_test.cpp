// The encoder kit on its own: this program links quenzo_core and no other
// part of the library (no canvas, font or image code), encodes one symbol of
// every family and reads each back with zxing-cpp from a plain grey buffer.
#include "datamatrix/Encoder.h"
#include "linear/Encoders.h"
#include "maxicode/Encoder.h"
#include "pdf417/Pdf417Encoder.h"
#include "pdf417/Pdf417Matrix.h"
#include "qr/QREncoder.h"
#include "quenzo/qr/QRBitMap.h"
#include "quenzo/qr/QRModules.h"
#include "quenzo/core/Exception.h"
#include "quenzo/core/Text.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quenzo {
namespace {

// Dark modules drawn black on white, `sx` x `sy` pixels each, with a quiet
// zone of `quiet` modules, read back by zxing-cpp.
std::string read(const ModuleMatrix& m, int sx, int sy, int quiet, ZXing::BarcodeFormat format)
{
    // The quiet zone is added on both sides before scaling: 21 modules with quiet 4 and scale 4
    // give (21 + 8) x 4 = 116 pixels.
    const int width = (m.width() + 2 * quiet) * sx;
    const int height = (m.height() + 2 * quiet) * sy;
    // Starts all white (255); each dark module becomes an sx x sy block of 0.
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height, 255);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y))
                for (int py = 0; py < sy; ++py)
                    for (int px = 0; px < sx; ++px)
                        grey[static_cast<std::size_t>((y + quiet) * sy + py) * width + (x + quiet) * sx + px] = 0;
    const ZXing::ImageView view(grey.data(), width, height, ZXing::ImageFormat::Lum);
    const ZXing::Result result = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(format));
    // A failed read returns a marker string, so the comparison shows it.
    return result.isValid() ? result.text() : "(not read)";
}

TEST(EncoderKit, QRCodeModules)
{
    const std::u16string text = u"QUENZO ENCODER KIT 0123456789";
    const std::vector<std::int32_t> values(text.begin(), text.end());
    qr::QRRequest request;
    request.data.values = values;
    request.level = TQRCodeECLevel::LEVEL_M;
    // Set by encodeCodewords to the version it chose.
    int version = 0;
    const qr::QRCodewords encoded = qr::encodeCodewords(request, version);
    TQRBitMap matrix(encoded.version);
    matrix.placeCodewords(encoded.codewords);
    matrix.placeMask(qr::formatLevelBits(request.level));
    const ModuleMatrix modules = matrix.modules();
    // A QR symbol of version v is 17 + 4v modules wide.
    EXPECT_EQ(modules.width(), 17 + 4 * version);
    EXPECT_EQ(read(modules, 4, 4, 4, ZXing::BarcodeFormat::QRCode), "QUENZO ENCODER KIT 0123456789");
}

TEST(EncoderKit, QRCodeModulesInOneCall)
{
    struct Case {
        std::u16string text;
        TQRCodeECLevel level;
        int minimumVersion, version;
    };
    // The minimum version is kept even when the data would fit a smaller one, as with HELLO WORLD
    // at level Q. The third case needs version 4 at level H.
    const Case cases[] = {
        {u"HELLO WORLD", TQRCodeECLevel::LEVEL_M, 1, 1},
        {u"HELLO WORLD", TQRCodeECLevel::LEVEL_Q, 5, 5},
        {u"caf\u00e9 \u00e0 la carte, 123456789012345678901234567890", TQRCodeECLevel::LEVEL_H, 1, 4},
    };
    for (const Case& c : cases) {
        const ModuleMatrix modules = qr::encodeQRCode(c.text, c.level, c.minimumVersion);
        EXPECT_EQ(modules.width(), 17 + 4 * c.version);
        EXPECT_EQ(read(modules, 4, 4, 4, ZXing::BarcodeFormat::QRCode), toUtf8(c.text));
    }
    try {
        // 7089 digits is the most any version holds at level L, so 8000 digits must fail with this
        // message.
        qr::encodeQRCode(std::u16string(8000, u'7'), TQRCodeECLevel::LEVEL_L);
        ADD_FAILURE() << "8000 digits fit no version";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "QR Code: data do not fit any version from 1 to 40 at level L (8000 values given, no "
                                         "version holds more than 7089)");
    }
}

TEST(EncoderKit, DataMatrixModules)
{
    const datamatrix::EncodedSymbol symbol = datamatrix::encodeSymbol(
        datamatrix::readInput(u"Encoder kit 2026", false), datamatrix::TEncoding::E_AUTO, datamatrix::TFormat::AUTO);
    // Data Matrix symbols chosen automatically here come out square.
    EXPECT_EQ(symbol.modules.width(), symbol.modules.height());
    EXPECT_EQ(read(symbol.modules, 4, 4, 2, ZXing::BarcodeFormat::DataMatrix), "Encoder kit 2026");
}

TEST(EncoderKit, Pdf417Rows)
{
    const std::string text = "PDF417 from the encoder kit";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    pdf417::Pdf417Options options;
    options.columns = 4;
    options.ecLevel = 2;
    const pdf417::Pdf417Codewords symbol = pdf417::encodePdf417(bytes, 0, {}, options);
    const ModuleMatrix modules = pdf417::pdf417Matrix(symbol.codewords, symbol.rows, symbol.columns, 2, false);
    // The matrix width must match the helper's width for 4 data columns.
    EXPECT_EQ(modules.width(), pdf417::pdf417WidthModules(4, false));
    // Modules are drawn 2 pixels wide and 6 tall, making each row taller than a module is wide.
    EXPECT_EQ(read(modules, 2, 6, 2, ZXing::BarcodeFormat::PDF417), text);
}

TEST(EncoderKit, Code128BarWidthsInModules)
{
    const linear::LinearSymbol symbol = linear::encode(TSymbology::CODE128, u"Kit-128", {});
    // Sums each bar and space width in modules.
    int width = 0;
    for (const linear::Element& e : symbol.elements)
        width += e.modules;
    // Start, seven characters and the check character of 11 modules, the stop of 13.
    EXPECT_EQ(width, 9 * 11 + 13);
    // Every element's modules are stamped down all 30 rows, as bar or as space.
    ModuleMatrix row(width, 30);
    int x = 0;
    for (const linear::Element& e : symbol.elements)
        for (int i = 0; i < e.modules; ++i, ++x)
            for (int y = 0; y < row.height(); ++y)
                row.set(x, y, e.bar);
    EXPECT_EQ(read(row, 2, 2, 10, ZXing::BarcodeFormat::Code128), "Kit-128");
}

// MaxiCode's modules as squares in offset rows (odd rows half a module to
// the right), enough for zxing-cpp, which samples the grid and needs no
// bull's-eye.
TEST(EncoderKit, MaxicodeModules)
{
    maxicode::Request request;
    request.mode = 2;
    request.zipCode = u"152382802";
    request.country = u"840";
    request.serviceClass = u"1";
    request.text = u"Encoder kit";
    const ModuleMatrix m = maxicode::placeModules(maxicode::encode(request).codewords);
    constexpr int side = 6;
    // Odd rows shift half a module (3 pixels) to the right, so the image is 3 pixels wider than 30
    // modules. There is no quiet zone.
    const int width = 30 * side + side / 2;
    const int height = 33 * side;
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * height, 255);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y))
                for (int py = 0; py < side; ++py)
                    for (int px = 0; px < side; ++px)
                        grey[static_cast<std::size_t>(y * side + py) * width + x * side + (y % 2) * side / 2 + px] = 0;
    const ZXing::ImageView view(grey.data(), width, height, ZXing::ImageFormat::Lum);
    const ZXing::Result result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::MaxiCode));
    // The fields come back separated by the group separator 0x1D, with the service class padded to
    // three digits.
    EXPECT_EQ(result.isValid() ? result.text() : "(not read)", "152382802\x1d" "840\x1d" "001\x1d" "Encoder kit");
}

} // namespace
} // namespace quenzo
