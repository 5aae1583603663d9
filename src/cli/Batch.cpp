#include "cli/Batch.h"
#include "cli/BatchList.h"
#include "cli/DataFile.h"
#include "cli/OutputFile.h"
#include "cli/OutputPattern.h"
#include "cli/Progress.h"

#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <set>
#include <thread>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quenzo::cli {

namespace {

// A line with the file it goes to, or why it cannot be made.
struct Job {
    const BatchLine* line;
    std::string output;
    std::optional<std::string> error;
};

// Every column of a table must be a property the control can take.
void checkColumns(const Request& r, const std::vector<std::string>& columns)
{
    const auto probe = createControl(*r.control);
    const PropertyTable table = probe->properties();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        try {
            setProperty(*probe, table, columns[i], getProperty(*probe, table, columns[i]));
        } catch (const Exception& e) {
            throw UsageError{"--batch " + quoteUtf8(*r.batch) + ", column " + std::to_string(i + 2) + ": " + e.what()};
        }
    }
}

// The output of every line; two lines may not write one file.
std::vector<Job> planJobs(const BatchList& list, const OutputPattern& pattern)
{
    std::vector<Job> jobs;
    jobs.reserve(list.lines.size());
    std::unordered_map<std::string, std::size_t> firstLineOf;
    for (const BatchLine& line : list.lines) {
        Job job{&line, {}, line.error};
        if (!job.error) {
            try {
                job.output = pattern.nameFor(line.number, line.data);
                const auto [at, isNew] =
                    firstLineOf.emplace(std::filesystem::path(job.output).lexically_normal().string(), line.line);
                if (!isNew)
                    job.error = "output " + quoteUtf8(job.output) + " is already the output of line " +
                                std::to_string(at->second);
            } catch (const Exception& e) {
                job.error = e.what();
            }
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// Durability. Each file is written under a temporary name and renamed, so
// that another program never sees a partial one; a single symbol is also
// synced before its rename. Syncing each of 10,000 files would cost more
// than painting them, so a batch syncs once at the end instead: one
// syncfs() per file system written to (the data of every file and the
// directory entries), before the summary is printed. A crash of the machine
// during a batch can leave some of its files empty or missing, never another
// program's; a batch that printed its summary is on disk.
std::optional<std::string> syncOutputs(const std::vector<Job>& jobs)
{
    std::set<std::string> folders;
    for (const Job& job : jobs)
        if (!job.error)
            folders.insert(std::filesystem::path(job.output).parent_path().string());
    std::set<dev_t> synced;
    for (const std::string& folder : folders) {
        const std::string name = folder.empty() ? "." : folder;
        const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue; // nothing was written there
        struct stat st {};
        std::optional<std::string> error;
        if (::fstat(fd, &st) == 0 && synced.insert(st.st_dev).second && ::syncfs(fd) != 0)
            error = "Cannot write " + quoteUtf8(name) + ": " + std::strerror(errno);
        ::close(fd);
        if (error)
            return error;
    }
    return std::nullopt;
}

class BatchRun {
public:
    BatchRun(const Request& r, OutputFormat format, std::vector<Job>& jobs, std::ostream& err, bool terminal)
        : FRequest(r), FFormat(format), FJobs(jobs), FErr(err)
    {
        if (terminal)
            FBar.emplace(err, jobs.size());
    }

    // Paints every line on `threads` threads; the calling thread draws the progress.
    void run(unsigned threads)
    {
        std::vector<PendingFile> pending(threads);
        {
            const SignalWatcher watcher(pending);
            std::vector<std::jthread> workers;
            for (unsigned t = 0; t < threads; ++t)
                workers.emplace_back([this, &pending, &watcher, t] { work(pending[t], watcher); });
            std::unique_lock lock(FLock);
            while (FDone < FJobs.size() && !FStopped) {
                if (FBar)
                    FBar->draw(FDone);
                FProgress.wait_for(lock, std::chrono::milliseconds(100));
            }
            if (FBar)
                FBar->clear();
        }
    }

    std::size_t failed() const { return FFailed; }
    std::size_t done() const { return FDone; }

private:
    void work(PendingFile& pending, const SignalWatcher& watcher)
    {
        for (;;) {
            const std::size_t i = FNext.fetch_add(1);
            if (i >= FJobs.size() || watcher.interrupted())
                break;
            Job& job = FJobs[i];
            std::optional<std::string> error = job.error;
            std::string description;
            if (!error) {
                try {
                    description = paint(job, pending);
                } catch (const std::exception& e) {
                    error = e.what();
                }
            }
            const std::lock_guard lock(FLock);
            if (error || FRequest.verbose) {
                if (FBar)
                    FBar->clear();
                FErr << "quenzo: line " << job.line->line << ": "
                     << (error ? *error : quoteUtf8(job.output) + ": " + description) << '\n';
                job.error = error;
            }
            FFailed += error ? 1 : 0;
            ++FDone;
            if (FDone == FJobs.size())
                FProgress.notify_all();
        }
        const std::lock_guard lock(FLock);
        if (watcher.interrupted()) {
            FStopped = true;
            FProgress.notify_all();
        }
    }

    // A control of its own for every symbol: no state of one line (a
    // property of its table row, a bar height derived at the first paint)
    // reaches the next, whichever thread paints it.
    std::string paint(const Job& job, PendingFile& pending)
    {
        const std::unique_ptr<TSymbolControl> control = createControl(*FRequest.control);
        if (job.line->set.empty()) {
            configureControl(*control, FRequest.control->name, FRequest.options);
        } else {
            RenderOptions options = FRequest.options;
            options.set.insert(options.set.end(), job.line->set.begin(), job.line->set.end());
            configureControl(*control, FRequest.control->name, options);
        }
        control->setText(job.line->data);
        OutputFile output(job.output, pending);
        writeOutput(*control, FFormat, FRequest.options, output.file(), job.output);
        output.commit();
        return FRequest.verbose ? describeOutput(*control, FRequest.options) : std::string();
    }

    const Request& FRequest;
    OutputFormat FFormat;
    std::vector<Job>& FJobs;
    std::ostream& FErr;
    std::optional<ProgressBar> FBar;
    std::atomic<std::size_t> FNext{0};
    std::mutex FLock; // the error stream, the bar and the counts below
    std::condition_variable FProgress;
    std::size_t FDone = 0;
    std::size_t FFailed = 0;
    bool FStopped = false;
};

} // namespace

int runBatch(const Request& r, std::ostream& err, bool terminal)
{
    const OutputPattern pattern(r.outputPattern);
    const std::optional<OutputFormat> format = r.format ? r.format : outputFormatOf(r.outputPattern);
    if (!format)
        throw UsageError{"--output-pattern " + quoteUtf8(r.outputPattern) +
                         " must end in .png, .bmp, .svg, .pdf or .eps (or give --format)"};
    const auto start = std::chrono::steady_clock::now();
    BatchList list;
    try {
        list = parseBatchList(readBatchFile(*r.batch));
    } catch (const Exception& e) {
        err << "quenzo: " << e.what() << '\n';
        return 1;
    }
    checkColumns(r, list.columns);
    const std::string folder = pattern.fixedFolder();
    if (!folder.empty() && !std::filesystem::is_directory(folder)) {
        err << "quenzo: Cannot write into " << quoteUtf8(folder) << ": no such folder\n";
        return 1;
    }

    std::vector<Job> jobs = planJobs(list, pattern);
    unsigned threads = r.jobs != 0 ? r.jobs : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::clamp<std::size_t>(jobs.size(), 1, threads));
    BatchRun batch(r, *format, jobs, err, terminal);
    batch.run(threads);
    std::size_t failed = batch.failed();
    if (const auto error = syncOutputs(jobs)) {
        err << "quenzo: " << *error << '\n';
        ++failed;
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t written = batch.done() - batch.failed();
    char summary[160];
    std::snprintf(summary, sizeof summary, "%zu symbol%s written, %zu failed, %.2f s (%.0f per second)", written, written == 1 ? "" : "s",
                  batch.failed(), seconds, seconds > 0 ? static_cast<double>(batch.done()) / seconds : 0.0);
    err << summary << '\n';
    return failed > 0 || batch.done() < jobs.size() ? 1 : 0;
}

} // namespace quenzo::cli
