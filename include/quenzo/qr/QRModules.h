#pragma once
// A QR Code symbol as modules, from the encoder kit (Quenzo::quenzo_core)
// alone: no canvas, font or image code. Draw the modules with any toolkit,
// leaving a quiet zone of four modules around them.
#include "quenzo/core/ModuleMatrix.h"
#include "quenzo/qr/QRTypes.h"

#include <string_view>

namespace quenzo::qr {

// The modules of `text` (UTF-16 code units) in automatic mode switching at
// error-correction level `level`, in the smallest version from
// `minimumVersion` (1 to 40) that holds it; dark = true, (0, 0) top left.
// Raises Exception for data no version can carry.
ModuleMatrix encodeQRCode(std::u16string_view text, TQRCodeECLevel level = TQRCodeECLevel::LEVEL_M,
                          int minimumVersion = 1);

} // namespace quenzo::qr
