#!/bin/bash
# The bad-input table: every option with missing, empty, negative, huge and non-numeric values,
# and odd data directories (a file, /proc, mode 000, a full disk on a small tmpfs when one can be
# mounted). A bad option must give a message and exit status 2; a data directory that cannot be
# written (or a store file that is not a regular one) must give a warning while the game still
# plays a level from memory, and exit status 1 saying the progress was not saved; nothing may
# crash or hang.
# usage: scripts/bad-input.sh [EXE [OUTDIR]]
set -u
exe=${1:-build/release/sightline}
out=${2:-$(mktemp -d /tmp/bad-input.XXXXXX)}
mkdir -p "$out"
cases=0 good=0
fail() { echo "bad input: $*"; }
# run NAME EXPECT ARGS...: EXPECT is 2 (refused with a message) or play (a level is played)
run() {
  local name=$1 expect=$2; shift 2
  cases=$((cases + 1))
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$exe" "$@" > "$out/out.txt" 2> "$out/err.txt"
  local rc=$?
  if [ $rc -ge 124 ]; then fail "$name: crashed or hung (status $rc)"; return; fi
  if [ "$expect" = 2 ]; then
    if [ $rc = 2 ] && head -1 "$out/err.txt" | grep -q '^sightline: ' && [ "$(wc -l < "$out/err.txt")" -le 2 ]; then
      good=$((good + 1))
    else
      fail "$name: status $rc, not refused: $(head -1 "$out/err.txt")"
    fi
  else
    # The level is played from memory; a run whose progress could not be saved says so and
    # exits 1.
    if grep -q '"level":1' "$out/out.txt" && { [ $rc = 0 ] || { [ $rc = 1 ] && grep -q "could not be saved" "$out/err.txt"; }; }; then
      good=$((good + 1))
    else
      fail "$name: status $rc, no level played or no word of the lost progress: $(head -1 "$out/err.txt")"
    fi
  fi
}
base=(--headless --data-dir "$out/data" --frames 30)
numeric="--seed --scene --level --mode --difficulty --enemies --time --sky --frames --seconds --at --size --levels"
for opt in $numeric; do
  extra=()
  case $opt in
    --mode|--difficulty|--enemies|--time|--sky) extra=(--level 1) ;;
    --at) extra=(--screenshot "$out/x.png") ;;
    --levels) extra=(--autoplay) ;;
  esac
  run "$opt missing" 2 "${base[@]}" "${extra[@]}" "$opt"
  run "$opt empty" 2 "${base[@]}" "${extra[@]}" "$opt" ""
  run "$opt=empty" 2 "${base[@]}" "${extra[@]}" "$opt="
  for v in -1 -2147483649 99999999999999999999999 abc 1x 0x10 " 5" nan inf -inf 1e-320 1e39; do
    [ "$opt" = --scene ] && [ "$v" = abc ] && continue  # a scene name: refused below as unknown
    [ "$opt" = --at ] && [ "$v" = 1e-320 ] && continue   # a time of (as good as) 0 is a good --at
    run "$opt '$v'" 2 "${base[@]}" "${extra[@]}" "$opt" "$v"
  done
done
for v in 2147483648 4294967300 abc; do run "--scene '$v'" 2 "${base[@]}" --scene "$v"; done
for opt in --data-dir --screenshot --record --replay; do
  run "$opt missing" 2 --headless "$opt"
  run "$opt empty" 2 --headless "$opt" ""
done
run "unknown option" 2 --headless --nonsense
run "stray argument" 2 --headless stray
run "--autoplay=maybe" 2 --headless --autoplay=maybe
run "--headless=1" 2 --headless=1
# Data directories that cannot hold the saved progress: warn, play from memory, and say at the
# end that the progress was not saved (status 1).
play=(--headless --autoplay --levels 1-1 --seed 1)
touch "$out/a-file"
run "data dir is a file" play "${play[@]}" --data-dir "$out/a-file"
run "data dir is /proc" play "${play[@]}" --data-dir /proc
mkdir -p "$out/locked"; chmod 000 "$out/locked"
if [ "$(id -u)" != 0 ]; then run "data dir mode 000" play "${play[@]}" --data-dir "$out/locked"; fi
run "data dir under a file" play "${play[@]}" --data-dir "$out/a-file/sub"
mkdir -p "$out/full"
if mount -t tmpfs -o size=16k tmpfs "$out/full" 2>/dev/null; then
  head -c 64k /dev/zero > "$out/full/filler" 2>/dev/null
  run "data dir on a full disk" play "${play[@]}" --data-dir "$out/full"
  umount "$out/full"
fi
# A store file that is not a regular file is refused with a warning, never read without end or
# waited on; a backup whose name a directory has taken does not stop the saves.
mkdir -p "$out/fifo" "$out/zero" "$out/bak-dir/prefs.dat.bak/inside"
rm -f "$out/fifo/prefs.dat" "$out/zero/prefs.dat"
mkfifo "$out/fifo/prefs.dat"
ln -s /dev/zero "$out/zero/prefs.dat"
run "store is a FIFO" play "${play[@]}" --data-dir "$out/fifo"
run "store is a symlink to /dev/zero" play "${play[@]}" --data-dir "$out/zero"
run "backup is a directory" play "${play[@]}" --data-dir "$out/bak-dir"
chmod 755 "$out/locked"
echo "bad-input table: $good of $cases cases handled (refused with a message and status 2, or played from memory), $((cases - good)) not"
[ "$good" = "$cases" ]
