#include <quenzo/frame/Bitmap.h>
#include <quenzo/linear/Barcode1D.h>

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
    return 0;
}
