#include "frame/CairoCanvas.h"
#include "frame/PolygonBox.h"

#include "frame/FontEngine.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include "frame/CairoLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace quenzo {
namespace {

using std::int64_t;

cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length)
{
    auto& sink = *static_cast<CairoSink*>(closure);
    if (sink.failed || std::fwrite(data, 1, length, sink.file) != length) {
        sink.failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// The faces cairo draws text with are opened from the same font files the
// text was measured with, on a FreeType library of their own: cairo may use
// and close them from any thread, and keeps them after a canvas is gone.
std::mutex freeTypeMutex;

FT_Library freeTypeForCairo()
{
    static const FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

void closeFace(void* face)
{
    std::lock_guard lock(freeTypeMutex);
    FT_Done_Face(static_cast<FT_Face>(face));
}

const cairo_user_data_key_t faceKey{};

std::string utf8Of(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = fontengine::nextCodePoint(text, i);
        if (c < 0x20)
            c = 0xFFFD;
        appendUtf8(out, c);
    }
    return out;
}

} // namespace

TCairoCanvas::TCairoCanvas(VectorFormat format, int width, int height, double dotsPerInch, std::FILE* file,
                           std::string fileName)
    : FLib(cairolib::functions()), FFileName(std::move(fileName))
{
    FSink.file = file;
    // Page sizes are in points, 72 to the inch, written to a millionth of a
    // point; a hundred-thousandth below the exact size, so that a rasteriser
    // that rounds the page up to whole pixels at the same resolution makes
    // exactly width x height.
    const double scale = 72.0 / dotsPerInch;
    const double w = std::max(width, 1) * scale - 1e-5;
    const double h = std::max(height, 1) * scale - 1e-5;
    if (format == VectorFormat::Pdf) {
        FSurface = FLib.cairo_pdf_surface_create_for_stream(writeToSink, &FSink, w, h);
    } else {
        FSurface = FLib.cairo_ps_surface_create_for_stream(writeToSink, &FSink, w, h);
        FLib.cairo_ps_surface_set_eps(FSurface, 1);
    }
    FCairo = FLib.cairo_create(FSurface);
    check("start");
    FLib.cairo_scale(FCairo, scale, scale);
    // Shapes meet exactly at pixel edges; smoothing would leave hairlines between them.
    FLib.cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_NONE);
    FLib.cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_EVEN_ODD);
    FLib.cairo_set_line_width(FCairo, 1);
}

TCairoCanvas::~TCairoCanvas()
{
    for (const auto& entry : FFaces)
        FLib.cairo_font_face_destroy(entry.second);
    if (FCairo)
        FLib.cairo_destroy(FCairo);
    if (FSurface)
        FLib.cairo_surface_destroy(FSurface);
}

void TCairoCanvas::check(const char* what)
{
    cairo_status_t status = FCairo ? FLib.cairo_status(FCairo) : CAIRO_STATUS_NO_MEMORY;
    if (status == CAIRO_STATUS_SUCCESS && FSurface)
        status = FLib.cairo_surface_status(FSurface);
    if (FSink.failed)
        throw Exception("Cannot write " + quoteUtf8(FFileName) + ": write error");
    if (status != CAIRO_STATUS_SUCCESS)
        throw Exception("Cannot " + std::string(what) + ' ' + quoteUtf8(FFileName) + ": " +
                        FLib.cairo_status_to_string(status));
}

void TCairoCanvas::setColour(TColor colour)
{
    FLib.cairo_set_source_rgb(FCairo, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
}

void TCairoCanvas::flush()
{
    if (!FPathPending)
        return;
    setColour(FPathColour);
    FLib.cairo_fill(FCairo);
    FPathPending = false;
}

void TCairoCanvas::fillRect(int64_t left, int64_t top, int64_t right, int64_t bottom, TColor colour)
{
    if (right <= left || bottom <= top)
        return;
    if (FPathPending && colour != FPathColour)
        flush();
    FPathPending = true;
    FPathColour = colour;
    // The rectangles of a path never overlap in a way that matters: even-odd
    // filling is set for polygons, so a pending path uses the non-zero rule.
    FLib.cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_WINDING);
    FLib.cairo_rectangle(FCairo, static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left),
                    static_cast<double>(bottom - top));
}

void TCairoCanvas::strokeOutline(TColor colour)
{
    setColour(colour);
    FLib.cairo_set_line_width(FCairo, 1);
    FLib.cairo_stroke(FCairo);
}

