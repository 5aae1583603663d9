#pragma once
// Readable test failure output for the Data Matrix enumerations.
#include "quenzo/datamatrix/Datamatrix.h"

#include <ostream>

namespace quenzo::datamatrix {

inline void PrintTo(TFormat f, std::ostream* os) { *os << enumValueNames<TFormat>[static_cast<std::size_t>(f)]; }
inline void PrintTo(TEncoding e, std::ostream* os) { *os << enumValueNames<TEncoding>[static_cast<std::size_t>(e)]; }

} // namespace quenzo::datamatrix
