#!/usr/bin/env bash
# scripts/check-format.sh must check the tracked files or fail with a
# message: a copy of the tree outside any clone, and a clone on a machine
# without git, both fail and say why, where they used to report 0 files and
# pass. Usage: check_format_needs_files_test.sh SOURCE-TREE
set -uo pipefail
tree=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Runs check-format.sh in folder $1 with PATH $2; it must fail, name the
# cause ($3) and claim no files checked.
expect_refusal() {
  local out status
  out=$(cd "$1" && PATH=$2 bash scripts/check-format.sh 2>&1)
  status=$?
  if [ "$status" -eq 0 ] || ! grep -q "$3" <<<"$out" || grep -q 'files as formatted' <<<"$out"; then
    echo "FAIL: check-format.sh in $1 with PATH=$2 gave status $status:" >&2
    echo "$out" >&2
    failures=$((failures + 1))
  fi
}

# Outside a clone: the scripts and one source file, no .git.
mkdir -p "$work/copy/src"
cp -r "$tree/scripts" "$tree/.clang-format" "$work/copy/"
printf 'int f();\n' >"$work/copy/src/f.h"
expect_refusal "$work/copy" "$PATH" 'is this a clone'

# In the clone, with every tool of the system except git.
mkdir "$work/bin"
for dir in /usr/local/bin /usr/bin /bin; do
  for tool in "$dir"/*; do
    name=${tool##*/}
    [ "$name" = git ] || [ -e "$work/bin/$name" ] || ln -s "$tool" "$work/bin/$name"
  done
done
expect_refusal "$tree" "$work/bin" 'git is needed'

exit "$failures"