void TCairoCanvas::Polygon(std::span<const TPoint> points)
{
    if (points.empty())
        return;
    const auto [left, top, right, bottom, isBox] = polygonBox(points);
    const bool solid = Brush.Style == TBrushStyle::bsSolid;
    // A single point is the box of one pixel.
    const bool rectangle = isBox || points.size() == 1;

    if (rectangle) {
        // The polygon covers its corner pixels: one more than the corners' distance.
        const bool allOutline = right - left < 2 || bottom - top < 2;
        if (solid && (Brush.Color == Pen.Color || !allOutline))
            fillRect(left, top, right + 1, bottom + 1, Brush.Color);
        if (!solid || Brush.Color != Pen.Color) {
            if (allOutline) {
                fillRect(left, top, right + 1, bottom + 1, Pen.Color);
            } else {
                flush();
                FLib.cairo_rectangle(FCairo, left + 0.5, top + 0.5, static_cast<double>(right - left),
                                static_cast<double>(bottom - top));
                strokeOutline(Pen.Color);
            }
        }
        return;
    }
    flush();
    // Through the pixel centres, with a one-pixel outline: the pixels on and
    // inside the outline, as the raster canvas fills them.
    FLib.cairo_set_fill_rule(FCairo, CAIRO_FILL_RULE_EVEN_ODD);
    FLib.cairo_set_line_join(FCairo, CAIRO_LINE_JOIN_MITER);
    for (const TPoint& p : points)
        FLib.cairo_line_to(FCairo, p.x + 0.5, p.y + 0.5);
    if (points.size() == 2) {
        FLib.cairo_set_line_cap(FCairo, CAIRO_LINE_CAP_SQUARE);
        strokeOutline(Pen.Color);
        FLib.cairo_set_line_cap(FCairo, CAIRO_LINE_CAP_BUTT);
        return;
    }
    FLib.cairo_close_path(FCairo);
    if (solid) {
        setColour(Brush.Color);
        FLib.cairo_fill_preserve(FCairo);
    }
    strokeOutline(Pen.Color);
}

void TCairoCanvas::FillRect(const TRect& rect)
{
    if (Brush.Style != TBrushStyle::bsSolid)
        return;
    fillRect(rect.Left, rect.Top, rect.Right, rect.Bottom, Brush.Color);
}

void TCairoCanvas::Polyline(std::span<const TPoint> points)
{
    if (points.size() < 2)
        return;
    if (points.size() == 2 && (points[0].x == points[1].x || points[0].y == points[1].y)) {
        // The raster canvas's pixels: from the first point up to the last, which is left out.
        const TPoint a = points[0], b = points[1];
        if (a.x == b.x && a.y < b.y)
            fillRect(a.x, a.y, int64_t{a.x} + 1, b.y, Pen.Color);
        else if (a.x == b.x && a.y > b.y)
            fillRect(a.x, int64_t{b.y} + 1, int64_t{a.x} + 1, int64_t{a.y} + 1, Pen.Color);
        else if (a.x < b.x)
            fillRect(a.x, a.y, b.x, int64_t{a.y} + 1, Pen.Color);
        else if (a.x > b.x)
            fillRect(int64_t{b.x} + 1, a.y, int64_t{a.x} + 1, int64_t{a.y} + 1, Pen.Color);
        return;
    }
    flush();
    for (const TPoint& p : points)
        FLib.cairo_line_to(FCairo, p.x + 0.5, p.y + 0.5);
    strokeOutline(Pen.Color);
}

void TCairoCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const int64_t l = std::min(x1, x2);
    const int64_t r = std::max(x1, x2);
    const int64_t t = std::min(y1, y2);
    const int64_t b = std::max(y1, y2);
    if (l == r || t == b)
        return;
    const bool solid = Brush.Style == TBrushStyle::bsSolid;
    if (r - l < 2 || b - t < 2) {
        // Too thin for an inside: the rim is all of it.
        fillRect(l, t, r, b, Pen.Color);
        return;
    }
    flush();
    const bool plain = solid && Brush.Color == Pen.Color;
    // The rim is a stroke one pixel wide just inside the bounding box.
    const double rx = (plain ? r - l : r - l - 1) / 2.0;
    const double ry = (plain ? b - t : b - t - 1) / 2.0;
    FLib.cairo_save(FCairo);
    FLib.cairo_translate(FCairo, (l + r) / 2.0, (t + b) / 2.0);
    FLib.cairo_scale(FCairo, rx, ry);
    FLib.cairo_new_path(FCairo);
    FLib.cairo_arc(FCairo, 0, 0, 1, 0, 2 * M_PI);
    FLib.cairo_restore(FCairo);
    if (solid) {
        setColour(Brush.Color);
        FLib.cairo_fill_preserve(FCairo);
    }
    if (plain)
        FLib.cairo_new_path(FCairo);
    else
        strokeOutline(Pen.Color);
}

int TCairoCanvas::TextWidth(const std::u16string& text)
{
    return fontengine::textWidth(Font, text);
}

int TCairoCanvas::TextHeight(const std::u16string&)
{
    return fontengine::textHeight(Font);
}

