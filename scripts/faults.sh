#!/usr/bin/env bash
# Fault injection and crash consistency of whole conversions, in build/:
# every I/O call of a run failed in turn (the windowless run and the command
# line's convert), two runs at once in one folder, and long runs killed at
# spread-out moments (windowless, convert, a series of epochs on workers,
# and through the window). Prints how many calls were failed
# and how many kills were made; fails on any file lost or broken.
# Usage: scripts/faults.sh [--long]   (default: the bounded mode that
# scripts/test.sh runs, a few minutes on two cores)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=bounded
case "${1:-}" in
  '') ;;
  --long) mode=long ;;
  *) echo "usage: $0 [--long]" >&2; exit 2 ;;
esac
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target fault_run vzv_fault_shim vzv_files vzv_conversion \
  vzv_catalogue vzv_astrometry vzv_cli constellation-lines
faults=tests/faults
driver=build/tests/faults/fault_run
long=()
kills=(--kills 60 --streams 2)
window_kills=3
if [ "$mode" = long ]; then
  long=(--long)
  kills=(--kills 600 --streams "$jobs")
  window_kills=12
fi

python3 "$faults/inject_faults.py" --driver "$driver" --shim build/tests/faults/vzv_fault_shim.so \
  --libraries build/files/libvzv_files.a build/conversion/libvzv_conversion.a \
  build/catalogue/libvzv_catalogue.a build/astrometry/libvzv_astrometry.a build/cli/libvzv_cli.a \
  --cli build/app/constellation-lines --jobs "$jobs" "${long[@]}"
python3 "$faults/two_runs.py" --driver "$driver" --cli build/app/constellation-lines --rounds "$([ "$mode" = long ] && echo 200 || echo 20)"
python3 "$faults/kill_runs.py" --driver "$driver" --cli build/app/constellation-lines "${kills[@]}"
python3 "$faults/kill_series.py" --cli build/app/constellation-lines \
  --kills "$([ "$mode" = long ] && echo 200 || echo 20)"
# Through the window, on a private Xvfb desktop; Debian's own Python has the
# accessibility bindings. The whole output only when it fails.
log=build/tests/faults/window_kills.log
if VZV_WINDOW_KILLS=$window_kills /usr/bin/python3 "$faults/test_window_kills.py" \
    build/app/constellation-lines >"$log" 2>&1; then
  grep -o 'window kills:.*' "$log"
else
  cat "$log" >&2
  echo "window kills: FAILED (above)" >&2
  exit 1
fi
