#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format 14 makes of it
# with .clang-format. Usage: scripts/check-format.sh [file ...]
# (default: every tracked .cpp and .h file, which needs git and a clone).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$#" -gt 0 ]; then
  files=("$@")
else
  command -v git >/dev/null || { echo "check-format: git is needed to list the tracked files" >&2; exit 1; }
  # A plain assignment, so that a failure of git fails the script.
  list=$(git ls-files -- '*.cpp' '*.h') ||
    { echo "check-format: no file list from git (is this a clone?)" >&2; exit 1; }
  mapfile -t files <<<"$list"
  [ -n "$list" ] || files=()
fi
if [ "${#files[@]}" -eq 0 ]; then
  echo "check-format: no files to check" >&2
  exit 1
fi
clang-format-14 --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} files as formatted"
