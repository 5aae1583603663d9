#include "SymbolChecks.h"

#include "maxicode/ModuleSequence.h"
#include "pdf417/PatternTable.h"

#include <algorithm>
#include <cstdint>

namespace bench {
namespace {

using quenzo::ModuleMatrix;

std::string size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// The 15 format bits beside the top-left finder, most significant first,
// read the way a decoder does: row 8 left to right, then column 8 upwards.
int qrFormatBits(const ModuleMatrix& m)
{
    int bits = 0;
    auto take = [&](int x, int y) { bits = (bits << 1) | (m.get(x, y) ? 1 : 0); };
    for (int x = 0; x < 6; ++x)
        take(x, 8);
    take(7, 8);
    take(8, 8);
    take(8, 7);
    for (int y = 5; y >= 0; --y)
        take(8, y);
    return bits;
}

// The BCH(15,5) code of the format information, before the mask 0x5412.
int qrFormatCode(int data)
{
    int rest = data << 10;
    for (int bit = 14; bit >= 10; --bit)
        if (rest & (1 << bit))
            rest ^= 0x537 << (bit - 10);
    return (data << 10) | rest;
}

std::string describeQr(const ModuleMatrix& m)
{
    const int side = m.width();
    if (side != m.height() || side < 21 || side > 177 || (side - 17) % 4 != 0)
        return "no QR Code matrix (" + size(m.width(), m.height()) + " modules)";
    const int format = qrFormatBits(m) ^ 0x5412;
    const int data = format >> 10;
    if (qrFormatCode(data) != format)
        return "a QR Code matrix without valid format information";
    static constexpr char levels[] = {'M', 'L', 'H', 'Q'}; // level bits 00, 01, 10, 11
    return "version " + std::to_string((side - 17) / 4) + "-" + levels[data >> 3] + ", " + size(side, side) +
           " modules";
}

// Micro QR: the 15 format bits, bit k at (8, k + 1) for k = 0 to 7 and at
// (15 - k, 8) for k = 8 to 14, masked with 0x4445; the 3-bit symbol number
// gives version and level.
std::string describeMicroQr(const ModuleMatrix& m)
{
    const int side = m.width();
    if (side != m.height() || side < 11 || side > 17 || side % 2 == 0)
        return "no Micro QR Code matrix (" + size(m.width(), m.height()) + " modules)";
    int format = 0;
    for (int k = 0; k < 15; ++k)
        if (k <= 7 ? m.get(8, k + 1) : m.get(15 - k, 8))
            format |= 1 << k;
    format ^= 0x4445;
    const int data = format >> 10;
    if (qrFormatCode(data) != format)
        return "a Micro QR Code matrix without valid format information";
    static constexpr const char* symbols[] = {"M1", "M2-L", "M2-M", "M3-L", "M3-M", "M4-L", "M4-M", "M4-Q"};
    return std::string(symbols[data >> 2]) + ", " + size(side, side) + " modules";
}

// The codeword of the 17 modules at (x, y) in the row's cluster, or -1.
int pdf417Codeword(const ModuleMatrix& m, int x, int y)
{
    std::uint32_t pattern = 0;
    for (int i = 0; i < 17; ++i)
        pattern = (pattern << 1) | (m.get(x + i, y) ? 1u : 0u);
    const int cluster = y % 3;
    for (int cw = 0; cw < quenzo::pdf417::CodewordCount; ++cw)
        if (quenzo::pdf417::codewordPatterns[cluster * quenzo::pdf417::CodewordCount + cw] == pattern)
            return cw;
    return -1;
}

// Rows, columns and error level from the left row indicators of the first three rows.
std::string describePdf417(const ModuleMatrix& m)
{
    if (m.height() < 3 || m.width() < 69 + 17 || (m.width() - 69) % 17 != 0)
        return "no PDF417 matrix (" + size(m.width(), m.height()) + " modules)";
    const int indicators[3] = {pdf417Codeword(m, 17, 0), pdf417Codeword(m, 17, 1), pdf417Codeword(m, 17, 2)};
    for (const int v : indicators)
        if (v < 0)
            return "a PDF417 matrix without readable row indicators";
    const int rowsBy3 = indicators[0];         // (rows - 1) / 3
    const int levelAndRows = indicators[1];    // 3 x level + (rows - 1) mod 3
    const int columns = indicators[2] + 1;
    const int rows = 3 * rowsBy3 + levelAndRows % 3 + 1;
    if (rows != m.height() || 69 + 17 * columns != m.width())
        return "a PDF417 matrix whose row indicators disagree with its size";
    return std::to_string(rows) + " rows x " + std::to_string(columns) + " columns, error level " +
           std::to_string(levelAndRows / 3) + ", " + size(m.width(), m.height()) + " modules";
}

// Code 128: (width - 2) / 11 symbol characters, the stop pattern being 13 modules.
std::string describeCode128(const ModuleMatrix& m)
{
    if (m.height() != 1 || m.width() < 35 || (m.width() - 2) % 11 != 0 || !m.get(0, 0) || !m.get(m.width() - 1, 0))
        return "no Code 128 bar pattern (" + size(m.width(), m.height()) + " modules)";
    return std::to_string(m.width()) + " modules, " + std::to_string((m.width() - 2) / 11) + " symbol characters";
}

// EAN-13: 95 modules, guards 101 at both ends and 01010 in the middle.
std::string describeEan13(const ModuleMatrix& m)
{
    const auto pattern = [&](int from, const char* bits) {
        for (int i = 0; bits[i]; ++i)
            if (m.get(from + i, 0) != (bits[i] == '1'))
                return false;
        return true;
    };
    if (m.height() != 1 || m.width() != 95 || !pattern(0, "101") || !pattern(45, "01010") || !pattern(92, "101"))
        return "no EAN-13 bar pattern (" + size(m.width(), m.height()) + " modules)";
    return "95 modules, EAN-13 guards";
}

// MaxiCode: 30 x 33 modules with the dark orientation modules, and the mode
// in the low 4 bits of the first codeword (bits 3 to 6 of the module sequence).
std::string describeMaxicode(const ModuleMatrix& m)
{
    using quenzo::maxicode::moduleSequence;
    if (m.width() != 30 || m.height() != 33)
        return "no MaxiCode matrix (" + size(m.width(), m.height()) + " modules)";
    int mode = 0;
    for (int bit = 3; bit <= 6; ++bit)
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 30; ++x) {
                const int t = moduleSequence[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                if (t < 0 && !m.get(x, y))
                    return "a MaxiCode matrix without its orientation modules";
                if (t == bit)
                    mode = mode << 1 | (m.get(x, y) ? 1 : 0);
            }
    return "30 x 33 modules, mode " + std::to_string(mode);
}

// Aztec: compact or full-range (the bull's-eye's outer dark ring lies at
// distance 4 or 6 from the centre) and the layers from the mode message.
std::string describeAztec(const ModuleMatrix& m)
{
    const int side = m.width();
    if (side != m.height() || side < 15 || side % 2 == 0)
        return "no Aztec Code matrix (" + size(m.width(), m.height()) + " modules)";
    const int c = side / 2;
    const auto ring = [&](int d) {
        for (int i = -d; i <= d; ++i)
            if (!m.get(c + i, c - d) || !m.get(c + i, c + d) || !m.get(c - d, c + i) || !m.get(c + d, c + i))
                return false;
        return true;
    };
    const bool full = side >= 19 && ring(6);
    if (!full && !ring(4))
        return "an Aztec Code matrix without a bull's-eye";
    int layers = 0;
    const int y = c - (full ? 7 : 5);
    for (int x = full ? -5 : -3, bits = 0; bits < (full ? 5 : 2); ++x) {
        if (full && x == 0)
            continue; // the reference grid
        layers = (layers << 1) | (m.get(c + x, y) ? 1 : 0);
        ++bits;
    }
    return size(side, side) + " modules, " + (full ? "full-range, " : "compact, ") + std::to_string(layers + 1) +
           " layers";
}

} // namespace

std::string describeMaxicodeBitmap(const ModuleMatrix& pixels)
{
    const auto tens = [](int n) { return (n + 5) / 10 * 10; };
    return "about " + size(tens(pixels.width()), tens(pixels.height())) + " pixels (to the nearest 10)" +
           (describeBitmap(pixels, 0, 0).find("nothing drawn") != std::string::npos ? ", nothing drawn" : "");
}

std::string describeMatrix(Symbology symbology, const ModuleMatrix& m)
{
    switch (symbology) {
    case Symbology::QRCode:
        return describeQr(m);
    case Symbology::DataMatrix:
        return size(m.width(), m.height()) + " modules";
    case Symbology::PDF417:
        return describePdf417(m);
    case Symbology::Code128:
        return describeCode128(m);
    case Symbology::MaxiCode:
        return describeMaxicode(m);
    case Symbology::MicroQRCode:
        return describeMicroQr(m);
    case Symbology::Aztec:
        return describeAztec(m);
    case Symbology::EAN13:
        return describeEan13(m);
    }
    return {};
}

std::string describeBitmap(const ModuleMatrix& pixels, int overhangX, int overhangY)
{
    int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.get(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    std::string s = size(pixels.width(), pixels.height()) + " pixels";
    if (right < 0)
        return s + ", nothing drawn";
    return s + ", symbol " + size(right - left + 1 - overhangX, bottom - top + 1 - overhangY) + " at (" +
           std::to_string(left) + ", " + std::to_string(top) + ")";
}

} // namespace bench
