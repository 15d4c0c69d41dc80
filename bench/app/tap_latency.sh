#!/usr/bin/env bash
# Tap latency under one Xvfb: from an injected press (XTest) on the stock to
# the first changed pixels of the stock and waste (polled with XGetImage), for
# a bare SDL window presenting one frame (the floor), ours and the peer.
# Usage: bench/app/tap_latency.sh [BUILD_DIR] [TAPS]
set -euo pipefail
build=${1:-build}
taps=${2:-20}
exe="$build/solitaire"
[ -x "$exe" ] || { echo "no $exe; build first" >&2; exit 1; }
source "$(dirname "$0")/xvfb_common.sh"
start_xvfb
build_tools
median() { tail -1 | sed 's/^/  /'; }

uptime
"$work/bare_window" &
pid=$!
echo "floor, bare SDL window:"
"$work/tap_grab" "$pid" 270 480 "$taps" 300 220 420 100 100 | median
kill "$pid"; wait "$pid" 2>/dev/null || true

# The stock stands at the top right of the 540 x 960 table (Stack_5), the waste beside it.
"$exe" --data-dir "$work/ours" --no-tutorial --ads-no-fill 2>"$work/ours.log" &
pid=$!
sleep "${SETTLE:-4}"
echo "ours, 540 x 960:"
"$work/tap_grab" "$pid" 501 137 "$taps" 700 340 80 200 115 | median
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true

if [ -n "$peer" ]; then
  run_peer
  pid=$!
  sleep "${SETTLE:-4}"
  # Its stock at the top left of its 800 x 600 window, the waste beside it.
  echo "peer, 800 x 600:"
  "$work/tap_grab" "$pid" 56 145 "$taps" 700 0 67 350 160 | median
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
fi
uptime
