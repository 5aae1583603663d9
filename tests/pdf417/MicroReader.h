#pragma once
// Reads a painted MicroPDF417 symbol back into codewords for the tests (no
// decoder at hand reads MicroPDF417). Every row is sampled module by module
// and split into its row address patterns, codewords and stop bar; the
// patterns are looked up in the standard's tables. The reader checks that the
// row address patterns start as the format prescribes and rise by one per
// row, that each codeword lies in the cluster of its row's left pattern, and
// that the Reed-Solomon syndromes are zero.
//
// The patterns and formats come from the standard tables in tests/data, not
// from the library's own copies, so a fault in those cannot read back as right.
#include "quenzo/frame/Bitmap.h"
#include "support/TsvTable.h"
#include "CodewordDecoder.h"

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace quenzo::testing {

struct MicroReading {
    int format = -1;
    std::vector<int> codewords;
};

// One of the 34 formats, in the order of TMicroPDF417Formats.
struct MicroFormatRow {
    int columns, rows, ecCodewords, dataCodewords, leftRap, centreRap, rightRap;
};

namespace micro_reader_detail {

struct Tables {
    std::array<std::map<std::uint32_t, int>, 3> codewords; // codeword by pattern, for each cluster
    std::map<std::uint32_t, int> sideRaps;                  // row address number by pattern
    std::map<std::uint32_t, int> centreRaps;
    std::vector<MicroFormatRow> formats;
};

inline const Tables& tables()
{
    static const Tables t = [] {
        Tables out;
        const TsvTable patterns = TsvTable::load("pdf417_patterns.tsv");
        for (std::size_t i = 0; i < patterns.size(); ++i)
            out.codewords.at(static_cast<std::size_t>(patterns.integer(i, "cluster")))
                [static_cast<std::uint32_t>(patterns.integer(i, "pattern"))] = static_cast<int>(patterns.integer(i, "codeword"));
        const TsvTable raps = TsvTable::load("micropdf417_rap.tsv");
        for (std::size_t i = 0; i < raps.size(); ++i) {
            const int rap = static_cast<int>(raps.integer(i, "rap"));
            out.sideRaps[static_cast<std::uint32_t>(raps.integer(i, "lr_pattern"))] = rap;
            out.centreRaps[static_cast<std::uint32_t>(raps.integer(i, "c_pattern"))] = rap;
        }
        const TsvTable sizes = TsvTable::load("micropdf417_sizes.tsv");
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            auto field = [&](std::string_view column) { return static_cast<int>(sizes.integer(i, column)); };
            out.formats.push_back({field("cols"), field("rows"), field("ec_cw"), field("data_cw"), field("left_rap"),
                                   field("centre_rap"), field("right_rap")});
        }
        if (out.codewords[2].size() != 929 || out.sideRaps.size() != 52 || out.centreRaps.size() != 52 ||
            out.formats.size() != 34)
            throw std::runtime_error("incomplete MicroPDF417 tables in tests/data");
        return out;
    }();
    return t;
}

inline int lookup(std::uint32_t pattern, const std::map<std::uint32_t, int>& table)
{
    const auto found = table.find(pattern);
    return found == table.end() ? 0 : found->second;
}

inline int next(int rap, int rows) { return (rap - 1 + rows) % 52 + 1; }

} // namespace micro_reader_detail

// `left`, `top`: the first module's pixel; the symbol is followed by a quiet
// zone as wide as `left` and as high as `top`. Throws std::runtime_error
// naming the first fault found.
inline MicroReading readMicroPdf417(const TBitmap& image, int left, int top, int moduleWidth, int rowHeight)
{
    using namespace micro_reader_detail;
    const Tables& t = tables();
    const int widthModules = (image.Width() - 2 * left) / moduleWidth;
    const int rows = (image.Height() - 2 * top) / rowHeight;
    const int columns = widthModules == 38 ? 1 : widthModules == 55 ? 2 : widthModules == 82 ? 3 : widthModules == 99 ? 4 : 0;
    if (columns == 0)
        throw std::runtime_error("row width of " + std::to_string(widthModules) + " modules");

    std::vector<std::uint32_t> fields; // of the current row
    MicroReading out;
    int firstLeft = 0, firstCentre = 0, firstRight = 0;
    for (int r = 0; r < rows; ++r) {
        const int y = top + r * rowHeight + rowHeight / 2;
        int x = 0;
        auto read = [&](int modules) {
            std::uint32_t v = 0;
            for (int i = 0; i < modules; ++i, ++x)
                v = v << 1 | (image.pixel(left + x * moduleWidth + moduleWidth / 2, y) != clWhite ? 1u : 0u);
            return v;
        };
        const std::string where = "row " + std::to_string(r);
        const int leftRap = lookup(read(10), t.sideRaps);
        if (leftRap == 0)
            throw std::runtime_error(where + ": no left row address pattern");
        std::vector<int> rowCodewords;
        int centreRap = 0;
        for (int c = 0; c < columns; ++c) {
            if ((columns == 3 && c == 1) || (columns == 4 && c == 2)) {
                centreRap = lookup(read(10), t.centreRaps);
                if (centreRap == 0)
                    throw std::runtime_error(where + ": no centre row address pattern");
            }
            const auto& map = t.codewords[static_cast<std::size_t>((leftRap - 1) % 3)];
            const auto found = map.find(read(17));
            if (found == map.end())
                throw std::runtime_error(where + ", column " + std::to_string(c) + ": not a codeword of the row's cluster");
            rowCodewords.push_back(found->second);
        }
        const int rightRap = lookup(read(10), t.sideRaps);
        if (rightRap == 0)
            throw std::runtime_error(where + ": no right row address pattern");
        if (read(1) != 1 || read(1) != 0)
            throw std::runtime_error(where + ": no stop bar followed by the quiet zone");
        if (r == 0) {
            firstLeft = leftRap, firstCentre = centreRap, firstRight = rightRap;
        } else if (leftRap != next(firstLeft, r) || rightRap != next(firstRight, r) ||
                   (columns >= 3 && centreRap != next(firstCentre, r))) {
            throw std::runtime_error(where + ": row address patterns out of sequence");
        }
        out.codewords.insert(out.codewords.end(), rowCodewords.begin(), rowCodewords.end());
    }
    for (int f = 0; f < static_cast<int>(t.formats.size()); ++f) {
        const MicroFormatRow& m = t.formats[static_cast<std::size_t>(f)];
        if (m.columns == columns && m.rows == rows && m.leftRap == firstLeft && m.rightRap == firstRight &&
            m.centreRap == (columns >= 3 ? firstCentre : 0))
            out.format = f;
    }
    if (out.format < 0)
        throw std::runtime_error("no format has " + std::to_string(columns) + " columns, " + std::to_string(rows) +
                                 " rows and these starting row address patterns");
    if (!syndromesAreZero(out.codewords, t.formats[static_cast<std::size_t>(out.format)].ecCodewords))
        throw std::runtime_error("Reed-Solomon syndromes are not zero");
    return out;
}

// The data codewords of a reading, decoded.
inline DecodedCodewords decodeMicroReading(const MicroReading& reading)
{
    const MicroFormatRow& f = micro_reader_detail::tables().formats.at(static_cast<std::size_t>(reading.format));
    return decodeCodewords(std::span<const int>(reading.codewords).first(static_cast<std::size_t>(f.dataCodewords)));
}

} // namespace quenzo::testing
