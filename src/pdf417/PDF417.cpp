/*
 * Implements the PDF417 barcode control: property checks, conversion of Code to bytes, Macro
 * PDF417 segmentation and painting. renderSymbol is the one path for both painting and segment
 * preparation. It validates, builds the control block and the options, encodes from the offset the
 * segment table holds for the current segment, records where that segment ended, and turns the
 * codewords into modules. The modules are drawn only when a canvas is given. prepareMacroPDF runs
 * renderSymbol once per segment through the segment table, without a canvas.
 */
#include "quenzo/pdf417/PDF417.h"
#include "quenzo/frame/Text.h"

#include "pdf417/ControlBlock.h"
#include "pdf417/InputBytes.h"
#include "pdf417/Pdf417Encoder.h"
#include "pdf417/Pdf417Matrix.h"
#include "frame/ModuleRenderer.h"
#include "frame/FrameProperties.h"
#include "frame/PropertyChecks.h"
#include "pdf417/SegmentTable.h"
#include "quenzo/frame/Exception.h"

namespace quenzo {

using namespace pdf417;

namespace {
constexpr std::string_view Name = "PDF417";
constexpr int MaxSegmentCount = 99999;
} // namespace

// The segment table is owned by this control through a unique_ptr.
TPDF417::TPDF417(TComponent* owner) : TSymbolControl(owner), FPDFPointerNextData(std::make_unique<SegmentTable>()) {}

TPDF417::~TPDF417() = default;

FrameLayout TPDF417::frameLayout() const
{
    return {LeftMargin, TopMargin, BackgroundShape::OpenRectangle, BackColor, AutoFit, false, Name};
}

PropertyTable TPDF417::properties() const
{
    // Built once as a static, with the ranges that requireRanges checks in validate; the offset
    // and area property groups are joined in after these fields.
    static constexpr auto table = joinProperties(
        std::array{
            field<&TPDF417::Code>("Code"),
            field<&TPDF417::PDFMode>("PDFMode", range(0, 3)),
            field<&TPDF417::Eci>("Eci", range(-1, 811799)),
            field<&TPDF417::PDFECLevel>("PDFECLevel", range(RecommendedEcLevel, MaxEcLevel)),
            accessor<&TPDF417::PDFSelectedECLevel>("PDFSelectedECLevel"),
            field<&TPDF417::PDFColumns>("PDFColumns", range(1, MaxColumns)),
            field<&TPDF417::PDFRows>("PDFRows"),
            field<&TPDF417::PDFMaxRows>("PDFMaxRows"),
            field<&TPDF417::PDFMacroSegment>("PDFMacroSegment", range(-1, SegmentTable::MaxSegment)),
            field<&TPDF417::PDFMacroSegmentCount>("PDFMacroSegmentCount"),
            field<&TPDF417::PDFMacroFileId>("PDFMacroFileId"),
            field<&TPDF417::PDFMacroFileName>("PDFMacroFileName"),
            field<&TPDF417::PDFMacroTimeStamp>("PDFMacroTimeStamp"),
            field<&TPDF417::PDFMacroSender>("PDFMacroSender"),
            field<&TPDF417::PDFMacroAddresse>("PDFMacroAddresse"),
            field<&TPDF417::PDFMacroFileSize>("PDFMacroFileSize"),
            field<&TPDF417::MacroPDFLastSegment>("MacroPDFLastSegment"),
            field<&TPDF417::PDFTruncated>("PDFTruncated"),
            field<&TPDF417::BarWidthPixels>("BarWidthPixels", moduleRange),
            field<&TPDF417::BarHeightPixels>("BarHeightPixels", range(0, maxModulePixels)),
            field<&TPDF417::HorizontalPixelShaving>("HorizontalPixelShaving"),
            field<&TPDF417::VerticalPixelShaving>("VerticalPixelShaving"),
            field<&TPDF417::LeftMargin>("LeftMargin", coordinateRange),
            field<&TPDF417::TopMargin>("TopMargin", coordinateRange),
        },
        offsetProperties,
        std::array{
            field<&TPDF417::BackColor>("BackColor"),
            field<&TPDF417::BarColor>("BarColor"),
            field<&TPDF417::AutoFit>("AutoFit"),
        },
        areaProperties);
    return table;
}

void TPDF417::resetMacroPDF() { FPDFPointerNextData->reset(); }

void TPDF417::prepareMacroPDF()
{
    // The callback below reuses these bytes for every segment.
    const TByteVector bytes = inputBytes(Code, Name); // converted once for all segments
    PDFMacroSegmentCount = FPDFPointerNextData->prepare(
        bytes.size(),
        [this, &bytes](int segment) {
            // With the count at 0, the terminator test in renderSymbol fails unless
            // MacroPDFLastSegment is set. Each prepared segment therefore keeps the one reserved
            // codeword.
            PDFMacroSegmentCount = 0;
            PDFMacroSegment = segment;
            // With no canvas, the call only encodes the segment and records its end.
            renderSymbol(nullptr, &bytes);
        },
        Name);
}

void TPDF417::validate() const
{
    requireRanges(Name, *this, properties());
    // Checked here because the property table gives PDFRows no range.
    if (PDFRows > MaxRows)
        throw Exception("PDF417: PDFRows must be at most 90 (is " + std::to_string(PDFRows) + ")");
    if (PDFMacroSegmentCount > MaxSegmentCount)
        throw Exception("PDF417: PDFMacroSegmentCount must be at most 99999 (is " +
                        std::to_string(PDFMacroSegmentCount) + ")");
}

void TPDF417::paintBarcode(TCanvas& canvas) { renderSymbol(&canvas, nullptr); }

void TPDF417::setText(std::string_view utf8) { Code = textUnderEci(utf8, Eci); }

void TPDF417::renderSymbol(TCanvas* canvas, const TByteVector* input)
{
    validate();
    FCurrentX = LeftMargin + offsetX;
    FCurrentY = TopMargin + offsetY;
    // A height of 0 is replaced by 6 and written back to the property.
    if (BarHeightPixels == 0)
        BarHeightPixels = 6;
    // Clamped in place, so the capacity limit below never counts more than MaxRows rows.
    if (PDFMaxRows > MaxRows)
        PDFMaxRows = MaxRows;
    const int columns = PDFColumns;

    // The last segment is recognised by its number against the count, or by the explicit flag.
    const bool terminator = PDFMacroSegment + 1 == PDFMacroSegmentCount || MacroPDFLastSegment;
    const TVector block = buildControlBlock({PDFMacroSegment, PDFMacroSegmentCount, PDFMacroFileId, PDFMacroFileName,
                                             PDFMacroTimeStamp, PDFMacroSender, PDFMacroAddresse, PDFMacroFileSize,
                                             terminator, Name, "PDFMacro"});
    // Code is converted only when no bytes are supplied; bytes then refers to whichever buffer
    // holds the data.
    const TByteVector converted = input ? TByteVector{} : inputBytes(Code, Name);
    const TByteVector& bytes = input ? *input : converted;
    // With no row limit the symbol may grow to MaxCodewords; otherwise columns times PDFMaxRows
    // bounds it. A segment number of -1 turns Macro mode off.
    const Pdf417Options options{PDFMode,
                                columns,
                                PDFECLevel,
                                PDFRows,
                                PDFMaxRows > 0 ? columns * PDFMaxRows : MaxCodewords,
                                PDFMacroSegment >= 0,
                                // room for the terminator that only the last segment carries:
                                // painting a segment then splits the data where preparing it did
                                terminator ? 0 : 1,
                                Eci >= 0 ? eciCodewords(Eci) : TVector{}};
    const Pdf417Codewords symbol =
        encodePdf417(bytes, FPDFPointerNextData->start(PDFMacroSegment), block, options);
    // symbol.end is the input position just after the last byte this segment carries.
    FPDFPointerNextData->record(PDFMacroSegment, symbol.end);
    // These are the rows and level actually used, which can differ from PDFRows and PDFECLevel.
    FRuntimeRows = symbol.rows;
    FSelectedECLevel = symbol.ecLevel;

    const ModuleMatrix modules = pdf417Matrix(symbol.codewords, symbol.rows, columns, symbol.ecLevel, PDFTruncated);
    if (canvas) {
        fillBackground(*canvas);
        // Runs of dark modules as bar rectangles, shaved on the right and at
        // the bottom; spaces show the background.
        paintModules(*canvas, modules,
                     {.left = FCurrentX,
                      .top = FCurrentY,
                      .moduleWidth = BarWidthPixels,
                      .moduleHeight = BarHeightPixels,
                      .shape = ModuleShape::Bar,
                      .horizontalShaving = HorizontalPixelShaving,
                      .verticalShaving = VerticalPixelShaving,
                      .order = ModuleOrder::RowRuns,
                      .dark = BarColor});
    }
    // The position advances by the symbol's size even when nothing is painted.
    FCurrentX += BarWidthPixels * modules.width();
    FCurrentY += BarHeightPixels * modules.height();
}

} // namespace quenzo
