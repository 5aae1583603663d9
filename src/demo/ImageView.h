#pragma once
// Image1 of the demonstration forms: a TBitmap of the component's size, shown
// at 1:1. The symbol controls paint on its Canvas(); changed() brings the
// pixels to the screen.
#include "quenzo/frame/Bitmap.h"
#include "quenzo/qt/Image.h"

#include <QImage>
#include <QLabel>

namespace quenzo::demo {

using qt::toQImage;

class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);

    // The bitmap's canvas; the bitmap takes the component's size first
    // (white when the size changes).
    TCanvas& Canvas();
    const TBitmap& Picture() const { return FPicture; }

    // Shows the bitmap as it is now.
    void changed();

    // Paints on the canvas and shows the outcome, also when painting fails.
    template <class Paint>
    void paintWith(Paint&& paint)
    {
        struct ShowAfterwards {
            TImage* image;
            ~ShowAfterwards()
            {
                try {
                    image->changed();
                } catch (...) {
                    // The picture keeps showing its previous state.
                }
            }
        } show{this};
        paint(Canvas());
    }

private:
    TBitmap FPicture;
};

} // namespace quenzo::demo
