#!/bin/bash
# Records the autoplay sweep (levels 1-20 won on seeds 1-3, then each level lost from the won
# profile: 63 runs) and replays every record, with the same program or another build (such as the
# sanitizer one). Every replay must print the same result lines and match every checksum. The won
# runs lose and regain focus now and then, mid-level and in the menus, as a phone does for a
# call, so the records carry focus changes too.
# usage: scripts/replay-sweep.sh [RECORDING_EXE [REPLAYING_EXE [OUTDIR]]]
set -u
rec=${1:-build/release/sightline}
play=${2:-$rec}
out=${3:-$(mktemp -d /tmp/replay-sweep.XXXXXX)}
jobs=${JOBS:-6}
mkdir -p "$out"
run_lose() {  # seed level
  cp -r "$out/d-win-$1" "$out/d-lose-$1-$2"
  "$rec" --headless --autoplay=lose --levels "$2-$2" --seed "$1" --data-dir "$out/d-lose-$1-$2" \
    --record "$out/lose-$1-$2.rec" > "$out/lose-$1-$2.txt" 2>/dev/null
}
for s in 1 2 3; do
  "$rec" --headless --autoplay=win --levels 1-20 --seed $s --data-dir "$out/d-win-$s" --record "$out/win-$s.rec" \
    --focus-loss "$((20 + s)).5,$((90 + 7 * s)),$((300 + 11 * s)).25,700" \
    > "$out/win-$s.txt" 2>/dev/null &
done
wait
export -f run_lose; export out rec
for s in 1 2 3; do for l in $(seq 1 20); do echo "$s $l"; done; done | xargs -P "$jobs" -n 2 bash -c 'run_lose "$0" "$1"'
ls "$out"/*.rec | xargs -P "$jobs" -I{} sh -c '"$0" --headless --replay "$1" --data-dir "$1.d" > "$1.replay" 2> "$1.err"; echo $? > "$1.rc"' "$play" {}
runs=0 same=0 lines=0
bad=""
for r in "$out"/*.rec; do
  runs=$((runs + 1))
  txt=${r%.rec}.txt
  lines=$((lines + $(wc -l < "$txt")))
  if [ "$(cat "$r.rc")" = 0 ] && cmp -s "$txt" "$r.replay" && [ ! -s "$r.err" ]; then same=$((same + 1)); else bad="$bad $(basename "$r")"; fi
done
echo "replay sweep: $same of $runs recorded runs replayed to identical result lines ($lines lines) and checksums with $(basename "$play")${bad:+; differing:$bad}"
[ "$same" = "$runs" ]
