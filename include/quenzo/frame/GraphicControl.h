#pragma once
// Base of every visual control: an owner, a size and a canvas standing for
// the control's area on screen (an off-screen bitmap of Width x Height).
#include "quenzo/frame/Bitmap.h"

namespace quenzo {

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr) : FOwner(owner) {}
    virtual ~TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    TComponent* Owner() const { return FOwner; }

private:
    TComponent* FOwner;
};

class TGraphicControl : public TComponent {
public:
    explicit TGraphicControl(TComponent* owner = nullptr) : TComponent(owner) {}

    int Width = 0;
    int Height = 0;

    // The control's area, resized to Width x Height when they changed.
    TCanvas& Canvas();
    const TBitmap& areaBitmap() const { return FArea; }

    // Draws the control onto its Canvas.
    virtual void Paint() = 0;

private:
    TBitmap FArea;
};

} // namespace quenzo