void TCairoCanvas::TextOut(int x, int y, const std::u16string& text)
{
    if (Brush.Style == TBrushStyle::bsSolid)
        fillRect(x, y, int64_t{x} + fontengine::textWidth(Font, text), int64_t{y} + fontengine::textHeight(Font),
                 Brush.Color);
    if (text.empty())
        return;
    flush();
    const std::string utf8 = utf8Of(text);
    FLib.cairo_set_font_face(FCairo, fontFace(fontengine::fontFile(Font)));
    FLib.cairo_set_font_size(FCairo, Font.emPixels());
    // The raster canvas places each character at its advance rounded to whole
    // pixels; stretching the run to that width keeps the text where it is there.
    cairo_text_extents_t extents;
    FLib.cairo_text_extents(FCairo, utf8.c_str(), &extents);
    const int width = fontengine::textWidth(Font, text);
    FLib.cairo_save(FCairo);
    FLib.cairo_translate(FCairo, x, int64_t{y} + fontengine::ascent(Font));
    if (extents.x_advance > 0 && width > 0)
        FLib.cairo_scale(FCairo, width / extents.x_advance, 1);
    FLib.cairo_move_to(FCairo, 0, 0);
    setColour(Font.Color);
    FLib.cairo_show_text(FCairo, utf8.c_str());
    FLib.cairo_restore(FCairo);
}

void TCairoCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect)
{
    const TBitmap* src = source.bitmap();
    if (!src)
        throw Exception("CopyRect: the source canvas is not a bitmap's canvas");
    const int64_t dw = int64_t{dest.Right} - dest.Left;
    const int64_t dh = int64_t{dest.Bottom} - dest.Top;
    const int64_t sw = int64_t{sourceRect.Right} - sourceRect.Left;
    const int64_t sh = int64_t{sourceRect.Bottom} - sourceRect.Top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    // The raster canvas's nearest-pixel mapping, as runs of one colour.
    __extension__ typedef __int128 i128;
    auto sourceOf = [](int64_t d, int64_t from, int64_t sourceFrom, int64_t s, int64_t dl) {
        return sourceFrom + static_cast<int64_t>(static_cast<i128>(d - from) * s / dl);
    };
    std::vector<TColor> colors(static_cast<std::size_t>(dw));
    for (int64_t y = dest.Top; y < dest.Bottom; ++y) {
        const int64_t sy = sourceOf(y, dest.Top, sourceRect.Top, sh, dh);
        for (int64_t x = dest.Left; x < dest.Right; ++x) {
            const int64_t sx = sourceOf(x, dest.Left, sourceRect.Left, sw, dw);
            const bool inside = sx >= 0 && sy >= 0 && sx < src->Width() && sy < src->Height();
            colors[x - dest.Left] = inside ? src->pixel(static_cast<int>(sx), static_cast<int>(sy)) : clWhite;
        }
        for (int64_t x = dest.Left; x < dest.Right;) {
            int64_t end = x + 1;
            while (end < dest.Right && colors[end - dest.Left] == colors[x - dest.Left])
                ++end;
            fillRect(x, y, end, y + 1, colors[x - dest.Left]);
            x = end;
        }
    }
}

cairo_font_face_t* TCairoCanvas::fontFace(const fontengine::FontFile& file)
{
    const auto key = std::make_pair(file.path, file.index);
    if (const auto it = FFaces.find(key); it != FFaces.end())
        return it->second;
    FT_Face face = nullptr;
    {
        std::lock_guard lock(freeTypeMutex);
        const FT_Library library = freeTypeForCairo();
        if (!library || FT_New_Face(library, file.path.c_str(), file.index, &face) != 0)
            throw Exception("Font: cannot open \"" + file.path + "\" for " + quoteUtf8(FFileName));
    }
    cairo_font_face_t* cairoFace = FLib.cairo_ft_font_face_create_for_ft_face(face, 0);
    if (FLib.cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS ||
        FLib.cairo_font_face_set_user_data(cairoFace, &faceKey, face, closeFace) != CAIRO_STATUS_SUCCESS) {
        FLib.cairo_font_face_destroy(cairoFace);
        closeFace(face);
        throw Exception("Font: cairo cannot use \"" + file.path + "\"");
    }
    FFaces.emplace(key, cairoFace);
    return cairoFace;
}

void TCairoCanvas::finish()
{
    if (FFinished)
        return;
    FFinished = true;
    flush();
    check("paint");
    FLib.cairo_show_page(FCairo);
    FLib.cairo_surface_finish(FSurface);
    check("write");
    if (std::fflush(FSink.file) != 0)
        throw Exception("Cannot write " + quoteUtf8(FFileName) + ": write error");
}

} // namespace quenzo
