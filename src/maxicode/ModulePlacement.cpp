// The modules of a MaxiCode symbol: every codeword bit at its place in the
// module sequence, and the fixed dark orientation modules.
#include "maxicode/Encoder.h"
#include "maxicode/ModuleSequence.h"

namespace quenzo::maxicode {

namespace {

// For every module of the sequence, row by row: the byte and the bit shift
// that give its colour, derived from the sequence at compile time. The fixed
// modules read two bytes past the codewords, one all light and one all dark.
struct ModuleSource {
    std::uint8_t byte;
    std::uint8_t shift;
};

constexpr int lightByte = symbolCodewords;
constexpr int darkByte = symbolCodewords + 1;

constexpr std::array<ModuleSource, gridColumns * gridRows> makeModuleSources()
{
    std::array<ModuleSource, gridColumns * gridRows> sources{};
    for (int y = 0; y < gridRows; ++y)
        for (int x = 0; x < gridColumns; ++x) {
            const int t = moduleSequence[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            ModuleSource& s = sources[static_cast<std::size_t>(y * gridColumns + x)];
            if (t > 0)
                s = {static_cast<std::uint8_t>((t - 1) / 6), static_cast<std::uint8_t>(5 - (t - 1) % 6)};
            else
                s = {static_cast<std::uint8_t>(t < 0 ? darkByte : lightByte), 0};
        }
    return sources;
}

constexpr auto moduleSources = makeModuleSources();

} // namespace

ModuleMatrix placeModules(const Codewords& symbol)
{
    std::array<std::uint8_t, symbolCodewords + 2> bytes{};
    std::copy(symbol.begin(), symbol.end(), bytes.begin());
    bytes[lightByte] = 0;
    bytes[darkByte] = 1;
    ModuleMatrix modules(gridColumns, gridRows);
    std::uint8_t* cells = modules.row(0); // rows are contiguous
    for (std::size_t i = 0; i < moduleSources.size(); ++i)
        cells[i] = static_cast<std::uint8_t>(bytes[moduleSources[i].byte] >> moduleSources[i].shift & 1);
    return modules;
}

} // namespace quenzo::maxicode
