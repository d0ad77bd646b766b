#!/usr/bin/env bash
# Builds everything and runs every test. Usage: ./test.sh [extra cmake options]
# SANITIZE=1 ./test.sh builds in build-asan with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
pellor_install_deps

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
ctest --output-on-failure -j "$jobs" -LE long
