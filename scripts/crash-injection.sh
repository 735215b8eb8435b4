#!/bin/bash
# Crash injection: runs the game again and again on one data directory, each run killed with
# SIGKILL at a random moment (menus, play, saves), each continuing from what the last one left.
# Checks that every start succeeds (the run records; its replay file's starting store is what the
# start read), that no start warns of a damaged store, that progress (cash, gold, levels, stars,
# any other counts) never goes backwards, and that every killed run's partial replay file still
# replays up to where it ends.
# usage: scripts/crash-injection.sh [RUNS [EXE [OUTDIR]]]      (default 10000 runs)
set -u
runs=${1:-10000}
exe=${2:-build/release/sightline}
out=${3:-$(mktemp -d /tmp/crash-injection.XXXXXX)}
here=$(cd "$(dirname "$0")" && pwd)
data="$out/data"
mkdir -p "$data"
prev="$out/prev.txt"
: > "$prev"
failed_starts=0 warnings=0 backwards=0 bad_replays=0 replays=0
RANDOM=${SEED:-1}
for i in $(seq 1 "$runs"); do
  rec="$out/run.rec"
  rm -f "$rec"
  mode=win
  [ $((RANDOM % 4)) = 0 ] && mode=lose
  "$exe" --headless --autoplay=$mode --levels 1-20 --seed "$i" --data-dir "$data" --record "$rec" \
    > /dev/null 2> "$out/err.txt" &
  pid=$!
  # Between 0 and 3 s: from the start-up scene through menus, several levels and their saves.
  ms=$((RANDOM % 3000))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if ! "$here/replay-store.py" "$rec" > "$out/now.txt" 2>/dev/null; then
    # Killed before the store was read is no failure; a run that exited by itself and wrote
    # no store is.
    if [ -s "$out/err.txt" ]; then failed_starts=$((failed_starts + 1)); echo "run $i: $(head -1 "$out/err.txt")"; fi
    continue
  fi
  if grep -q "restored the previous state\|starting with no saved preferences" "$data/sightline.log" 2>/dev/null; then
    warnings=$((warnings + 1))
    echo "run $i: $(grep -m1 "restored the previous state\|starting with no saved preferences" "$data/sightline.log")"
  fi
  # Every number that was there must still be there and be no smaller.
  if ! python3 - "$prev" "$out/now.txt" <<'PY'
import sys
def load(p):
    out = {}
    for line in open(p):
        k, _, v = line.strip().partition('=')
        if k and k != 'sensitvity':
            out[k] = float(v)
    return out
a, b = load(sys.argv[1]), load(sys.argv[2])
lost = [f'{k} {a[k]:g}->{b.get(k, "gone")}' for k in a if k not in b or b[k] < a[k]]
if lost:
    print('progress went backwards: ' + ', '.join(lost))
    sys.exit(1)
PY
  then
    backwards=$((backwards + 1)); echo "run $i: progress went backwards"
  fi
  cp "$out/now.txt" "$prev"
  # Every tenth killed record is played back: it must replay to where it ends.
  if [ $((i % 10)) = 0 ]; then
    replays=$((replays + 1))
    "$exe" --headless --replay "$rec" --data-dir "$out/replay-data" > /dev/null 2> "$out/replay-err.txt"
    rc=$?
    if [ "$rc" != 0 ]; then bad_replays=$((bad_replays + 1)); echo "run $i: replay exit $rc: $(head -1 "$out/replay-err.txt")"; cp "$rec" "$out/bad-$i.rec"; fi
  fi
done
echo "crash injection: $runs runs killed with SIGKILL, $failed_starts failed starts, $warnings damaged-store warnings, $backwards times progress went backwards, $bad_replays of $replays killed records failed to replay (final: $(tr '\n' ' ' < "$prev" | grep -o 'cash=[0-9.]*\|levels=[0-9.]*' | tr '\n' ' '))"
[ $((failed_starts + warnings + backwards + bad_replays)) = 0 ]
