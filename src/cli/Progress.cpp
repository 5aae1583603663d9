/*
 * Formats batch progress as one text line and redraws it in place on a stream, timed from the
 * bar's construction by a steady clock.
 */
#include "cli/Progress.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace quenzo::cli {

namespace {

std::string duration(double seconds)
{
    // The time is rounded to whole seconds, and an hour or more adds hours: 3725 gives "1:02:05",
    // 75 gives "1:15".
    const long s = std::lround(seconds);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

} // namespace

std::string progressLine(std::size_t done, std::size_t total, double seconds, int width)
{
    // With no total the bar is full. Otherwise 7 of 20 at width 30 fills 10 cells (10.5
    // truncated).
    const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const int filled = static_cast<int>(fraction * width);
    std::string line(1, '[');
    line.append(static_cast<std::size_t>(filled), '#').append(static_cast<std::size_t>(width - filled), '-');
    line += "] " + std::to_string(done) + "/" + std::to_string(total);
    // Before any time has passed, the rate is 0 and the ETA shows "?".
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    char tail[64];
    std::snprintf(tail, sizeof tail, "  %.0f/s", rate);
    line += tail;
    line += "  ETA " + (rate > 0 ? duration(static_cast<double>(total - done) / rate) : std::string("?"));
    return line;
}

ProgressBar::ProgressBar(std::ostream& out, std::size_t total)
    : FOut(out), FTotal(total), FStart(std::chrono::steady_clock::now())
{
}

void ProgressBar::draw(std::size_t done)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    // Carriage return, then erase to the end of the line, so a shorter line leaves nothing of a
    // longer one.
    FOut << "\r\x1b[K" << progressLine(done, FTotal, seconds) << std::flush;
    FShown = true;
}

void ProgressBar::clear()
{
    if (FShown)
        FOut << "\r\x1b[K" << std::flush;
    FShown = false;
}

} // namespace quenzo::cli
