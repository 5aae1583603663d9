// The QR Code mask choice alone: the penalties of all eight masks and the
// lowest of them, for a matrix whose codewords (random, as compressed or
// encrypted data look) are placed, at versions 1 to 5, 10, 20 and 40.
// Quenzo only: no peer library exposes this step.
//
//   qr_mask_choice_bench [Google Benchmark flags]
#include "qr/QRMask.h"
#include "qr/QRTables.h"
#include "quenzo/qr/QRBitMap.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

quenzo::TQRBitMap placedMatrix(int version)
{
    quenzo::TQRBitMap matrix(version);
    std::mt19937 random(static_cast<unsigned>(version));
    std::vector<std::uint8_t> codewords(static_cast<std::size_t>(quenzo::qr::totalCodewords(version)));
    for (std::uint8_t& c : codewords)
        c = static_cast<std::uint8_t>(random());
    matrix.placeCodewords(codewords);
    return matrix;
}

void maskChoice(benchmark::State& state)
{
    const quenzo::TQRBitMap matrix = placedMatrix(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(quenzo::qr::selectMask(matrix.cells(), 1));
}

} // namespace

BENCHMARK(maskChoice)->ArgName("version")->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(
    benchmark::kMicrosecond);

BENCHMARK_MAIN();
