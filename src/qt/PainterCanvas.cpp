/*
 * Implements the drawing calls of TCanvas on a QPainter with antialiasing off, so each shape
 * covers whole pixels. Axis-aligned rectangles and lines become pixel boxes drawn by fillBox.
 * Other shapes become paths through pixel centres that fillArea fills, with outlines made by a
 * one-pixel stroker. Both helpers clip against FVisible, which the constructor computes once from
 * the painter's transform at that time. Font sizes are scaled from TFont::PixelsPerInch to the
 * canvas resolution.
 */
#include "quenzo/qt/PainterCanvas.h"

#include "quenzo/qt/Image.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace quenzo::qt {
namespace {

QColor toQColor(TColor c)
{
    return QColor(static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)), static_cast<int>(GetBValue(c)));
}

// The centre of pixel (x, y).
QPointF centre(const TPoint& p) { return {p.x + 0.5, p.y + 0.5}; }

struct Box {
    // A one-pixel box has left == right; its width is right - left + 1.
    double left, top, right, bottom; // inclusive pixel coordinates
};

Box boundsOf(std::span<const TPoint> points)
{
    // Reads points[0], so points must not be empty; Polygon checks this first.
    Box b{double(points[0].x), double(points[0].y), double(points[0].x), double(points[0].y)};
    for (const TPoint& p : points) {
        b.left = std::min(b.left, double(p.x));
        b.top = std::min(b.top, double(p.y));
        b.right = std::max(b.right, double(p.x));
        b.bottom = std::max(b.bottom, double(p.y));
    }
    return b;
}

// Four points whose edges are horizontal or vertical and which are the
// corners of their bounding box (or lie on one line).
bool isAxisRectangle(std::span<const TPoint> p, const Box& b)
{
    if (p.size() != 4)
        return false;
    // One bit per corner: left/top 1, right/top 2, left/bottom 4, right/bottom 8.
    unsigned corners = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const TPoint a = p[i];
        const TPoint next = p[(i + 1) % 4];
        if (a.x != next.x && a.y != next.y)
            return false;
        const bool atLeft = a.x == b.left;
        const bool atTop = a.y == b.top;
        if ((!atLeft && a.x != b.right) || (!atTop && a.y != b.bottom))
            return false;
        corners |= 1u << ((atLeft ? 0 : 1) + (atTop ? 0 : 2));
    }
    // The points (0,0), (5,0), (5,3), (0,3) set all four bits, giving 15. A box of zero width or
    // height passes without them.
    return corners == 15 || b.left == b.right || b.top == b.bottom;
}

// The area a one-pixel pen covers along `path`.
QPainterPath strokeOf(const QPainterPath& path, Qt::PenCapStyle cap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(1);
    stroker.setCapStyle(cap);
    // Mitred joins keep outline corners square.
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(path);
}

} // namespace

