#!/usr/bin/env bash
# Runs a command on a virtual display of its own:
#   xvfb_run.sh [-a] [-s "SERVER ARGS"] COMMAND [ARGS...]
# The options read as xvfb-run's. Xvfb chooses a free display number itself
# (-displayfd) and tells us which, so any number of these may start at the
# same moment without two of them reaching for the same display; xvfb-run -a
# guesses a number from the lock files and can lose that race.
set -u
server_args="-screen 0 1024x768x24"
while [ $# -gt 0 ]; do
  case "$1" in
    -a) shift ;;
    -s) server_args="$2"; shift 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [-a] [-s \"server args\"] command [args...]" >&2
  exit 2
fi

work=$(mktemp -d)
cleanup() {
  if [ -n "${server:-}" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# shellcheck disable=SC2086
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "$0: Xvfb did not start:" >&2
    cat "$work/log" >&2
    exit 1
  fi
  sleep 0.1
done
display=$(head -n 1 "$work/display")
if [ -z "$display" ]; then
  echo "$0: Xvfb gave no display in a minute" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
