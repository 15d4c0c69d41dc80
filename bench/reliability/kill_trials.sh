#!/usr/bin/env bash
# Kill trials: N times, plays a random script in a real-time headless game,
# kills it with SIGKILL at a random moment, judges the store it left, restarts
# the game on it and judges the store again.
#   bench/reliability/kill_trials.sh N [SEED]
# Every other trial runs on a slow disk (each fsync waits SLOW_FSYNC_MS, default
# 80) so that kills also land inside the store's flushes.
# SOLITAIRE=path picks the game (default build/solitaire); KEEP=1 keeps the
# folders of failed trials. Exits non-zero when a trial lost or broke anything.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
n="${1:?usage: kill_trials.sh N [SEED]}"
seed="${2:-$RANDOM}"
game="${SOLITAIRE:-$root/build/solitaire}"
check="$here/kill_check.py"
[ -x "$game" ] || { echo "no game at $game (build it, or set SOLITAIRE)" >&2; exit 2; }
work="$(mktemp -d "${TMPDIR:-/tmp}/kill_trials.XXXXXX")"
RANDOM=$seed
in_flush=0 trials=0 losses=0 lost_steps=0 corrupt=0 faulty=0 samples=0
printf 'wait 1.5\nquit\n' > "$work/restart.txt"
slow="$work/slow_fsync.so"
cc -shared -fPIC -O2 -o "$slow" "$here/slow_fsync.c" -ldl || { echo "cannot build the slow disk" >&2; exit 2; }
export SLOW_FSYNC_MS="${SLOW_FSYNC_MS:-80}"

for ((t = 1; t <= n; t++)); do
  dir="$work/t$t"; mkdir -p "$dir/data"
  python3 "$check" script "$((seed * 1000 + t))" "$dir/play.txt"
  preload=""; [ $((t % 2)) -eq 0 ] && preload="$slow"
  SLOW_FSYNC_LOG="$dir/syncs.log" LD_PRELOAD="$preload" "$game" --headless --realtime --no-tutorial --data-dir "$dir/data" --script "$dir/play.txt" >"$dir/run1.log" 2>&1 &
  pid=$!
  python3 "$check" poll "$dir/data" "$dir/samples.log" 2>/dev/null &
  poller=$!
  # 0.3 to 12 s: start-up, the first deal, and play well past a new game.
  sleep "$(( RANDOM % 12 )).$(( RANDOM % 10 ))$(( RANDOM % 10 ))"
  sleep 0.3
  early=""
  kill -0 "$pid" 2>/dev/null || early="the game ended before the kill"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  kill "$poller" 2>/dev/null; wait "$poller" 2>/dev/null
  [ -n "$preload" ] && [ "$(tail -c1 "$dir/syncs.log" 2>/dev/null)" = B ] && in_flush=$((in_flush + 1))
  cp -r "$dir/data" "$dir/killed"
  verdict1="$(python3 "$check" killed "$dir/killed" "$dir/samples.log" "$dir/killed.json")"; ok1=$?
  "$game" --headless --data-dir "$dir/data" --script "$work/restart.txt" >"$dir/run2.log" 2>&1
  rc=$?
  verdict2="$(python3 "$check" restarted "$dir/data" "$dir/killed.json")"; ok2=$?
  trials=$((trials + 1))
  read -r loss bad s <<<"$(python3 -c 'import json,sys; a=json.loads(sys.argv[1]); b=json.loads(sys.argv[2]); print(a["loss"], int(a["corrupt"] or b["corrupt"]), a["samples"])' "$verdict1" "$verdict2")"
  samples=$((samples + s))
  [ "$loss" -gt 0 ] && { losses=$((losses + 1)); lost_steps=$((lost_steps + loss)); }
  [ "$bad" -gt 0 ] && corrupt=$((corrupt + 1))
  if [ $ok1 -ne 0 ] || [ $ok2 -ne 0 ] || [ $rc -ne 0 ] || [ -n "$early" ]; then
    faulty=$((faulty + 1))
    echo "trial $t${preload:+ (slow disk)}: restart exit $rc ${early:+($early)}"
    echo "  killed:    $verdict1"
    echo "  restarted: $verdict2"
    [ "${KEEP:-0}" = 1 ] && echo "  kept in $dir"
  fi
  [ "${KEEP:-0}" = 1 ] && [ $ok1 -eq 0 ] && [ $ok2 -eq 0 ] && [ $rc -eq 0 ] && [ -z "$early" ] && rm -rf "$dir"
  [ "${KEEP:-0}" = 1 ] || rm -rf "$dir"
done

echo "kill trials: $trials (seed $seed), losses: $losses ($lost_steps steps), corrupt stores: $corrupt, trials with any fault: $faulty, store samples: $samples, killed inside a flush: $in_flush"
[ "${KEEP:-0}" = 1 ] || rm -rf "$work"
[ $faulty -eq 0 ]
