#pragma once
// TAztecCode: the control for Aztec Code symbols (ISO/IEC 24778): compact
// symbols of 1 to 4 layers, full-range symbols of 1 to 32 layers and Aztec
// Runes. While `rebuild` is true (it stays so; the control never clears it)
// every paint encodes Code anew: the text becomes a bit string (mode
// switching or one binary shift, with FNC1, ECI and structured append), the
// configuration is chosen from CorrectionLevel, the bits are stuffed into
// codewords, check words added and the module matrix built. Every dark
// module is a ModuleSize square from (offsetX + Margin, offsetY + Margin).
#include "quenzo/aztec/AztecMap.h"
#include "quenzo/aztec/AztecTypes.h"
#include "quenzo/frame/SymbolControl.h"

#include <memory>
#include <string>

namespace quenzo {

template <>
inline constexpr std::span<const std::string_view> enumValueNames<TAztecEncoding>{aztecEncodingNames};
template <>
inline constexpr std::span<const std::string_view> enumValueNames<TAztecConfiguration>{aztecConfigurationNames};
template <>
inline constexpr std::span<const std::string_view> enumValueNames<TAztecConfigurationType>{aztecConfigurationTypeNames};

class TAztecCode : public TSymbolControl {
public:
    explicit TAztecCode(TComponent* owner = nullptr);
    ~TAztecCode() override;

    // Text to encode: one character per UTF-16 code unit, values 0 to 255.
    std::u16string Code = u"This is a test of the barcode Aztec code";
    bool ProcessTilde = false; // ~~, ~dNNN, ~f (FNC1), ~eNNNNNN (ECI)
    // Code is GS1 data in brackets, "(01)09501101530003(10)AB-123": each
    // element is checked and the symbol starts with FNC1, with FNC1 after
    // every element that needs a separator. Escapes do not apply.
    bool gs1 = false;
    TAztecEncoding Encoding = TAztecEncoding::NORMAL;
    // The starting size; NONE means CONFIGURATION_15X15_COMPACT.
    TAztecConfiguration PreferredConfiguration = TAztecConfiguration::CONFIGURATION_15X15_COMPACT;
    TAztecConfigurationType ConfigurationType = TAztecConfigurationType::CONFIGURATION_ANY;
    bool AutoConfigurate = true; // search larger sizes when the starting one is too small
    int CorrectionLevel = 23;    // 0 to 99: percent of the capacity kept for check words
    int Rune = -1;               // 0 to 255: paint that Aztec Rune instead; negative: a symbol for Code
    bool structuredAppend = false;
    int structuredAppendIndex = 0;   // 1 to 26 with structuredAppend
    int structuredAppendCounter = 0; // 1 to 26 with structuredAppend, at least the index
    std::u16string FileID;           // message identifier of the structured-append header; no spaces
    bool readerInitialization = false;
    int ModuleSize = 4; // pixels, 1 to 1000
    int Margin = 30;    // quiet zone left of and above the symbol (and right and below when auto-sized)
    bool autoFit = true;
    TColor BackColor = clWhite;
    TColor BarColor = clBlack;
    bool rebuild = true;

    // The configuration of the last build; NONE before the first, for Runes
    // and after a failed build.
    TAztecConfiguration selectedConfiguration() const { return FSelectedConfiguration; }
    // The module matrix of the last build, null before the first or after a failed one.
    const TAztecMap* bitmap() const { return Fbitmap.get(); }

    // Text beyond U+00FF is written as UTF-8 after the escape ~e000026 (ECI
    // 26), with ProcessTilde on and the text's own tildes doubled if it was off.
    void setText(std::string_view utf8) override;
    std::optional<ModuleMatrix> moduleMatrix() const override
    {
        return Fbitmap ? std::optional<ModuleMatrix>(Fbitmap->modules()) : std::nullopt;
    }

    // Encodes the current properties into a new module matrix. Raises
    // Exception for invalid properties and data that no allowed size holds.
    void buildSymbol();

    void paintBarcode(TCanvas& canvas) override;
    FrameLayout frameLayout() const override;
    PropertyTable properties() const override;

private:
    void checkProperties() const;

    TAztecConfiguration FSelectedConfiguration = TAztecConfiguration::CONFIGURATION_NONE;
    std::unique_ptr<TAztecMap> Fbitmap;
};

} // namespace quenzo
