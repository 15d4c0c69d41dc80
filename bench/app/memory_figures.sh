#!/usr/bin/env bash
# Resident memory of the game's window (540 x 960, one face set, one
# background) and of the peer's, SETTLE seconds after start, under one Xvfb,
# with a breakdown: code (executable mappings of the program and its
# libraries), other file-backed pages (of which mapped fonts), anonymous memory
# (of which the heap) and, of ours, what its own log says its pictures, their
# uploaded copies, font files and deal tables take.
# Usage: [SETTLE=6] bench/app/memory_figures.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
exe="$build/solitaire"
[ -x "$exe" ] || { echo "no $exe; build first" >&2; exit 1; }
source "$(dirname "$0")/xvfb_common.sh"
start_xvfb

# Code, other file-backed and anonymous resident MiB of a process, from its
# smaps; of the file pages, those of mapped font files, and of the anonymous
# ones, the main heap's.
breakdown() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { perms = $2; file = ($6 != "" && $6 !~ /^\[/); font = ($6 ~ /\.(ttf|otf|ttc)$/); heap = ($6 == "[heap]") }
    /^Rss:/ {
      if (file && perms ~ /x/) code += $2; else if (file) data += $2; else anon += $2
      if (font) fonts += $2
      if (heap) heaps += $2
    }
    END { printf "code %.1f MiB, other file pages %.1f MiB (fonts %.1f), anonymous %.1f MiB (heap %.1f)", code/1024, data/1024, fonts/1024, anon/1024, heaps/1024 }
  ' "/proc/$1/smaps"
}

uptime
"$exe" --data-dir "$work/ours" --no-tutorial --ads-no-fill 2>"$work/ours.log" &
pid=$!
sleep "${SETTLE:-6}"
echo "ours: resident $(rss_mib "$pid") MiB: $(breakdown "$pid")"
grep -o "memory at rest: .*" "$work/ours.log" | sed 's/^/  /' || true
ours_rss=$(rss_mib "$pid")
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true

if [ -n "$peer" ]; then
  run_peer
  pid=$!
  sleep "${SETTLE:-6}"
  peer_rss=$(rss_mib "$pid")
  echo "peer: resident $peer_rss MiB: $(breakdown "$pid")"
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  awk -v a="$ours_rss" -v b="$peer_rss" 'BEGIN {printf "ratio ours / peer: %.2f\n", a / b}'
fi
uptime
