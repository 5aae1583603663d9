/*
 * Converts a TBitmap into a QImage of the same size in 32-bit RGB, one pixel at a time.
 */
#include "quenzo/qt/Image.h"

namespace quenzo::qt {

QImage toQImage(const TBitmap& bitmap)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        // Rows of a Format_RGB32 image are arrays of QRgb, so each row is written directly.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor c = bitmap.pixel(x, y);
            row[x] = qRgb(static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)), static_cast<int>(GetBValue(c)));
        }
    }
    return image;
}

} // namespace quenzo::qt
