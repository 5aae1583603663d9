#pragma once
// The list a batch reads: one symbol per line (a trailing CR is dropped), or
// a table of tab-separated values whose first line is a header starting with
// the column "data" followed by property names; each later line's cells set
// those properties for its symbol (an empty cell sets nothing).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenzo::cli {

struct BatchLine {
    std::size_t line = 0;   // in the file, from 1
    std::size_t number = 0; // the symbol's number, from 1 ({n})
    std::string data;
    std::vector<std::pair<std::string, std::string>> set; // per-line properties
    std::optional<std::string> error;                     // a line that cannot be a symbol
};

struct BatchList {
    std::vector<std::string> columns; // the property columns of a table; empty for a plain list
    std::vector<BatchLine> lines;
};

// Every line, also an empty one (a symbol with no data), but not the empty
// end after a final line break.
BatchList parseBatchList(std::string_view text);

} // namespace quenzo::cli
