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
  --target vzv_bench vzv_peak_memory vzv_pump_bench vzv_viewer_bench vzv_least_window vzv_label_window \
  vzv_builder_window vzv_map_watch \
  vzv_erfa_convert vzv_plain_files constellation-lines

# The program before its series ran on workers, for the series benchmarks
# (VZV_BEFORE_REV: another commit to compare with).
before_rev=${VZV_BEFORE_REV:-c11abff}
before=$build/before-$before_rev
if [ ! -x "$before/build/app/constellation-lines" ]; then
  rm -rf "$before"
  mkdir -p "$before/src"
  git archive "$before_rev" | tar -x -C "$before/src"
  quietly before-configure cmake -S "$before/src" -B "$before/build" -DCMAKE_BUILD_TYPE=Release \
    -DVZV_BUILD_TESTS=OFF
  quietly before-build cmake --build "$before/build" -j "$(nproc)" --target constellation-lines
fi

# The timed benchmarks run pinned to one processor (the last one, or
# VZV_BENCH_CPU), so that they are not moved between cores mid-measurement.
pin=()
if command -v taskset >/dev/null; then
  pin=(taskset -c "${VZV_BENCH_CPU:-$(($(nproc) - 1))}")
fi

# The machine may be shared: its load when the measuring starts goes into the
# table beside the load at its end.
cut -d' ' -f1-3 /proc/loadavg >"$results/load_at_start"
echo "Running the benchmarks (about two minutes)..." >&2
quietly bench "${pin[@]}" "$build/bench/vzv_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/bench.json" --benchmark_out_format=json
# The sky viewer's redraw (cairo only, no display).
quietly viewer "${pin[@]}" "$build/bench/vzv_viewer_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$results/viewer.json" --benchmark_out_format=json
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

# Series of epochs on the processors of VZV_BENCH_CPUS (default: all), the
# one-epoch runs pinned as above; a few minutes, and about 2.5 GB of disk for
# a moment.
echo "Timing the series of epochs (a few minutes)..." >&2
if ! VZV_BENCH_CPU="${pin[2]:-}" python3 bench/series_scale.py "$build/app/constellation-lines" \
    "$before/build/app/constellation-lines" "$build/bench/vzv_erfa_convert" \
    "$build/bench/vzv_plain_files" sample "$build/bench/series" >"$results/series.json" \
    2>"$results/series.log"; then
  echo "The series benchmarks failed; see $results/series.log" >&2
  echo '{"error": "failed"}' >"$results/series.json"
fi

# A time-lapse chart against as many one-epoch charts, one after the other
# and all at once (xargs -P), on the processors of VZV_BENCH_CPUS (default:
# all) and on four of them, and on one worker; about two minutes.
echo "Timing the time-lapse chart (about two minutes)..." >&2
if ! python3 bench/time_lapse.py "$build/app/constellation-lines" sample "$build/bench/time_lapse" \
    >"$results/time_lapse.json" 2>"$results/time_lapse.log"; then
  echo "The time-lapse benchmark failed; see $results/time_lapse.log" >&2
  echo '{"error": "failed"}' >"$results/time_lapse.json"
fi

# The frame of date against the catalogue's, one-epoch convert and a
# time-lapse, the two frames taking turns; about a minute.
echo "Timing the frame of date (about a minute)..." >&2
if ! VZV_BENCH_CPU="${pin[2]:-}" python3 bench/frame_of_date.py "$build/app/constellation-lines" \
    sample "$build/bench/frame_of_date" >"$results/frame_of_date.json" \
    2>"$results/frame_of_date.log"; then
  echo "The frame-of-date benchmark failed; see $results/frame_of_date.log" >&2
  echo '{"error": "failed"}' >"$results/frame_of_date.json"
fi

# Videos of the sky (MP4 and WebM) against the time-lapse of PNG pictures,
# and the peak memory of 1001 frames against 101; about a minute.
echo "Timing the videos (about a minute)..." >&2
if ! python3 bench/video.py "$build/app/constellation-lines" sample "$build/bench/video" \
    >"$results/video.json" 2>"$results/video.log"; then
  echo "The video benchmark failed; see $results/video.log" >&2
  echo '{"error": "failed"}' >"$results/video.json"
fi

VZV_BENCH_PINNED="${pin[*]}" python3 bench/make_table.py "$results" bench/results.md
