/*
 * Implements the MicroPDF417 control. renderSymbol converts the text to bytes, builds the
 * structured-append control block, has the encoder choose a format and codewords, and paints the
 * resulting module matrix. A SegmentTable kept across calls records where each segment's data
 * ends. prepareStructuredAppendPDF uses it to render every segment in turn without a canvas, so
 * that a later paint of one segment starts where preparing left off. Rendering also updates
 * FPDFColumns, FPDFRows and the current position.
 */
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/frame/Text.h"

#include "pdf417/ControlBlock.h"
#include "pdf417/InputBytes.h"
#include "pdf417/MicroPdf417Encoder.h"
#include "pdf417/MicroPdf417Matrix.h"
#include "pdf417/Pdf417Encoder.h"
#include "frame/ModuleRenderer.h"
#include "frame/FrameProperties.h"
#include "frame/PropertyChecks.h"
#include "pdf417/SegmentTable.h"

namespace quenzo {

using namespace pdf417;

namespace {
constexpr std::string_view Name = "MicroPDF417";
} // namespace

TMicroPDF417::TMicroPDF417(TComponent* owner)
    : TSymbolControl(owner), FPDFPointerNextData(std::make_unique<SegmentTable>())
{
}

TMicroPDF417::~TMicroPDF417() = default;

FrameLayout TMicroPDF417::frameLayout() const
{
    return {LeftMargin, TopMargin, BackgroundShape::OpenRectangle, BackColor, AutoFit, false, Name};
}

PropertyTable TMicroPDF417::properties() const
{
    // Built once as a static; the ranges given here are the ones validate enforces before each
    // render, such as PDFMode 0 to 3 and preferredFormat as an index into microFormats.
    static constexpr auto table = joinProperties(
        std::array{
            field<&TMicroPDF417::Code>("Code"),
            field<&TMicroPDF417::ProcessTilde>("ProcessTilde"),
            field<&TMicroPDF417::PDFMode>("PDFMode", range(0, 3)),
            field<&TMicroPDF417::preferredFormat>("preferredFormat", range(0, MicroFormatCount - 1)),
            field<&TMicroPDF417::Autoconfigurate>("Autoconfigurate"),
            accessor<&TMicroPDF417::PDFColumns>("PDFColumns"),
            accessor<&TMicroPDF417::PDFRows>("PDFRows"),
            field<&TMicroPDF417::PDFStructuredAppendSegment>("PDFStructuredAppendSegment",
                                                             range(-1, SegmentTable::MaxSegment)),
            accessor<&TMicroPDF417::PDFStructuredAppendSegmentCount>("PDFStructuredAppendSegmentCount"),
            field<&TMicroPDF417::PDFStructuredAppendFileId>("PDFStructuredAppendFileId"),
            field<&TMicroPDF417::PDFStructuredAppendFileName>("PDFStructuredAppendFileName"),
            field<&TMicroPDF417::PDFStructuredAppendTimeStamp>("PDFStructuredAppendTimeStamp"),
            field<&TMicroPDF417::PDFStructuredAppendSender>("PDFStructuredAppendSender"),
            field<&TMicroPDF417::PDFStructuredAppendAddresse>("PDFStructuredAppendAddresse"),
            field<&TMicroPDF417::PDFStructuredAppendFileSize>("PDFStructuredAppendFileSize"),
            field<&TMicroPDF417::Eci>("Eci"),
            field<&TMicroPDF417::BarWidthPixels>("BarWidthPixels", moduleRange),
            field<&TMicroPDF417::BarHeightPixels>("BarHeightPixels", range(0, maxModulePixels)),
            field<&TMicroPDF417::LeftMargin>("LeftMargin", coordinateRange),
            field<&TMicroPDF417::TopMargin>("TopMargin", coordinateRange),
        },
        offsetProperties,
        std::array{
            field<&TMicroPDF417::BackColor>("BackColor"),
            field<&TMicroPDF417::BarColor>("BarColor"),
            field<&TMicroPDF417::AutoFit>("AutoFit"),
        },
        areaProperties);
    return table;
}

void TMicroPDF417::resetStructuredAppendPDF() { FPDFPointerNextData->reset(); }

void TMicroPDF417::prepareStructuredAppendPDF()
{
    // The segments split the bytes that the escapes give, not the text.
    const TByteVector bytes = microInputBytes(Code, ProcessTilde);
    // The callback zeroes FSegmentCount so that no segment counts as the last while the split is
    // found (segment + 1 == 0 never holds for a segment of 0 or more), and the count prepare
    // returns replaces it afterwards.
    FSegmentCount = FPDFPointerNextData->prepare(
        bytes.size(),
        [this, &bytes](int segment) {
            FSegmentCount = 0;
            PDFStructuredAppendSegment = segment;
            renderSymbol(nullptr, &bytes);
        },
        Name);
}

void TMicroPDF417::validate() const
{
    requireRanges(Name, *this, properties());
}

void TMicroPDF417::paintBarcode(TCanvas& canvas) { renderSymbol(&canvas, nullptr); }

void TMicroPDF417::setText(std::string_view utf8)
{
    int eci = -1;
    Code = textUnderEci(utf8, eci);
    // FUtf8Code keeps the text only when textUnderEci reports ECI 26; renderSymbol adds the ECI 26
    // codewords only while Code still equals it.
    FUtf8Code = eci == 26 ? Code : std::u16string();
}

void TMicroPDF417::renderSymbol(TCanvas* canvas, const pdf417::TByteVector* input)
{
    validate();
    FCurrentX = LeftMargin + offsetX;
    FCurrentY = TopMargin + offsetY;
    // A bar height of 0 is replaced by 6 pixels, and the property keeps that value.
    if (BarHeightPixels == 0)
        BarHeightPixels = 6;
    const int preferred = static_cast<int>(preferredFormat);
    // Columns and rows start from the preferred format and are replaced below by the format the
    // encoder picks.
    FPDFColumns = microFormats[static_cast<std::size_t>(preferred)].columns;
    FPDFRows = microFormats[static_cast<std::size_t>(preferred)].rows;

    const int segment = PDFStructuredAppendSegment;
    // For index 2 of 3 segments, 2 + 1 == 3, so that segment carries the terminator 922.
    const bool terminator = segment + 1 == FSegmentCount;
    const TVector block = buildControlBlock(
        {segment, FSegmentCount, PDFStructuredAppendFileId, PDFStructuredAppendFileName, PDFStructuredAppendTimeStamp,
         PDFStructuredAppendSender, PDFStructuredAppendAddresse, PDFStructuredAppendFileSize, terminator, Name,
         "PDFStructuredAppend"});
    // Bytes passed in by preparing are used directly, otherwise the text is converted here, with
    // the same tilde processing either way.
    const TByteVector converted = input ? TByteVector{} : microInputBytes(Code, ProcessTilde);
    const TByteVector& bytes = input ? *input : converted;
    // A segment without the terminator keeps room for it, so that painting
    // splits the data where preparing did (see TPDF417).
    const bool utf8 = !FUtf8Code.empty() && Code == FUtf8Code;
    // segment >= 0 marks a structured-append symbol, and the fifth value is 1 only for a segment
    // that is not the last.
    const MicroOptions options{PDFMode, preferred, Autoconfigurate, segment >= 0, segment >= 0 && !terminator ? 1 : 0,
                               utf8 ? eciCodewords(26) : TVector{}};
    // Encoding starts at the position the table holds for this segment, and the end it reaches is
    // recorded against that segment.
    const MicroCodewords symbol = encodeMicroPdf417(bytes, FPDFPointerNextData->start(segment), block, options);
    FPDFPointerNextData->record(segment, symbol.end);
    const MicroFormat& format = microFormats[static_cast<std::size_t>(symbol.format)];
    FPDFColumns = format.columns;
    FPDFRows = format.rows;

    const ModuleMatrix modules = microPdf417Matrix(symbol.codewords, symbol.format);
    if (canvas) {
        fillBackground(*canvas);
        // Runs of dark modules as inclusive rectangles of the full row height.
        paintModules(*canvas, modules,
                     {.left = FCurrentX,
                      .top = FCurrentY,
                      .moduleWidth = BarWidthPixels,
                      .moduleHeight = BarHeightPixels,
                      .shape = ModuleShape::Inclusive,
                      .order = ModuleOrder::RowRuns,
                      .dark = BarColor});
    }
    // The current position moves past the symbol: its width and height in modules times the pixels
    // per module.
    FCurrentX += BarWidthPixels * modules.width();
    FCurrentY += BarHeightPixels * modules.height();
}

} // namespace quenzo
