#!/usr/bin/env bash
# Runs every benchmark program of a build directory on one core.
set -euo pipefail
dir=${1:-build-bench}
for program in "$dir"/bench/*_bench; do
    [ -x "$program" ] || continue
    echo "== $(basename "$program") =="
    taskset -c 0 "$program" --benchmark_min_time=0.2
done
