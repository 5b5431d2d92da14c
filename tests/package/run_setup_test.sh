#!/usr/bin/env bash
# The README's run command on a fresh Debian 12 chroot: `scripts/run.sh`
# installs only what building and running need (listed; no test, check,
# fuzz or packaging tool), builds the program, and the program it built
# converts the sample in its window.
#
# Usage: run_setup_test.sh [PROGRAM]
#   PROGRAM: the tested build's program; the freshly built one must write
#   the same line file.
# Needs root (sudo otherwise), debootstrap and network access to the Debian mirror.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo bash "$0" "$@"  # chroot, mount
here=$(cd "$(dirname "$0")" && pwd)
tested=${1:+$(realpath "$1")}
source "$here/chroot.sh"
source "$here/reference.sh"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

make_chroot
work=$(mktemp -d)
trap 'rm -rf "$work"; remove_chroot' EXIT
reference=
[ -z "$tested" ] || reference=$(reference_line_file "$tested" "$work/reference")

bash "$here/../../scripts/copy-tree.sh" "$root/root/src"
installed_packages >"$work/before"
start=$SECONDS
if ! in_root sh -c 'cd /root/src && bash scripts/run.sh --build-only' >"$work/run.log" 2>&1; then
  tail -n 40 "$work/run.log" >&2
  echo "FAIL: scripts/run.sh did not build the program on a fresh Debian 12; if a package is" \
    "missing, it belongs in debian/control (Build-Depends, or the package's Depends)" >&2
  exit 1
fi
save_archives
installed_packages | comm -13 "$work/before" - >"$work/pulled"
echo "scripts/run.sh installed $(wc -l <"$work/pulled") packages and built the program ($((SECONDS - start)) s)"
# What only the tests, the checks, the benchmarks, the fuzzers or the package need.
if grep -E '^(clang|libclang|llvm|valgrind|libgtest|libgmock|googletest|libbenchmark|python3-erfa|xvfb|xdotool|openbox|libgtk-3-dev|lintian|debhelper|devscripts|debootstrap|appstream|desktop-file-utils|python3-pyatspi)' \
  "$work/pulled"; then
  fail "scripts/run.sh installs packages that building and running do not need (above)"
fi

# The program it built runs: its window converts the sample.
in_root apt-get install -y -q --no-install-recommends xvfb xauth xdotool >"$work/x.log" 2>&1 ||
  { cat "$work/x.log" >&2; exit 1; }
mkdir -p "$root/root/sky"
cp "$root"/root/src/sample/{vlt_xhip_hr.dat,DefaultConstL.txt} "$root/root/sky/"
in_root sh -c 'cd /root/sky && sh /root/src/tests/package/convert_in_window.sh /root/src/build-run/app/constellation-lines' ||
  fail "the program that scripts/run.sh built did not convert the sample in its window"
same_as_reference "$root/root/sky/DefaultConstL.cln" "the line file of the program that scripts/run.sh built"

[ "$failures" -eq 0 ] || exit 1
echo "scripts/run.sh: built and ran the program on a fresh Debian 12 with only its own packages"
