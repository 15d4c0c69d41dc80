#!/usr/bin/env bash
# Starts the game in a real window under Xvfb and prints: the time from start
# to the first drawn frame, resident memory, and CPU use while the screen is
# idle.  Usage: [DATA_DIR=prepared] [SETTLE=4] bench/app/window_figures.sh [BUILD_DIR] [IDLE_SECONDS] [-- GAME_ARGS...]
set -euo pipefail
build=${1:-build}
idle=${2:-10}
shift $(( $# >= 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
exe="$build/solitaire"
[ -x "$exe" ] || { echo "no $exe; build first" >&2; exit 1; }
data=$(mktemp -d)
# A prepared data folder (DATA_DIR) is copied so its records are used.
[ -n "${DATA_DIR:-}" ] && cp -r "$DATA_DIR" "$data/dir"
log="$data/log.txt"
trap 'rm -rf "$data"' EXIT

run() {
  "$exe" --data-dir "$data/dir" "$@" 2>"$log" &
  pid=$!
  for _ in $(seq 1 100); do
    grep -q "first frame drawn" "$log" 2>/dev/null && break
    sleep 0.05
  done
  first=$(grep -o "first frame drawn [0-9]* ms" "$log" | grep -o "[0-9]*" || echo "?")
  # The deal animation and the first frames are not idle: let them pass.
  sleep "${SETTLE:-4}"
  rss=$(awk '/VmRSS/ {printf "%.1f", $2/1024}' "/proc/$pid/status")
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  hz=$(getconf CLK_TCK)
  t0=$(ticks); sleep "$idle"; t1=$(ticks)
  cpu=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$idle" 'BEGIN {printf "%.2f", (b - a) / hz / s * 100}')
  kill -TERM "$pid"; wait "$pid" || true
  echo "first frame: ${first} ms after start"
  echo "resident memory: ${rss} MB"
  echo "idle CPU over ${idle} s: ${cpu} % of one core"
}

export -f run 2>/dev/null || true
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$idle" -- "$@"
fi
run "$@"
