#include "quenzo/frame/Font.h"

#include "frame/FontEngine.h"
#include "quenzo/frame/Exception.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace quenzo {
namespace {

constexpr std::int64_t MaxEm = 2000;

// a * b / c rounded half away from zero, saturated to int (c > 0).
int mulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t p = a * b;
    const std::int64_t q = p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
    return static_cast<int>(std::clamp<std::int64_t>(q, INT_MIN, INT_MAX));
}

} // namespace

int TFont::Size() const
{
    if (FHeight < 0)
        return mulDiv(-std::int64_t{FHeight}, 72, PixelsPerInch);
    if (FHeight == 0)
        return 8;
    return mulDiv(emPixels(), 72, PixelsPerInch);
}

void TFont::setSize(int points)
{
    const int pixels = mulDiv(points, PixelsPerInch, 72);
    FHeight = pixels == INT_MIN ? INT_MAX : -pixels;
}

int TFont::emPixels() const
{
    if (FHeight < 0)
        return static_cast<int>(std::min(-std::int64_t{FHeight}, MaxEm));
    if (FHeight == 0)
        return 11;
    try {
        return fontengine::emPixels(*this);
    } catch (const Exception&) {
        // Without a face to measure, take the usual proportion of a sans face.
        return static_cast<int>(std::clamp<std::int64_t>((std::int64_t{FHeight} * 85 + 50) / 100, 1, MaxEm));
    }
}

} // namespace quenzo
