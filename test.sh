#!/usr/bin/env bash
# Builds everything and runs every test. Usage: ./test.sh [--long] [extra cmake options]
# --long also runs the tests labelled "long" (whole-game simulations), but not
# those labelled "soak" (hours; cd build && ctest -L soak runs them).
# SANITIZE=1 ./test.sh builds in build-asan with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
# shellcheck disable=SC2046
pellor_install_deps $(pellor_test_packages)

long=0
if [ "${1:-}" = --long ]; then
  long=1
  shift
fi
build=build
opts=(-DCMAKE_BUILD_TYPE=Debug)
if [ "${SANITIZE:-0}" = 1 ]; then
  build=build-asan
  opts+=(-DSANITIZE=ON)
fi
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja "${opts[@]}" "$@"
cmake --build "$build" -j "$jobs"
cd "$build"
# The three chains of display tests mostly wait on the screen; two more
# slots keep the other tests running beside them.
test_jobs=$((jobs + 2))
if [ "$long" = 1 ]; then
  ctest --output-on-failure -j "$test_jobs" -LE soak
else
  ctest --output-on-failure -j "$test_jobs" -LE long
fi
