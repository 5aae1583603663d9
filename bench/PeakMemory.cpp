// Peak memory of one symbol, for the largest case of each symbology and every
// library and stage: each run is a fresh child process (this program started
// again with --one), which makes one symbol to warm up, prepares a new runner,
// then makes one more symbol and reports
// - the heap peak: the most bytes held on the heap during that one symbol,
//   above what the prepared runner already held (HeapCounter.cpp counts
//   every malloc, so new, zint and libqrencode alike);
// - the stack depth: the symbol is made on a thread whose stack was filled
//   with a pattern beforehand; the lowest word no longer holding it shows how
//   deep the calls went (zint keeps much of its work in stack arrays);
// - ru_maxrss: the child's peak resident set, read by the parent, beside the
//   same figure for a child that prepares nothing (the libraries loaded).
//
//   peak_memory [--results=FILE]    the table (markdown) on stdout, and in FILE
#include "Cases.h"
#include "HeapCounter.h"
#include "ResultTable.h"

#include <pthread.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

extern char** environ;

namespace {

using namespace bench;

constexpr std::size_t stackBytes = std::size_t{2} << 20;
constexpr std::uint64_t stackPattern = 0xA5C3A5C3A5C3A5C3u;

struct Job {
    Runner* runner = nullptr;
    std::uint64_t* stack = nullptr; // the thread's stack, lowest address first
    std::size_t heapPeak = 0;
    std::size_t stackDepth = 0;
};

void* makeOneSymbol(void* argument)
{
    Job& job = *static_cast<Job*>(argument);
    volatile char here = 0;
    const auto start = reinterpret_cast<std::uintptr_t>(&here);
    heap::resetPeak();
    const std::size_t before = heap::current();
    if (job.runner)
        job.runner->run();
    job.heapPeak = heap::peak() - before;
    std::size_t untouched = 0;
    while (untouched < stackBytes / sizeof(std::uint64_t) && job.stack[untouched] == stackPattern)
        ++untouched;
    const auto lowest = reinterpret_cast<std::uintptr_t>(job.stack + untouched);
    job.stackDepth = start > lowest ? start - lowest : 0;
    return nullptr;
}

// The named runner, or null.
std::unique_ptr<Runner> makeRunner(const std::string& name)
{
    for (const Case& c : cases())
        for (const Stage stage : {Stage::Matrix, Stage::Bitmap})
            for (const Side& side : sides())
                if (benchmarkName(c, stage, side.library) == name)
                    return side.make(c.request, stage);
    return nullptr;
}

// In the child: makes one symbol on a patterned stack and prints "heap-peak
// stack-depth". One symbol is made first and its runner dropped, so that
// what a library sets up once per process (tables computed on first use)
// is not counted: the figures are those of every further symbol. "none"
// makes nothing and gives the baseline.
int runOne(const std::string& name)
{
    std::unique_ptr<Runner> runner;
    if (name != "none") {
        runner = makeRunner(name);
        if (!runner)
            return 3;
        runner->run();
        runner = makeRunner(name);
    }
    Job job{runner.get()};
    job.stack = static_cast<std::uint64_t*>(std::aligned_alloc(4096, stackBytes));
    if (!job.stack)
        return 4;
    for (std::size_t i = 0; i < stackBytes / sizeof(std::uint64_t); ++i)
        job.stack[i] = stackPattern;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, job.stack, stackBytes);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, makeOneSymbol, &job) != 0)
        return 4;
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    std::printf("%zu %zu\n", job.heapPeak, job.stackDepth);
    return 0;
}

struct Measure {
    bool ok = false;
    std::size_t heapPeak = 0;
    std::size_t stackDepth = 0;
    long maxRssKiB = 0;
};

// Starts this program again with --one NAME and reads what it reports.
Measure measure(const char* self, const std::string& name)
{
    Measure m;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return m;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string arg = name;
    char* argv[] = {const_cast<char*>(self), const_cast<char*>("--one"), arg.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    if (spawned != 0)
        return m;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return m;
    std::istringstream read(out);
    if (!(read >> m.heapPeak >> m.stackDepth))
        return m;
    m.maxRssKiB = usage.ru_maxrss;
    m.ok = true;
    return m;
}

std::string kib(std::size_t bytes)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.1f KiB", static_cast<double>(bytes) / 1024);
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0)
        return runOne(argv[2]);
    std::string resultsFile;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--results=", 10) == 0)
            resultsFile = argv[i] + 10;

    const char* self = "/proc/self/exe";
    std::ostringstream md;
    const Measure baseline = measure(self, "none");
    md << "## Peak memory\n\n"
       << "The largest case of each symbology, one symbol made in a fresh process per row, after one symbol made "
          "and dropped (so one-time set-up such as tables computed on first use is not counted). Heap peak: the most "
          "bytes held on the heap during that symbol above what the prepared runner held before (every malloc "
          "counted, C++ new included). Stack: how deep the calls went below the caller, from a stack filled with a "
          "pattern beforehand. Max RSS: the process's peak resident set (getrusage ru_maxrss) less that of a "
          "process that loads the libraries and makes nothing ("
       << baseline.maxRssKiB << " KiB); it includes the library code paged in and varies by a few pages from run "
          "to run.\n\n"
       << "| case | stage | library | heap peak | stack | heap + stack | max RSS growth |\n"
       << "|---|---|---|---:|---:|---:|---:|\n";
    bool allOk = baseline.ok;
    for (const Case& c : cases()) {
        if (!c.largest)
            continue;
        for (const Stage stage : {Stage::Matrix, Stage::Bitmap})
            for (const Side& side : sides()) {
                if (!side.make(c.request, stage))
                    continue;
                const std::string name = benchmarkName(c, stage, side.library);
                const Measure m = measure(self, name);
                allOk = allOk && m.ok;
                md << "| " << c.symbology << ": " << c.title << " | " << stageName(stage) << " | " << side.library;
                if (m.ok)
                    md << " | " << kib(m.heapPeak) << " | " << kib(m.stackDepth) << " | "
                       << kib(m.heapPeak + m.stackDepth) << " | " << std::max(0L, m.maxRssKiB - baseline.maxRssKiB)
                       << " KiB |\n";
                else
                    md << " | failed | | | |\n";
            }
    }
    std::cout << md.str();
    if (!resultsFile.empty()) {
        std::ofstream out(resultsFile);
        out << md.str();
    }
    return allOk ? 0 : 1;
}
