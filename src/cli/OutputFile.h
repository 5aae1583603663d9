#pragma once
// Writing an output file so that it appears whole or not at all. The data go
// to a new temporary file in the output's directory, created exclusively and
// never through a link; commit() syncs it and renames it over the output.
// The temporary file is removed when writing fails, when the object is
// destroyed without a commit, and when SIGINT, SIGTERM or SIGHUP end the
// program in between (the signal is then raised again with the handler the
// program had before). One object at a time per process.
#include <cstdio>
#include <string>

namespace quenzo::cli {

class OutputFile {
public:
    // Creates the temporary file. Throws Exception ("Cannot write "PATH":
    // reason") when the output's directory is missing or not writable, or the
    // output is a directory.
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The temporary file, open for writing.
    std::FILE* file() const { return FFile; }

    // Flushes, syncs and closes the temporary file and renames it over the
    // output; throws Exception naming the output when any of it fails.
    void commit();

private:
    void discard() noexcept;

    std::string FPath;
    std::string FTemporary;
    std::FILE* FFile = nullptr;
};

} // namespace quenzo::cli
