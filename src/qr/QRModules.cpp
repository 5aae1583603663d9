/*
 * Encodes UTF-16 text as a QR Code symbol: each code unit becomes one input value, the encoder
 * picks the codewords and version, the matrix places them, and the mask is chosen and applied
 * last.
 */
#include "quenzo/qr/QRModules.h"

#include "qr/QREncoder.h"
#include "quenzo/qr/QRBitMap.h"

#include <vector>

namespace quenzo::qr {

ModuleMatrix encodeQRCode(std::u16string_view text, TQRCodeECLevel level, int minimumVersion)
{
    const std::vector<std::int32_t> values(text.begin(), text.end());
    QRRequest request;
    request.data.values = values;
    request.level = level;
    request.preferredVersion = minimumVersion;
    int version = 0;
    const QRCodewords encoded = encodeCodewords(request, version);
    TQRBitMap matrix(encoded.version);
    matrix.placeCodewords(encoded.codewords);
    matrix.placeMask(formatLevelBits(level));
    return matrix.modules();
}

} // namespace quenzo::qr
