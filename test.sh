#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build and one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/ensure-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Formatting is checked, not argued about.
if command -v clang-format >/dev/null 2>&1; then
    unformatted=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -c 'warning:' || true)
    if [ "$unformatted" != "0" ]; then
        echo "clang-format: $unformatted places differ from .clang-format (run: git ls-files '*.cpp' '*.h' | xargs clang-format -i)" >&2
        exit 1
    fi
fi

# The includes stay within the layers that docs/ARCHITECTURE.md draws.
python3 scripts/check-layers.py

# Warnings are errors here, though not for people who build the program themselves.
run_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DSORREL_WERROR=ON "$@"
    cmake --build "$dir" --parallel "$jobs"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout 300
}

# Runs one benchmark once on a small player, so that the benchmarks keep building and running.
# A smoke run, not a timing: a missed target (status 3) is no failure here, a crash or an error is.
smoke() {
    local status=0
    echo "-- $*"
    "$@" >/dev/null || status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
        echo "benchmark failed with status $status: $*" >&2
        exit 1
    fi
}

echo "== normal build =="
run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORREL_BUILD_BENCH=ON
echo "== benchmarks, once each at a small size =="
smoke build/bench/load --tracks 500 --runs 1
smoke build/bench/finder 2000
smoke build/bench/sorrel-bench --tracks 50 --runs 1
smoke build/bench/scan --tracks 500 --runs 1
smoke build/bench/sound --per-core 1
echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DSORREL_SANITIZE=ON -DSORREL_BUILD_BENCH=OFF
