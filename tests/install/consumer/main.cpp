/*
 * Builds against the installed headers, paints a linear barcode, saves it to argv[1], then renders
 * a QR code through the one-call API, returning 1 on any failure.
 */
#include <quenzo/quenzo.h>

#include <cstdio>

int main(int argc, char** argv)
{
    quenzo::TBarcode1D barcode;
    barcode.Code = u"QUENZO";
    quenzo::TBitmap image(300, 150);
    barcode.paintBarcode(image.Canvas());
    if (barcode.CurrentX() <= barcode.LeftMargin || argc < 2)
        return 1;
    image.SaveToFile(argv[1]);
    std::printf("painted %d x %d\n", barcode.CurrentX(), barcode.CurrentY());
    // The one-call API through the same header.
    if (!quenzo::render("qrcode", "QUENZO").modules)
        return 1;
    return 0;
}
