// Encode-and-paint of Data Matrix symbols: the largest size filled to
// capacity and a 24 x 24 symbol, each built afresh per iteration.
#include "quenzo/datamatrix/Datamatrix.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using quenzo::TDatamatrix;

void encodeAndPaint(benchmark::State& state, const std::u16string& code, TDatamatrix::TEncoding encoding)
{
    TDatamatrix control;
    control.Code = code;
    control.Encoding = encoding;
    control.PixelsDot = 4;
    const quenzo::TPoint size = control.measure();
    quenzo::TBitmap image(size.x, size.y);
    for (auto _ : state) {
        control.rebuild = true;
        control.paintBarcode(image.Canvas());
        benchmark::DoNotOptimize(image.pixels().data());
    }
    state.counters["modules"] = static_cast<double>(control.modules().width() * control.modules().height());
}

std::u16string text(std::size_t length, std::u16string_view pattern)
{
    std::u16string s;
    while (s.size() < length)
        s += pattern;
    s.resize(length);
    return s;
}

// 144 x 144 filled to its 1558 data codewords: 3116 digits in ASCII pairs,
// or mixed text under automatic encodation.
void BM_Datamatrix144Digits(benchmark::State& state)
{
    encodeAndPaint(state, text(3116, u"0123456789"), TDatamatrix::TEncoding::E_ASCII);
}
void BM_Datamatrix144AutoText(benchmark::State& state)
{
    encodeAndPaint(state, text(1750, u"Quenzo label 4711, Hauptstrasse 12 / MUENCHEN; "), TDatamatrix::TEncoding::E_AUTO);
}
// 24 x 24: 36 data codewords.
void BM_Datamatrix24Ascii(benchmark::State& state)
{
    encodeAndPaint(state, u"https://quenzo.example/track?id=47", TDatamatrix::TEncoding::E_ASCII);
}
void BM_Datamatrix24Auto(benchmark::State& state)
{
    encodeAndPaint(state, u"SHIPMENT 4711-0815 TO MUNICH DE 80331", TDatamatrix::TEncoding::E_AUTO);
}

BENCHMARK(BM_Datamatrix144Digits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Datamatrix144AutoText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Datamatrix24Ascii)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Datamatrix24Auto)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
