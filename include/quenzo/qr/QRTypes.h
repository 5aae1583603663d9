#pragma once
// Types shared by the QR Code control and its encoder: the published
// enumerations and the integer arrays that hold input values and codewords.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quenzo {

// Mode of the data: one fixed mode for the whole text, or automatic switching.
enum class TQRCodeEncoding { ENC_ALPHA, ENC_BYTE, ENC_NUMERIC, ENC_KANJI, ENC_AUTO };
// FNC1 in first or second position (GS1 or industry application data).
enum class TQRCodeFNC1Mode { NO, FIRST, SECOND };
// Error-correction level, about 7, 15, 25 and 30 percent of the codewords.
enum class TQRCodeECLevel { LEVEL_L, LEVEL_M, LEVEL_Q, LEVEL_H };

inline constexpr std::array<std::string_view, 5> qrEncodingNames{"ENC_ALPHA", "ENC_BYTE", "ENC_NUMERIC", "ENC_KANJI",
                                                                  "ENC_AUTO"};
inline constexpr std::array<std::string_view, 3> qrFnc1ModeNames{"NO", "FIRST", "SECOND"};
inline constexpr std::array<std::string_view, 4> qrECLevelNames{"LEVEL_L", "LEVEL_M", "LEVEL_Q", "LEVEL_H"};

// Input values (UTF-16 code units of the text, or the integers given to
// setCodeBinary) and codeword lists.
using TQRIntegerArray = std::vector<std::int32_t>;
using TQRVector = std::vector<std::int32_t>;

} // namespace quenzo
