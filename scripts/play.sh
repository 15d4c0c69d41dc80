#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF -DSOLITAIRE_DEBUG_CONSOLE=OFF >/dev/null
cmake --build build -j"$(nproc)" --target solitaire
exec ./build/solitaire "$@"
