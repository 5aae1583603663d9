#pragma once
// A canvas that paints through cairo onto a vector surface (PDF or EPS), so
// the controls paint a print file with the same calls as an image. One canvas
// unit is one pixel of the raster output; the surface is scaled to the
// output's dots per inch, so every shape lands where the raster canvas puts
// its pixels. Text is measured with the raster canvas's metrics (the layout
// stays identical) and written as real text with the same font file.
//
// cairo is reached only through this class and loaded by its first
// instance: a program that never writes a PDF or EPS file never loads it.
#include "quenzo/frame/Canvas.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace quenzo {

namespace cairolib {
struct Functions;
}
namespace fontengine {
struct FontFile;
}

enum class VectorFormat { Pdf, Eps };

// Where cairo's output goes: the caller's file, and whether a write failed.
struct CairoSink {
    std::FILE* file = nullptr;
    bool failed = false;
};

class TCairoCanvas : public TCanvas {
public:
    // A page of width x height pixels at `dotsPerInch`, written to `file` as
    // it is painted; `fileName` names it in errors.
    TCairoCanvas(VectorFormat format, int width, int height, double dotsPerInch, std::FILE* file,
                 std::string fileName);
    ~TCairoCanvas() override;
    TCairoCanvas(const TCairoCanvas&) = delete;
    TCairoCanvas& operator=(const TCairoCanvas&) = delete;

    void Polygon(std::span<const TPoint> points) override;
    void FillRect(const TRect& rect) override;
    void Polyline(std::span<const TPoint> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    int TextWidth(const std::u16string& text) override;
    int TextHeight(const std::u16string& text) override;
    void TextOut(int x, int y, const std::u16string& text) override;
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) override;

    // Ends the page and writes the rest of the file; throws Exception when
    // cairo or the file reports an error.
    void finish();

private:
    // Filled rectangles of one colour gather in one path, filled when a shape
    // of another kind or colour comes, which keeps files of many modules small.
    void fillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor colour);
    void flush();
    void setColour(TColor colour);
    void strokeOutline(TColor colour);
    void check(const char* what);
    // cairo's face for a font file, opened once per canvas.
    cairo_font_face_t* fontFace(const fontengine::FontFile& file);
    std::map<std::pair<std::string, int>, cairo_font_face_t*> FFaces;

    const cairolib::Functions& FLib; // cairo, loaded by the first canvas
    cairo_surface_t* FSurface = nullptr;
    cairo_t* FCairo = nullptr;
    CairoSink FSink;
    std::string FFileName;
    bool FPathPending = false;
    TColor FPathColour = clBlack;
    bool FFinished = false;
};

} // namespace quenzo
