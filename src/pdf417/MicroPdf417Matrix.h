#pragma once
// The module rows of a MicroPDF417 symbol. A row holds the left row address
// pattern, the codewords (with the centre pattern before column 2 of three
// and before column 3 of four columns), the right row address pattern and a
// one-module stop bar. Pattern numbers rise by one per row, 52 wrapping to 1,
// and a row's codewords come from the cluster of its left pattern number.
#include "quenzo/core/ModuleMatrix.h"
#include "quenzo/pdf417/Compaction.h"

namespace quenzo::pdf417 {

// The row address pattern number that follows `first` by `rows` rows.
inline int rapNumber(int first, int rows) { return (first - 1 + rows) % 52 + 1; }

// The codewords' cluster (0, 1, 2 for the standard's 0, 3, 6) of a row with this left pattern number.
inline int rapCluster(int leftRap) { return (leftRap - 1) % 3; }

ModuleMatrix microPdf417Matrix(const TVector& codewords, int format);

} // namespace quenzo::pdf417
