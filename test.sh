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
skip=long
if [ "$long" = 1 ]; then
  skip=soak
fi
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja "${opts[@]}" "$@"

# The display tests (label "display") mostly wait for the screen, so they run
# in chains side by side and start as soon as the programs and their data are
# built; the rest of the build and the other tests run beside them and yield
# the processor to them (nice), so their timing stays as on a quiet machine.
cmake --build "$build" -j "$jobs" --target display_test_programs
chains=$(sed -n 's/^PELLOR_DISPLAY_CHAINS:STRING=//p' "$build/CMakeCache.txt")
display_log="$build/display-tests.log"
(cd "$build" && ctest --output-on-failure -j "${chains:-1}" -L display -LE "$skip") > "$display_log" 2>&1 &
display=$!

status=0
nice -n 10 cmake --build "$build" -j "$jobs" || status=$?
if [ "$status" = 0 ]; then
  (cd "$build" && nice -n 10 ctest --output-on-failure -j "$jobs" -LE "$skip|display") || status=$?
fi
display_status=0
wait "$display" || display_status=$?
echo "=== Display tests ==="
cat "$display_log"
if [ "$status" != 0 ]; then
  exit "$status"
fi
exit "$display_status"
