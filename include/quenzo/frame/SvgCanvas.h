#pragma once
// A canvas that records the drawing operations as SVG shapes. Text metrics
// are the same as the raster canvas's, so a symbol is laid out identically.
#include "quenzo/frame/Canvas.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace quenzo {

class TSvgCanvas : public TCanvas {
public:
    TSvgCanvas(int width, int height);

    void Polygon(std::span<const TPoint> points) override;
    void FillRect(const TRect& rect) override;
    void Polyline(std::span<const TPoint> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    int TextWidth(const std::u16string& text) override;
    int TextHeight(const std::u16string& text) override;
    void TextOut(int x, int y, const std::u16string& text) override;
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) override;

    // The complete SVG document.
    std::string document() const;
    // Gives the document a printed size: width and height in millimetres at
    // `dotsPerInch` (the viewBox stays in pixels). Without it they are pixels.
    void setDotsPerInch(double dotsPerInch) { FDotsPerInch = dotsPerInch; }
    // Compact documents for files (the one-call API's SVG output): once a
    // fill has covered the whole canvas, fills in that colour over pixels
    // nothing else has touched since are left out (light modules painted on
    // the light background), and one-pixel horizontal or vertical lines
    // become rectangles of exactly the raster canvas's pixels, which join the
    // paths. Off by default: the document then lists every call.
    void setCompact(bool compact) { FCompact = compact; }
    // Writes document() to a file; throws Exception on failure.
    void SaveToFile(const std::string& fileName) const;
    // Writes document() into a file the caller has opened for writing and
    // flushes it; the file stays open. `fileName` names it in error messages.
    void SaveToFile(std::FILE* file, const std::string& fileName) const;

private:
    // Filled rectangles of one colour in a row become one path ("M x y h w v
    // h h -w z", then relative moves), which keeps documents of many modules
    // small; any other shape ends the path first, so the painting order stays.
    void fillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, TColor colour);
    // The document body with the pending path closed, for appending a shape.
    std::string& body();
    static void appendPath(std::string& out, TColor colour, const std::string& data);

    int FWidth;
    int FHeight;
    double FDotsPerInch = 0;
    bool FCompact = false;
    // Compact mode: the colour of the last fill of the whole canvas, and per
    // pixel whether anything has been painted over it since.
    bool FBackgroundKnown = false;
    TColor FBackground = clWhite;
    std::vector<std::uint8_t> FTouched;
    void touch(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    bool untouched(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;
    std::string FBody;
    // Appends a rectangle to the pending path, moving from FBefore.
    void appendRectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    struct Box {
        std::int64_t left, top, right, bottom;
    };
    struct Point {
        std::int64_t x, y;
    };
    std::string FPath; // pending path data, empty when none
    TColor FPathColour = clBlack;
    Box FLast{};             // the path's last rectangle,
    std::size_t FLastAt = 0; // where it starts in FPath,
    Point FBefore{};         // and where the rectangle before it started
};

} // namespace quenzo
