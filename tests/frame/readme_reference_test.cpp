// The README's reference of every control's properties is generated from the
// property tables, so that it cannot drift from the code: this test compares
// it with the tables, and QUENZO_UPDATE_README=1 rewrites it.
#include "quenzo/Render.h"
#include "quenzo/frame/Properties.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace quenzo {
namespace {

// README.md is found one directory above the test data directory.
const std::string readmeFile = std::string(QUENZO_TEST_DATA) + "/../README.md";
// Both markers end in a newline, so the generated text starts on the line after the begin marker
// and stops just before the end marker's line.
constexpr std::string_view beginMarker =
    "<!-- property reference: generated from the property tables by tests/frame/readme_reference_test.cpp -->\n";
constexpr std::string_view endMarker = "<!-- end of property reference -->\n";

// A value for a Markdown table cell: pipes escaped, empty shown as "".
std::string cell(const std::string& text)
{
    // An empty value shows as a quoted pair so the cell is not blank. Any other value goes in
    // backticks with each pipe escaped, so "a|b" becomes `a\|b` and cannot split the row.
    if (text.empty())
        return "\"\"";
    std::string out(1, '`');
    for (char c : text) {
        if (c == '|')
            out += '\\';
        out += c;
    }
    out += '`';
    return out;
}

std::string colourText(const std::string& decimal)
{
    // The low byte is red, then green, then blue, so decimal 255 prints "#FF0000". Text that is
    // not a number parses as 0 and prints "#000000". Eight chars hold "#RRGGBB" plus its
    // terminator.
    const long value = std::strtol(decimal.c_str(), nullptr, 10);
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(value & 0xFF),
                  static_cast<unsigned>((value >> 8) & 0xFF), static_cast<unsigned>((value >> 16) & 0xFF));
    return text;
}

std::string reference()
{
    std::ostringstream out;
    for (const ControlInfo& info : controls()) {
        const auto control = info.create();
        out << "\n#### `" << info.name << "`: " << info.description << "\n\n";
        out << "| property | type | default | values | unit |\n|---|---|---|---|---|\n";
        for (const PropertyInfo& p : control->properties()) {
            // The default column shows what a freshly created control reads for the row.
            const std::string value = p.get(*control);
            std::string values;
            // The values column lists enumeration names in ordinal order, or a range as "low to
            // high", or stays empty; the unit column also comes from the range.
            if (p.type == PropertyType::Enumeration) {
                for (std::size_t i = 0; i < p.enumNames.size(); ++i)
                    values += (i ? ", " : "") + std::string(p.enumNames[i]);
            } else if (p.range) {
                values = std::to_string(p.range->low) + " to " + std::to_string(p.range->high);
            }
            out << "| `" << p.name << "` | " << propertyTypeName(p.type) << (p.readOnly() ? " (read-only)" : "") << " | "
                << (p.type == PropertyType::Color ? cell(colourText(value)) : cell(value)) << " | " << values
                << " | " << (p.range ? std::string(p.range->unit) : "") << " |\n";
        }
    }
    return out.str();
}

TEST(ReadmeReference, ListsEveryPropertyAsTheTablesHaveIt)
{
    std::ifstream in(readmeFile, std::ios::binary);
    ASSERT_TRUE(in) << "cannot read " << readmeFile;
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    const auto begin = readme.find(beginMarker);
    const auto end = readme.find(endMarker);
    ASSERT_NE(begin, std::string::npos) << "README.md has no property reference marker";
    ASSERT_NE(end, std::string::npos) << "README.md has no end of the property reference";
    // The region compared and rewritten is the text between the two markers; the markers
    // themselves are kept.
    const auto from = begin + beginMarker.size();
    const std::string generated = reference();
    // Setting the variable to any value, even empty or 0, rewrites the region and skips the
    // comparison.
    if (std::getenv("QUENZO_UPDATE_README")) {
        // The text up to and including the begin marker, and from the end marker on, is kept; only
        // the part between is replaced.
        std::ofstream(readmeFile, std::ios::binary) << readme.substr(0, from) << generated << readme.substr(end);
        GTEST_SKIP() << "rewrote the property reference in " << readmeFile;
    }
    EXPECT_EQ(readme.substr(from, end - from), generated)
        << "the README's property reference differs from the property tables; run "
           "QUENZO_UPDATE_README=1 build/tests/frame_tests --gtest_filter='ReadmeReference.*'";
}

} // namespace
} // namespace quenzo
