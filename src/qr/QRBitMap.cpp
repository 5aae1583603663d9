// Function patterns and the format and version areas of TQRBitMap.
#include "quenzo/qr/QRBitMap.h"

#include "qr/QRFormatInfo.h"
#include "qr/QRTables.h"
#include "quenzo/core/Exception.h"

namespace quenzo {

namespace {
constexpr int lightFunction = 3;
constexpr int darkAlignment = 48;
constexpr int lightFinder = 4;
constexpr int darkFinder = 64;
} // namespace

TQRBitMap::TQRBitMap(int version) : FcodeVersion(version)
{
    if (version < 1 || version > 40)
        throw Exception("QR Code: version " + std::to_string(version) + " does not exist (allowed: 1 to 40)");
    FmaxX = FmaxY = qr::symbolSize(version);
    FBitmap.assign(static_cast<std::size_t>(FmaxX) * FmaxY, static_cast<std::int8_t>(Empty));
    placeFinder(0, 0);
    placeFinder(FmaxX - 7, 0);
    placeFinder(0, FmaxY - 7);
    placeSeparators();
    placeAlignments();
    placeFormatInfo(0);
    set(8, FmaxY - 8, 80); // the dark module
    if (version >= 7)
        placeVersionInfo(0);
    placeTiming();
}

void TQRBitMap::fillSquare(int x0, int y0, int side, int v)
{
    for (int y = y0; y < y0 + side; ++y)
        for (int x = x0; x < x0 + side; ++x)
            set(x, y, v);
}

void TQRBitMap::placeFinder(int x0, int y0)
{
    fillSquare(x0, y0, 7, darkFinder);
    fillSquare(x0 + 1, y0 + 1, 5, lightFinder);
    fillSquare(x0 + 2, y0 + 2, 3, darkFinder);
}

void TQRBitMap::placeSeparators()
{
    const int w = FmaxX;
    const int h = FmaxY;
    for (int i = 0; i <= 7; ++i) {
        set(7, i, lightFunction);
        set(i, 7, lightFunction);
        set(w - 8, i, lightFunction);
        set(w - 8 + i, 7, lightFunction);
        set(7, h - 8 + i, lightFunction);
        set(i, h - 8, lightFunction);
    }
}

void TQRBitMap::placeAlignments()
{
    const qr::AlignmentCentres& centres = qr::alignmentTable[FcodeVersion];
    for (int i = 0; i < centres.count; ++i)
        for (int j = 0; j < centres.count; ++j) {
            const int a = centres.coords[i];
            const int b = centres.coords[j];
            const int v = getBit(a, b);
            if (v == lightFinder || v == darkFinder)
                continue; // the three places taken by finder patterns
            fillSquare(a - 2, b - 2, 5, darkAlignment);
            fillSquare(a - 1, b - 1, 3, lightFunction);
            set(a, b, darkAlignment);
        }
}

void TQRBitMap::placeTiming()
{
    for (int i = 8; i <= FmaxX - 9; ++i)
        set(i, 6, i % 2 == 0 ? 32 : 1);
    for (int j = 8; j <= FmaxY - 9; ++j)
        set(6, j, j % 2 == 0 ? 32 : 1);
}

void TQRBitMap::placeFormatInfo(int bits)
{
    for (int k = 0; k < 15; ++k)
        for (const qr::ModulePosition p : qr::formatInfoPositions(k, FmaxX))
            set(p.x, p.y, (bits >> k) & 1 ? 80 : 5);
}

void TQRBitMap::placeVersionInfo(int bits)
{
    for (int k = 0; k < 18; ++k)
        for (const qr::ModulePosition p : qr::versionInfoPositions(k, FmaxX))
            set(p.x, p.y, (bits >> k) & 1 ? 96 : 6);
}

ModuleMatrix TQRBitMap::modules() const
{
    ModuleMatrix m(FmaxX, FmaxY);
    for (int y = 0; y < FmaxY; ++y)
        for (int x = 0; x < FmaxX; ++x)
            m.set(x, y, isBlack(x, y));
    return m;
}

} // namespace quenzo
