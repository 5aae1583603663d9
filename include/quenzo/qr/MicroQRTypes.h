#pragma once
// Types of the Micro QR Code control and its encoder: the published
// enumerations, the input array and the control's exception class.
#include "quenzo/core/Exception.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quenzo {

// Mode of the data: one fixed mode for the whole text, or automatic switching.
enum class TMicroQRCodeEncoding { ENC_ALPHA, ENC_BYTE, ENC_NUMERIC, ENC_KANJI, ENC_AUTO };
// Error-correction level; M1 has error detection only, which counts as L.
enum class TMicroQRCodeECLevel { LEVEL_L, LEVEL_M, LEVEL_Q };

inline constexpr std::array<std::string_view, 5> microQrEncodingNames{"ENC_ALPHA", "ENC_BYTE", "ENC_NUMERIC",
                                                                       "ENC_KANJI", "ENC_AUTO"};
inline constexpr std::array<std::string_view, 3> microQrECLevelNames{"LEVEL_L", "LEVEL_M", "LEVEL_Q"};

// Input values: UTF-16 code units of the text, or the integers given to
// setCodeBinary (bytes, Shift JIS codes for Kanji).
using TMicroQRIntegerArray = std::vector<std::int32_t>;

// Raised by every failure of the Micro QR Code control and its encoder.
class TMicroQRCodeException : public Exception {
public:
    using Exception::Exception;
};

} // namespace quenzo
