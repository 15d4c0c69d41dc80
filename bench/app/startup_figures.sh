#!/usr/bin/env bash
# Starts the game in a real window under Xvfb several times and prints, per
# run: the wall time from launching the process until the table has dealt
# and takes taps, the time to the first drawn frame, and start-up's own work
# (the set-up before the first frame, then the frames' stepping and drawing
# until the table is first drawn, without the sleeps between frames), and the
# processor time the process has taken by then (from launch, so with the
# dynamic loading; on the main thread and on all threads); then the peer's
# launch to its mapped table window.  Usage: bench/app/startup_figures.sh [BUILD_DIR] [RUNS] [-- GAME_ARGS...]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
shift $(( $# >= 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
exe="$build/solitaire"
[ -x "$exe" ] || { echo "no $exe; build first" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" -- "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for run in $(seq 1 "$runs"); do
  log="$work/log$run.txt"
  began=$(date +%s%N)
  "$exe" --data-dir "$work/data$run" "$@" 2>"$log" &
  pid=$!
  playable=""
  for _ in $(seq 1 1000); do
    if grep -q "table playable" "$log" 2>/dev/null; then playable=$(( ($(date +%s%N) - began) / 1000000 )); break; fi
    sleep 0.005
  done
  kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  first=$(grep -o "first frame drawn [0-9]* ms" "$log" | grep -o "[0-9]*" || echo "?")
  own=$(grep -o "start-up work [0-9]* ms" "$log" | grep -o "[0-9]*" || echo "?")
  setup=$(grep -o "start-up setup [0-9]* ms" "$log" | grep -o "[0-9]*" || echo "?")
  total="?"
  [ "$own" != "?" ] && [ "$setup" != "?" ] && total=$(( own + setup ))
  cpu=$(grep -o "start-up processor time [0-9]* ms on the main thread, [0-9]* ms on all threads" "$log" |
    sed 's/start-up processor time \([0-9]*\) ms on the main thread, \([0-9]*\) ms on all threads/\1 ms main thread, \2 ms all threads/' || echo "?")
  echo "run $run: playable ${playable:-?} ms after launch, first frame ${first} ms, start-up work ${own} ms + ${setup} ms of set-up before the first frame = ${total} ms of own work; processor time from launch: ${cpu}"
done
# The peer deals without an animation: launch until its table's window is
# mapped (polled with xwininfo every 5 ms), when it is installed.
if [ -x /usr/games/sol ] && command -v xwininfo >/dev/null; then
  for run in $(seq 1 "$runs"); do
    began=$(date +%s%N)
    HOME="$work/peer" GDK_BACKEND=x11 NO_AT_BRIDGE=1 /usr/games/sol --variation klondike >/dev/null 2>&1 &
    pid=$!
    mapped=""
    for _ in $(seq 1 1000); do
      if xwininfo -root -tree 2>/dev/null | grep -q '"Klondike"'; then mapped=$(( ($(date +%s%N) - began) / 1000000 )); break; fi
      sleep 0.005
    done
    kill -TERM "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    echo "peer run $run: table window mapped ${mapped:-?} ms after launch"
  done
fi
