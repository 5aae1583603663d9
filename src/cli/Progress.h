#pragma once
// The progress of a batch on a terminal: a bar, symbols done of all, the rate
// and the time still to go, redrawn in place on one line.
#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

namespace quenzo::cli {

// The line for `done` of `total` after `seconds`, `width` characters of bar.
std::string progressLine(std::size_t done, std::size_t total, double seconds, int width = 30);

class ProgressBar {
public:
    ProgressBar(std::ostream& out, std::size_t total);
    // Draws the line anew (the caller keeps to about ten times a second).
    void draw(std::size_t done);
    // Removes the line, so that a message can take its place.
    void clear();

private:
    std::ostream& FOut;
    std::size_t FTotal;
    std::chrono::steady_clock::time_point FStart;
    bool FShown = false;
};

} // namespace quenzo::cli
