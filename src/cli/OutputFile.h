#pragma once
// Writing an output file so that it appears whole or not at all. The data go
// to a new temporary file in the output's directory, created exclusively and
// never through a link; commit() syncs it and renames it over the output.
// The temporary file is removed when writing fails, when the object is
// destroyed without a commit, and when SIGINT, SIGTERM or SIGHUP end the
// program in between (the signal is then raised again with the handler the
// program had before). One such object at a time per process.
//
// Many threads writing at once (a batch) use the second constructor: each
// thread records its temporary file in a PendingFile of its own, and a
// SignalWatcher (below) removes every recorded file when a signal ends the
// program. There commit() renames without syncing; the batch syncs once at
// the end (see Batch.cpp).
#include <atomic>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include <csignal>

namespace quenzo::cli {

// The temporary file one thread has open, if any. Its lock is held while the
// file is created, renamed or removed, so that the name recorded here and
// the files on disk never disagree when the watcher looks.
class PendingFile {
private:
    friend class OutputFile;
    friend class SignalWatcher;
    std::mutex FLock;
    std::string FPath;   // empty: none
    bool FClosed = false; // a signal came: no new temporary files
};

class OutputFile {
public:
    // Creates the temporary file. Throws Exception ("Cannot write "PATH":
    // reason") when the output's directory is missing or not writable, or the
    // output is a directory.
    explicit OutputFile(const std::string& path);
    // For one of several threads: the temporary file is recorded in
    // `pending` (owned by this thread) instead of a signal handler of its own.
    OutputFile(const std::string& path, PendingFile& pending);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The temporary file, open for writing.
    std::FILE* file() const { return FFile; }

    // Flushes, syncs (not with a PendingFile) and closes the temporary file
    // and renames it over the output; throws Exception naming the output
    // when any of it fails.
    void commit();

private:
    int create(); // the temporary file's descriptor, or -errno
    void discard() noexcept;

    std::string FPath;
    std::string FTemporary;
    std::FILE* FFile = nullptr;
    PendingFile* FPending = nullptr;
};

// While it lives, SIGINT, SIGTERM and SIGHUP (those the program does not
// ignore) are taken by a thread of its own: it removes the temporary file of
// every PendingFile, refuses new ones, and then lets the signal take its
// usual course (with the default action, the program ends by it). Construct
// it before starting the threads that write, in the thread that starts them:
// they inherit the blocked signals. Destroy it after they have finished.
class SignalWatcher {
public:
    explicit SignalWatcher(std::span<PendingFile> files);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // A signal came (and the program goes on: its own handler returned).
    bool interrupted() const { return FInterrupted.load(); }

private:
    void watch();

    std::span<PendingFile> FFiles;
    sigset_t FSignals;
    sigset_t FPreviousMask;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FInterrupted{false};
    std::thread FThread;
};

} // namespace quenzo::cli
