/*
 * Draws a barcode symbol as a graphic control, taking its symbology-specific settings from
 * frameLayout(), which each method reads afresh. setText checks that the text fits in U+0000 to
 * U+00FF, then stores it in the first data property it finds. Paint renders through paintBarcode
 * into an off-screen bitmap and copies the result to the control. Without autoFit the bitmap has
 * the control's size; with autoFit it has the measured size and is stretched to fill the control.
 * The free fill helpers differ only in whether the far edges are inclusive or open, and the
 * background shape chooses among them.
 */
#include "quenzo/frame/SymbolControl.h"

#include "frame/PropertyChecks.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <array>

namespace quenzo {

// Validation runs before any property is touched, so rejected text leaves the control unchanged.
void TSymbolControl::setText(std::string_view utf8)
{
    const std::u16string text = dataFromUtf8(utf8);
    const std::string_view symbology = frameLayout().symbology;
    // The position counts UTF-16 code units from 1: in "aé€" the é passes, and € at index 2 is
    // reported as position 3.
    if (const std::size_t wide = firstBeyondLatin1(text); wide != std::u16string::npos)
        throw Exception(std::string(symbology) + ": cannot encode " + describeCharAt(text, wide) + " at position " +
                        std::to_string(wide + 1) + ": it takes characters U+0000 to U+00FF only");
    const PropertyTable table = properties();
    // Names are tried in this order and only the first match is set; it receives the original
    // UTF-8 text.
    for (const std::string_view name : {"Code", "code", "data"})
        if (findProperty(table, name)) {
            setProperty(*this, table, name, utf8);
            return;
        }
    throw Exception(std::string(symbology) + ": has no data text");
}

TSymbolControl::TSymbolControl(TComponent* owner) : TGraphicControl(owner)
{
    Width = 200;
    Height = 200;
}

void fillInclusiveRect(TCanvas& canvas, int x, int y, int w, int h)
{
    // The far vertex is w - 1 past the origin, so x = 0, w = 3 puts the corners at 0 and 2.
    const std::array<TPoint, 4> p{{{x, y}, {x + w - 1, y}, {x + w - 1, y + h - 1}, {x, y + h - 1}}};
    canvas.Polygon(p);
}

void fillOpenRect(TCanvas& canvas, int x, int y, int w, int h)
{
    // Here the far vertex is x + w, one further than the inclusive form: x = 0, w = 3 puts it at
    // 3.
    const std::array<TPoint, 4> p{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
    canvas.Polygon(p);
}

void fillBarRect(TCanvas& canvas, int x, int y, int w, int h)
{
    // Inclusive across and open downwards: the right edge is at x + w - 1, the bottom at y + h.
    const std::array<TPoint, 4> p{{{x, y}, {x + w - 1, y}, {x + w - 1, y + h}, {x, y + h}}};
    canvas.Polygon(p);
}

namespace {
void fillWithCurrentColours(TCanvas& canvas, BackgroundShape shape, int x, int y, int w, int h)
{
    // There is no default case, so a shape value outside these three draws nothing.
    switch (shape) {
    case BackgroundShape::BarRectangle:
        fillBarRect(canvas, x, y, w, h);
        break;
    case BackgroundShape::OpenRectangle:
        fillOpenRect(canvas, x, y, w, h);
        break;
    case BackgroundShape::FillRect:
        canvas.FillRect(Rect(x, y, x + w, y + h));
        break;
    }
}
} // namespace

void fillShape(TCanvas& canvas, BackgroundShape shape, TColor color, int x, int y, int w, int h)
{
    // Pen and brush share the colour so that the outline blends into the fill.
    canvas.Pen.Color = color;
    canvas.Pen.Width = 1;
    canvas.Brush.Color = color;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    fillWithCurrentColours(canvas, shape, x, y, w, h);
}

void TSymbolControl::fillBackground(TCanvas& canvas) const
{
    const FrameLayout layout = frameLayout();
    // The far corner lies at offset + (offset + size) for the polygon shapes.
    checkedSum(layout.symbology, "right edge", {offsetX, offsetX, Width});
    checkedSum(layout.symbology, "bottom edge", {offsetY, offsetY, Height});
    // FillRect takes the size as it is, while the polygon shapes take offset + size as their
    // extent: with offsetX = 10 and Width = 200, FillRect stops at 210 and the open rectangle
    // reaches 220.
    if (layout.background == BackgroundShape::FillRect)
        fillShape(canvas, layout.background, layout.backColor, offsetX, offsetY, Width, Height);
    else
        fillShape(canvas, layout.background, layout.backColor, offsetX, offsetY, offsetX + Width, offsetY + Height);
}

TPoint TSymbolControl::measure()
{
    TBitmap scratch(100, 100);
    // The scratch image is thrown away; the paint has to come first because paintedSize reads
    // FCurrentX and FCurrentY.
    paintBarcode(scratch.Canvas());
    return paintedSize();
}

TPoint TSymbolControl::paintedSize() const
{
    const FrameLayout layout = frameLayout();
    return {checkedSum(layout.symbology, "width", {FCurrentX, layout.rightMargin}),
            checkedSum(layout.symbology, "height", {FCurrentY, layout.bottomMargin})};
}

void TSymbolControl::paintBarcodeAutoSize(TCanvas& canvas)
{
    const FrameLayout layout = frameLayout();
    const TPoint size = measure();
    TBitmap image(size.x, size.y);
    if (layout.prefillAutoSizeBitmap)
        fillShape(image.Canvas(), BackgroundShape::OpenRectangle, layout.backColor, 0, 0, size.x, size.y);
    // Each autosize paint draws the barcode twice: once in measure, then here at the measured
    // size.
    paintBarcode(image.Canvas());

    const TRect dest = Rect(0, 0, Width, Height);
    const TRect source = Rect(0, 0, size.x, size.y);
    // The target's pen is left as it was: only the brush takes the background colour.
    canvas.Brush.Color = layout.backColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    fillWithCurrentColours(canvas, layout.background, 0, 0, Width, Height);
    canvas.CopyMode = cmSrcCopy;
    // dest has the control's size and source the measured size, so CopyRect scales whenever the
    // two differ.
    canvas.CopyRect(dest, image.Canvas(), source);
}

void TSymbolControl::Paint()
{
    if (frameLayout().autoFit) {
        paintBarcodeAutoSize(Canvas());
        return;
    }
    TBitmap image(Width, Height);
    paintBarcode(image.Canvas());
    const TRect area = Rect(0, 0, Width, Height);
    Canvas().CopyRect(area, image.Canvas(), area);
}

} // namespace quenzo
