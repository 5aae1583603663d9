/*
 * Turns the timings into console and markdown tables. rows() builds one Row per case and stage,
 * holding the median of each library in sides() order, looked up by benchmarkName. It keeps only
 * rows where Quenzo, at index 0, has a time. printTables and writeMarkdown walk those rows in case
 * order and emit a header whenever the case changes. Every ratio is a peer's time divided by
 * Quenzo's, so a ratio above 1 means Quenzo was faster.
 */
#include "ResultTable.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace bench {
namespace {

constexpr Stage stages[] = {Stage::Matrix, Stage::Bitmap};

const char* stageTitle(Stage s) { return s == Stage::Matrix ? "module matrix" : "bitmap, 1 pixel per module"; }

// A missing name or an empty list gives nullopt, which cell shows as a dash. An even count
// averages the two middle values: {3, 1, 2, 4} sorts to {1, 2, 3, 4}, and the median is (2 + 3) /
// 2 = 2.5.
std::optional<double> median(const Timings& t, const std::string& name)
{
    const auto it = t.find(name);
    if (it == t.end() || it->second.empty())
        return std::nullopt;
    // Sorts a copy because the timings are const.
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string format(const char* pattern, double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::string micros(double us) { return format(us < 10 ? "%.2f" : us < 100 ? "%.1f" : "%.0f", us) + " µs"; }
std::string ratio(double r) { return format("%.2f", r); }

// One row: a stage of a case, every library's median.
struct Row {
    const Case* c;
    Stage stage;
    std::vector<std::optional<double>> times; // by sides() order, [0] Quenzo
    bool present() const { return times[0].has_value(); }
    // The fastest peer's index, or 0 when no peer ran.
    std::size_t fastestPeer() const
    {
        // Index 0 doubles as "no peer yet". A later peer replaces the current best only if it is
        // strictly faster, so on a tie the earlier peer in sides() order wins.
        std::size_t best = 0;
        for (std::size_t i = 1; i < times.size(); ++i)
            if (times[i] && (best == 0 || *times[i] < *times[best]))
                best = i;
        return best;
    }
};

std::vector<Row> rows(const Timings& t)
{
    std::vector<Row> out;
    for (const Case& c : cases())
        for (const Stage s : stages) {
            Row r{&c, s, {}};
            for (const Side& side : sides())
                r.times.push_back(median(t, benchmarkName(c, s, side.library)));
            // Rows without a Quenzo time are dropped, so every later *r.times[0] has a value.
            if (r.present())
                out.push_back(std::move(r));
        }
    return out;
}

std::string cell(const Row& r, std::size_t i)
{
    if (!r.times[i])
        return "—";
    if (i == 0)
        return micros(*r.times[0]);
    // With Quenzo at 10 and this peer at 25, the cell reads "25.0 µs (2.50)".
    return micros(*r.times[i]) + " (" + ratio(*r.times[i] / *r.times[0]) + ")";
}

// A ratio of 2.5 gives "goal met", 1.3 gives "faster, below goal" and 0.8 gives "SLOWER".
std::string verdict(double r) { return r >= 2 ? "goal met (≥ 2)" : r >= 1 ? "faster, below goal" : "SLOWER"; }

} // namespace

std::string benchmarkName(const Case& c, Stage stage, const std::string& library)
{
    // Builds the key into Timings as id/stage/library. A mismatch leaves the cell empty.
    return c.id + "/" + stageName(stage) + "/" + library;
}

void printTables(std::ostream& out, const Timings& t)
{
    const std::vector<Row> all = rows(t);
    const Case* current = nullptr;
    for (const Row& r : all) {
        // Rows of one case are adjacent because rows() loops over stages inside each case, so a
        // change of pointer marks a new case.
        if (r.c != current) {
            current = r.c;
            out << "\n" << r.c->symbology << ": " << r.c->title << " (" << r.c->expectedMatrix << ")\n";
            char line[160];
            std::snprintf(line, sizeof line, "  %-27s", "median CPU time, ratio");
            out << line;
            for (const Side& s : sides())
                out << (std::snprintf(line, sizeof line, " %-22s", s.library.c_str()), line);
            out << "\n";
        }
        char line[160];
        std::snprintf(line, sizeof line, "  %-27s", stageTitle(r.stage));
        out << line;
        for (std::size_t i = 0; i < r.times.size(); ++i)
            out << (std::snprintf(line, sizeof line, " %-22s", cell(r, i).c_str()), line);
        // f is 0 when no peer has a time, and then the trailing ratio is left out.
        if (const std::size_t f = r.fastestPeer())
            out << " fastest peer / Quenzo " << ratio(*r.times[f] / *r.times[0]);
        out << "\n";
    }
}

void writeMarkdown(std::ostream& out, const Timings& t)
{
    const std::vector<Row> all = rows(t);
    out << "## Summary\n\n"
        << "Median CPU time of one symbol; ratio = fastest peer's time / Quenzo's (above 1, Quenzo is faster; "
           "the goal is 2).\n\n"
        << "| case | stage | Quenzo | fastest peer | ratio | |\n|---|---|---:|---|---:|---|\n";
    for (const Row& r : all) {
        const std::size_t f = r.fastestPeer();
        out << "| " << r.c->symbology << ": " << r.c->title << " | " << stageTitle(r.stage) << " | "
            << micros(*r.times[0]) << " | ";
        // Without a peer, the peer, ratio and verdict cells stay empty.
        if (f == 0) {
            out << "— | — | |\n";
            continue;
        }
        const double q = *r.times[f] / *r.times[0];
        out << sides()[f].library << " " << micros(*r.times[f]) << " | " << ratio(q) << " | " << verdict(q) << " |\n";
    }

    out << "\n## Cases\n\nEach cell: median CPU time of one symbol, and in brackets the ratio peer / Quenzo. "
           "Every library's output was checked before timing: the sizes below were read back from each "
           "library's own modules and pixels (QR version and level from the format information, PDF417 rows, "
           "columns and level from the row indicators).\n";
    const Case* current = nullptr;
    for (const Row& r : all) {
        if (r.c != current) {
            current = r.c;
            out << "\n### " << r.c->symbology << ": " << r.c->title << "\n\n"
                << "Symbol: " << r.c->expectedMatrix << "; bitmap: " << r.c->expectedBitmap << ".";
            for (const Case::PeerSize& peer : r.c->largerPeers)
                out << " " << peer.library << ": " << peer.matrix << "; bitmap: " << peer.bitmap << ".";
            out << "\n\n| stage |";
            for (const Side& s : sides())
                out << " " << s.library << " |";
            out << " fastest peer / Quenzo |\n|---|";
            // The <= writes one alignment more than there are sides, covering the "fastest peer /
            // Quenzo" column.
            for (std::size_t i = 0; i <= sides().size(); ++i)
                out << "---:|";
            out << "\n";
        }
        out << "| " << stageTitle(r.stage) << " |";
        for (std::size_t i = 0; i < r.times.size(); ++i)
            out << " " << cell(r, i) << " |";
        const std::size_t f = r.fastestPeer();
        out << " " << (f ? ratio(*r.times[f] / *r.times[0]) : std::string("—")) << " |\n";
    }

    out << "\n## What each side includes\n\n"
           "Timed per symbol; inputs are prepared beforehand (Quenzo's UTF-16 text, zxing-cpp's wide string), "
           "writers and controls are kept from symbol to symbol.\n";
    std::string lastSymbology;
    for (const Case& c : cases()) {
        // Only the previous case is compared, so adjacent cases of one symbology are described
        // once.
        if (c.symbology == lastSymbology)
            continue;
        lastSymbology = c.symbology;
        std::string lines;
        for (const Stage s : stages)
            for (const Side& side : sides())
                if (t.count(benchmarkName(c, s, side.library)))
                    lines += "- " + side.library + ", " + stageTitle(s) + ": " + side.includes(c.request.symbology, s) +
                             ".\n";
        if (!lines.empty())
            out << "\n### " << c.symbology << "\n\n" << lines;
    }
}

} // namespace bench
