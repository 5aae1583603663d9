#pragma once
// A canvas that records the drawing operations as SVG shapes. Text metrics
// are the same as the raster canvas's, so a symbol is laid out identically.
#include "quenzo/frame/Canvas.h"

#include <cstdio>
#include <string>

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
    // Writes document() to a file; throws Exception on failure.
    void SaveToFile(const std::string& fileName) const;
    // Writes document() into a file the caller has opened for writing and
    // flushes it; the file stays open. `fileName` names it in error messages.
    void SaveToFile(std::FILE* file, const std::string& fileName) const;

private:
    int FWidth;
    int FHeight;
    std::string FBody;
};

} // namespace quenzo
