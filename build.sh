#!/usr/bin/env bash
# Set-up and build entry point.
#   ./build.sh          build the library and the CLI (build/quenzo)
#   ./build.sh test     build and run every test, then again under ASan + UBSan
#   ./build.sh demo     build and start the demonstration program
#   ./build.sh bench    build and run the benchmarks (and the command line's batch against zint's)
#   ./build.sh fuzz [SECONDS]     build the libFuzzer targets with clang and run each for SECONDS (60)
#   ./build.sh roundtrip [CASES]  encode CASES random inputs per symbology (1000), read them back
#                                 with independent decoders and print a table; fails on a mismatch
# Missing Debian packages are installed with apt-get (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)

base_packages=(cmake g++ make pkg-config libfreetype-dev libfontconfig-dev fonts-dejavu-core libpng-dev libcairo2-dev libcli11-dev)
demo_packages=(qt6-base-dev)
# clang 14 with its runtimes (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
fuzz_packages=(clang libclang-rt-14-dev)
test_packages=(libgtest-dev libzxing-dev libdmtx-dev libzint-dev poppler-utils librsvg2-bin ghostscript "${demo_packages[@]}" "${fuzz_packages[@]}")

install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

configure_and_build() { # build-dir, cmake args...
    local dir=$1
    shift
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B "$dir" "${launcher[@]}" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

# Builds the fuzz targets (build-fuzz) and runs each for $1 seconds, one after
# another. The corpus each run grows is kept in build-fuzz/fuzz/corpus/TARGET
# (the seeds in fuzz/corpus/TARGET are read too); a crash, sanitizer report,
# unexpected exception, timeout or memory blow-up leaves its input in
# build-fuzz/fuzz/findings/ and fails the command.
run_fuzz() {
    local seconds=$1
    configure_and_build build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" -DQUENZO_BUILD_FUZZ=ON -DQUENZO_BUILD_TESTS=OFF \
        -DQUENZO_BUILD_CLI=OFF -DQUENZO_INSTALL=OFF -DQUENZO_BUILD_DEMO=OFF
    local out=build-fuzz/fuzz
    local failed=()
    mkdir -p "$out/findings"
    while read -r target; do
        [ -n "$target" ] || continue
        mkdir -p "$out/corpus/$target"
        echo "== fuzz_$target for ${seconds} s =="
        if UBSAN_OPTIONS=print_stacktrace=1 "$out/fuzz_$target" -max_total_time="$seconds" -timeout=20 -max_len=8192 -rss_limit_mb=2560 \
            -print_final_stats=1 -artifact_prefix="$out/findings/$target-" \
            "$out/corpus/$target" "fuzz/corpus/$target" >"$out/$target.log" 2>&1; then
            grep -E '^(Done|stat::number_of_executed_units)' "$out/$target.log" || true
        else
            failed+=("$target")
            tail -n 60 "$out/$target.log"
        fi
    done <"$out/targets.txt"
    if [ ${#failed[@]} -gt 0 ]; then
        echo "Fuzzing found problems in: ${failed[*]} (inputs in $out/findings, logs in $out/*.log)" >&2
        return 1
    fi
    echo "Fuzzing found nothing."
}

case "$mode" in
build)
    install_packages "${base_packages[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DQUENZO_BUILD_TESTS=OFF
    echo "Built build/quenzo"
    ;;
test)
    install_packages "${base_packages[@]}" "${test_packages[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DQUENZO_BUILD_TESTS=ON
    (cd build && ctest --output-on-failure -j "$jobs")
    echo "== Sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer) =="
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DQUENZO_BUILD_TESTS=ON -DQUENZO_SANITIZE=ON
    (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
    echo "== Fuzzing every control briefly =="
    run_fuzz 20
    ;;
fuzz)
    install_packages "${base_packages[@]}" "${fuzz_packages[@]}"
    run_fuzz "${2:-60}"
    ;;
roundtrip)
    install_packages "${base_packages[@]}" "${test_packages[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DQUENZO_BUILD_TESTS=ON
    QUENZO_ROUNDTRIP_CASES="${2:-1000}" build/tests/roundtrip_tests --gtest_brief=1
    ;;
demo)
    install_packages "${base_packages[@]}" "${demo_packages[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DQUENZO_BUILD_TESTS=OFF -DQUENZO_BUILD_DEMO=ON
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "Built build/quenzo-demo, but there is no display to show it on (DISPLAY and WAYLAND_DISPLAY are unset)."
        echo "Run it on a virtual display:   xvfb-run build/quenzo-demo      (apt-get install xvfb xauth)"
        echo "or without any display:        QT_QPA_PLATFORM=offscreen build/quenzo-demo"
        exit 0
    fi
    exec build/quenzo-demo
    ;;
bench)
    install_packages "${base_packages[@]}" libbenchmark-dev libzint-dev libzxing-dev libqrencode-dev zint
    configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DQUENZO_BUILD_TESTS=OFF -DQUENZO_BUILD_BENCH=ON
    bench/batch/run.sh build-bench/quenzo
    bench/run.sh build-bench
    ;;
*)
    echo "usage: ./build.sh [test|demo|bench|fuzz [SECONDS]|roundtrip [CASES]]" >&2
    exit 2
    ;;
esac
