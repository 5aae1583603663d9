#pragma once
// A font description: family name, size and colour. Text is rasterised with
// FreeType from the file fontconfig matches for the name; names fontconfig does
// not know (such as "MS Sans Serif") fall back to the system's sans-serif face.
#include "quenzo/frame/Color.h"

#include <string>

namespace quenzo {

class TFont {
public:
    // Dots per inch of every canvas that converts points to pixels.
    static constexpr int PixelsPerInch = 96;

    std::string Name = "MS Sans Serif";
    TColor Color = clBlack;

    // Size in points; setting it sets Height to the negative pixel height.
    int Size() const;
    void setSize(int points);
    // Negative: character height in pixels (without internal leading);
    // positive: cell height in pixels; zero: the default size of 8 points.
    int Height() const { return FHeight; }
    void setHeight(int pixels) { FHeight = pixels; }

    // The pixel size of the em square that the rasteriser is asked for.
    int emPixels() const;

    friend bool operator==(const TFont&, const TFont&) = default;

private:
    int FHeight = -11; // 8 points at 96 dpi
};

} // namespace quenzo
