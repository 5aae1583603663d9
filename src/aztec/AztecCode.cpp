/*
 * Turns the control's properties into an Aztec Code module map and paints it. buildSymbol
 * validates the properties and then either makes a rune from Rune or reads Code (as GS1 or as
 * text). It encodes the text with an optional structured-append header, chooses a configuration
 * and stores the map in Fbitmap. paintBarcode draws Fbitmap after an optional rebuild and records
 * CurrentX and CurrentY. frameLayout and properties give the shared frame code this control's
 * margins and settable fields.
 */
#include "quenzo/aztec/AztecCode.h"

#include "aztec/AztecSizing.h"
#include "aztec/AztecSymbol.h"
#include "aztec/AztecText.h"
#include "frame/FrameProperties.h"
#include "frame/ModuleRenderer.h"
#include "frame/PropertyChecks.h"
#include "quenzo/core/Text.h"
#include "quenzo/frame/Exception.h"

#include <algorithm>

namespace quenzo {

namespace {

// Used as the prefix of every error message and as the name in the frame layout.
constexpr std::string_view symbology = "Aztec Code";

} // namespace

TAztecCode::TAztecCode(TComponent* owner) : TSymbolControl(owner) {}

TAztecCode::~TAztecCode() = default;

FrameLayout TAztecCode::frameLayout() const
{
    // CurrentX and CurrentY stop at the last module's left and top edge; the
    // auto-size adds the margin to them, or at least one module so that the
    // last column and row stay whole with a narrow margin.
    const int trailing = std::max(Margin, ModuleSize);
    // With Margin 0 and ModuleSize 3, the trailing space is 3.
    return {trailing, trailing, BackgroundShape::OpenRectangle, BackColor, autoFit, false, symbology};
}

PropertyTable TAztecCode::properties() const
{
    // Built once; requireRanges enforces the ranges listed here in checkProperties.
    static constexpr auto table = joinProperties(
        std::array{
            field<&TAztecCode::Code>("Code"),
            field<&TAztecCode::ProcessTilde>("ProcessTilde"),
            field<&TAztecCode::gs1>("gs1"),
            field<&TAztecCode::Encoding>("Encoding", range(0, 1)),
            field<&TAztecCode::PreferredConfiguration>("PreferredConfiguration", range(0, aztecConfigurationCount - 1)),
            field<&TAztecCode::ConfigurationType>("ConfigurationType", range(0, 2)),
            field<&TAztecCode::AutoConfigurate>("AutoConfigurate"),
            field<&TAztecCode::CorrectionLevel>("CorrectionLevel", range(0, 99)),
            field<&TAztecCode::Rune>("Rune"),
            field<&TAztecCode::structuredAppend>("structuredAppend"),
            field<&TAztecCode::structuredAppendIndex>("structuredAppendIndex"),
            field<&TAztecCode::structuredAppendCounter>("structuredAppendCounter"),
            field<&TAztecCode::FileID>("FileID"),
            field<&TAztecCode::readerInitialization>("readerInitialization"),
            field<&TAztecCode::ModuleSize>("ModuleSize", moduleRange),
            field<&TAztecCode::Margin>("Margin", coordinateRange),
        },
        offsetProperties,
        std::array{
            field<&TAztecCode::autoFit>("autoFit"),
            field<&TAztecCode::BackColor>("BackColor"),
            field<&TAztecCode::BarColor>("BarColor"),
            field<&TAztecCode::rebuild>("rebuild"),
        },
        areaProperties);
    return table;
}

void TAztecCode::setText(std::string_view utf8) { Code = textWithEciEscape(utf8, u"~e000026", ProcessTilde); }

void TAztecCode::checkProperties() const
{
    requireRanges(symbology, *this, properties());
    // Only the upper bound is checked, because any negative Rune selects a symbol built from Code.
    if (Rune > 255)
        throw Exception("Aztec Code: Rune must be at most 255, or negative for a symbol of Code (is " +
                        std::to_string(Rune) + ")");
    // Structured-append rules apply only to Code symbols; a counter of 3 allows indexes 1 to 3.
    if (Rune < 0 && structuredAppend) {
        requireRange(symbology, "structuredAppendCounter", structuredAppendCounter, 1, 26);
        requireRange(symbology, "structuredAppendIndex", structuredAppendIndex, 1, structuredAppendCounter);
        // Positions in the message are reported counting from 1.
        for (std::size_t i = 0; i < FileID.size(); ++i)
            if (FileID[i] == u' ')
                throw Exception("Aztec Code: FileID may not contain spaces, which end the message identifier (space at position " +
                                std::to_string(i + 1) + ")");
    }
}

void TAztecCode::buildSymbol()
{
    // Invalid properties throw here, before the previous symbol is discarded.
    checkProperties();
    // A failed build leaves no symbol behind to be painted again.
    Fbitmap.reset();
    FSelectedConfiguration = TAztecConfiguration::CONFIGURATION_NONE;
    // A rune leaves the selected configuration at none.
    if (Rune >= 0) {
        Fbitmap = std::make_unique<TAztecMap>(aztec::buildRune(Rune));
        return;
    }
    // With gs1 set, ProcessTilde plays no part.
    const aztec::MarkedText text = gs1 ? aztec::gs1Text(gs1::parseGs1(Code)) : aztec::readText(Code, ProcessTilde);
    aztec::StructuredAppend header;
    if (structuredAppend) {
        // FileID is read without tilde processing, and "FileID" names it in read errors.
        header.fileId = aztec::readText(FileID, false, "FileID").text;
        header.index = structuredAppendIndex;
        header.counter = structuredAppendCounter;
    }
    const aztec::Message message =
        aztec::encodeMessage(text, Encoding == TAztecEncoding::BINARY, structuredAppend ? &header : nullptr);
    const aztec::SizedMessage sized = aztec::sizeMessage(
        message, {CorrectionLevel, PreferredConfiguration, ConfigurationType, AutoConfigurate, readerInitialization});
    // FSelectedConfiguration is set only after the map has been built successfully.
    Fbitmap = std::make_unique<TAztecMap>(aztec::buildSymbol(sized.configuration, sized.dataCodewords, readerInitialization));
    FSelectedConfiguration = sized.configuration;
}

void TAztecCode::paintBarcode(TCanvas& canvas)
{
    // Checked on every paint, even when no rebuild follows.
    checkProperties();
    if (rebuild)
        buildSymbol();
    fillBackground(canvas);
    int maxX = 0, maxY = 0;
    if (Fbitmap) { // painting before any build shows the background alone
        maxX = Fbitmap->MaxX();
        maxY = Fbitmap->MaxY();
        // Modules start inside the margin at the offset, one ModuleSize square each.
        paintModules(canvas, Fbitmap->modules(),
                     {.left = offsetX + Margin,
                      .top = offsetY + Margin,
                      .moduleWidth = ModuleSize,
                      .moduleHeight = ModuleSize,
                      .shape = ModuleShape::Inclusive,
                      .order = ModuleOrder::ColumnModules,
                      .dark = BarColor});
    }
    // Computed in 64 bits and checked: offsetX 0, Margin 10, MaxX 14 and ModuleSize 2 give 10 + 56
    // = 66. Before any build, the sum is just the offset plus the margin.
    FCurrentX = checkedSum(symbology, "CurrentX", {offsetX, Margin, std::int64_t{2} * maxX * ModuleSize});
    FCurrentY = checkedSum(symbology, "CurrentY", {offsetY, Margin, std::int64_t{2} * maxY * ModuleSize});
}

} // namespace quenzo
