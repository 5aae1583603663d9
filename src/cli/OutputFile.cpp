#include "cli/OutputFile.h"

#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quenzo::cli {

namespace {

constexpr std::array<int, 3> handledSignals{SIGINT, SIGTERM, SIGHUP};

// What the signal handler reads. Written only while the handled signals are
// blocked, so the handler never sees a half-written path.
char temporaryToRemove[4096];
volatile std::sig_atomic_t haveTemporary = 0;
struct sigaction previousActions[handledSignals.size()];
bool installed[handledSignals.size()] = {};

void removeTemporaryAndRaiseAgain(int signal)
{
    const int savedErrno = errno;
    if (haveTemporary) {
        ::unlink(temporaryToRemove);
        haveTemporary = 0;
    }
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        if (handledSignals[i] == signal && installed[i]) {
            ::sigaction(signal, &previousActions[i], nullptr);
            installed[i] = false;
        }
    }
    // Delivered once this handler returns, to the program's own disposition.
    ::raise(signal);
    errno = savedErrno;
}

// Holds the handled signals back for its lifetime.
class SignalsBlocked {
public:
    SignalsBlocked()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int s : handledSignals)
            sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &FPrevious);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t FPrevious;
};

// Called with the signals blocked. A signal the program ignores stays ignored.
void installHandlers()
{
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        struct sigaction current {};
        ::sigaction(handledSignals[i], nullptr, &current);
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removeTemporaryAndRaiseAgain;
        sigemptyset(&action.sa_mask);
        for (int s : handledSignals)
            sigaddset(&action.sa_mask, s);
        if (::sigaction(handledSignals[i], &action, &previousActions[i]) == 0)
            installed[i] = true;
    }
}

void restoreHandlers()
{
    for (std::size_t i = 0; i < handledSignals.size(); ++i) {
        if (installed[i]) {
            ::sigaction(handledSignals[i], &previousActions[i], nullptr);
            installed[i] = false;
        }
    }
}

// Eight characters that make a name no other run is likely to pick; the
// exclusive creation settles the rare collision. Threads may ask at once.
std::string randomSuffix()
{
    static std::atomic<std::uint64_t> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t z = counter.fetch_add(0x9E3779B97F4A7C15u) ^ (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^
                      static_cast<std::uint64_t>(now.tv_sec) ^ (static_cast<std::uint64_t>(::getpid()) << 40);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    for (int i = 0; i < 8; ++i) {
        out += alphabet[z % 62];
        z /= 62;
    }
    return out;
}

[[noreturn]] void cannotWrite(const std::string& path, int error)
{
    throw Exception("Cannot write " + quoteUtf8(path) + ": " + std::strerror(error));
}

} // namespace

OutputFile::OutputFile(const std::string& path) : FPath(path)
{
    if (haveTemporary)
        throw std::logic_error("OutputFile: only one output at a time");
    int fd = -EEXIST;
    {
        SignalsBlocked blocked;
        installHandlers();
        try {
            fd = create();
        } catch (...) { // out of memory for a name; no file was made
            restoreHandlers();
            throw;
        }
        if (fd >= 0)
            haveTemporary = 1;
        else
            restoreHandlers();
    }
    if (fd < 0)
        cannotWrite(path, -fd);
    FFile = ::fdopen(fd, "wb");
    if (!FFile) {
        const int error = errno;
        ::close(fd);
        discard();
        cannotWrite(path, error);
    }
}

OutputFile::OutputFile(const std::string& path, PendingFile& pending) : FPath(path), FPending(&pending)
{
    int fd = -EEXIST;
    {
        const std::lock_guard lock(pending.FLock);
        if (pending.FClosed)
            throw Exception("Cannot write " + quoteUtf8(path) + ": interrupted");
        fd = create();
        if (fd >= 0)
            pending.FPath = FTemporary;
    }
    if (fd < 0)
        cannotWrite(path, -fd);
    FFile = ::fdopen(fd, "wb");
    if (!FFile) {
        const int error = errno;
        ::close(fd);
        discard();
        cannotWrite(path, error);
    }
}

