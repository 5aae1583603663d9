// libqrencode's side: QR Code module matrices only (the library has no raster
// output; its command-line program writes images with libpng).
#include "Sides.h"

#include <qrencode.h>

#include <stdexcept>

namespace bench {
namespace {

using quenzo::ModuleMatrix;

// Maps the request's level letter to libqrencode's level. Any other letter throws, so a runner for
// it fails while it is built, not while it is timed.
QRecLevel qrLevel(char level)
{
    switch (level) {
    case 'L':
        return QR_ECLEVEL_L;
    case 'M':
        return QR_ECLEVEL_M;
    case 'Q':
        return QR_ECLEVEL_Q;
    case 'H':
        return QR_ECLEVEL_H;
    }
    throw std::runtime_error(std::string("no QR level ") + level);
}

class QrencodeRunner final : public Runner {
public:
    // The level is converted once here, outside the timed run.
    explicit QrencodeRunner(const Request& r) : FRequest(r), FLevel(qrLevel(r.qrLevel)) {}
    ~QrencodeRunner() override { QRcode_free(FCode); }
    QrencodeRunner(const QrencodeRunner&) = delete;
    QrencodeRunner& operator=(const QrencodeRunner&) = delete;

    void run() override
    {
        // Freeing the previous symbol first keeps one QRcode alive across repeated runs; the
        // destructor frees the last one.
        QRcode_free(FCode);
        // Bytes through the 8-bit interface; text with the library's own mode analysis.
        if (FRequest.symbology == Symbology::MicroQRCode)
            FCode = QRcode_encodeStringMQR(FRequest.data.c_str(), FRequest.microVersion, FLevel, QR_MODE_8, 1);
        else
            FCode = FRequest.binary
                    ? QRcode_encodeData(static_cast<int>(FRequest.data.size()),
                                        reinterpret_cast<const unsigned char*>(FRequest.data.data()), 0, FLevel)
                    : QRcode_encodeString(FRequest.data.c_str(), 0, FLevel, QR_MODE_8, 1);
        if (!FCode)
            throw std::runtime_error("libqrencode: encoding failed");
    }

    ModuleMatrix result() const override
    {
        // Each module is one byte whose lowest bit marks it dark. With width 21, for example, 441
        // bytes are read row by row, byte y * 21 + x for module (x, y).
        ModuleMatrix m(FCode->width, FCode->width);
        for (int y = 0; y < FCode->width; ++y)
            for (int x = 0; x < FCode->width; ++x)
                m.set(x, y, FCode->data[y * FCode->width + x] & 1);
        return m;
    }

private:
    Request FRequest;
    QRecLevel FLevel;
    QRcode* FCode = nullptr;
};

} // namespace

std::unique_ptr<Runner> makeQrencode(const Request& r, Stage stage)
{
    // Only QR Code and Micro QR Code at the matrix stage. For anything else it returns null, and
    // the peak-memory program skips a side that returns null.
    if ((r.symbology != Symbology::QRCode && r.symbology != Symbology::MicroQRCode) || stage != Stage::Matrix)
        return nullptr;
    return std::make_unique<QrencodeRunner>(r);
}

// Describes what one timed run covers. The stage is unused because this side makes matrices only.
std::string qrencodeIncludes(Symbology symbology, Stage)
{
    if (symbology == Symbology::MicroQRCode)
        return "QRcode_encodeStringMQR (text, with its mode analysis, at the version given), the previous QRcode "
               "freed: a new matrix of one byte per module";
    return "QRcode_encodeString (text, with its mode analysis) or QRcode_encodeData (bytes), the previous QRcode "
           "freed: a new matrix of one byte per module";
}

std::string qrencodeVersion() { return QRcode_APIVersionString(); }

} // namespace bench