// A resolution of zero or less falls back to TFont::PixelsPerInch.
PainterCanvas::PainterCanvas(QPainter& painter, int dotsPerInch)
    : FPainter(painter), FDotsPerInch(dotsPerInch > 0 ? dotsPerInch : TFont::PixelsPerInch)
{
    const QPaintDevice* device = painter.device();
    const double width = device ? device->width() : 0;
    const double height = device ? device->height() : 0;
    // The device's area in the painter's coordinates, with a margin.
    FVisible = painter.transform().inverted().mapRect(QRectF(0, 0, width, height)).adjusted(-2, -2, 2, 2);
    // With antialiasing off, fills land on whole pixels; with smooth pixmap scaling off, enlarged
    // bitmaps keep hard pixel edges.
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void PainterCanvas::fillBox(double left, double top, double right, double bottom, TColor color)
{
    // Coordinates are inclusive, so fillBox(2, 3, 2, 3) fills the single pixel spanning (2, 3) to
    // (3, 4).
    const QRectF box = QRectF(left, top, right - left + 1, bottom - top + 1).intersected(FVisible);
    if (!box.isEmpty())
        FPainter.fillRect(box, toQColor(color));
}

void PainterCanvas::fillArea(const QPainterPath& area, TColor color)
{
    // Areas wholly off the device are skipped, and the path is intersected only when it sticks out
    // of FVisible.
    if (!area.boundingRect().intersects(FVisible))
        return;
    QPainterPath visible;
    visible.addRect(FVisible);
    FPainter.fillPath(FVisible.contains(area.boundingRect()) ? area : area.intersected(visible), toQColor(color));
}

void PainterCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    const Box b = boundsOf(points);
    const bool solid = Brush.Style == TBrushStyle::bsSolid;
    if (isAxisRectangle(points, b)) {
        // When brush and pen share a colour, one box is enough.
        if (solid && Brush.Color == Pen.Color) {
            fillBox(b.left, b.top, b.right, b.bottom, Pen.Color);
            return;
        }
        // The interior is drawn only when the box spans at least 3 pixels each way, which leaves
        // at least one pixel inside the outline.
        if (solid && b.right - b.left >= 2 && b.bottom - b.top >= 2)
            fillBox(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1, Brush.Color);
        // The pen outline is four one-pixel-wide boxes along the edges.
        fillBox(b.left, b.top, b.right, b.top, Pen.Color);
        fillBox(b.left, b.bottom, b.right, b.bottom, Pen.Color);
        fillBox(b.left, b.top, b.left, b.bottom, Pen.Color);
        fillBox(b.right, b.top, b.right, b.bottom, Pen.Color);
        return;
    }
    // Through the pixel centres: the fill takes the pixels whose centres lie
    // inside, the one-pixel outline the pixels it passes through.
    QPainterPath outline(centre(points[0]));
    for (std::size_t i = 1; i < points.size(); ++i)
        outline.lineTo(centre(points[i]));
    outline.closeSubpath();
    // One or two points enclose nothing, so only the outline is drawn.
    if (points.size() >= 3 && solid)
        fillArea(outline, Brush.Color);
    fillArea(strokeOf(outline, Qt::SquareCap), Pen.Color);
}

void PainterCanvas::FillRect(const TRect& rect)
{
    if (Brush.Style != TBrushStyle::bsSolid || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    // TRect's Right and Bottom are exclusive; Left 0 and Right 10 fill pixels 0 to 9.
    fillBox(rect.Left, rect.Top, double(rect.Right) - 1, double(rect.Bottom) - 1, Brush.Color);
}

void PainterCanvas::Polyline(std::span<const TPoint> points)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const TPoint a = points[i];
        const TPoint b = points[i + 1];
        if (a == b)
            continue;
        if (a.y == b.y) {
            // The first point is drawn and the second is left out. From x 2 to 5 this fills 2 to
            // 4; from 5 to 2 it fills 3 to 5.
            fillBox(b.x > a.x ? a.x : double(b.x) + 1, a.y, b.x > a.x ? double(b.x) - 1 : a.x, a.y, Pen.Color);
        } else if (a.x == b.x) {
            fillBox(a.x, b.y > a.y ? a.y : double(b.y) + 1, a.x, b.y > a.y ? double(b.y) - 1 : a.y, Pen.Color);
        } else {
            // From the edge of the first pixel to the edge of the last, which stays out.
            const QPointF from = centre(a);
            const QPointF to = centre(b);
            const QPointF d = to - from;
            // half is half a pixel along the segment; from (0, 0) to (4, 3), d has length 5 and
            // half is (0.4, 0.3).
            const QPointF half = d / (2 * std::hypot(d.x(), d.y()));
            QPainterPath segment(from - half);
            segment.lineTo(to - half);
            fillArea(strokeOf(segment, Qt::FlatCap), Pen.Color);
        }
    }
}

void PainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const double l = std::min(x1, x2);
    const double r = std::max(x1, x2);
    const double t = std::min(y1, y2);
    const double b = std::max(y1, y2);
    // Zero width or height draws nothing.
    if (l == r || t == b)
        return;
    const bool solid = Brush.Style == TBrushStyle::bsSolid;
    QPainterPath outer;
    outer.addEllipse(QRectF(l, t, r - l, b - t));
    if (solid && Brush.Color == Pen.Color) {
        fillArea(outer, Pen.Color);
        return;
    }
    QPainterPath inner;
    // Only an ellipse more than 2 pixels across each way gets an inner part; the ring between the
    // two ellipses is the one-pixel outline.
    if (r - l > 2 && b - t > 2)
        inner.addEllipse(QRectF(l + 1, t + 1, r - l - 2, b - t - 2));
    fillArea(outer.subtracted(inner), Pen.Color);
    if (solid && !inner.isEmpty())
        fillArea(inner, Brush.Color);
}

QFont PainterCanvas::qtFont(const TFont& font) const
{
    QFont qt(QString::fromStdString(font.Name));
    // For example, 12 em pixels at twice TFont::PixelsPerInch give 24, never less than 1.
    const double pixels = double(font.emPixels()) * FDotsPerInch / TFont::PixelsPerInch;
    qt.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return qt;
}

int PainterCanvas::TextWidth(const std::u16string& text)
{
    // Measured with the device's metrics so widths match what TextOut draws.
    return QFontMetrics(qtFont(Font), FPainter.device()).horizontalAdvance(QString::fromStdU16String(text));
}

int PainterCanvas::TextHeight(const std::u16string&)
{
    // The height depends only on the font; the text is ignored.
    return QFontMetrics(qtFont(Font), FPainter.device()).height();
}

void PainterCanvas::TextOut(int x, int y, const std::u16string& text)
{
    const QFont font = qtFont(Font);
    const QFontMetrics metrics(font, FPainter.device());
    const QString qtext = QString::fromStdU16String(text);
    const double width = metrics.horizontalAdvance(qtext);
    const double height = metrics.height();
    if (!QRectF(x, y, width, height).intersects(FVisible))
        return;
    // A solid brush fills the text box first, as a background.
    if (Brush.Style == TBrushStyle::bsSolid && width > 0)
        fillBox(x, y, x + width - 1, y + height - 1, Brush.Color);
    FPainter.setFont(font);
    FPainter.setPen(toQColor(Font.Color));
    // y is the top of the text, so the ascent moves it to the baseline that drawText expects.
    FPainter.drawText(QPointF(x, double(y) + metrics.ascent()), qtext);
}

void PainterCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    const TBitmap* bitmap = source.bitmap();
    // Only a canvas backed by a bitmap can be a source.
    if (!bitmap)
        throw Exception("CopyRect: the source canvas is not a bitmap's canvas");
    const QRectF d(dest.Left, dest.Top, double(dest.Right) - dest.Left, double(dest.Bottom) - dest.Top);
    const QRectF s(sourceRect.Left, sourceRect.Top, double(sourceRect.Right) - sourceRect.Left,
                   double(sourceRect.Bottom) - sourceRect.Top);
    if (d.width() <= 0 || d.height() <= 0 || s.width() <= 0 || s.height() <= 0)
        return;
    const QRectF shown = d.intersected(FVisible);
    if (shown.isEmpty())
        return;
    // The part of the source that lands on the visible part of the destination.
    const double sx = s.width() / d.width();
    const double sy = s.height() / d.height();
    const QRectF from(s.left() + (shown.left() - d.left()) * sx, s.top() + (shown.top() - d.top()) * sy,
                      shown.width() * sx, shown.height() * sy);
    // Only the from part of the converted bitmap is drawn, scaled into shown.
    FPainter.drawImage(shown, toQImage(*bitmap), from);
}

} // namespace quenzo::qt
