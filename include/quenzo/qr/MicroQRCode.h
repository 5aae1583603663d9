#pragma once
// TMicroQRCode: the control for Micro QR Code symbols (ISO/IEC 18004),
// versions M1 to M4 (numbered 1 to 4), error detection in M1 and levels L,
// M and Q where the version has them; numeric, alphanumeric, byte and Kanji
// modes (as far as the version has them) with automatic mode switching.
// There is no ECI, FNC1, structured append or rotation. Every paint encodes
// the current data anew, chooses the version (searching upward from
// preferredVersion when autoConfigurate is set), builds the module matrix
// and draws every dark module as a moduleWidth square.
#include "quenzo/frame/SymbolControl.h"
#include "quenzo/qr/MicroQRBitMap.h"
#include "quenzo/qr/MicroQRTypes.h"

#include <memory>
#include <string>

namespace quenzo {

template <>
inline constexpr std::span<const std::string_view> enumValueNames<TMicroQRCodeEncoding>{microQrEncodingNames};
template <>
inline constexpr std::span<const std::string_view> enumValueNames<TMicroQRCodeECLevel>{microQrECLevelNames};

class TMicroQRCode : public TSymbolControl {
public:
    explicit TMicroQRCode(TComponent* owner = nullptr);
    ~TMicroQRCode() override;

    std::u16string code;                                              // text to encode, unless setCodeBinary was called
    TMicroQRCodeEncoding encoding = TMicroQRCodeEncoding::ENC_AUTO;   // one fixed mode, or automatic switching
    TMicroQRCodeECLevel correctionLevel = TMicroQRCodeECLevel::LEVEL_L; // M1 has only L (error detection)
    int preferredVersion = 1;    // 1 to 4 for M1 to M4 (below 1 counts as 1): the version, or the smallest one tried
    int selectedVersion = -1;    // written by every encoding: the version used
    bool autoConfigurate = true; // search upward from preferredVersion for a version that holds the data
    bool processTilde = false;   // interpret ~~ and ~dNNN in code (~e raises: no ECI in Micro QR)
    int moduleWidth = 4;         // module side in pixels, 1 to 1000
    int marginPixels = 30;       // quiet zone left of and above the symbol (and, auto-sized, right and below)
    TColor barColor = clBlack;
    TColor backColor = clWhite;
    bool AutoFit = false;

    // From now on every encoding takes its values from `a` (Shift JIS codes
    // for Kanji, bytes otherwise) and ignores code.
    void setCodeBinary(const TMicroQRIntegerArray& a);

    // Encodes the current data into a new module matrix and sets
    // selectedVersion. Raises TMicroQRCodeException for invalid properties,
    // values that the encoding cannot carry and data that fit no version.
    void encodeSymbol();
    // The module matrix of the last successful encoding, null before.
    const TMicroQRBitMap* bitmap() const { return Fbitmap.get(); }

    void paintBarcode(TCanvas& canvas) override;
    std::optional<ModuleMatrix> moduleMatrix() const override
    {
        return Fbitmap ? std::optional<ModuleMatrix>(Fbitmap->modules()) : std::nullopt;
    }
    FrameLayout frameLayout() const override;
    PropertyTable properties() const override;

private:
    TMicroQRIntegerArray FcodeBinary;
    bool FuseBinary = false;
    std::unique_ptr<TMicroQRBitMap> Fbitmap;
};

} // namespace quenzo
