/*
 * Splits a batch list into lines, drops a final CR from each, and makes one BatchLine per line;
 * when the first line starts with "data" and a tab, it becomes a header, and each later line is
 * split at tabs into its data and per-column property values.
 */
#include "cli/BatchList.h"

namespace quenzo::cli {

namespace {

// Always returns at least one cell: "a\tb\t" gives "a", "b" and an empty last cell, and a line
// with no tab gives itself.
std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> cells;
    for (;;) {
        const std::size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return cells;
        line.remove_prefix(tab + 1);
    }
}

} // namespace

BatchList parseBatchList(std::string_view text)
{
    BatchList list;
    std::size_t lineNumber = 0;
    bool table = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break still counts, while a text ending in "\n" yields no
        // extra empty line, since the loop stops once text is empty.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        ++lineNumber;
        if (lineNumber == 1 && line.starts_with("data\t")) {
            table = true;
            const auto header = splitTabs(line);
            list.columns.assign(header.begin() + 1, header.end());
            continue;
        }
        BatchLine entry;
        entry.line = lineNumber;
        entry.number = list.lines.size() + 1;
        if (!table) {
            entry.data = line;
        } else {
            const auto cells = splitTabs(line);
            // splitTabs never returns an empty vector, so cells[0] always exists.
            entry.data = cells[0];
            if (cells.size() > list.columns.size() + 1)
                entry.error = std::to_string(cells.size()) + " cells, but the header names " +
                              std::to_string(list.columns.size() + 1) + " columns";
            // Cells beyond the header are skipped and missing ones set nothing: with columns scale
            // and fg, "X\t3" sets only scale=3.
            for (std::size_t i = 1; i < cells.size() && i <= list.columns.size(); ++i)
                if (!cells[i].empty())
                    entry.set.emplace_back(list.columns[i - 1], cells[i]);
        }
        // A line with an error is kept too, so later numbers stay in step with the list.
        list.lines.push_back(std::move(entry));
    }
    return list;
}

} // namespace quenzo::cli
