/*
 * Parses tab-separated test tables and gives access to each field by record index and column name.
 * text finds a column by a linear search of the header, and integer parses that field strictly.
 */
#include "support/TsvTable.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace quenzo::testing {

namespace {

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Empty fields are kept: "a\t\tb" gives three fields, and a trailing tab adds an empty
        // last field.
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

} // namespace

TsvTable TsvTable::load(std::string_view name)
{
    TsvTable table;
    table.FName = std::string(name);
    const std::string path = std::string(QUENZO_TEST_DATA) + "/data/" + table.FName;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (table.FColumns.empty()) {
            table.FColumns = split(line);
            continue;
        }
        table.FRows.push_back(split(line));
        if (table.FRows.back().size() != table.FColumns.size())
            throw std::runtime_error(path + ": record " + std::to_string(table.FRows.size()) + " has " +
                                     std::to_string(table.FRows.back().size()) + " fields, not " +
                                     std::to_string(table.FColumns.size()));
    }
    return table;
}

const std::string& TsvTable::text(std::size_t row, std::string_view column) const
{
    for (std::size_t c = 0; c < FColumns.size(); ++c)
        if (FColumns[c] == column)
            return FRows.at(row)[c];
    throw std::runtime_error(FName + " has no column " + std::string(column));
}

long TsvTable::integer(std::size_t row, std::string_view column) const
{
    const std::string& s = text(row, column);
    long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Rejects empty text, leading spaces, a '+' sign, out-of-range values and trailing characters
    // such as "12a"; a leading minus is accepted.
    if (ec != std::errc() || end != s.data() + s.size())
        throw std::runtime_error(FName + ", record " + std::to_string(row + 1) + ", " + std::string(column) +
                                 ": not an integer: " + s);
    return value;
}

} // namespace quenzo::testing
