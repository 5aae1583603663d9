#include "cli/DataFile.h"

#include "quenzo/frame/Exception.h"
#include "quenzo/frame/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quenzo::cli {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : FFd(fd) {}
    ~FileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return FFd; }

private:
    int FFd;
};

[[noreturn]] void cannotRead(const std::string& path, const std::string& reason)
{
    throw Exception("Cannot read " + quoteUtf8(path) + ": " + reason);
}

// `size` is 0 when the file grew past the limit while it was read.
[[noreturn]] void tooLong(const std::string& path, long long size)
{
    const std::string limit = std::to_string(MaxDataFileBytes);
    if (size > 0)
        throw Exception("Data file " + quoteUtf8(path) + " has " + std::to_string(size) + " bytes, more than the " + limit +
                        " that any symbol can hold");
    throw Exception("Data file " + quoteUtf8(path) + " has more than the " + limit + " bytes that any symbol can hold");
}

// Reads `fd` to its end, or until it has given `limit` + 1 bytes (so that the
// caller can tell it was too long), starting with room for `expected`.
std::string readAtMost(int fd, const std::string& name, std::size_t limit, std::size_t expected)
{
    std::string data(std::clamp<std::size_t>(expected, 1, limit + 1), '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == data.size()) {
            if (size > limit)
                break;
            data.resize(std::min(2 * size, limit + 1));
        }
        const ssize_t n = ::read(fd, data.data() + size, data.size() - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            cannotRead(name, std::strerror(errno));
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    data.resize(size);
    return data;
}

} // namespace

std::string readDataFile(const std::string& path)
{
    // Without O_NONBLOCK opening a named pipe would wait for a writer.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        cannotRead(path, std::strerror(errno));
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        cannotRead(path, std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        cannotRead(path, S_ISDIR(st.st_mode) ? "it is a directory, not a regular file" : "not a regular file");
    if (st.st_size > static_cast<off_t>(MaxDataFileBytes))
        tooLong(path, static_cast<long long>(st.st_size));

    // The file may have grown since: one byte more than allowed tells.
    std::string data = readAtMost(file.get(), path, MaxDataFileBytes, static_cast<std::size_t>(st.st_size) + 1);
    if (data.size() > MaxDataFileBytes)
        tooLong(path, 0);
    return data;
}

std::string readStandardInput()
{
    std::string data = readAtMost(STDIN_FILENO, "standard input", MaxDataFileBytes, MaxDataFileBytes + 1);
    if (data.size() > MaxDataFileBytes)
        throw Exception("Standard input has more than the " + std::to_string(MaxDataFileBytes) +
                        " bytes that any symbol can hold");
    return data;
}

namespace {

// Everything up to the end, refused when longer than `limit`.
std::string readToEnd(int fd, const std::string& name, std::size_t limit)
{
    std::string data = readAtMost(fd, name, limit, std::size_t{1} << 16);
    if (data.size() > limit)
        throw Exception("Batch list " + quoteUtf8(name) + " has more than the " + std::to_string(limit) +
                        " bytes a batch reads");
    return data;
}

} // namespace

std::string readBatchFile(const std::string& path)
{
    if (path == "-")
        return readToEnd(STDIN_FILENO, "standard input", MaxBatchFileBytes);
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        cannotRead(path, std::strerror(errno));
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        cannotRead(path, std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        cannotRead(path, "it is a directory, not a regular file");
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode))
        cannotRead(path, "not a regular file or pipe");
    // Opened without waiting for a writer; a pipe is then read as usual.
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    return readToEnd(file.get(), path, MaxBatchFileBytes);
}

} // namespace quenzo::cli
