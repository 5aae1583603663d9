/*
 * Lists the linear symbologies and, in the same order, their names, which TBarcode1D's properties
 * use for barType.
 */
#pragma once
// The seventeen linear symbologies, by the ordinals of TBarcode1D::barType.
#include <array>
#include <string_view>

namespace quenzo {

enum class TSymbology {
    CODE39,
    CODE39EXT,
    INTERLEAVED25,
    CODE11,
    CODABAR,
    MSI,
    UPCA,
    IND25,
    MAT25,
    CODE93,
    EAN13,
    EAN8,
    UPCE,
    CODE128,
    CODE93EXT,
    POSTNET,
    EAN128,
};

// Entry i names the enumerator with ordinal i, so a new symbology needs its name at the same
// position and a larger array size.
inline constexpr std::array<std::string_view, 17> symbologyNames{
    "CODE39", "CODE39EXT", "INTERLEAVED25", "CODE11", "CODABAR", "MSI",       "UPCA",    "IND25",  "MAT25",
    "CODE93", "EAN13",     "EAN8",          "UPCE",   "CODE128", "CODE93EXT", "POSTNET", "EAN128",
};

} // namespace quenzo
