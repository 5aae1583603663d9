// PDF417 encode-and-render time: a 30-column, error-correction level 5 symbol
// full of bytes (1,000 bytes), painted 1:1 onto a bitmap as a label server
// would; plus the encoder alone and a MicroPDF417 symbol.
#include "pdf417/Pdf417Encoder.h"
#include "quenzo/frame/Bitmap.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/pdf417/PDF417.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The fixed seed gives every run and every benchmark the same 1,000 values, each 0 to 255, held
// one per char16_t.
std::u16string randomBytes(std::size_t length)
{
    std::mt19937 random(15438);
    std::uniform_int_distribution<int> byte(0, 255);
    std::u16string s(length, u'\0');
    for (char16_t& c : s)
        c = static_cast<char16_t>(byte(random));
    return s;
}

void Pdf417BytesPaint(benchmark::State& state)
{
    // The symbol is measured once and the bitmap sized from it outside the loop, so each iteration
    // times encoding and painting, not the allocation.
    quenzo::TPDF417 c;
    c.Code = randomBytes(1000);
    c.PDFColumns = 30;
    c.PDFECLevel = 5;
    c.BarWidthPixels = 2;
    c.BarHeightPixels = 6;
    const quenzo::TPoint size = c.measure();
    quenzo::TBitmap image(size.x, size.y);
    for (auto _ : state) {
        c.paintBarcode(image.Canvas());
        benchmark::DoNotOptimize(image.pixels().data());
    }
    // Counting 1,000 input bytes per iteration makes the report show throughput in bytes per
    // second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(Pdf417BytesPaint);

void Pdf417BytesEncode(benchmark::State& state)
{
    const std::u16string code = randomBytes(1000);
    // Each char16_t holds 0 to 255, so narrowing to uint8_t keeps every value.
    const std::vector<std::uint8_t> bytes(code.begin(), code.end());
    quenzo::pdf417::Pdf417Options options;
    options.columns = 30;
    options.ecLevel = 5;
    for (auto _ : state)
        benchmark::DoNotOptimize(quenzo::pdf417::encodePdf417(bytes, 0, {}, options));
}
BENCHMARK(Pdf417BytesEncode);

void MicroPdf417TextPaint(benchmark::State& state)
{
    quenzo::TMicroPDF417 c;
    // A short mixed text in text mode, painted the same way as the PDF417 case.
    c.Code = u"Lot 4711, best before 2027-03-01, net 250 g";
    c.PDFMode = quenzo::pdf417::TEncoding::PDF_TEXT;
    const quenzo::TPoint size = c.measure();
    quenzo::TBitmap image(size.x, size.y);
    for (auto _ : state) {
        c.paintBarcode(image.Canvas());
        benchmark::DoNotOptimize(image.pixels().data());
    }
}
BENCHMARK(MicroPdf417TextPaint);

} // namespace

BENCHMARK_MAIN();
