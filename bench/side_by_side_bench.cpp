// Quenzo next to zint, zxing-cpp and libqrencode on the same inputs, in one
// process: every library's output is checked to be the same symbol size
// first, then each case is timed at both stages (module matrix, bitmap at one
// pixel per module).
//
//   side_by_side_bench [--results=FILE] [--check-only] [Google Benchmark flags]
//   side_by_side_bench --versions
//
// FILE receives the markdown tables (run.sh puts the machine's description
// above them in results.md); --versions prints the peers' versions.
#include "Cases.h"
#include "ResultTable.h"
#include "Sides.h"
#include "SymbolChecks.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

using namespace bench;

struct Contender {
    const Case* c;
    Stage stage;
    const Side* side;
    std::shared_ptr<Runner> runner;
};

// Runs every library once per case and stage and compares the symbol it
// produced with the expected one. Returns the runners that passed; any
// mismatch is reported and makes the program fail.
std::vector<Contender> checkedContenders(bool& allFair)
{
    std::vector<Contender> out;
    allFair = true;
    for (const Case& c : cases())
        for (const Stage stage : {Stage::Matrix, Stage::Bitmap})
            for (const Side& side : sides()) {
                std::string got;
                std::shared_ptr<Runner> runner;
                try {
                    runner = side.make(c.request, stage);
                    if (!runner)
                        continue;
                    runner->run();
                    const bool quenzo = &side == &sides().front();
                    got = stage == Stage::Matrix ? describeMatrix(c.request.symbology, runner->result())
                          : c.request.symbology == Symbology::MaxiCode
                              ? describeMaxicodeBitmap(runner->result())
                              : describeBitmap(runner->result(), quenzo ? c.quenzoOverhangX : 0,
                                               quenzo ? c.quenzoOverhangY : 0);
                } catch (const std::exception& e) {
                    got = std::string("error: ") + e.what();
                }
                std::string expected = stage == Stage::Matrix ? c.expectedMatrix : c.expectedBitmap;
                for (const Case::PeerSize& peer : c.largerPeers)
                    if (peer.library == side.library)
                        expected = stage == Stage::Matrix ? peer.matrix : peer.bitmap;
                if (got != expected) {
                    std::cerr << "UNFAIR COMPARISON: " << benchmarkName(c, stage, side.library) << " produced \""
                              << got << "\", expected \"" << expected << "\"\n";
                    allFair = false;
                    continue;
                }
                out.push_back({&c, stage, &side, runner});
            }
    return out;
}

// Shows Google Benchmark's usual console lines and keeps the CPU time of every
// benchmark: the median aggregate when there are repetitions, else the runs.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                FIterations[name].push_back(run.GetAdjustedCPUTime());
            else if (run.aggregate_name == "median")
                FMedians[name] = {run.GetAdjustedCPUTime()};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    Timings timings() const
    {
        Timings t = FIterations;
        for (const auto& [name, median] : FMedians)
            t[name] = median;
        return t;
    }

private:
    Timings FIterations;
    Timings FMedians;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--versions") == 0) {
        std::cout << "zint " << zintVersion() << ", zxing-cpp " << zxingVersion() << ", libqrencode "
                  << qrencodeVersion() << "\n";
        return 0;
    }
    std::string resultsFile;
    bool checkOnly = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--results=", 10) == 0)
            resultsFile = argv[i] + 10;
        else if (std::strcmp(argv[i], "--check-only") == 0)
            checkOnly = true;
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    bool fair = true;
    const std::vector<Contender> contenders = checkedContenders(fair);
    if (!fair) {
        std::cerr << "Every library must produce the same symbol size; nothing was timed.\n";
        return 1;
    }
    std::cout << "Checked: every library produced the expected symbol in all " << contenders.size() << " runs.\n";
    if (checkOnly)
        return 0;

    for (const Contender& c : contenders) {
        const std::shared_ptr<Runner> runner = c.runner;
        benchmark::RegisterBenchmark(benchmarkName(*c.c, c.stage, c.side->library).c_str(),
                                     [runner](benchmark::State& state) {
                                         try {
                                             for (auto _ : state)
                                                 runner->run();
                                         } catch (const std::exception& e) {
                                             state.SkipWithError(e.what());
                                         }
                                     })
            ->Unit(benchmark::kMicrosecond);
    }

    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const Timings timings = reporter.timings();

    printTables(std::cout, timings);
    if (!resultsFile.empty()) {
        std::ofstream out(resultsFile);
        writeMarkdown(out, timings);
        if (!out) {
            std::cerr << "Cannot write " << resultsFile << "\n";
            return 1;
        }
    }
    return 0;
}
