#include "datamatrix/Reed.h"

#include <algorithm>
#include <cassert>

namespace quenzo::datamatrix::reed {

const Generator* generatorFor(int degree)
{
    for (const Generator& g : generators)
        if (g.degree == degree)
            return &g;
    return nullptr;
}

void computeErrorCodewords(std::span<const std::uint8_t> data, std::span<std::uint8_t> ecc)
{
    const Generator* g = generatorFor(static_cast<int>(ecc.size()));
    assert(g != nullptr);
    if (g == nullptr)
        return;
    const std::size_t n = ecc.size();
    std::fill(ecc.begin(), ecc.end(), std::uint8_t{0});
    for (std::uint8_t c : data) {
        const std::uint8_t f = c ^ ecc[0];
        if (f == 0) { // the remainder only shifts
            std::copy(ecc.begin() + 1, ecc.end(), ecc.begin());
            ecc[n - 1] = 0;
            continue;
        }
        // f x g[i] through logs: the generator's logs are precomputed.
        const int logF = gf.log[f];
        for (std::size_t i = 0; i + 1 < n; ++i)
            ecc[i] = ecc[i + 1] ^ gf.antilog[logF + g->logs[i]];
        ecc[n - 1] = gf.antilog[logF + g->logs[n - 1]];
    }
}

} // namespace quenzo::datamatrix::reed
