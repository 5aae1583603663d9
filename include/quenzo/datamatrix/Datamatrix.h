#pragma once
// TDatamatrix: the control for Data Matrix ECC 200 symbols. A paint encodes
// Code only while `rebuild` is true (and clears it); otherwise it paints the
// symbol built last. Modules are squares of PixelsDot pixels from
// (Margin + offsetX, Margin + offsetY).
#include "quenzo/datamatrix/DatamatrixTypes.h"
#include "quenzo/core/ModuleMatrix.h"
#include "quenzo/frame/SymbolControl.h"

#include <array>
#include <string>
#include <string_view>

namespace quenzo {

inline constexpr std::array<std::string_view, datamatrix::encodingCount> datamatrixEncodingNames{
    "E_ASCII", "E_C40", "E_TEXT", "E_BASE256", "E_NONE", "E_AUTO",
};
inline constexpr std::array<std::string_view, datamatrix::formatCount> datamatrixFormatNames{
    "AUTO",    "C10X10",  "C12X12",  "C14X14",   "C16X16",   "C18X18",   "C20X20",   "C22X22",
    "C24X24",  "C26X26",  "C32X32",  "C36X36",   "C40X40",   "C44X44",   "C48X48",   "C52X52",
    "C64X64",  "C72X72",  "C80X80",  "C88X88",   "C96X96",   "C104X104", "C120X120", "C132X132",
    "C144X144", "C8X18",  "C8X32",   "C12X26",   "C12X36",   "C16X36",   "C16X48",
};
template <>
inline constexpr std::span<const std::string_view> enumValueNames<datamatrix::TEncoding>{datamatrixEncodingNames};
template <>
inline constexpr std::span<const std::string_view> enumValueNames<datamatrix::TFormat>{datamatrixFormatNames};

class TDatamatrix : public TSymbolControl {
public:
    using TEncoding = datamatrix::TEncoding;
    using TFormat = datamatrix::TFormat;

    explicit TDatamatrix(TComponent* owner = nullptr);

    // Text to encode: one character per UTF-16 code unit, values 0 to 255.
    std::u16string Code = u"This is a test of the barcode DataMatrix";
    bool ProcessTilde = false;
    // Code is GS1 data in brackets, "(01)09501101530003(10)AB-123": each
    // element is checked and the symbol starts with FNC1, with FNC1 after
    // every element that needs a separator. Escapes do not apply.
    bool gs1 = false;
    TEncoding Encoding = TEncoding::E_ASCII;
    TFormat PreferredFormat = TFormat::AUTO;
    // While true, the next paint encodes Code again and clears it.
    bool rebuild = true;
    int PixelsDot = 4; // module size in pixels, 1 to 1000
    int Margin = 30;   // quiet zone left of and above the symbol (and right and below when auto-sized)
    bool AutoFit = true;
    TColor BackColor = clWhite;
    TColor BarColor = clBlack;

    // Size chosen by the last successful build; AUTO before the first.
    TFormat CalculatedFormat() const { return FCalculatedFormat; }
    // Module matrix of the last successful build (cols x rows, dark = true);
    // empty before the first.
    const ModuleMatrix& modules() const { return FBitmap; }

    // Text beyond U+00FF is written as UTF-8 after the escape ~7000026 (ECI
    // 26), with ProcessTilde on and the text's own tildes doubled if it was off.
    void setText(std::string_view utf8) override;
    std::optional<ModuleMatrix> moduleMatrix() const override
    {
        return FBitmap.width() > 0 ? std::optional<ModuleMatrix>(FBitmap) : std::nullopt;
    }
    void paintBarcode(TCanvas& canvas) override;
    FrameLayout frameLayout() const override;
    PropertyTable properties() const override;

private:
    void checkProperties() const;
    void buildSymbol();
    void drawModules(TCanvas& canvas) const;

    TFormat FCalculatedFormat = TFormat::AUTO;
    ModuleMatrix FBitmap;
};

} // namespace quenzo
