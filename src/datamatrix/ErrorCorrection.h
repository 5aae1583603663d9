#pragma once
// Reed-Solomon blocks and their interleaving into the final codeword sequence.
#include "datamatrix/Encodation.h"
#include "datamatrix/SizeTable.h"

namespace quenzo::datamatrix {

// `data` holds exactly size.totaldata codewords. Data codeword k belongs to
// block k mod reedblocks; every block gets its check codewords; the blocks
// are then read column by column. In 144 x 144 the last two blocks are one
// data codeword shorter, so their first check codewords come before those of
// blocks 0 to 7: after the data the sequence reads e0(8), e0(9), e0(0), ...,
// e0(7), e1(8), ...
Codewords addErrorCorrection(const Codewords& data, const SymbolSize& size);

} // namespace quenzo::datamatrix
