#pragma once
// TBarcode1D: the control for linear symbols. One control covers seventeen
// symbologies, chosen by barType. Painting encodes Code (after the tilde
// escapes when ProcessTilde is set), draws the bars left to right from
// LeftMargin + offsetX and writes the human-readable text with Font.
#include "quenzo/frame/SymbolControl.h"
#include "quenzo/linear/Symbology.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenzo {

template <>
inline constexpr std::span<const std::string_view> enumValueNames<TSymbology>{symbologyNames};

namespace linear {
struct LinearSymbol;
class PixelScale;
} // namespace linear

class TBarcode1D : public TSymbolControl {
public:
    explicit TBarcode1D(TComponent* owner = nullptr);
    ~TBarcode1D() override;

    std::u16string Code = u"1234567";
    TSymbology barType = TSymbology::CODE39;
    bool checkCharacter = true;
    bool ProcessTilde = false;
    int X = 1;    // narrow element width in pixels (at least 1)
    int N = 2;    // wide element width as a multiple of X (at least 1)
    int I = 1;    // Code 39 inter-character gap as a multiple of X (at least 0)
    double H = 0.45;
    int L = 0; // nominal symbol width in pixels, recomputed by every paint
    int BarHeightPixels = 0; // 0: derive from L x H at the next paint and keep
    int extraHeight = 0;
    int TopMargin = 20;
    int LeftMargin = 20;
    TColor BackColor = clWhite;
    TColor BarColor = clBlack;
    bool AutoFit = true;
    // Font of the human-readable text, owned by the control; null draws no
    // text and does not extend guard bars.
    std::unique_ptr<TFont> Font;
    bool textOnTop = false;
    std::u16string codeText; // computed by every paint
    // Code is GS1 data in brackets, "(01)09501101530003(10)AB-123" (EAN128
    // only): each element is checked, FNC1 separates the elements that need
    // it, and the text shows the bracketed form. Escapes do not apply.
    bool gs1 = false;
    bool guardBars = true;
    std::u16string supplement;
    // Text above an add-on: the add-on digits of the last paint, unless the
    // caller sets another text, which is then kept.
    std::u16string codeSup;
    bool UPCEANSupplement2 = false;
    bool UPCEANSupplement5 = false;
    int supSeparation = 10; // pixels before an add-on; at least 7 modules (9 after UPC-A)
    double supHeight = 0.8;
    std::u16string UPCESytem = u"1";
    std::u16string Code128Set = u"B";
    std::u16string CODABARStartChar = u"A";
    std::u16string CODABARStopChar = u"B";
    int postnetHeightTallBar = 20;
    int postnetHeightShortBar = 10;

    void paintBarcode(TCanvas& canvas) override;
    FrameLayout frameLayout() const override;
    PropertyTable properties() const override;

    // The text that `~` escapes turn `text` into.
    static std::u16string applyTilde(std::u16string_view text);

private:
    void computeDimensions(std::u16string_view data);
    void checkDrawableRange() const;
    // How the encoder's modules become pixels in this paint.
    linear::PixelScale pixelScale() const;
    void drawSymbol(const linear::LinearSymbol& symbol, const linear::PixelScale& scale);
    void takeResults(const linear::LinearSymbol& symbol, const linear::PixelScale& scale);
    int absolute(std::int64_t position) const;
    // Writes codeText (and the add-on digits) for `data`, the text after escapes.
    void drawText(std::u16string_view data);

    TCanvas* FcurrentCanvas = nullptr;
    int FnarrowBarPixels = 1;
    int FwidthBarPixels = 2;
    int FleftGuardBar = 0;
    int FcenterGuardBarStart = 0;
    int FcenterGuardBarEnd = 0;
    int FrightGuardBar = 0;
    int FendOfCode = 0;
    int FstartSuplement = 0;
    int FendSuplement = 0;
    int FsuplementTopMargin = 0;
    std::u16string FwrittenCodeSup; // the codeSup the control wrote last
};

} // namespace quenzo
