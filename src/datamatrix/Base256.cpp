// Base 256 encodation: a latch, a length field and the bytes, randomised
// with the 255-state algorithm.
#include "datamatrix/Encodation.h"
#include "quenzo/core/Exception.h"

namespace quenzo::datamatrix {

namespace {

// The codeword at 0-based index i gets R = ((149 x (i + 1)) mod 255) + 1 added, modulo 256.
void randomise255(Codewords& out, std::size_t from)
{
    for (std::size_t i = from; i < out.size(); ++i) {
        const int r = static_cast<int>((149 * (i + 1)) % 255) + 1;
        const int v = out[i] + r;
        out[i] = static_cast<std::uint8_t>(v > 255 ? v - 256 : v);
    }
}

} // namespace

void appendBase256Segment(const InputText& text, std::size_t start, std::size_t count, Codewords& out)
{
    // Latch, two length values and the bytes must fit the largest symbol;
    // this also keeps the length field within one codeword per value.
    if (count > static_cast<std::size_t>(largestCapacity) - 3)
        throw Exception(noConfigurationMessage);
    out.push_back(cwLatchBase256);
    const std::size_t first = out.size();
    if (count < 250) {
        out.push_back(static_cast<std::uint8_t>(count));
    } else {
        out.push_back(static_cast<std::uint8_t>(count / 250 + 249));
        out.push_back(static_cast<std::uint8_t>(count % 250));
    }
    for (std::size_t i = start; i < start + count; ++i)
        out.push_back(text[i].value);
    randomise255(out, first);
}

} // namespace quenzo::datamatrix
