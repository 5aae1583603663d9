// The modules of a MaxiCode symbol: every codeword bit at its place in the
// module sequence, and the fixed dark orientation modules.
#include "maxicode/Encoder.h"
#include "maxicode/ModuleSequence.h"

namespace quenzo::maxicode {

ModuleMatrix placeModules(const Codewords& symbol)
{
    ModuleMatrix modules(gridColumns, gridRows);
    for (int y = 0; y < gridRows; ++y) {
        std::uint8_t* row = modules.row(y);
        for (int x = 0; x < gridColumns; ++x) {
            const int t = moduleSequence[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (t < 0) {
                row[x] = 1;
            } else if (t > 0) {
                const int bit = t - 1;
                row[x] = symbol[static_cast<std::size_t>(bit / 6)] >> (5 - bit % 6) & 1;
            }
        }
    }
    return modules;
}

} // namespace quenzo::maxicode
