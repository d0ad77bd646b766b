#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz, the whole engine
# instrumented for coverage and sanitized by PELLOR_FUZZ) and runs each for a while.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# New inputs go to build-fuzz/fuzz-corpus/<target>; the seeds in
# tests/fuzz/corpus/<target> are only read. Crashes land in build-fuzz/fuzz.
# CMAKE_BUILD_PARALLEL_LEVEL=3 scripts/fuzz.sh limits the build to three jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in tests/fuzz/*_fuzz.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELLOR_FUZZ=ON -DPELLOR_BENCHMARKS=OFF
cmake --build build-fuzz --target "${targets[@]}"
status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/fuzz-corpus/$t
  mkdir -p "$corpus" tests/fuzz/corpus/"$t"
  echo "== $t for ${seconds}s"
  (cd build-fuzz/fuzz && ./"$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    "../../$corpus" "../../tests/fuzz/corpus/$t") || status=1
done
exit $status
