#pragma once
// quenzo CONTROL --batch FILE: one symbol per line of FILE, painted on
// --jobs threads, each written to its own file named by --output-pattern.
#include "cli/Arguments.h"

#include <iosfwd>

namespace quenzo::cli {

// Writes every symbol it can; a line that fails is reported on `err` with
// its line number ("quenzo: line 12: ...") and the rest go on. Ends with a
// summary line on `err`; draws a progress bar there when `terminal`.
// Returns 1 when any line failed or the list cannot be read, else 0; throws
// UsageError for a list or pattern that cannot be used at all.
int runBatch(const Request& request, std::ostream& err, bool terminal);

} // namespace quenzo::cli
