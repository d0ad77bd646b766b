#!/usr/bin/env bash
# The window checks under load: runs the display set (the CTest rows labelled
# "display") in several copies at once, every copy and every program pinned
# to the given cores, with a busy loop on each of those cores beside them,
# for a number of rounds. Then it prints each check that failed: its script,
# copy and round, the screenshot taken when it failed (PELLOR_E2E_FAIL_SHOTS)
# and the end of the program's output (its debug output on).
#
#   tests/e2e/stress.sh COPIES ROUNDS CORES [TEST REGEX]
#   e.g. tests/e2e/stress.sh 3 5 0,1
#
# The build is ./build (PELLOR_STRESS_BUILD names another). Every copy runs
# the scripts one after another, each copy from another place in the list so
# that the long ones are not all under way at once; the copies share no state:
# each run has its own temporary folder (its data folders, its install prefix
# and manifest), its own display and its own folder of failure screenshots.
# A run is ended after its CTest time limit times PELLOR_STRESS_TIME_FACTOR
# (3): that counts as a failure. The results stay in the folder printed at
# the start (PELLOR_STRESS_RESULTS names one); the exit code is 1 when
# anything failed.
set -euo pipefail
if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: $0 COPIES ROUNDS CORES [TEST REGEX]   (e.g. $0 3 5 0,1)" >&2
  exit 2
fi
copies=$1 rounds=$2 cores=$3 only=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${PELLOR_STRESS_BUILD:-$here/../../build}" && pwd)
results=${PELLOR_STRESS_RESULTS:-$(mktemp -d /tmp/pellor-stress-XXXXXX)}
mkdir -p "$results"

tests="$results/tests.json"
if [ -n "$only" ]; then
  (cd "$build" && ctest -L display -R "$only" --show-only=json-v1) > "$tests"
else
  (cd "$build" && ctest -L display --show-only=json-v1) > "$tests"
fi

busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_busy EXIT
IFS=, read -r -a core_list <<< "$cores"
for core in "${core_list[@]}"; do
  taskset -c "$core" sh -c 'while :; do :; done' &
  busy+=($!)
done

status=0
taskset -c "$cores" python3 - "$tests" "$results" "$copies" "$rounds" "$cores" <<'EOF' || status=$?
import json
import os
import subprocess
import sys
import threading
import time

tests_file, results, copies, rounds, cores = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
factor = float(os.environ.get('PELLOR_STRESS_TIME_FACTOR', '3'))
with open(tests_file) as f:
    listed = json.load(f)['tests']


def properties(test):
    return {p['name']: p['value'] for p in test.get('properties', [])}


tests = []
for test in listed:
    props = properties(test)
    env = dict(item.split('=', 1) for item in props.get('ENVIRONMENT', []))
    tests.append({'name': test['name'], 'command': test['command'], 'env': env,
                  'cwd': props.get('WORKING_DIRECTORY') or os.getcwd(),
                  'timeout': float(props.get('TIMEOUT', 1500)) * factor})
print('%d scripts, %d copies, %d rounds, on cores %s with a busy loop on each; results in %s'
      % (len(tests), copies, rounds, cores, results), flush=True)

lock = threading.Lock()
outcomes = []   # (copy, round, name, passed, seconds, folder)
started = time.monotonic()


def run_one(copy, round_, test):
    folder = os.path.join(results, 'copy%d' % copy, 'round%d' % round_, test['name'])
    shots, tmp, home = (os.path.join(folder, n) for n in ('shots', 'tmp', 'home'))
    for path in (shots, tmp, home):
        os.makedirs(path, exist_ok=True)
    env = dict(os.environ, **test['env'])
    env.update(TMPDIR=tmp, HOME=home, PELLOR_E2E_FAIL_SHOTS=shots, PELLOR_DEBUG_OUTPUT='1',
               PYTHONDONTWRITEBYTECODE='1')
    begun = time.monotonic()
    with open(os.path.join(folder, 'output.txt'), 'w') as out:
        process = subprocess.Popen(test['command'], cwd=test['cwd'], env=env, stdout=out,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        try:
            code = process.wait(timeout=test['timeout'])
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, 9)
            process.wait()
            code = 'timeout'
            out.write('\n*** ended after %.0f s (its limit times %g)\n' % (test['timeout'], factor))
    seconds = time.monotonic() - begun
    passed = code == 0
    # A run that passed keeps only its output.
    if passed:
        subprocess.run(['rm', '-rf', tmp, home])
    with lock:
        outcomes.append((copy, round_, test['name'], passed, seconds, folder))
        print('[%5.0f s] copy %d round %d %-24s %s %4.0f s' % (time.monotonic() - started, copy, round_, test['name'],
              'ok  ' if passed else 'FAIL(%s)' % code, seconds), flush=True)


def run_copy(copy):
    # Each copy starts its list at another place.
    offset = (copy - 1) * len(tests) // copies
    order = tests[offset:] + tests[:offset]
    for round_ in range(1, rounds + 1):
        for test in order:
            run_one(copy, round_, test)


threads = [threading.Thread(target=run_copy, args=(c,)) for c in range(1, copies + 1)]
for t in threads:
    t.start()
for t in threads:
    t.join()

failed = [o for o in outcomes if not o[3]]
print('\n%d runs in %.0f s: %d failed' % (len(outcomes), time.monotonic() - started, len(failed)))
per_round = {}
for copy, round_, name, passed, seconds, folder in outcomes:
    per_round.setdefault((copy, round_), 0.0)
    per_round[(copy, round_)] += seconds
for (copy, round_), seconds in sorted(per_round.items()):
    print('  copy %d round %d: %.0f s' % (copy, round_, seconds))
for copy, round_, name, passed, seconds, folder in failed:
    print('\n=== %s, copy %d, round %d (%s)' % (name, copy, round_, folder))
    with open(os.path.join(folder, 'output.txt'), errors='replace') as f:
        lines = f.readlines()
    for line in lines:
        if line.startswith('FAIL ') or line.startswith('***'):
            print('  ' + line.rstrip())
    shots = os.path.join(folder, 'shots')
    for name in sorted(os.listdir(shots)):
        path = os.path.join(shots, name)
        if name.endswith('.ppm'):
            print('  screenshot: ' + path)
        elif name.endswith('.log'):
            print('  the end of the program\'s output (%s):' % path)
            with open(path, errors='replace') as f:
                for line in f.readlines()[-12:]:
                    print('    | ' + line.rstrip())
    print('  the end of the script\'s output:')
    for line in lines[-12:]:
        print('    | ' + line.rstrip())
sys.exit(1 if failed else 0)
EOF
exit "$status"
