#pragma once
// The painting protocol every symbol control shares:
// - paintBarcode(canvas) draws the symbol at the control's offsets and sets
//   CurrentX/CurrentY, the extent painted (each control implements it);
// - paintBarcodeAutoSize(canvas) measures with a run on a 100 x 100 scratch
//   bitmap, paints again onto a bitmap of the measured size plus the right and
//   bottom margins, and stretches that over (0, 0, Width, Height) of the canvas;
// - Paint() draws the control's own area: auto-sized when auto-fit is on,
//   otherwise painted 1:1 through an off-screen bitmap of Width x Height.
// The controls differ only in what frameLayout() reports.
#include "quenzo/frame/GraphicControl.h"
#include "quenzo/core/ModuleMatrix.h"
#include "quenzo/frame/Properties.h"

#include <optional>
#include <string_view>

namespace quenzo {

// How a control fills its background.
enum class BackgroundShape {
    BarRectangle,  // polygon (x, y)-(x+w-1, y+h): w x (h+1) pixels
    OpenRectangle, // polygon (x, y)-(x+w, y+h): (w+1) x (h+1) pixels
    FillRect,      // FillRect(x, y, x+w, y+h)
};

// How the frame lays out and fills a control: the quiet zones that auto-size
// adds, the background's shape and colour, and whether Paint auto-fits.
struct FrameLayout {
    int rightMargin = 0;  // quiet zone added right of CurrentX by auto-size
    int bottomMargin = 0; // quiet zone added below CurrentY by auto-size
    BackgroundShape background = BackgroundShape::OpenRectangle;
    TColor backColor = clWhite;
    bool autoFit = true;
    bool prefillAutoSizeBitmap = false; // fill the auto-size bitmap before painting
    std::string_view symbology = "Symbol"; // names the control in error messages
    // CurrentX/CurrentY already include the right and bottom margins, so the
    // auto-size image has them twice; an image with the same quiet zone on
    // every side ends at the extent.
    bool extentIncludesMargins = false;
};

class TSymbolControl : public TGraphicControl {
public:
    explicit TSymbolControl(TComponent* owner);

    int offsetX = 0;
    int offsetY = 0;

    // Extent of the last paint, offsets included; 0 before the first paint.
    int CurrentX() const { return FCurrentX; }
    int CurrentY() const { return FCurrentY; }

    virtual void paintBarcode(TCanvas& canvas) = 0;
    virtual void paintBarcodeAutoSize(TCanvas& canvas);
    void Paint() override;

    virtual FrameLayout frameLayout() const = 0;
    virtual PropertyTable properties() const = 0;

    // Sets the data text from UTF-8. Characters U+0000 to U+00FF go in as
    // they are (the controls' text is one character per code unit). A control
    // whose symbology can announce a character set (ECI) writes other text as
    // UTF-8 bytes under ECI 26; the others raise Exception naming the first
    // character they cannot carry. Malformed UTF-8 raises too.
    virtual void setText(std::string_view utf8);

    // The modules of the last symbol painted (dark = true, one cell per
    // module, no quiet zone), for a matrix or stacked symbology; none before
    // the first paint and for linear symbols.
    virtual std::optional<ModuleMatrix> moduleMatrix() const { return std::nullopt; }

    // Size of a 1:1 rendering with quiet zones: measures with a run on a
    // scratch bitmap and returns (CurrentX + right margin, CurrentY + bottom
    // margin). Raises Exception when a sum leaves the int range.
    TPoint measure();
    // The same sums for the last paint, whatever canvas it went to.
    TPoint paintedSize() const;

protected:
    // Fills the control's background with the frame's shape at the offsets:
    // x = offsetX, y = offsetY, width offsetX + Width, height offsetY + Height.
    void fillBackground(TCanvas& canvas) const;

    int FCurrentX = 0;
    int FCurrentY = 0;
};

// Fills the shapes of the rectangle conventions with the canvas's current
// pen and brush.
void fillInclusiveRect(TCanvas& canvas, int x, int y, int w, int h);
void fillOpenRect(TCanvas& canvas, int x, int y, int w, int h);
void fillBarRect(TCanvas& canvas, int x, int y, int w, int h);
// Sets pen and brush to `color` and fills the shape.
void fillShape(TCanvas& canvas, BackgroundShape shape, TColor color, int x, int y, int w, int h);

} // namespace quenzo
