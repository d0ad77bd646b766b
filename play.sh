#!/usr/bin/env bash
# Builds one program of the suite in Release (the program, its data and the
# tools that make the data; ./test.sh builds everything) and starts it.
# Usage: ./play.sh [card-games|casino|selvo]
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
pellor_install_deps

which=${1:-card-games}
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLOR_BENCHMARKS=OFF
case "$which" in
  selvo) program=selvo-solitaire ;;
  *) program=pellor-$which ;;
esac
# The program with everything it reads (CMakeLists.txt: <program>_with_data).
if ! ninja -C "$build" -t targets all | grep "^${program}_with_data:" >/dev/null; then
  echo "There is no program '$which' yet: nothing runs yet."
  exit 0
fi
cmake --build "$build" -j "$(nproc)" --target "${program}_with_data"
exec "$build/bin/$program"
