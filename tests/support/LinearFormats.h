/*
 * Maps each linear symbology to the zxing-cpp format that reads it back. Extended variants share
 * their base format (CODE39EXT with Code39, CODE93EXT with Code93), EAN128 is read as Code128, and
 * INTERLEAVED25 as ITF.
 */
#pragma once
#include "quenzo/linear/Symbology.h"

#include <ZXing/BarcodeFormat.h>

namespace quenzo::testing {

// The zxing-cpp format that reads a linear symbology; None where it has none.
inline ZXing::BarcodeFormat formatOf(TSymbology type)
{
    switch (type) {
    case TSymbology::CODE39:
    case TSymbology::CODE39EXT:
        return ZXing::BarcodeFormat::Code39;
    case TSymbology::CODE93:
    case TSymbology::CODE93EXT:
        return ZXing::BarcodeFormat::Code93;
    case TSymbology::CODE128:
    case TSymbology::EAN128:
        return ZXing::BarcodeFormat::Code128;
    case TSymbology::INTERLEAVED25:
        return ZXing::BarcodeFormat::ITF;
    case TSymbology::CODABAR:
        return ZXing::BarcodeFormat::Codabar;
    case TSymbology::EAN13:
        return ZXing::BarcodeFormat::EAN13;
    case TSymbology::EAN8:
        return ZXing::BarcodeFormat::EAN8;
    case TSymbology::UPCA:
        return ZXing::BarcodeFormat::UPCA;
    case TSymbology::UPCE:
        return ZXing::BarcodeFormat::UPCE;
    // Any symbology not listed gets None, meaning no zxing-cpp reader.
    default:
        return ZXing::BarcodeFormat::None;
    }
}

} // namespace quenzo::testing
