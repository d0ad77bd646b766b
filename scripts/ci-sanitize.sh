#!/usr/bin/env bash
# The window-free libraries (the platform layer, the card model, every game's
# rules, records, searches and computer players, and the tools' game drivers)
# and their tests, built with AddressSanitizer, UBSan and LeakSanitizer in
# build-sanitize; then those tests are run. Any sanitizer report fails the
# test it comes from, and so the script. docs/testing.md, "The sanitizer build", says
# what it covers.
# Usage: scripts/ci-sanitize.sh [extra cmake options]
# JOBS=n sets the build's and the tests' parallelism (default: nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# shellcheck disable=SC2046
pellor_install_deps $(pellor_test_packages)

build=build-sanitize
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DPELLOR_WINDOW_FREE_TESTS=ON \
  -DPELLOR_BENCHMARKS=OFF "$@"
start=$SECONDS
cmake --build "$build" -j "$jobs" --target window_free_tests
echo "ci-sanitize: built in $((SECONDS - start)) s"
# A leak, a bad access or undefined behaviour ends the test program with a
# failure (UBSan does not recover: -fno-sanitize-recover).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
start=$SECONDS
status=0
ctest --output-on-failure -j "$jobs" -L window-free || status=$?
echo "ci-sanitize: tests ran in $((SECONDS - start)) s"
exit $status
