#!/usr/bin/env bash
# scripts/setup-debian.sh takes what the program needs from debian/control;
# without that file it must fail and say so, where it used to install only
# build-essential and pass. Usage: setup_needs_control_test.sh SOURCE-TREE
set -uo pipefail
tree=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$tree/scripts" "$work/"
out=$(cd "$work" && bash scripts/setup-debian.sh run 2>&1)
status=$?
if [ "$status" -eq 0 ] || ! grep -q 'debian/control' <<<"$out"; then
  echo "FAIL: setup-debian.sh without debian/control gave status $status:" >&2
  echo "$out" >&2
  exit 1
fi
