// Build tool: reads GS1's syntax dictionary and writes the table of
// Application Identifiers that the GS1 parser includes.
//
//   make_ai_table DICTIONARY OUTPUT
//
// Each entry line is "AIs [Flags] Specification [Attributes] [# Title]"; the
// specification is a list of components "Type[,linter...]", where Type is a
// character set letter and a length ("N14", "X..20"), optionally in brackets.
// A line the tool does not understand stops the build, so that a new release
// of the dictionary is never read half-way.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Component {
    char cset;
    int minLength;
    int maxLength;
    bool optional;
    std::string linters;
};

struct Entry {
    std::string first, last;
    bool predefinedLength;
    std::vector<Component> components;
    std::string attributes;
    std::string title;
};

[[noreturn]] void fail(int line, const std::string& why)
{
    std::cerr << "make_ai_table: line " << line << ": " << why << '\n';
    std::exit(1);
}

bool allDigits(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

bool isComponent(const std::string& token)
{
    std::size_t i = token[0] == '[' ? 1 : 0;
    return i + 1 < token.size() && std::string("NXYZ").find(token[i]) != std::string::npos &&
           (std::isdigit(static_cast<unsigned char>(token[i + 1])) || token[i + 1] == '.');
}

Component parseComponent(int line, std::string token)
{
    Component c{};
    c.optional = token[0] == '[';
    if (c.optional) {
        const std::size_t close = token.find(']');
        if (close == std::string::npos)
            fail(line, "unclosed optional component " + token);
        token.erase(close, 1);
        token.erase(0, 1);
    }
    const std::size_t comma = token.find(',');
    std::string type = token.substr(0, comma);
    if (comma != std::string::npos)
        c.linters = token.substr(comma + 1);
    c.cset = type[0];
    const std::string length = type.substr(1);
    if (length.rfind("..", 0) == 0) {
        if (!allDigits(length.substr(2)))
            fail(line, "bad length " + type);
        c.minLength = 1;
        c.maxLength = std::stoi(length.substr(2));
    } else {
        if (!allDigits(length))
            fail(line, "bad length " + type);
        c.minLength = c.maxLength = std::stoi(length);
    }
    return c;
}

std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_ai_table DICTIONARY OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "make_ai_table: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::vector<Entry> entries;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty() || text[0] == '#')
            continue;
        Entry e{};
        const std::size_t hash = text.find('#');
        if (hash != std::string::npos) {
            e.title = text.substr(hash + 1);
            e.title.erase(0, e.title.find_first_not_of(' '));
            e.title.erase(e.title.find_last_not_of(" \r") + 1);
            text.erase(hash);
        }
        std::istringstream fields(text);
        std::string token;
        if (!(fields >> token))
            continue;
        const std::size_t dash = token.find('-');
        e.first = token.substr(0, dash);
        e.last = dash == std::string::npos ? e.first : token.substr(dash + 1);
        if (!allDigits(e.first) || !allDigits(e.last) || e.first.size() != e.last.size() || e.first.size() < 2 ||
            e.first.size() > 4 || e.first > e.last)
            fail(line, "bad AI " + token);
        bool flagsSeen = false;
        while (fields >> token) {
            if (!flagsSeen && e.components.empty() && !isComponent(token)) {
                flagsSeen = true;
                for (char f : token)
                    if (f == '*')
                        e.predefinedLength = true;
                continue;
            }
            if (isComponent(token) && e.attributes.empty()) {
                e.components.push_back(parseComponent(line, token));
                continue;
            }
            if (e.components.empty())
                fail(line, "no specification before " + token);
            e.attributes += (e.attributes.empty() ? "" : " ") + token;
        }
        if (e.components.empty())
            fail(line, "no specification");
        entries.push_back(std::move(e));
    }
    if (entries.empty()) {
        std::cerr << "make_ai_table: no entries in " << argv[1] << '\n';
        return 1;
    }

    std::ostringstream out;
    out << "// Generated by make_ai_table from GS1's syntax dictionary; do not edit.\n";
    out << "// Components: character set, shortest and longest length, optional, linters.\n";
    out << "inline constexpr AiComponent aiComponents[] = {\n";
    std::size_t index = 0;
    std::vector<std::size_t> firstComponent;
    for (const Entry& e : entries) {
        firstComponent.push_back(index);
        for (const Component& c : e.components) {
            out << "    {'" << c.cset << "', " << c.minLength << ", " << c.maxLength << ", "
                << (c.optional ? "true" : "false") << ", " << quoted(c.linters) << "},\n";
            ++index;
        }
    }
    out << "};\n\n";
    out << "// Application Identifiers in the dictionary's (lexical) order: first and last AI of\n";
    out << "// the range, predefined length (no FNC1 needed after it), components, attributes, title.\n";
    out << "inline constexpr AiDefinition aiDefinitions[] = {\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        out << "    {" << quoted(e.first) << ", " << quoted(e.last) << ", " << (e.predefinedLength ? "true" : "false")
            << ", " << firstComponent[i] << ", " << e.components.size() << ", " << quoted(e.attributes) << ", "
            << quoted(e.title) << "},\n";
    }
    out << "};\n";

    // Rewrite only when the table changed, so that a rebuild stays incremental.
    const std::string table = out.str();
    {
        std::ifstream old(argv[2]);
        std::stringstream previous;
        previous << old.rdbuf();
        if (old && previous.str() == table)
            return 0;
    }
    std::ofstream file(argv[2], std::ios::trunc);
    file << table;
    return file.good() ? 0 : 1;
}
