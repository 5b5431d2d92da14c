#!/usr/bin/env bash
# Runs clang-tidy 14 with the checks of .clang-tidy over every C++ source of
# the tree; any warning fails. Three compilation databases, configured (not
# built) under build-tidy/: the GTK 2 build with tests and benchmarks, the
# GTK 3 build for the code that differs with the GTK version, and the clang
# build of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

cmake -S . -B build-tidy -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DVZV_BUILD_BENCHMARKS=ON >/dev/null
cmake -S . -B build-tidy/gtk3 -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DVZV_GTK=3 >/dev/null
cmake -S . -B build-tidy/fuzz -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVZV_BUILD_FUZZERS=ON -DVZV_BUILD_WINDOW=OFF -DVZV_BUILD_TESTS=OFF >/dev/null

# Prints the sources of database $1 whose path below the tree matches $2.
sources() {
  python3 - "$1/compile_commands.json" "$root" "$2" <<'PY'
import json, re, sys
database, root, pattern = sys.argv[1], sys.argv[2] + "/", re.compile(sys.argv[3])
files = {entry["file"] for entry in json.load(open(database))}
for f in sorted(files):
    if f.startswith(root) and pattern.match(f[len(root):]):
        print(f)
PY
}

# Runs clang-tidy on the sources of database $1 matching $2, nproc at a time.
tidy() {
  local list
  list=$(sources "$1" "$2")
  [ -n "$list" ] || { echo "no sources match $2 in $1" >&2; exit 1; }
  echo "clang-tidy: $(wc -l <<<"$list") files of $1"
  # Without clang's count of the warnings that the header filter hid.
  xargs -P "$jobs" -n 1 clang-tidy-14 -p "$1" --quiet <<<"$list" 2>&1 |
    { grep -Ev '^[0-9]+ warnings? generated\.$' || true; }
  return "${PIPESTATUS[0]}"
}

status=0
tidy build-tidy '(app|astrometry|bench|catalogue|chart|cli|conversion|files|platform|tests|video|viewer|window)/' || status=1
tidy build-tidy/gtk3 '(app|platform|viewer|window|tests/platform)/' || status=1
tidy build-tidy/fuzz 'fuzz/' || status=1
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: warnings above" >&2
  exit 1
fi
echo "clang-tidy: clean"
