#!/usr/bin/env bash
# CPU of a still table, the game's and the X server's share together, over
# SECONDS: the first table with its breathing hint glow and running clock, the
# same table with hints off (no glow), and the peer's table beside them, all
# under one Xvfb of our own.
# Usage: bench/app/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=${1:-build}
seconds=${2:-30}
exe="$build/solitaire"
[ -x "$exe" ] || { echo "no $exe; build first" >&2; exit 1; }
source "$(dirname "$0")/xvfb_common.sh"
start_xvfb
hz=$(getconf CLK_TCK)

# Prints the game's and the X server's CPU in % of a core while PID runs SECONDS.
measure() {
  local pid=$1 label=$2 a0 x0 a1 x1
  a0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xvfb_pid")
  sleep "$seconds"
  a1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xvfb_pid")
  awk -v l="$label" -v a="$((a1 - a0))" -v x="$((x1 - x0))" -v hz="$hz" -v s="$seconds" \
    'BEGIN {printf "%-34s %5.2f %% + X server %5.2f %% = %5.2f %% of a core\n", l, a/hz/s*100, x/hz/s*100, (a+x)/hz/s*100}'
}

ours() { # LABEL [PREPARED_DATA_DIR]
  local data="$work/data-$RANDOM"
  if [ -n "${2:-}" ]; then cp -r "$2" "$data"; else mkdir -p "$data"; fi
  "$exe" --data-dir "$data" --no-tutorial --ads-no-fill 2>"$data/log.txt" &
  local pid=$!
  # The deal and the first frames are not idle.
  sleep "${SETTLE:-6}"
  measure "$pid" "$1"
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
}

# A data folder whose player has switched the automatic hint off, as a player would.
printf 'wait 3\ntap set_button\nwait 2\ntap Auto_Hint_Button\nwait 1\nquit\n' >"$work/hints-off.txt"
"$exe" --headless --data-dir "$work/hints-off" --no-tutorial --ads-no-fill --script "$work/hints-off.txt" 2>/dev/null || true
uptime
ours "ours, first table (glow, clock)"
ours "ours, hints off (clock only)" "$work/hints-off"
if [ -n "$peer" ]; then
  run_peer
  pid=$!
  sleep "${SETTLE:-6}"
  measure "$pid" "peer, still table (clock)"
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
fi
uptime
