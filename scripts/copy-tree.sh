#!/usr/bin/env bash
# Copies the tree as it stands, tracked and new files alike, into DEST,
# without what git ignores (build folders, run/), so that nothing built in
# the worktree leaks into what is made from the copy.
#
# Usage: copy-tree.sh DEST
set -euo pipefail
dest=$(mkdir -p "$1" && cd "$1" && pwd)
cd "$(dirname "$0")/.."
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf - | tar -xf - -C "$dest"
