#!/usr/bin/env bash
# Runs the side-by-side benchmarks of a build directory on one core, prints a
# table per case and writes bench/results.md: date, machine, library
# versions, the tables and the peak memory of the largest cases.
#   bench/run.sh [BUILD_DIR]     (default build-bench; ./build.sh bench builds it)
# MIN_TIME and REPETITIONS in the environment override the defaults.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-build-bench}
[[ $dir = /* ]] || dir=$root/$dir
bench=$dir/bench/side_by_side_bench
memory=$dir/bench/peak_memory
for program in "$bench" "$memory"; do
    [ -x "$program" ] || { echo "$program is missing: build with -DQUENZO_BUILD_BENCH=ON" >&2; exit 1; }
done
min_time=${MIN_TIME:-0.3}
repetitions=${REPETITIONS:-3}
core=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every library's output is checked to be the same symbol first (the program
# stops before timing anything when it is not), then every case is timed.
taskset -c "$core" "$bench" --results="$work/times.md" \
    --benchmark_min_time="$min_time" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true
taskset -c "$core" "$memory" --results="$work/memory.md" >/dev/null

package_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "?"; }
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$dir/CMakeCache.txt"; }
compiler=$(cache_value CMAKE_CXX_COMPILER)
build_type=$(cache_value CMAKE_BUILD_TYPE)
build_type_upper=$(echo "$build_type" | tr '[:lower:]' '[:upper:]')
flags=$(cache_value "CMAKE_CXX_FLAGS_${build_type_upper}")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
cpu_mhz=$(sed -n 's/^cpu MHz[[:space:]]*: //p' /proc/cpuinfo | head -1)
cache=$(sed -n 's/^cache size[[:space:]]*: //p' /proc/cpuinfo | head -1)
memory_total=$(awk '/^MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo "unknown")
if [ -n "$(git -C "$root" --no-optional-locks status --porcelain 2>/dev/null)" ]; then
    commit="$commit with local changes"
fi
quenzo_version=$(sed -n 's/^project(Quenzo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

{
    echo "# Quenzo side by side with zint, zxing-cpp and libqrencode"
    echo
    echo "Written by \`./build.sh bench\` (bench/run.sh) on $(date -u '+%Y-%m-%d %H:%M UTC'); Quenzo $quenzo_version, commit $commit."
    echo
    echo "## Machine"
    echo
    echo "- CPU: $cpu, ${cpu_mhz:-?} MHz, cache ${cache:-?}; $(nproc --all) cores, benchmarks pinned to core $core (taskset)"
    echo "- Memory: $memory_total; $(uname -sr)"
    echo "- Compiler: $("$compiler" --version | head -1), $build_type build (${flags}), -std=c++20"
    echo "- Peers: $("$bench" --versions) (Debian packages libzint-dev $(package_version libzint-dev), libzxing-dev $(package_version libzxing-dev), libqrencode-dev $(package_version libqrencode-dev)); Google Benchmark $(package_version libbenchmark-dev)"
    echo
    echo "## Method"
    echo
    echo "- One process, one core. Each library gets the same data and options; before anything is timed the program reads back the size and format of every library's output (modules and pixels) and stops if any differs from the case's."
    echo "- Two stages per case: *module matrix* (data to the modules; for Code 128 the bar pattern) and *bitmap, 1 pixel per module* (data to a painted image with the standard quiet zones). libqrencode has no raster output and appears only in the first."
    echo "- Time: median CPU time of one symbol over $repetitions repetitions of at least ${min_time} s each, in random order (Google Benchmark, --benchmark_enable_random_interleaving). The machine is shared: differences of a few per cent are noise. (Google Benchmark's warning that its library \"was built as DEBUG\" is about Debian's build of the framework, not about the code measured, which is built as stated below.)"
    echo "- Bitmaps: one pixel per module with the standard quiet zones (QR Code 4 modules, Data Matrix 1, PDF417 2, Code 128 10 left and right); PDF417 rows 4 pixels high (zxing-cpp's fixed row height, zint and Quenzo set to it); Code 128 bars 50 pixels high (zint's default), no text line. Quenzo's bitmaps are 8-bit grey (TBitmap with PixelFormat pf8bit; until the linear and PDF417 speed-up of 2026-12-13 they were 32-bit), zint's 24-bit RGB, zxing-cpp's 8-bit grey."
    echo "- Quenzo paints into a bitmap of the symbol's size known beforehand, as a label layout has it; finding the size first with measure() (the command-line program's way) paints once more."
    echo "- Quenzo's drawing rules add one pixel at one pixel per module for PDF417 only: its bars are bar rectangles one pixel row taller than the row (Data Matrix modules are exactly one pixel). The size check allows exactly that."
    echo
    cat "$work/times.md"
    echo
    cat "$work/memory.md"
    # The whole-program batch comparison (bench/batch/run.sh) keeps its last table here.
    if [ -f "$root/bench/batch/results.md" ]; then
        echo
        cat "$root/bench/batch/results.md"
    fi
    # Measurements made beside this run (start-up, file sizes, before and after).
    if [ -f "$root/bench/notes.md" ]; then
        echo
        awk 'shown || /^## / { shown = 1; print }' "$root/bench/notes.md"
    fi
} >"$root/bench/results.md"
echo
echo "Wrote $root/bench/results.md"
