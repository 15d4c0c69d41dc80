#!/usr/bin/env bash
# Robot soak: GAMES whole games through the script driver under
# AddressSanitizer and LeakSanitizer, played by the random legal-move command
# `play` with undo, hints, new games of every kind, popups, layout turns and
# pauses in between.
#   bench/reliability/soak.sh GAMES [SEED]
# WORKERS=N plays them in N data folders at once (default 4), each its share
# in a row, PER_PROCESS games per game process (default 200; each process
# quits so LeakSanitizer judges it, and the next goes on from its store);
# MINUTES=M starts no new process after M minutes. SOLITAIRE=path picks a sanitizer build of the game (default
# build-soak/solitaire, configured and built here when missing); KEEP=DIR
# keeps the processes' folders; MEMORY_LIMIT=MB (default 4096) is the resident
# size at which a process counts as a runaway: its threads' stacks are written
# to its folder and it is killed. Exits non-zero on a crash, a leak, a stuck
# table, a runaway or a script that broke.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
games="${1:?usage: soak.sh GAMES [SEED]}"
seed="${2:-$RANDOM}"
game="${SOLITAIRE:-$root/build-soak/solitaire}"
if [ -z "${SOLITAIRE:-}" ] && [ ! -x "$game" ]; then
  cmake -S "$root" -B "$root/build-soak" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLITAIRE_SANITIZE=ON \
    -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF >/dev/null
  cmake --build "$root/build-soak" --target solitaire -j4
fi
exec python3 "$here/soak.py" "$games" --workers "${WORKERS:-4}" --per-process "${PER_PROCESS:-200}" \
  --minutes "${MINUTES:-0}" --seed "$seed" --game "$game" ${KEEP:+--keep "$KEEP"} \
  ${MEMORY_LIMIT:+--memory-limit "$MEMORY_LIMIT"}
