#pragma once
// The texts of quenzo --help and quenzo CONTROL --help.
#include "quenzo/Render.h"

#include <iosfwd>
#include <span>
#include <string_view>

namespace quenzo::cli {

// A command line that shows a control at everyday work, as `quenzo CONTROL
// --help` prints it. `command` is split as a shell splits words, with single
// quotes; it writes one file into the current directory.
struct Example {
    std::string_view control;
    std::string_view purpose;
    std::string_view command;
};

std::span<const Example> examples();

void printUsage(std::ostream& out);
// The control's properties (without those that change nothing on the
// command line) and its examples.
void printControlHelp(const ControlInfo& control, std::ostream& out);

} // namespace quenzo::cli
