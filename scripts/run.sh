#!/usr/bin/env bash
# Installs what building and running need, builds the program alone in
# build-run/, and starts the window in run/, a working folder that holds a
# copy of the sample data. With --build-only it stops after the build.
set -euo pipefail
cd "$(dirname "$0")/.."

start=yes
[ "${1:-}" != --build-only ] || start=no
if [ "$start" = yes ] && [ -z "${DISPLAY:-}" ]; then
  echo "No X display (DISPLAY is not set): start this from a desktop session." >&2
  exit 1
fi

bash scripts/setup-debian.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZV_BUILD_TESTS=OFF >/dev/null
cmake --build build-run -j "$(nproc)" --target constellation-lines
[ "$start" = yes ] || exit 0

mkdir -p run
for f in vlt_xhip_hr.dat DefaultConstL.txt; do
  [ -e "run/$f" ] || cp "sample/$f" "run/$f"
done
cd run
exec ../build-run/app/constellation-lines
