// Random PDF417 symbols read back by zxing-cpp, and random MicroPDF417
// symbols read back by the test reader (zxing-cpp 1.4 has no MicroPDF417
// reader): every compaction mode (automatic included), error correction
// level (the recommended one included), column count,
// truncation, format and the ~dNNN escapes.
#include "RoundTrip.h"
#include "pdf417/MicroReader.h"
#include "pdf417/ZXingRead.h"
#include "quenzo/pdf417/MicroPDF417.h"
#include "quenzo/pdf417/PDF417.h"
#include "support/Render.h"

namespace quenzo::roundtrip {
namespace {

using Mode = pdf417::TEncoding;

constexpr const char* modeNames[] = {"binary", "text", "numeric", "auto"};

// Text compaction carries printable ASCII; the controls refuse tab, CR and LF in it.
constexpr std::string_view textPunctuation = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

// Data for a compaction mode, at most `max` characters (at least 1).
std::string dataFor(Random& random, Mode mode, int max)
{
    const int n = length(random, std::max(1, max));
    switch (mode) {
    case Mode::PDF_NUMERIC:
        return mixedText(random, n, {digits});
    case Mode::PDF_TEXT:
        return mixedText(random, n, {upper, lower, digits, textPunctuation});
    default:
        return mixedText(random, n, {upper, lower, digits, punctuation, controls, highBytes()});
    }
}

// Characters that `codewords` data codewords hold for sure in a mode.
int capacity(Mode mode, int codewords)
{
    switch (mode) {
    case Mode::PDF_NUMERIC:
        return codewords * 2;
    case Mode::PDF_TEXT:
        return codewords; // mixed text may need a shift per character
    default:
        return codewords - 1; // a byte per codeword after the latch
    }
}

Case pdf417Case(Random& random)
{
    const auto mode = static_cast<Mode>(uniform(random, 0, 3));
    int level = chance(random, 0.8) ? uniform(random, 0, 5) : uniform(random, 6, 8);
    const int columns = uniform(random, 1, 30);
    const int minimumRows = chance(random, 0.2) ? uniform(random, 3, std::clamp(928 / columns - 2, 3, 90)) : 0;
    const bool truncated = chance(random, 0.2);
    // zxing-cpp 1.4 misses some truncated symbols with wider modules, even
    // when they are a readable symbol scaled up, so those stay narrower
    const int width = uniform(random, 1, truncated ? 2 : 3);
    const int height = width * uniform(random, 4, 5);
    // codewords left for data; fewer check codewords where a narrow symbol has no room for them
    auto room = [&] { return std::min(928, columns * 90) - (2 << level) - 2; };
    while (level > 0 && room() < 10)
        --level;
    const std::string data = dataFor(random, mode, std::min(1200, capacity(mode, room())));
    // sometimes the recommended level, which falls back to a lower one that fits
    if (chance(random, 0.15))
        level = -1;
    const std::string description = std::string(modeNames[static_cast<int>(mode)]) + ", " + std::to_string(data.size()) +
                                    " characters, level " + std::to_string(level) + ", " + std::to_string(columns) +
                                    " columns, at least " + std::to_string(minimumRows) + " rows" +
                                    (truncated ? ", truncated" : "") + ", module " + std::to_string(width) +
                                    " x " + std::to_string(height);
    return {data, description, [=]() -> Reading {
                TPDF417 c;
                c.Code = units(data);
                c.PDFMode = mode;
                c.PDFECLevel = level;
                c.PDFColumns = columns;
                c.PDFRows = minimumRows;
                c.PDFTruncated = truncated;
                c.BarWidthPixels = width;
                c.BarHeightPixels = height;
                const auto read = testing::readPdf417(*testing::render(c));
                return read ? Reading(read->bytes) : std::nullopt;
            }};
}

// The longest data of a mode that a MicroPDF417 symbol surely takes: in a
// fixed format with `codewords` data codewords, or, with `automatic`, in the
// largest format (the controls choose by an estimate of the codewords needed
// that exceeds the real count, so the limits follow that estimate).
int microCapacity(Mode mode, int codewords, bool automatic)
{
    int best = 0;
    for (int n = 1; n <= 400; ++n) {
        int need = 0;
        switch (mode) {
        case Mode::PDF_NUMERIC:
            need = automatic ? (n / 44 + (n % 44 ? 2 : 1)) * 15 + n % 44 // the estimate: ceil(n / 44 + 1) x 15 + n mod 44
                             : 1 + n / 44 * 15 + (n % 44 ? n % 44 / 3 + 1 : 0) + 1;
            break;
        case Mode::PDF_TEXT:
            need = n + 3; // a shift for every character at worst
            break;
        case Mode::PDF_AUTO:
            need = n + 1; // never more than byte compaction: a latch and a codeword per byte
            break;
        default:
            need = automatic ? (n * 5 + 5) / 6 + 2 + n % 6 : n + 2;
            break;
        }
        if (need > codewords)
            break;
        best = n;
    }
    return best;
}

Case microPdf417Case(Random& random)
{
    const auto& formats = testing::micro_reader_detail::tables().formats;
    const auto mode = static_cast<Mode>(uniform(random, 0, 3));
    const int format = uniform(random, 0, static_cast<int>(formats.size()) - 1);
    const bool automatic = chance(random, 0.6);
    const bool tilde = chance(random, 0.4);
    const int width = uniform(random, 1, 2);
    const int height = uniform(random, 2, 4);
    const int room = automatic ? formats.back().dataCodewords : formats[static_cast<std::size_t>(format)].dataCodewords;
    const int capacity = microCapacity(mode, room, automatic);
    if (capacity == 0) // nothing of this mode fits this format
        return microPdf417Case(random);
    const std::string data = dataFor(random, mode, capacity);
    // with escapes on, a tilde is written ~d126 (a "~d" followed by three characters would be read as one)
    const std::string code = tilde ? withTildes(random, data, false) : data;
    const std::string description = std::string(modeNames[static_cast<int>(mode)]) + " \"" + printable(code) +
                                    "\", format " + std::to_string(format) + (automatic ? " or larger" : "") +
                                    (tilde ? ", tilde" : "") + ", module " + std::to_string(width) + " x " +
                                    std::to_string(height);
    return {data, description, [=]() -> Reading {
                TMicroPDF417 c;
                c.Code = units(code);
                c.ProcessTilde = tilde;
                c.PDFMode = mode;
                c.preferredFormat = static_cast<TMicroPDF417Formats>(format);
                c.Autoconfigurate = automatic;
                c.BarWidthPixels = width;
                c.BarHeightPixels = height;
                const auto image = testing::render(c);
                try {
                    const auto reading = testing::readMicroPdf417(*image, c.LeftMargin, c.TopMargin, width, height);
                    if (!automatic && reading.format != format)
                        return "(format " + std::to_string(reading.format) + " instead of " + std::to_string(format) +
                               ")";
                    return testing::decodeMicroReading(reading).data;
                } catch (const std::runtime_error& e) {
                    return "(unreadable: " + std::string(e.what()) + ")";
                }
            }};
}

TEST(Pdf417RoundTrip, Pdf417) { run("PDF417", 20'000'000, pdf417Case); }
TEST(Pdf417RoundTrip, MicroPdf417) { run("MicroPDF417 (test reader)", 21'000'000, microPdf417Case); }

} // namespace
} // namespace quenzo::roundtrip
