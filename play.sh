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
# What each program needs besides itself: its data.
case "$which" in
  card-games) data=(card_games_data card_games_strings card_games_help card_games_voices) ;;
  casino) data=(casino_data card_games_strings) ;;
  selvo) data=(selvo_data) ;;
  *) data=() ;;
esac
case "$which" in
  selvo) program=selvo-solitaire ;;
  *) program=pellor-$which ;;
esac
if ! ninja -C "$build" -t targets all | grep "^$program:" >/dev/null; then
  echo "There is no program '$which' yet: nothing runs yet."
  exit 0
fi
cmake --build "$build" -j "$(nproc)" --target "$program" "${data[@]}"
exec "$build/bin/$program"
