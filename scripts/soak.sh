#!/bin/bash
# Soak: one process plays LEVELS levels in a row (the bot through levels 1-20, round after round),
# by default with the sanitizer build (cmake --preset sanitize), and must finish them all with no
# address, leak or undefined-behaviour report. The run logs each finished level's frame time and
# resident memory; resident memory after the last level must be within 10 % of that after level
# 20, once the start-up's and the first round's allocations have settled.
# usage: scripts/soak.sh [EXE [LEVELS [OUTDIR]]]   (default build/sanitize/sightline, 500 levels)
# Prints one line: levels played, reports, memory after level 20 and after the last, frame time.
set -u
cd "$(dirname "$0")/.."
exe=${1:-build/sanitize/sightline}
levels=${2:-500}
out=${3:-$(mktemp -d /tmp/soak.XXXXXX)}
rounds=$(((levels + 19) / 20))
mkdir -p "$out"
rm -rf "$out/data"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:use_tls=0:print_suppressions=0}
start=$(date +%s)
"$exe" --headless --autoplay --levels 1-20 --repeat "$rounds" --seed "${SEED:-1}" --data-dir "$out/data" \
  > "$out/results.txt" 2> "$out/err.txt"
status=$?
seconds=$(($(date +%s) - start))
played=$(grep -c '"level":' "$out/results.txt")
won=$(grep -c '"outcome":"complete"' "$out/results.txt")
reports=$(grep -c 'ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error' "$out/err.txt")
# "run stats: N levels finished; F frames since the last, frame time mean X ms, slowest Y ms;
#  resident memory Z MB"
stats=$(awk -v first=20 -v last="$played" '
  /run stats: / {
    n = $4 + 0; mean = $15 + 0; slow = $18 + 0; rss = $22 + 0
    if (n == first) rss20 = rss
    if (n == last) rssLast = rss
    if (n <= first) { m1 += mean; c1++ } else if (n > last - first) { m2 += mean; c2++ }
    if (slow > slowest) slowest = slow
  }
  END {
    growth = rss20 > 0 ? (rssLast - rss20) * 100 / rss20 : 0
    printf "%.1f %.1f %.1f %.3f %.3f %.1f", rss20, rssLast, growth, c1 ? m1 / c1 : 0, c2 ? m2 / c2 : 0, slowest
  }' "$out/data/sightline.log")
read -r rss20 rssLast growth mean1 mean2 slowest <<< "$stats"
within=$(awk -v g="$growth" 'BEGIN { print (g <= 10) ? 1 : 0 }')
echo "soak: $played of $((rounds * 20)) levels played ($won won) by $(basename "$exe") in one process, exit $status," \
  "$reports sanitizer reports; resident memory ${rss20} MB after level 20, ${rssLast} MB after level $played" \
  "(${growth} %); mean frame time ${mean1} ms over the first 20 levels, ${mean2} ms over the last 20," \
  "slowest frame ${slowest} ms; ${seconds} s (output $out)"
[ "$status" = 0 ] && [ "$reports" = 0 ] && [ "$played" -ge "$levels" ] && [ "$within" = 1 ]
