#!/usr/bin/env bash
# Set-up and build entry point.
#   ./build.sh          build the library and the CLI (build/quenzo)
#   ./build.sh test     build and run every test, then again under ASan + UBSan
#   ./build.sh demo     build and start the demonstration program
#   ./build.sh bench    build and run the benchmarks
# Missing Debian packages are installed with apt-get (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)

base_packages=(cmake g++ make pkg-config libfreetype-dev libfontconfig-dev fonts-dejavu-core libpng-dev)
demo_packages=(qt6-base-dev)
test_packages=(libgtest-dev libzxing-dev libdmtx-dev libzint-dev "${demo_packages[@]}")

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
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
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
    install_packages "${base_packages[@]}" libbenchmark-dev libzint-dev libzxing-dev libqrencode-dev
    configure_and_build build-bench -DCMAKE_BUILD_TYPE=Release -DQUENZO_BUILD_TESTS=OFF -DQUENZO_BUILD_BENCH=ON
    bench/run.sh build-bench
    ;;
*)
    echo "usage: ./build.sh [test|demo|bench]" >&2
    exit 2
    ;;
esac
