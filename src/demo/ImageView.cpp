/*
 * A top-left-aligned QLabel showing a TBitmap: Canvas() first matches the bitmap to the label's
 * size, and changed() copies its pixels into the pixmap.
 */
#include "demo/ImageView.h"

#include <QPixmap>

namespace quenzo::demo {

TImage::TImage(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

TCanvas& TImage::Canvas()
{
    if (FPicture.Width() != width() || FPicture.Height() != height())
        FPicture.setSize(width(), height());
    return FPicture.Canvas();
}

void TImage::changed() { setPixmap(QPixmap::fromImage(toQImage(FPicture))); }

} // namespace quenzo::demo
