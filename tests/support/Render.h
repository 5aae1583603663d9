/*
 * Declares render, which paints a control at its measured size, and RecordingCanvas.
 * RecordingCanvas is a TCanvas that forwards each drawing call to an internal bitmap's canvas and
 * also logs each TextOut with its position. Before every forwarded call, sync copies this canvas's
 * Pen, Brush, Font and CopyMode to the inner canvas, so settings made on the outer canvas take
 * effect.
 */
#pragma once
#include "quenzo/frame/Bitmap.h"
#include "quenzo/frame/SymbolControl.h"

#include <memory>
#include <string>
#include <vector>

namespace quenzo::testing {

// Paints the control 1:1 with its quiet zones, as the command-line program does.
std::unique_ptr<TBitmap> render(TSymbolControl& control);

// A raster canvas that also records every TextOut.
class RecordingCanvas : public TCanvas {
public:
    struct Text {
        int x, y;
        std::u16string text;
    };

    RecordingCanvas(int width, int height) : FImage(width, height) {}

    void Polygon(std::span<const TPoint> points) override { sync().Polygon(points); }
    void FillRect(const TRect& rect) override { sync().FillRect(rect); }
    void Polyline(std::span<const TPoint> points) override { sync().Polyline(points); }
    void Ellipse(int x1, int y1, int x2, int y2) override { sync().Ellipse(x1, y1, x2, y2); }
    // Measurements also go through sync, so they use the current Font.
    int TextWidth(const std::u16string& text) override { return sync().TextWidth(text); }
    int TextHeight(const std::u16string& text) override { return sync().TextHeight(text); }
    void TextOut(int x, int y, const std::u16string& text) override
    {
        // The text is logged before it is drawn, so texts keeps the calls in order.
        texts.push_back({x, y, text});
        sync().TextOut(x, y, text);
    }
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) override
    {
        sync().CopyRect(dest, source, sourceRect);
    }
    const TBitmap* bitmap() const override { return &FImage; }

    TBitmap& image() { return FImage; }
    std::vector<Text> texts;

private:
    TCanvas& sync()
    {
        TCanvas& c = FImage.Canvas();
        c.Pen = Pen;
        c.Brush = Brush;
        c.Font = Font;
        c.CopyMode = CopyMode;
        return c;
    }
    TBitmap FImage;
};

} // namespace quenzo::testing