// Called with the signals blocked (one output) or the pending file locked.
int OutputFile::create()
{
    // A batch leaves this to the rename (EISDIR), saving a look-up per file.
    struct stat target {};
    if (!FPending && ::lstat(FPath.c_str(), &target) == 0 && S_ISDIR(target.st_mode))
        return -EISDIR;
    const std::filesystem::path output(FPath);
    // A hidden name beside the output that tells whose it is; the output's
    // name is shortened so that the temporary one stays within name limits.
    std::string stem(1, '.');
    stem.append(output.filename().string(), 0, 200);
    stem += '.';
    const std::filesystem::path directory = output.parent_path();
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        FTemporary = (directory / (stem + randomSuffix())).string();
        if (FTemporary.size() >= sizeof temporaryToRemove)
            return -ENAMETOOLONG;
        if (!FPending)
            std::memcpy(temporaryToRemove, FTemporary.c_str(), FTemporary.size() + 1);
        const int fd = ::open(FTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        error = errno;
    }
    return -error;
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() noexcept
{
    if (FFile) {
        std::fclose(FFile);
        FFile = nullptr;
    }
    if (FPending) {
        const std::lock_guard lock(FPending->FLock);
        if (!FPending->FPath.empty()) {
            ::unlink(FPending->FPath.c_str());
            FPending->FPath.clear();
        }
        return;
    }
    SignalsBlocked blocked;
    if (haveTemporary) {
        ::unlink(temporaryToRemove);
        haveTemporary = 0;
    }
    restoreHandlers();
}

void OutputFile::commit()
{
    std::FILE* f = FFile;
    FFile = nullptr;
    errno = 0;
    bool failed = std::fflush(f) != 0 || std::ferror(f) != 0;
    failed = failed || (!FPending && ::fsync(::fileno(f)) != 0);
    int error = errno;
    failed = std::fclose(f) != 0 || failed;
    if (failed) {
        error = error != 0 ? error : errno != 0 ? errno : EIO;
        discard();
        cannotWrite(FPath, error);
    }
    if (FPending) {
        error = 0;
        {
            const std::lock_guard lock(FPending->FLock);
            // After a signal the watcher has removed the temporary file already.
            if (FPending->FClosed) {
                error = EINTR;
            } else if (::rename(FTemporary.c_str(), FPath.c_str()) != 0) {
                error = errno;
                ::unlink(FTemporary.c_str());
            }
            FPending->FPath.clear();
        }
        if (error != 0)
            cannotWrite(FPath, error);
        return;
    }
    {
        SignalsBlocked blocked;
        if (::rename(FTemporary.c_str(), FPath.c_str()) != 0) {
            error = errno;
            ::unlink(temporaryToRemove);
        } else {
            error = 0;
        }
        haveTemporary = 0;
        restoreHandlers();
    }
    if (error != 0)
        cannotWrite(FPath, error);
    // Make the new name itself durable; an output is complete without it.
    const std::filesystem::path directory = std::filesystem::path(FPath).parent_path();
    const int dir = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

SignalWatcher::SignalWatcher(std::span<PendingFile> files) : FFiles(files)
{
    sigemptyset(&FSignals);
    for (int s : handledSignals) {
        struct sigaction current {};
        ::sigaction(s, nullptr, &current);
        // A signal the program ignores stays ignored.
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_IGN)
            sigaddset(&FSignals, s);
    }
    pthread_sigmask(SIG_BLOCK, &FSignals, &FPreviousMask);
    FThread = std::thread([this] { watch(); });
}

SignalWatcher::~SignalWatcher()
{
    FStop = true;
    FThread.join();
    // A signal that came after the watcher stopped is delivered now.
    pthread_sigmask(SIG_SETMASK, &FPreviousMask, nullptr);
}

void SignalWatcher::watch()
{
    // Looks every 20 ms whether it is still needed; a signal wakes it at once.
    const timespec wait{0, 20'000'000};
    while (!FStop) {
        siginfo_t info{};
        const int signal = ::sigtimedwait(&FSignals, &info, &wait);
        if (signal <= 0)
            continue;
        for (PendingFile& f : FFiles) {
            const std::lock_guard lock(f.FLock);
            if (!f.FPath.empty()) {
                ::unlink(f.FPath.c_str());
                f.FPath.clear();
            }
            f.FClosed = true;
        }
        FInterrupted = true;
        // The signal again, now to this thread with it unblocked: the
        // program's own action takes it (by default, the program ends here).
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        ::raise(signal);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        return;
    }
}

} // namespace quenzo::cli
