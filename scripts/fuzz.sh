#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# bounded time. The grown corpus stays in build-fuzz/corpus/<target>/ between
# runs; the committed seeds in fuzz/corpus/<target>/ are only read. A crash
# or a broken invariant is saved in build-fuzz/artifacts/<target>/ and makes
# the script fail.
#
# Usage: scripts/fuzz.sh [seconds per target, default 20] [target ...]
# Set FUZZ_PARALLEL=1 to run the targets at the same time, one process each.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  targets=(catalogue_loader number_rules figure_lines conversion_run line_format hip_figure)
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZV_BUILD_FUZZERS=ON -DVZV_BUILD_WINDOW=OFF -DVZV_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/%/_fuzzer}"

run_one() {
  local target=$1
  local corpus=build-fuzz/corpus/$target artifacts=build-fuzz/artifacts/$target
  local log=build-fuzz/logs/$target.log
  mkdir -p "$corpus" "$artifacts" build-fuzz/logs
  # Files are written and read on every input; the fuzzers use /dev/shm when
  # it is there (see fuzz/fuzz_support.h).
  "build-fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "fuzz/corpus/$target" \
    >"$log" 2>&1 || return
  # A target that ran no input checked nothing.
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ "${runs:-0}" -gt 0 ] || { echo "$target: no input was run" >>"$log"; return 1; }
}

summary() {
  local target=$1 status=$2 log=build-fuzz/logs/$1.log
  local runs rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-18s %6ss %12s runs %8s exec/s  %s\n' "$target" "$seconds" "${runs:-?}" "${rate:-?}" \
    "$([ "$status" -eq 0 ] && echo ok || echo "FAILED, see $log")"
  if [ "$status" -ne 0 ]; then grep -E 'invariant broken|ERROR|SUMMARY|Test unit written|no input was run' "$log" | head -5; fi
}

failed=0
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  declare -A pids
  for t in "${targets[@]}"; do run_one "$t" & pids[$t]=$!; done
  for t in "${targets[@]}"; do
    status=0; wait "${pids[$t]}" || status=$?
    summary "$t" "$status"; [ "$status" -eq 0 ] || failed=1
  done
else
  for t in "${targets[@]}"; do
    status=0; run_one "$t" || status=$?
    summary "$t" "$status"; [ "$status" -eq 0 ] || failed=1
  done
fi
# The work folders of fuzzer processes that crashed (each name holds its pid).
for dir in /dev/shm/vzv-fuzz-* "${TMPDIR:-/tmp}"/vzv-fuzz-*; do
  [ -d "$dir" ] || continue
  pid=${dir##*/vzv-fuzz-}
  pid=${pid%%-*}
  case $pid in '' | *[!0-9]*) continue ;; esac
  kill -0 "$pid" 2>/dev/null || rm -rf -- "$dir"
done
exit "$failed"
