#!/bin/bash
# Fuzzes the replay reader (or, with TARGET=options, the command-line parser; with TARGET=prefs,
# the preference file's reader and the store's start-up) with libFuzzer under the address and
# undefined-behaviour sanitizers.
# usage: [TARGET=replay|options|prefs] scripts/fuzz.sh [RUNS [SECONDS]]
#        (default 1000000 inputs; CI: 0 60 for 60 s)
# Prints one line: how many inputs ran and whether any crash, leak or sanitizer report came up.
set -u
cd "$(dirname "$0")/.."
runs=${1:-1000000}
seconds=${2:-0}
target=${TARGET:-replay}
work=${FUZZ_DIR:-/tmp/sightline-fuzz-$target}
mkdir -p "$work/corpus"
exe="$work/$target-fuzz"
case $target in
  replay) name="replay reader"; srcs=(fuzz/ReplayReaderFuzz.cpp app/ReplayFile.cpp) ;;
  options) name="command-line parser"; srcs=(fuzz/OptionsFuzz.cpp app/Options.cpp)
    printf -- '--headless\0--level\0003\0--difficulty\0001.5\0--size\000640x360' > "$work/corpus/seed" ;;
  prefs) name="preference file reader"
    srcs=(fuzz/PreferenceFileFuzz.cpp engine/prefs/FileFormat.cpp engine/prefs/PreferenceStore.cpp
          engine/prefs/PosixFileOps.cpp engine/core/Log.cpp)
    printf 'sightline-prefs 1\ni 4:cash 500\nf 10:sensitvity 3f000000\nend 2 ' > "$work/corpus/seed"
    python3 -c 'import sys
b = open(sys.argv[1], "rb").read()
h = 0xcbf29ce484222325
for c in b[:b.rfind(b"\n") + 1]: h = ((h ^ c) * 0x100000001b3) & 0xffffffffffffffff
open(sys.argv[1], "ab").write(b"%016x\n" % h)' "$work/corpus/seed" ;;
  *) echo "fuzz: unknown target $target"; exit 2 ;;
esac
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
  "${srcs[@]}" -o "$exe" || { echo "fuzz $name: build failed"; exit 1; }
# Seed the replay corpus with a real record when a built program is at hand.
if [ "$target" = replay ] && [ -x build/release/sightline ] && [ ! -e "$work/corpus/seed.rec" ]; then
  build/release/sightline --headless --autoplay --levels 1-1 --seed 1 --data-dir "$work/data" --frames 900 \
    --record "$work/corpus/seed.rec" > /dev/null 2>&1
fi
# Inputs that crash or run slowly are kept beside the log, not in the directory the fuzzer runs in.
args=(-rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/")
if [ "$seconds" != 0 ]; then args+=(-max_total_time="$seconds"); else args+=(-runs="$runs"); fi
"$exe" "${args[@]}" "$work/corpus" > "$work/log.txt" 2>&1
status=$?
done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log.txt" | grep -o '[0-9]*$' | tail -1)
reports=$(grep -c 'ERROR: \|runtime error\|deadly signal' "$work/log.txt")
echo "fuzz $name: ${done_runs:-0} inputs, exit $status, $reports crash/leak/sanitizer reports (log $work/log.txt)"
[ "$status" = 0 ] && [ "$reports" = 0 ]
