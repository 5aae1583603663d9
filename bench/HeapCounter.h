#pragma once
// Counts the bytes held on the C heap by the whole process. Linked into the
// peak-memory program only: it replaces malloc and its relatives with
// wrappers around glibc's allocator, so that C++ new (which calls malloc),
// zint and libqrencode are counted alike. Single-threaded use.
#include <cstddef>

namespace bench::heap {

std::size_t current(); // bytes held now (usable sizes of live blocks)
std::size_t peak();    // the most held since the last resetPeak
void resetPeak();      // peak = current

} // namespace bench::heap
