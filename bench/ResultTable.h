#pragma once
// Turns the measured times into one table per case: Quenzo's time, each
// peer's, and the ratio peer / Quenzo (above 1, Quenzo is faster).
#include "Cases.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// CPU times in microseconds of every repetition, by benchmark name.
using Timings = std::map<std::string, std::vector<double>>;

std::string benchmarkName(const Case& c, Stage stage, const std::string& library);

// Plain text tables for the console.
void printTables(std::ostream& out, const Timings& timings);
// The markdown of results.md below its header: summary, one table per case,
// what each side includes.
void writeMarkdown(std::ostream& out, const Timings& timings);

} // namespace bench
