/*
 * Dispatches a symbology to its encoder through a table of function pointers indexed by the enum's
 * ordinal value.
 */
#include "linear/Encoders.h"

#include "quenzo/core/Exception.h"

#include <iterator>
#include <string>

namespace quenzo::linear {

LinearSymbol encode(TSymbology type, std::u16string_view code, const LinearOptions& options)
{
    using Encoder = LinearSymbol (*)(std::u16string_view, const LinearOptions&);
    // Indexed by the symbology's ordinal.
    static constexpr Encoder encoders[] = {
        encodeCode39,  encodeCode39FullAscii, encodeInterleaved25, encodeCode11, encodeCodabar, encodeMsi,
        encodeUpcA,    encodeIndustrial25,    encodeMatrix25,      encodeCode93, encodeEan13,   encodeEan8,
        encodeUpcE,    encodeCode128,         encodeCode93FullAscii, encodePostnet, encodeEan128,
    };
    // The table order must follow the symbology ordinals. This assertion catches a mismatch in
    // count but not a reordering.
    static_assert(std::size(encoders) == symbologyNames.size());
    const auto index = static_cast<std::size_t>(type);
    // A value cast into the enum from outside its range is refused with an Exception naming the
    // index.
    if (index >= std::size(encoders))
        throw Exception("Barcode1D: unknown symbology " + std::to_string(index));
    return encoders[index](code, options);
}

} // namespace quenzo::linear
