#pragma once
// TMaxicode: the control for MaxiCode symbols (ISO/IEC 16023), modes 2 to 6:
// 144 six-bit codewords on 33 rows of hexagonal modules around a bull's-eye.
// Modes 2 and 3 carry a structured carrier message (postal code, country,
// class of service) in the primary message, taken from the properties or,
// when zipCode is empty, from the start of the data. Every paint encodes the
// current properties anew on its own copies (the published properties stay
// as they were written) and paints the symbol at the pixel sizes that L and
// resolution give.
#include "quenzo/core/ModuleMatrix.h"
#include "quenzo/frame/SymbolControl.h"

#include <array>
#include <cstdint>
#include <string>

namespace quenzo {

// The pixel geometry from L and resolution (lengths in millimetres, the rest
// in pixels). `usable` tells whether one of the two module pitches tried
// gives a symbol of acceptable size (24 to 27 mm wide, 22.9 to 25.8 mm high).
struct TMaxicodeGeometry {
    double Fdpm = 0;                // pixels per millimetre: resolution / 25
    double FL = 0, FW = 0, FV = 0, FX = 0, FY = 0, FH = 0;
    int FLpixels = 0;
    int FXpixels = 0, FWpixels = 0; // module pitch and width (equal)
    int FVpixels = 0;               // hexagon height
    int FYpixels = 0;               // row pitch
    int FtolerancePixels = 0;       // gap between hexagons
    std::array<int, 6> radii{};     // bull's-eye circles r1 ... r6, innermost first
    int centerX = 0, centerY = 0;   // bull's-eye centre, margins and offsets included
    double La = 0, Ha = 0;          // the millimetres the chosen pixel sizes give
    int preferredWidth = 0;         // 30 x pitch
    int preferredHeight = 0;        // 32 x row pitch + hexagon height
    bool usable = false;
};

class TMaxicode : public TSymbolControl {
public:
    explicit TMaxicode(TComponent* owner = nullptr);

    // Text to encode: one character per UTF-16 code unit, values 0 to 255.
    std::u16string data;
    int mode = 4;                // 2 to 6
    std::u16string zipCode;      // postal code (modes 2 and 3): up to 9 digits, or up to 6 characters of code set A
    std::u16string country;      // country code, decimal (modes 2 and 3), 0 to 1023
    std::u16string serviceClass; // class of service, decimal (modes 2 and 3), 0 to 1023
    int numberOfCodes = 1;       // symbols in a structured-append set, 1 to 8
    int positionOfCode = 1;      // position of this symbol in the set, 1 to numberOfCodes
    bool processTilde = true;    // ~~ and ~NNN escapes in data
    int eci = -1;                // ECI written before the data, 0 to 999999; none when negative
    int WHexagon = 7;            // module pitch in pixels: recomputed from L and resolution by every paint
    int HHexagon = 8;            // hexagon height in pixels: likewise
    int LeftMargin = 0;          // quiet zone left of the symbol (and right of it when auto-sized)
    int TopMargin = 0;           // quiet zone above the symbol (and below it when auto-sized)
    TColor BackColor = clWhite;
    TColor BarColor = clBlack;
    bool AutoFit = true;

    // Nominal symbol width in millimetres (25.5); setting it recomputes the geometry.
    double L() const { return FL; }
    void setL(double L);
    // Target resolution in dots per inch (200, 1 to 2400); setting it recomputes the geometry.
    int resolution() const { return FResolution; }
    void setResolution(int dotsPerInch);
    int preferredWidth() const { return FGeometry.preferredWidth; }
    int preferredHeight() const { return FGeometry.preferredHeight; }
    // The geometry of the last setL, setResolution or paint.
    const TMaxicodeGeometry& geometry() const { return FGeometry; }

    // Encodes the current properties: the 144 codewords (with error
    // correction) and the 30 x 33 modules. Raises Exception for values out of
    // range, characters MaxiCode cannot carry and data beyond the capacity.
    void encodeSymbol();
    const std::array<std::uint8_t, 144>& codewords() const { return FCodewords; }
    const ModuleMatrix& modules() const { return FModules; }
    int encodedMode() const { return FEncodedMode; } // 3 where a mode 2 postal code was not numeric

    void paintBarcode(TCanvas& canvas) override;
    // Text beyond U+00FF is written as UTF-8 bytes under ECI 26 (eci := 26);
    // so is any text while eci is 26.
    void setText(std::string_view utf8) override;
    // The 30 x 33 modules; odd rows lie half a module to the right.
    std::optional<ModuleMatrix> moduleMatrix() const override
    {
        return FModules.width() > 0 ? std::optional<ModuleMatrix>(FModules) : std::nullopt;
    }
    FrameLayout frameLayout() const override;
    PropertyTable properties() const override;

private:
    void checkProperties() const;
    // The geometry for the current L, resolution, margins and offsets;
    // raises Exception when no module pitch fits.
    TMaxicodeGeometry usableGeometry() const;

    double FL = 25.5;
    int FResolution = 200;
    TMaxicodeGeometry FGeometry;
    std::array<std::uint8_t, 144> FCodewords{};
    ModuleMatrix FModules;
    int FEncodedMode = 0;
};

} // namespace quenzo
