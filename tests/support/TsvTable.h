#pragma once
// Reads the tab-separated tables in tests/data: lines starting with '#' are
// comments, the first other line names the columns, every further line is
// one record.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo::testing {

class TsvTable {
public:
    // Loads QUENZO_TEST_DATA/data/<name>; throws std::runtime_error when the
    // file is missing or malformed.
    static TsvTable load(std::string_view name);

    std::size_t size() const { return FRows.size(); }
    // The field of `column` in record `row`, as text or as an integer.
    const std::string& text(std::size_t row, std::string_view column) const;
    long integer(std::size_t row, std::string_view column) const;

private:
    std::string FName;
    std::vector<std::string> FColumns;
    std::vector<std::vector<std::string>> FRows;
};

} // namespace quenzo::testing
