#!/bin/bash
# Crash injection: runs the game again and again on one data directory, each run killed with
# SIGKILL at a random moment (start-up, menus, play, the saves at a level's end), each continuing
# from what the last one left: the bot picks up at the first level not yet won. Checks that every
# start succeeds (a run either is killed or ends by itself with status 0; its replay file's
# starting store is what the start read), that no start warns of a damaged store, that progress
# (cash, gold, levels, stars, owned weapons) never goes backwards, and that every tenth killed
# run's partial replay file still replays up to where it ends.
#
# The runs are split over JOBS chains that run side by side, each on a data directory of its own,
# so the whole stays within a bounded time on that many cores.
# usage: [JOBS=2] [KILL_MS=1000] [SEED=1] scripts/crash-injection.sh [RUNS [EXE [OUTDIR]]]
#        (default 10000 runs; each killed within KILL_MS milliseconds of its start)
# Prints one line: runs, chains, failures of each kind, the final progress and the time taken.
set -u
runs=${1:-10000}
exe=${2:-build/release/sightline}
out=${3:-$(mktemp -d /tmp/crash-injection.XXXXXX)}
jobs=${JOBS:-2}
kill_ms=${KILL_MS:-1000}
seed=${SEED:-1}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
# A copy, so a rebuild while the chains run does not change the program under test.
cp "$exe" "$out/sightline" || exit 1

# chain INDEX RUNS: one chain of killed runs; writes its counts to $out/chain-INDEX/counts.
# Each run's record is kept; once the chain has run, one pass reads their starting stores in order.
chain() {
  local c=$1 n=$2 dir="$out/chain-$1"
  local data="$dir/data" recs="$dir/recs"
  mkdir -p "$data" "$recs"
  local failed_starts=0 warnings=0 backwards=0 bad_replays=0 replays=0 killed=0 i
  RANDOM=$((seed * 7919 + c))
  for i in $(seq 1 "$n"); do
    local rec="$recs/$i.rec" first mode=win
    # On from the first level not yet won, as the saved progress says.
    first=$(($(awk '$1 == "i" && $2 == "6:levels" { print $3 }' "$data/prefs.dat" 2> /dev/null) + 1))
    [ "$first" -gt 20 ] && first=$((RANDOM % 20 + 1))
    [ $((RANDOM % 4)) = 0 ] && mode=lose
    "$out/sightline" --headless --autoplay=$mode --levels "$first-20" --seed "$((c * 100000 + i))" \
      --data-dir "$data" --record "$rec" > /dev/null 2> "$dir/err.txt" &
    local pid=$! ms=$((RANDOM % kill_ms))
    sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    local rc=$?
    [ "$rc" = 137 ] && killed=$((killed + 1))
    if [ "$rc" != 137 ] && [ "$rc" != 0 ]; then
      failed_starts=$((failed_starts + 1))
      echo "chain $c run $i: exit $rc: $(head -1 "$dir/err.txt")"
    fi
    local pattern="is damaged\|restored the previous state\|starting with no saved preferences"
    if grep -q "$pattern" "$data/sightline.log" 2> /dev/null; then
      warnings=$((warnings + 1))
      echo "chain $c run $i: $(grep -m1 "$pattern" "$data/sightline.log")"
    fi
    # Every tenth killed record is played back: it must replay to where it ends.
    if [ "$rc" = 137 ] && [ $((i % 10)) = 0 ] && [ -s "$rec" ]; then
      replays=$((replays + 1))
      "$out/sightline" --headless --replay "$rec" --data-dir "$dir/replay-data" > /dev/null 2> "$dir/replay-err.txt"
      local prc=$?
      if [ "$prc" != 0 ]; then
        bad_replays=$((bad_replays + 1))
        echo "chain $c run $i: replay exit $prc: $(head -1 "$dir/replay-err.txt")"
        cp "$rec" "$dir/bad-$i.rec"
      fi
    fi
  done
  # The starting stores in run order (runs killed before the store was recorded have none):
  # every progress count (balances, levels, stars, owned weapons) that was there must still be
  # there and be no smaller.
  seq 1 "$n" | sed "s|.*|$recs/&.rec|" | xargs "$here/replay-store.py" > "$dir/stores.txt"
  backwards=$(awk -v c="$c" '
    { delete now
      for (f = 2; f <= NF; ++f) {
        split($f, kv, "=")
        if (kv[1] ~ /^(cash|gold|levels|star[0-9]+|s_[0-9]+|r_[0-9]+|allSnipers|allRifles)$/) now[kv[1]] = kv[2] + 0
      }
      lost = ""
      for (k in prev) if (!(k in now) || now[k] < prev[k]) lost = lost " " k " " prev[k] "->" ((k in now) ? now[k] : "gone")
      if (lost != "") { ++n; print "chain " c " " $1 ": progress went backwards:" lost > "/dev/stderr" }
      delete prev
      for (k in now) prev[k] = now[k]
      last = $0 }
    END { print n + 0; print last > "'"$dir/final.txt"'" }' "$dir/stores.txt")
  echo "$killed $failed_starts $warnings $backwards $bad_replays $replays" > "$dir/counts"
  [ -n "${KEEP_RECORDS:-}" ] || rm -rf "$recs"
}

start=$(date +%s)
for c in $(seq 1 "$jobs"); do
  chain "$c" $((runs / jobs + (c <= runs % jobs ? 1 : 0))) &
done
wait
seconds=$(($(date +%s) - start))
read -r killed failed_starts warnings backwards bad_replays replays < <(
  cat "$out"/chain-*/counts | awk '{ for (i = 1; i <= NF; ++i) s[i] += $i } END { print s[1], s[2], s[3], s[4], s[5], s[6] }')
final=$(for c in $(seq 1 "$jobs"); do tr ' ' '\n' < "$out/chain-$c/final.txt" | grep -E '^(cash|levels)=' | tr '\n' ' '; done)
echo "crash injection: $runs runs in $jobs chains ($killed killed with SIGKILL within ${kill_ms} ms, the rest ended first)," \
  "$failed_starts failed starts, $warnings damaged-store warnings, $backwards times progress went backwards," \
  "$bad_replays of $replays killed records failed to replay; ${seconds} s (final: ${final% })"
[ $((failed_starts + warnings + backwards + bad_replays)) = 0 ]
