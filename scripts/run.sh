#!/usr/bin/env bash
# Installs what the build needs, builds, and starts the window in run/, a
# working folder that holds a copy of the sample data.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  echo "No X display (DISPLAY is not set): start this from a desktop session." >&2
  exit 1
fi

bash scripts/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target constellation-lines

mkdir -p run
for f in vlt_xhip_hr.dat DefaultConstL.txt; do
  [ -e "run/$f" ] || cp "sample/$f" "run/$f"
done
cd run
exec ../build/app/constellation-lines
