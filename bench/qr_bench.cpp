// Encode-and-paint time of QR Code symbols: a short URL (version 3) and a
// version 40-L symbol full of bytes (2,953), painted 1:1 like the CLI does.
#include "quenzo/frame/Bitmap.h"
#include "quenzo/qr/QRCode.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::u16string fullVersion40()
{
    // Lowercase letters and punctuation: byte mode throughout.
    std::u16string text;
    for (int i = 0; i < 2953; ++i)
        text.push_back(static_cast<char16_t>("abcdefghijklmnopqrstuvwxyz,;!"[(i * 7) % 29]));
    return text;
}

void paint(benchmark::State& state, const std::u16string& data, int expectedVersion, int moduleWidth)
{
    quenzo::TQRCode control;
    control.code = data;
    control.moduleWidth = moduleWidth;
    const quenzo::TPoint size = control.measure();
    if (control.selectedVersion != expectedVersion) {
        state.SkipWithError("unexpected version");
        return;
    }
    quenzo::TBitmap image(size.x, size.y);
    for (auto _ : state) {
        control.paintBarcode(image.Canvas());
        benchmark::DoNotOptimize(image.pixels().data());
    }
}

void ShortUrlVersion3(benchmark::State& state)
{
    paint(state, u"https://www.example.com/catalogue/item?id=4711", 3, 4);
}

void BytesVersion40L(benchmark::State& state) { paint(state, fullVersion40(), 40, 3); }

// Encoding alone: data codewords, blocks, matrix and mask choice.
void EncodeOnlyVersion40L(benchmark::State& state)
{
    quenzo::TQRCode control;
    control.code = fullVersion40();
    for (auto _ : state) {
        control.encodeSymbol();
        benchmark::DoNotOptimize(control.bitmap());
    }
}

} // namespace

BENCHMARK(ShortUrlVersion3);
BENCHMARK(BytesVersion40L);
BENCHMARK(EncodeOnlyVersion40L);
BENCHMARK_MAIN();
