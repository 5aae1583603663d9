#pragma once
// The quenzo command-line program:
//   quenzo CONTROL [--data TEXT | --data-file FILE] [--set NAME=VALUE]... [options] -o OUTPUT
//   quenzo CONTROL --batch FILE [--output-pattern PATTERN] [--jobs N] [options]
// Exit status 0 on success, 1 when a symbol cannot be made or written (in a
// batch: when any line failed), 2 for a usage error; errors are one line on
// the error stream.
#include <iosfwd>
#include <span>
#include <string>

namespace quenzo::cli {

int run(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace quenzo::cli
