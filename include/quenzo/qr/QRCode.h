#pragma once
// TQRCode: the control for QR Code symbols (ISO/IEC 18004), versions 1 to 40,
// levels L, M, Q and H, numeric, alphanumeric, byte and Kanji modes with
// automatic mode switching, ECI, FNC1 and structured append. Every paint
// encodes the current data anew, chooses the version (searching upward from
// preferredVersion when autoConfigurate is set), builds the module matrix and
// draws every dark module as a moduleWidth square, turned by rotation.
#include "quenzo/frame/SymbolControl.h"
#include "quenzo/qr/QRBitMap.h"
#include "quenzo/qr/QRTypes.h"

#include <memory>
#include <string>

namespace quenzo {

// The value names of the enumerations, for the property table.
template <>
inline constexpr std::span<const std::string_view> enumValueNames<TQRCodeEncoding>{qrEncodingNames};
template <>
inline constexpr std::span<const std::string_view> enumValueNames<TQRCodeFNC1Mode>{qrFnc1ModeNames};
template <>
inline constexpr std::span<const std::string_view> enumValueNames<TQRCodeECLevel>{qrECLevelNames};

class TQRCode : public TSymbolControl {
public:
    explicit TQRCode(TComponent* owner = nullptr);
    ~TQRCode() override;

    std::u16string code;                                       // text to encode, unless setCodeBinary was called
    TQRCodeEncoding encoding = TQRCodeEncoding::ENC_AUTO;       // one fixed mode, or automatic switching
    TQRCodeECLevel correctionLevel = TQRCodeECLevel::LEVEL_L;
    int preferredVersion = 1;  // 1 to 40 (below 1 counts as 1): the version, or the smallest one tried
    int selectedVersion = -1;  // written by every encoding: the version used
    bool autoConfigurate = true; // search upward from preferredVersion for a version that holds the data
    int eci = -1;              // ECI assignment number 0 to 999999 written before the data; negative: none
    TQRCodeFNC1Mode fnc1Mode = TQRCodeFNC1Mode::NO;
    // code is GS1 data in brackets, "(01)09501101530003(10)AB-123": each
    // element is checked and written in FNC1-first mode with a separator
    // after every element that needs one (fnc1Mode is not changed). Escapes
    // do not apply.
    bool gs1 = false;
    int applicationIndicator = 0; // 0 to 255, written after FNC1 in second position
    bool structuredAppend = false;
    int structuredAppendCounter = 1; // symbols in the sequence, 1 to 16
    int structuredAppendIndex = 1;   // position of this symbol, 1 to structuredAppendCounter
    bool processTilde = false;       // interpret ~~, ~dNNN and ~eNNNNNN in code
    int moduleWidth = 4;             // module side in pixels, 1 to 1000
    int marginPixels = 30;           // quiet zone left of and above the symbol (and, auto-sized, right and below)
    int rotation = 0;                // 90, 180 or 270 degrees clockwise; any other value draws upright
    TColor barColor = clBlack;
    TColor backColor = clWhite;
    bool AutoFit = false;

    // From now on every encoding takes its values from `a` (Shift JIS codes
    // for Kanji, bytes otherwise) and ignores code.
    void setCodeBinary(const TQRIntegerArray& a);

    // Encodes the current data into a new module matrix and sets
    // selectedVersion. Raises Exception for invalid properties, values that
    // the encoding cannot carry and data that fit no version.
    void encodeSymbol();
    // The module matrix of the last successful encoding, null before.
    const TQRBitMap* bitmap() const { return Fbitmap.get(); }

    // Text beyond U+00FF is written as UTF-8 under ECI 26 (eci := 26); so is
    // any text while eci is 26. Replaces data given by setCodeBinary.
    void setText(std::string_view utf8) override;
    std::optional<ModuleMatrix> moduleMatrix() const override
    {
        return Fbitmap ? std::optional<ModuleMatrix>(Fbitmap->modules()) : std::nullopt;
    }
    void paintBarcode(TCanvas& canvas) override;
    FrameLayout frameLayout() const override;
    PropertyTable properties() const override;

private:
    void checkProperties() const;
    void drawModules(TCanvas& canvas) const;

    TQRIntegerArray FcodeBinary;
    bool FuseBinary = false;
    std::unique_ptr<TQRBitMap> Fbitmap;
};

} // namespace quenzo
