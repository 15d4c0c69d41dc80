#!/usr/bin/env bash
# Sets up, builds and runs every test. With --sanitize: the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, in build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLITAIRE_TESTS=ON -DSOLITAIRE_BENCH=ON -DSOLITAIRE_SANITIZE=OFF -DSOLITAIRE_WERROR=ON -DSOLITAIRE_DEBUG_CONSOLE=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DSOLITAIRE_SANITIZE=ON -DSOLITAIRE_TESTS=ON -DSOLITAIRE_BENCH=OFF -DSOLITAIRE_WERROR=ON -DSOLITAIRE_DEBUG_CONSOLE=ON)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 600
