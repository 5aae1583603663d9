#include "quenzo/linear/Barcode1D.h"

#include "frame/FrameProperties.h"
#include "frame/ModuleRenderer.h"
#include "frame/PropertyChecks.h"
#include "frame/Rounding.h"
#include "linear/Encoders.h"
#include "linear/Dimensions.h"
#include "linear/LinearSymbol.h"
#include "linear/PixelBars.h"
#include "quenzo/core/Gs1.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

namespace quenzo {

namespace {

constexpr std::string_view Name = "Barcode1D";

linear::LinearOptions optionsOf(const TBarcode1D& c)
{
    linear::LinearOptions o;
    o.wide = c.N;
    o.gap = c.I;
    o.checkCharacter = c.checkCharacter;
    o.code128Set = c.Code128Set;
    o.supplement2 = c.UPCEANSupplement2;
    o.supplement5 = c.UPCEANSupplement5;
    o.supplement = c.supplement;
    o.upceSystem = c.UPCESytem;
    o.codabarStart = c.CODABARStartChar;
    o.codabarStop = c.CODABARStopChar;
    return o;
}

int centre(int a, int b, int textWidth) { return a + std::max(0, (b - a - textWidth) / 2); }

} // namespace

TBarcode1D::TBarcode1D(TComponent* owner)
    : TSymbolControl(owner), Font(std::make_unique<TFont>())
{
    Font->Color = clBlack;
    Font->setHeight(10);
    Font->setSize(10);
}

TBarcode1D::~TBarcode1D() = default;

FrameLayout TBarcode1D::frameLayout() const
{
    return {LeftMargin, TopMargin, BackgroundShape::BarRectangle, BackColor, AutoFit, false, Name};
}

PropertyTable TBarcode1D::properties() const
{
    static constexpr auto table = joinProperties(
        std::array{
            field<&TBarcode1D::Code>("Code"),
            field<&TBarcode1D::barType>("barType"),
            field<&TBarcode1D::checkCharacter>("checkCharacter"),
            field<&TBarcode1D::ProcessTilde>("ProcessTilde"),
            // Element widths beyond these make no sensible symbol and would overflow pixel arithmetic.
            field<&TBarcode1D::X>("X", moduleRange),
            field<&TBarcode1D::N>("N", range(1, 100)),
            field<&TBarcode1D::I>("I", range(0, 100)),
            field<&TBarcode1D::H>("H"),
            field<&TBarcode1D::L>("L"),
            field<&TBarcode1D::BarHeightPixels>("BarHeightPixels", coordinateRange),
            field<&TBarcode1D::extraHeight>("extraHeight", coordinateRange),
            field<&TBarcode1D::TopMargin>("TopMargin", coordinateRange),
            field<&TBarcode1D::LeftMargin>("LeftMargin", coordinateRange),
        },
        offsetProperties,
        std::array{
            field<&TBarcode1D::BackColor>("BackColor"),
            field<&TBarcode1D::BarColor>("BarColor"),
            field<&TBarcode1D::AutoFit>("AutoFit"),
            field<&TBarcode1D::textOnTop>("textOnTop"),
            field<&TBarcode1D::codeText>("codeText"),
            field<&TBarcode1D::gs1>("gs1"),
            field<&TBarcode1D::guardBars>("guardBars"),
            field<&TBarcode1D::supplement>("supplement"),
            field<&TBarcode1D::codeSup>("codeSup"),
            field<&TBarcode1D::UPCEANSupplement2>("UPCEANSupplement2"),
            field<&TBarcode1D::UPCEANSupplement5>("UPCEANSupplement5"),
            field<&TBarcode1D::supSeparation>("supSeparation", coordinateRange),
            field<&TBarcode1D::supHeight>("supHeight"),
            field<&TBarcode1D::UPCESytem>("UPCESytem"),
            field<&TBarcode1D::Code128Set>("Code128Set"),
            field<&TBarcode1D::CODABARStartChar>("CODABARStartChar"),
            field<&TBarcode1D::CODABARStopChar>("CODABARStopChar"),
            field<&TBarcode1D::postnetHeightTallBar>("postnetHeightTallBar", coordinateRange),
            field<&TBarcode1D::postnetHeightShortBar>("postnetHeightShortBar", coordinateRange),
        },
        areaProperties);
    return table;
}

void TBarcode1D::computeDimensions(std::u16string_view data)
{
    FnarrowBarPixels = X;
    FwidthBarPixels = X * N;
    L = linear::nominalWidth({barType, data, X, N, I, checkCharacter, Code128Set});
    if (BarHeightPixels == 0)
        BarHeightPixels = roundHalfEven(L * H);
}

void TBarcode1D::checkDrawableRange() const
{
    // A bar height of 0 has just been computed from L and H: checked as the property is.
    requireCoordinates(Name, {{"BarHeightPixels", BarHeightPixels}});
    const std::int64_t top = std::int64_t{TopMargin} + offsetY;
    requireExtent(Name, "bottom edge",
                  top + BarHeightPixels + extraHeight + postnetHeightTallBar + postnetHeightShortBar);
    requireExtent(Name, "top edge",
                  top - std::abs(std::int64_t{BarHeightPixels}) - std::abs(std::int64_t{extraHeight}));
    requireExtent(Name, "nominal width", L);
}

void TBarcode1D::paintBarcode(TCanvas& canvas)
{
    codeText.clear();
    requireRanges(Name, *this, properties());
    // GS1 data is checked and laid out before anything is measured: the
    // symbol carries the elements with FNC1 separators, not the brackets.
    std::u16string gs1Data;
    std::u16string gs1Text;
    if (gs1) {
        if (barType != TSymbology::EAN128)
            throw Exception(std::string(Name) + ": gs1 needs barType EAN128 (GS1-128), not " +
                            std::string(symbologyNames[static_cast<std::size_t>(barType)]));
        const gs1::Message message = gs1::parseGs1(Code);
        for (const char c : message.encoded(static_cast<char>(linear::fnc1Character)))
            gs1Data += static_cast<char16_t>(static_cast<unsigned char>(c));
        gs1Text = fromUtf8(message.bracketed());
    }
    computeDimensions(gs1 ? std::u16string_view(gs1Data) : std::u16string_view(Code));
    checkDrawableRange();
    FCurrentX = LeftMargin + offsetX;
    FcurrentCanvas = &canvas;

    // Escapes apply to a working copy; Code itself is never changed.
    const std::u16string escaped = ProcessTilde && !gs1 ? applyTilde(Code) : std::u16string();
    const std::u16string_view working = gs1            ? std::u16string_view(gs1Data)
                                        : ProcessTilde ? std::u16string_view(escaped)
                                                       : std::u16string_view(Code);
    linear::LinearSymbol symbol = linear::encode(barType, working, optionsOf(*this));
    if (gs1)
        symbol.codeText = gs1Text;
    // Add-on bars start this far below the main bars' top.
    if (symbol.supplement)
        FsuplementTopMargin = roundHalfEven((1 - supHeight) * BarHeightPixels);
    const linear::PixelScale scale = pixelScale();
    takeResults(symbol, scale);

    fillShape(canvas, BackgroundShape::BarRectangle, BackColor, offsetX, offsetY, offsetX + Width, offsetY + Height);
    FendOfCode = 0;
    drawSymbol(symbol, scale);
    if (symbol.endOfCode)
        // After all elements (no add-on) it is where the drawing ended.
        FendOfCode = *symbol.endOfCode >= symbol.elements.size()
                         ? FCurrentX
                         : absolute(scale.pixelsBefore(symbol, *symbol.endOfCode));
    if (FendOfCode == 0)
        FendOfCode = FCurrentX;
    if (symbol.codeText)
        codeText = *symbol.codeText;
    // The text shows the data the bars carry, so after the escapes.
    if (codeText.empty())
        codeText = working;
    FCurrentY = TopMargin + offsetY + BarHeightPixels;
    // POSTNET bars take their own heights, which may reach below BarHeightPixels.
    if (barType == TSymbology::POSTNET)
        FCurrentY = std::max(
            FCurrentY, saturateToInt(std::int64_t{TopMargin} + offsetY + postnetHeightTallBar + extraHeight));
    if (Font)
        drawText(working);
}

int TBarcode1D::absolute(std::int64_t position) const
{
    return static_cast<int>(LeftMargin + offsetX + position);
}

// Module widths become pixels: X per module, but a Code 39 gap of at least
// one pixel and an add-on gap of at least supSeparation. Add-on bars start
// FsuplementTopMargin below the top, short POSTNET bars the difference of the
// two POSTNET heights.
linear::PixelScale TBarcode1D::pixelScale() const
{
    using linear::BarStyle;
    // Indexed by linear::ElementRole.
    return linear::PixelScale(X, {{
                                     {BarStyle::Plain, 0, 0},                                              // Plain
                                     {BarStyle::Plain, 0, 1},                                              // CharacterGap
                                     {BarStyle::Guard, 0, 0},                                              // Guard
                                     {BarStyle::Plain, 0, supSeparation},                                  // AddOnGap
                                     {BarStyle::Guard, FsuplementTopMargin, 0},                            // AddOn
                                     {BarStyle::Postnet, 0, 0},                                            // PostnetTall
                                     {BarStyle::Postnet, postnetHeightTallBar - postnetHeightShortBar, 0}, // PostnetShort
                                 }});
}

// Positions and texts the encoder reports; those it does not report keep the
// values of the previous paint.
void TBarcode1D::takeResults(const linear::LinearSymbol& symbol, const linear::PixelScale& scale)
{
    const std::pair<const std::optional<std::size_t>&, int&> positions[] = {
        {symbol.leftGuard, FleftGuardBar},         {symbol.centerGuardStart, FcenterGuardBarStart},
        {symbol.centerGuardEnd, FcenterGuardBarEnd}, {symbol.rightGuard, FrightGuardBar},
        {symbol.startSupplement, FstartSuplement}, {symbol.endSupplement, FendSuplement},
    };
    // One walk along the elements for all of them, in order of position.
    const std::size_t size = symbol.elements.size();
    std::array<std::pair<std::size_t, int*>, std::size(positions)> wanted{};
    std::size_t count = 0;
    for (const auto& [position, field] : positions)
        if (position) {
            std::size_t k = count++;
            const std::size_t at = std::min(*position, size);
            for (; k > 0 && wanted[k - 1].first > at; --k)
                wanted[k] = wanted[k - 1];
            wanted[k] = {at, &field};
        }
    std::int64_t pixels = 0;
    std::size_t i = 0;
    for (std::size_t w = 0; w < count; ++w) {
        for (; i < wanted[w].first; ++i)
            pixels += scale.width(symbol.elements[i]);
        *wanted[w].second = absolute(pixels);
    }
    // codeSup follows the add-on digits while it holds what the control wrote
    // (or nothing); a text the caller put there is kept.
    if (symbol.supplement && (codeSup.empty() || codeSup == FwrittenCodeSup)) {
        codeSup = *symbol.supplement;
        FwrittenCodeSup = codeSup;
    }
    if (symbol.code128Set)
        Code128Set = *symbol.code128Set;
}

void TBarcode1D::drawSymbol(const linear::LinearSymbol& symbol, const linear::PixelScale& scale)
{
    // The exact width only when a quick bound exceeds the range.
    if (const std::int64_t bound = scale.widthBound(symbol); bound > maxExtent || FCurrentX + bound > maxExtent)
        if (const std::int64_t total = scale.pixelsBefore(symbol); total > maxExtent || FCurrentX + total > maxExtent)
            throw Exception("Barcode1D: the symbol is too wide to draw (" + std::to_string(total) + " pixels)");

    bool inGuard = false;
    BarRenderer bars(*FcurrentCanvas, BarColor);
    const int top = TopMargin + offsetY;
    for (const linear::Element& module : symbol.elements) {
        if (module.role == linear::ElementRole::Plain && !module.endsGroup) {
            // Most elements: X pixels a module, from the top down to the bar
            // height (below), as scale() gives them, without its roles.
            const int width = scale.plainWidth(module);
            if (module.bar)
                bars.bar(FCurrentX, width, top, top + BarHeightPixels + extraHeight);
            FCurrentX += width;
            continue;
        }
        const linear::BarElement e = scale(module);
        if (e.style == linear::BarStyle::Guard && !inGuard) {
            inGuard = true;
            if (Font && guardBars) {
                FcurrentCanvas->Font = *Font;
                extraHeight = FcurrentCanvas->TextHeight(Code);
            }
        }
        if (e.bar) {
            // From the top (plus the bar's offset) down to its height plus
            // extraHeight, both rows included.
            const int height = e.style == linear::BarStyle::Postnet ? postnetHeightTallBar : BarHeightPixels;
            bars.bar(FCurrentX, e.width, TopMargin + offsetY + e.topOffset, TopMargin + offsetY + height + extraHeight);
        }
        FCurrentX += e.width;
        if (e.endsGroup) {
            inGuard = false;
            extraHeight = 0;
        }
    }
    bars.finish();
}

void TBarcode1D::drawText(std::u16string_view data)
{
    TCanvas& canvas = *FcurrentCanvas;
    canvas.Font = *Font;
    canvas.Brush.Color = BackColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;

    const int baseY = TopMargin + offsetY;
    const int left = LeftMargin + offsetX;
    const int below = baseY + BarHeightPixels + 1;
    const int th = canvas.TextHeight(codeText);
    const int w8 = canvas.TextWidth(u"8");
    auto part = [&](std::size_t from, std::size_t count) { return codeText.substr(from, count); };
    auto centred = [&](int a, int b, const std::u16string& text, int y) {
        canvas.TextOut(centre(a, b, canvas.TextWidth(text)), y, text);
    };

    const bool eanUpc = barType == TSymbology::EAN8 || barType == TSymbology::UPCA || barType == TSymbology::UPCE ||
                        barType == TSymbology::EAN13;
    if ((UPCEANSupplement2 || UPCEANSupplement5) && eanUpc)
        centred(FstartSuplement, FendSuplement, codeSup, baseY + FsuplementTopMargin - th - 2);

    // The extent reaches one text line below the bars, and below whatever is lower.
    int bottom = baseY + BarHeightPixels + th + 1;
    if (barType == TSymbology::POSTNET) {
        // One free line below the tall bars.
        const int y = saturateToInt(std::int64_t{baseY} + postnetHeightTallBar + th + 1);
        centred(left, FendOfCode, codeText, y);
        bottom = std::max(bottom, saturateToInt(std::int64_t{y} + th));
    } else if (barType == TSymbology::EAN13 && guardBars && codeText.size() >= 13) {
        canvas.TextOut(left - w8 - 2, below, part(0, 1));
        centred(FleftGuardBar, FcenterGuardBarStart, part(1, 6), below);
        centred(FcenterGuardBarEnd, FrightGuardBar, part(7, 6), below);
    } else if (barType == TSymbology::UPCA && guardBars && codeText.size() >= 12) {
        canvas.TextOut(left - w8 - 2, below, part(0, 1));
        centred(FleftGuardBar, FcenterGuardBarStart, part(1, 5), below);
        centred(FcenterGuardBarEnd, FrightGuardBar, part(6, 5), below);
        canvas.TextOut(FendOfCode + 3, below, part(11, 1));
    } else if (barType == TSymbology::EAN8 && guardBars && codeText.size() >= 8) {
        centred(FleftGuardBar, FcenterGuardBarStart, part(0, 4), below);
        centred(FcenterGuardBarEnd, FrightGuardBar, part(4, 4), below);
    } else if (barType == TSymbology::UPCE && guardBars) {
        if (!data.empty())
            canvas.TextOut(left - w8 - 2, below, std::u16string(data.substr(0, 1)));
        centred(FleftGuardBar, FrightGuardBar, codeText, below);
    } else {
        const int y = textOnTop ? baseY - th / 2 - th : baseY + BarHeightPixels + th / 2;
        centred(left, FendOfCode, codeText, y);
    }
    FCurrentY = std::max(FCurrentY, bottom);
}

} // namespace quenzo
