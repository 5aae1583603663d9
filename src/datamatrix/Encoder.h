#pragma once
// The whole Data Matrix encoder: text to module matrix.
#include "datamatrix/InputText.h"
#include "quenzo/datamatrix/DatamatrixTypes.h"
#include "quenzo/core/ModuleMatrix.h"

namespace quenzo::datamatrix {

struct EncodedSymbol {
    TFormat format = TFormat::AUTO;
    ModuleMatrix modules; // cols x rows, dark = true
};

// Encodes a non-empty text: encodation, size selection, padding, error
// correction, placement. Throws Exception (among them "Datamatrix: No
// configuration available").
EncodedSymbol encodeSymbol(const InputText& text, TEncoding encoding, TFormat preferred);

} // namespace quenzo::datamatrix
