#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs each for SECONDS
# (default 60), from its committed seeds, at most JOBS at a time (-j, default
# all at once). Prints per target the executions, executions a second, the
# corpus size at the end and the findings (crash, hang over 2 s, leak, over
# 512 MB); findings are kept in build-fuzz/fuzz-findings/TARGET/. Exit 1 on a
# finding.
#
#   bash bench/fuzz/run.sh 600
#   bash bench/fuzz/run.sh -j 6 600                 # six targets at a time
#   bash bench/fuzz/run.sh 20 fuzz_image fuzz_bundle     # only these
set -uo pipefail
cd "$(dirname "$0")/../.."
jobs=0
if [ "${1:-}" = "-j" ]; then
  jobs="${2:?-j needs a number}"
  shift 2
fi
seconds="${1:-60}"
shift || true
build=${FUZZ_BUILD:-build-fuzz}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOLITAIRE_FUZZ=ON -DSOLITAIRE_TESTS=OFF -DSOLITAIRE_BENCH=OFF >/dev/null || exit 2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
[ "$jobs" -gt 0 ] || jobs=${#targets[@]}
build_jobs=$(nproc)
[ "$jobs" -lt "$build_jobs" ] && build_jobs=$jobs
cmake --build "$build" -j"$build_jobs" --target "${targets[@]}" >"$build/fuzz-build.log" 2>&1 ||
  { tail -30 "$build/fuzz-build.log"; exit 2; }

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out="$build/fuzz-findings"
running=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  mkdir -p "$out/$target" "$build/fuzz-corpus/$name"
  rm -f "$out/$target"/{crash,leak,timeout,oom,slow-unit}-* "$out/$target/log"
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  # New inputs go to the build's corpus; the committed seeds are only read.
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=512 -malloc_limit_mb=512 \
    -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_final_stats=1 \
    -artifact_prefix="$out/$target/" "$build/fuzz-corpus/$name" "fuzz/corpus/$name" >"$out/$target/log" 2>&1 &
  running=$((running + 1))
done
wait

status=0
printf '%-24s %12s %8s %7s %9s\n' target executions exec/s corpus findings
for target in "${targets[@]}"; do
  log="$out/$target/log"
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | awk '{s+=$1} END {print s+0}')
  [ "$runs" = 0 ] && runs=$(grep -oE '#[0-9]+' "$log" | tail -1 | tr -d '#')
  corpus=$(grep -oE 'corp: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+')
  findings=$(find "$out/$target" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' \
    -o -maxdepth 1 -name 'oom-*' | wc -l)
  printf '%-24s %12s %8s %7s %9s\n' "$target" "${runs:-0}" "$(( ${runs:-0} / seconds ))" "${corpus:-0}" "$findings"
  [ "$findings" -gt 0 ] && { status=1; ls "$out/$target" | grep -E '^(crash|leak|timeout|oom)-' | sed 's/^/    /'; }
done
exit $status
