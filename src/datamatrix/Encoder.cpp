/*
 * Turns the text into a module matrix in a fixed order: encodation, size selection, padding to the
 * chosen size's data capacity, interleaved error correction, then placement and module layout.
 */
#include "datamatrix/Encoder.h"
#include "datamatrix/Encodation.h"
#include "datamatrix/ErrorCorrection.h"
#include "datamatrix/ModuleLayout.h"
#include "datamatrix/Placement.h"
#include "datamatrix/SizeSelection.h"

namespace quenzo::datamatrix {

EncodedSymbol encodeSymbol(const InputText& text, TEncoding encoding, TFormat preferred)
{
    Encodation encodation = encodeText(text, encoding);
    const TFormat format = selectSize(encodation, preferred);
    const SymbolSize& size = sizeOf(format);
    // Padding must follow selectSize, because selectSize may drop a final unlatch and shorten the
    // codewords.
    appendPadding(encodation.codewords, size.totaldata);
    const Codewords sequence = addErrorCorrection(encodation.codewords, size);
    return {format, layoutModules(size, placementFor(format), sequence)};
}

} // namespace quenzo::datamatrix
