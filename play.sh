#!/usr/bin/env bash
# Builds the suite in Release and starts one of its programs.
# Usage: ./play.sh [card-games|casino|selvo]
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
pellor_install_deps

which=${1:-card-games}
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLOR_BENCHMARKS=OFF
cmake --build build-release -j "$(nproc)"
program=build-release/bin/pellor-$which
if [ ! -x "$program" ]; then
  echo "Built, but there is no program '$which' yet: nothing runs yet."
  exit 0
fi
exec "$program"
