#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/), generates their inputs,
# runs every benchmark and prints one table, also written to bench/results.md.
# The raw outputs stay in build-bench/bench/results/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
build=build-bench
results=$build/bench/results
mkdir -p "$results"

# Runs a step with its output in a log, shown only when the step fails.
quietly() {
  local log=$results/$1.log
  shift
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "failed: $*" >&2
    exit 1
  fi
}

quietly configure cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DVZV_BUILD_BENCHMARKS=ON -DVZV_BUILD_WINDOW=ON
quietly build cmake --build "$build" -j "$(nproc)" \
  --target vzv_bench vzv_peak_memory vzv_pump_bench vzv_least_window vzv_label_window vzv_map_watch \
  constellation-lines

# The timed benchmarks run pinned to one processor (the last one, or
# VZV_BENCH_CPU), so that they are not moved between cores mid-measurement.
pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c "${VZV_BENCH_CPU:-$(($(nproc) - 1))}")
fi

echo "Running the benchmarks (about two minutes)..." >&2
quietly bench "${pin[@]}" "$build/bench/vzv_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/bench.json" --benchmark_out_format=json
"${pin[@]}" "$build/bench/vzv_peak_memory" 0 100000 1000000 >"$results/peak_memory.json"
# The event pump on a private X server.
quietly pump xvfb-run -a "$build/bench/vzv_pump_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/pump.json" --benchmark_out_format=json
# The window harness needs the system Python, which has the GObject bindings.
# It pins the program's main thread to the processor of the benchmarks above.
if ! VZV_BENCH_CPU="${pin[2]:-}" /usr/bin/python3 bench/gui_run.py "$build/app/constellation-lines" "$build/bench/inputs" \
    100000 >"$results/gui.json" 2>"$results/gui.log"; then
  echo "The window run failed; see $results/gui.log" >&2
  /usr/bin/python3 -c 'import json, sys; print(json.dumps({"error": "failed: " + sys.argv[1]}))' \
    "$(tail -n 1 "$results/gui.log")" >"$results/gui.json"
fi

if ! /usr/bin/python3 bench/startup.py "$build/app/constellation-lines" \
    "$build/bench/vzv_least_window" >"$results/startup.json" 2>"$results/startup.log"; then
  echo "The start measurement failed; see $results/startup.log" >&2
  echo '{"error": "failed"}' >"$results/startup.json"
fi

VZV_BENCH_PINNED="${pin[*]}" python3 bench/make_table.py "$results" bench/results.md
