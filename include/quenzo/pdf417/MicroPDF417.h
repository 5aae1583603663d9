#pragma once
// TMicroPDF417: the control for MicroPDF417 symbols (ISO/IEC 24728). Every
// paint turns Code into bytes (with "~dNNN" escapes when ProcessTilde is
// set), compacts them in the mode PDFMode names, chooses one of the 34
// formats (the smallest adequate one from preferredFormat on when
// Autoconfigurate is set), adds the structured append control block when
// PDFStructuredAppendSegment >= 0 and the format's check codewords, and
// draws the rows from LeftMargin + offsetX, TopMargin + offsetY.
//
// Failures raise Exception: data beyond the chosen format of a plain symbol,
// characters that the mode cannot encode, and property values outside their ranges.
#include "quenzo/frame/SymbolControl.h"
#include "quenzo/pdf417/CompactionProperty.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace quenzo {

enum class TMicroPDF417Formats {
    FORMAT_1X11, FORMAT_1X14, FORMAT_1X17, FORMAT_1X20, FORMAT_1X24, FORMAT_1X28,
    FORMAT_2X8, FORMAT_2X11, FORMAT_2X14, FORMAT_2X17, FORMAT_2X20, FORMAT_2X23, FORMAT_2X26,
    FORMAT_3X6, FORMAT_3X8, FORMAT_3X10, FORMAT_3X12, FORMAT_3X15, FORMAT_3X20, FORMAT_3X26,
    FORMAT_3X32, FORMAT_3X38, FORMAT_3X44,
    FORMAT_4X4, FORMAT_4X6, FORMAT_4X8, FORMAT_4X10, FORMAT_4X12, FORMAT_4X15, FORMAT_4X20,
    FORMAT_4X26, FORMAT_4X32, FORMAT_4X38, FORMAT_4X44,
};

inline constexpr std::array<std::string_view, 34> microPDF417FormatNames{
    "FORMAT_1X11", "FORMAT_1X14", "FORMAT_1X17", "FORMAT_1X20", "FORMAT_1X24", "FORMAT_1X28",
    "FORMAT_2X8",  "FORMAT_2X11", "FORMAT_2X14", "FORMAT_2X17", "FORMAT_2X20", "FORMAT_2X23", "FORMAT_2X26",
    "FORMAT_3X6",  "FORMAT_3X8",  "FORMAT_3X10", "FORMAT_3X12", "FORMAT_3X15", "FORMAT_3X20", "FORMAT_3X26",
    "FORMAT_3X32", "FORMAT_3X38", "FORMAT_3X44",
    "FORMAT_4X4",  "FORMAT_4X6",  "FORMAT_4X8",  "FORMAT_4X10", "FORMAT_4X12", "FORMAT_4X15", "FORMAT_4X20",
    "FORMAT_4X26", "FORMAT_4X32", "FORMAT_4X38", "FORMAT_4X44",
};
template <>
inline constexpr std::span<const std::string_view> enumValueNames<TMicroPDF417Formats>{microPDF417FormatNames};

namespace pdf417 {
class SegmentTable;
}

class TMicroPDF417 : public TSymbolControl {
public:
    using TEncoding = pdf417::TEncoding;

    explicit TMicroPDF417(TComponent* owner = nullptr);
    ~TMicroPDF417() override;

    std::u16string Code = u"This is a Micro PDF417 Barcode";
    bool ProcessTilde = true; // "~dNNN" gives the byte NNN
    TEncoding PDFMode = TEncoding::PDF_BINARY;
    TMicroPDF417Formats preferredFormat = TMicroPDF417Formats::FORMAT_1X14;
    bool Autoconfigurate = true; // choose the smallest adequate format from preferredFormat on
    int PDFStructuredAppendSegment = -1; // -1 plain symbol, else the segment to draw (0 to 4998)
    std::u16string PDFStructuredAppendFileId;
    std::u16string PDFStructuredAppendFileName;
    std::u16string PDFStructuredAppendTimeStamp;
    std::u16string PDFStructuredAppendSender;
    std::u16string PDFStructuredAppendAddresse;
    int PDFStructuredAppendFileSize = 0;
    int Eci = 0; // stored only
    int BarWidthPixels = 1;  // module width, 1 to 1000
    int BarHeightPixels = 7; // row height, 0 to 1000 (0 becomes 6 when painted)
    int LeftMargin = 10;
    int TopMargin = 10;
    TColor BackColor = clWhite;
    TColor BarColor = clBlack;
    bool AutoFit = true;

    // Columns and rows of the format chosen by the last paint.
    int PDFColumns() const { return FPDFColumns; }
    int PDFRows() const { return FPDFRows; }
    // Written by prepareStructuredAppendPDF; encoded when >= 0.
    int PDFStructuredAppendSegmentCount() const { return FSegmentCount; }

    void paintBarcode(TCanvas& canvas) override;
    // Text beyond U+00FF becomes its UTF-8 bytes, written under ECI 26 for as
    // long as Code holds them; Eci stays a stored value.
    void setText(std::string_view utf8) override;
    FrameLayout frameLayout() const override;
    PropertyTable properties() const override;

    void resetStructuredAppendPDF();
    // Encodes segment 0, 1, ... without drawing until the data is used up,
    // recording where each segment begins, and sets the segment count.
    void prepareStructuredAppendPDF();

private:
    // Encodes and, with a canvas, paints. `input` holds the bytes of Code
    // when the caller has converted them already (null: convert here).
    void renderSymbol(TCanvas* canvas, const pdf417::TByteVector* input);
    void validate() const;

    std::unique_ptr<pdf417::SegmentTable> FPDFPointerNextData;
    int FPDFColumns = 10;
    int FPDFRows = 0;
    int FSegmentCount = -1;
    // The UTF-8 bytes setText put into Code: while Code still holds them they
    // go under ECI 26 (without it a reader would take them for Latin-1).
    std::u16string FUtf8Code;
};

} // namespace quenzo
