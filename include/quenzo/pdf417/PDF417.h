#pragma once
// TPDF417: the control for PDF417 symbols (ISO/IEC 15438), truncated PDF417
// and Macro PDF417. Every paint compacts Code in the mode PDFMode names
// (PDF_AUTO: the fewest codewords), sizes the rows for PDFColumns, adds the
// Macro PDF417 control block when PDFMacroSegment >= 0 and 2^(level+1) check
// codewords (level PDFECLevel, or with -1 the recommended level for the data,
// read back as PDFSelectedECLevel), and draws the rows from
// LeftMargin + offsetX, TopMargin + offsetY.
//
// Failures raise Exception: data that no symbol of at most 90 rows and 928
// codewords holds ("Configuration not posible, ..."), data beyond the
// capacity of a plain symbol, characters that the mode cannot encode, and
// property values outside their ranges.
#include "quenzo/frame/SymbolControl.h"
#include "quenzo/pdf417/CompactionProperty.h"

#include <memory>
#include <string>

namespace quenzo {

namespace pdf417 {
class SegmentTable;
}

class TPDF417 : public TSymbolControl {
public:
    using TEncoding = pdf417::TEncoding;

    explicit TPDF417(TComponent* owner = nullptr);
    ~TPDF417() override;

    // Data: one byte per UTF-16 code unit, which must be 0 to 255.
    std::u16string Code = u"This is a PDF417 Barcode";
    TEncoding PDFMode = TEncoding::PDF_BINARY;
    // ECI designator written before the data (0 to 811799), announcing how
    // readers interpret the bytes (26: UTF-8); -1 for none.
    int Eci = -1;
    int PDFECLevel = 0;   // 0 to 8, or -1: the level ISO/IEC 15438 recommends for the data
    int PDFColumns = 10;  // data columns 1 to 30; other values raise
    int PDFRows = 0;      // at most 90; lower bound on rows, or the rows of every Macro byte segment
    int PDFMaxRows = 0;   // > 0: capacity PDFColumns x PDFMaxRows codewords, else 928; above 90 becomes 90 when painted
    int PDFMacroSegment = -1;      // -1 plain symbol, else the segment to draw (0 to 4998)
    int PDFMacroSegmentCount = -1; // encoded when 0 to 99999; written by prepareMacroPDF
    std::u16string PDFMacroFileId;    // one codeword per character (0 to 899)
    std::u16string PDFMacroFileName;  // text compacted, omitted when empty
    std::u16string PDFMacroTimeStamp; // up to 18 digits, segment 0 only
    std::u16string PDFMacroSender;    // text compacted, segment 0 only
    std::u16string PDFMacroAddresse;  // text compacted, segment 0 only
    int PDFMacroFileSize = 0;         // encoded when > 0, segment 0 only
    bool MacroPDFLastSegment = false; // end the control block with the terminator whatever the count

    bool PDFTruncated = false; // no right row indicator, stop pattern reduced to one bar
    int BarWidthPixels = 1;    // module width, 1 to 1000
    int BarHeightPixels = 7;   // row height, 0 to 1000 (0 becomes 6 when painted)
    int HorizontalPixelShaving = 0; // pixels taken off every bar's width (not of spaces)
    int VerticalPixelShaving = 0;   // pixels taken off every bar's height
    int LeftMargin = 10;
    int TopMargin = 10;
    TColor BackColor = clWhite;
    TColor BarColor = clBlack;
    bool AutoFit = true;

    // Text beyond U+00FF is written as UTF-8 bytes under ECI 26 (Eci := 26);
    // so is any text while Eci is 26.
    void setText(std::string_view utf8) override;
    void paintBarcode(TCanvas& canvas) override;
    FrameLayout frameLayout() const override;
    PropertyTable properties() const override;

    // Clears the segment start table.
    void resetMacroPDF();
    // Encodes segment 0, 1, ... without drawing until the data is used up,
    // recording where each segment begins, and sets PDFMacroSegmentCount.
    // PDFMacroSegment is left at the last segment.
    void prepareMacroPDF();

    // Rows of the last symbol encoded.
    int runtimeRows() const { return FRuntimeRows; }
    // Error-correction level of the last symbol encoded (-1 before the first):
    // PDFECLevel, or the level chosen for PDFECLevel -1.
    int PDFSelectedECLevel() const { return FSelectedECLevel; }

private:
    // Encodes and, with a canvas, paints. `input` holds the bytes of Code
    // when the caller has converted them already (null: convert here).
    void renderSymbol(TCanvas* canvas, const pdf417::TByteVector* input);
    void validate() const;

    std::unique_ptr<pdf417::SegmentTable> FPDFPointerNextData;
    int FRuntimeRows = 0;
    int FSelectedECLevel = -1;
};

} // namespace quenzo
