#pragma once
// A flat matrix of modules (dark = true), row by row, shared by the
// two-dimensional symbologies: encoders fill it, painters and tests read it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo {

class ModuleMatrix {
public:
    ModuleMatrix() = default;
    ModuleMatrix(int width, int height) : FWidth(width), FHeight(height), FCells(static_cast<std::size_t>(width) * height) {}

    int width() const { return FWidth; }
    int height() const { return FHeight; }
    bool get(int x, int y) const { return FCells[index(x, y)] != 0; }
    void set(int x, int y, bool dark = true) { FCells[index(x, y)] = dark ? 1 : 0; }
    void flip(int x, int y) { FCells[index(x, y)] ^= 1; }

    // The width() cells of row y, one byte per module, for loops that walk a
    // row (a byte store through set() may alias the matrix's own fields, so
    // the compiler reloads them after every module). Write 1 (dark) or 0 only.
    const std::uint8_t* row(int y) const { return FCells.data() + index(0, y); }
    std::uint8_t* row(int y) { return FCells.data() + index(0, y); }

    // Rows as "0"/"1" text, one row per line ("\n" separated), for tests.
    std::string toString() const
    {
        std::string s;
        s.reserve(static_cast<std::size_t>(FWidth + 1) * FHeight);
        for (int y = 0; y < FHeight; ++y) {
            for (int x = 0; x < FWidth; ++x)
                s.push_back(get(x, y) ? '1' : '0');
            s.push_back('\n');
        }
        return s;
    }
    // The inverse of toString (a trailing newline is optional); rows must be equally long.
    static ModuleMatrix fromString(std::string_view rows)
    {
        std::vector<std::string_view> lines;
        while (!rows.empty()) {
            const auto nl = rows.find('\n');
            lines.push_back(rows.substr(0, nl));
            rows = nl == std::string_view::npos ? std::string_view{} : rows.substr(nl + 1);
        }
        ModuleMatrix m(lines.empty() ? 0 : static_cast<int>(lines[0].size()), static_cast<int>(lines.size()));
        for (int y = 0; y < m.FHeight; ++y)
            for (int x = 0; x < m.FWidth && x < static_cast<int>(lines[y].size()); ++x)
                m.set(x, y, lines[y][x] == '1');
        return m;
    }

    friend bool operator==(const ModuleMatrix&, const ModuleMatrix&) = default;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * FWidth + x; }

    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FCells;
};

} // namespace quenzo
