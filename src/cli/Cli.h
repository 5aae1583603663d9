#pragma once
// The quenzo command-line program:
//   quenzo CONTROL [--data TEXT | --data-file FILE] [--set NAME=VALUE]... [--max-pixels N] -o OUTPUT
// Exit status 0 on success, 1 when the symbol cannot be made or written,
// 2 for a usage error; errors are one line on the error stream.
#include <iosfwd>
#include <span>
#include <string>

namespace quenzo::cli {

int run(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace quenzo::cli
