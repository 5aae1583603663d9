#pragma once
// The command line read into a request: options checked one by one, numbers
// parsed, combinations refused. Every mistake raises UsageError with the one
// line the program prints (exit status 2).
#include "quenzo/Render.h"

#include <optional>
#include <span>
#include <string>

namespace quenzo::cli {

struct UsageError {
    std::string message;
};

struct Request {
    const ControlInfo* control = nullptr; // null for quenzo --help and --version
    bool help = false;
    bool version = false;
    bool verbose = false;
    std::optional<std::string> data;     // --data, "-" for standard input
    std::optional<std::string> dataFile; // --data-file, "-" for standard input
    std::optional<std::string> output;   // -o, "-" for standard output
    std::optional<OutputFormat> format;  // --format, else the output's (or pattern's) extension
    RenderOptions options;

    // Batch mode (--batch): the list, the names of the files and the threads.
    std::optional<std::string> batch;
    std::string outputPattern = "{n:05}.png";
    unsigned jobs = 0; // 0: one per processor
};

// `args` without the program name.
Request parseArguments(std::span<const std::string> args);

} // namespace quenzo::cli
