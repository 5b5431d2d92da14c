#!/usr/bin/env bash
# The package as a user gets it: in a fresh Debian 12 chroot, `apt-get install
# ./constellation-lines_*.deb` pulls in its dependencies (listed), the
# installed program converts the installed sample on its command line and
# through its window and draws its chart, and `apt-get remove`, `purge` and `autoremove --purge`
# leave nothing of it.
#
# Usage: installed_test.sh DEB [PROGRAM]
#   PROGRAM: the tested build's program; it converts the sample here the same
#   way, and the installed program must write the same bytes.
# Needs root (sudo otherwise), debootstrap and network access to the Debian mirror.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo bash "$0" "$@"  # chroot, mount
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
tested=${2:+$(realpath "$2")}
source "$here/chroot.sh"
source "$here/reference.sh"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Every path of the system, without the kernel's file systems, scratch space,
# logs, and the state and caches of apt and dpkg.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run \
    -o -path ./tmp -o -path ./var/tmp -o -path ./var/log -o -path ./var/cache/apt \
    -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/cache/debconf \) -prune \
    -o -print) | sort >"$1"
}

make_chroot
work=$(mktemp -d)
trap 'rm -rf "$work"; remove_chroot' EXIT

reference=
[ -z "$tested" ] || reference=$(reference_line_file "$tested" "$work/reference")
before=$work/before
in_root apt-get update -qq
snapshot "$before"
installed_packages >"$before.packages"

# Install as a user would; first what it needs without the recommended packages.
cp "$deb" "$root/tmp/"
needed=$(in_root sh -c "cd /tmp && apt-get install -s --no-install-recommends ./${deb##*/}" | grep -c '^Inst ')
start=$SECONDS
in_root sh -c "cd /tmp && apt-get install -y -q ./${deb##*/}" >"$before.install.log" 2>&1 ||
  { cat "$before.install.log" >&2; exit 1; }
save_archives
installed_packages | comm -13 "$before.packages" - >"$before.pulled"
echo "apt-get install ./${deb##*/} pulled in $(($(wc -l <"$before.pulled") - 1)) packages besides it," \
  "$((needed - 1)) of them without the recommended ones ($((SECONDS - start)) s):"
grep -v '^constellation-lines$' "$before.pulled" | paste -sd ' ' | fold -s -w 100
# A user's system gets no compiler, build tool or header package.
if grep -E -e '-dev$' -e '^(build-essential|cmake|gcc|g\+\+|cpp|make)(-[0-9]+)?$' "$before.pulled"; then
  fail "the package pulls in build packages (above)"
fi

# The command line converts the installed sample, with no display and no X
# server on the system.
mkdir -p "$root/root/cli"
sample=/usr/share/constellation-lines/sample
if said=$(in_root sh -c "cd /root/cli && constellation-lines convert --figure $sample/DefaultConstL.txt \
    --lines lines.cln --catalogue $sample/vlt_xhip_hr.dat"); then
  [ "$said" = "Completed!" ] || fail "convert printed \"$said\", not \"Completed!\""
  echo "command line: convert printed $said"
else
  fail "convert of the installed sample failed"
fi
same_as_reference "$root/root/cli/lines.cln" "the command line's line file"
# The chart draws the sky from the installed sample with the package's
# cairo: a PNG of the default size (signature, IHDR width 1600, height 900).
if in_root sh -c "cd /root/cli && constellation-lines chart --figure $sample/DefaultConstL.txt \
    --catalogue $sample/vlt_xhip_hr.dat --out sky.png"; then
  header=$(head -c 24 "$root/root/cli/sky.png" | od -An -tx1 | tr -d ' \n')
  if [ "$header" = 89504e470d0a1a0a0000000d4948445200000640""00000384 ]; then
    echo "command line: chart drew a 1600x900 PNG"
  else
    fail "chart wrote no 1600x900 PNG (header $header)"
  fi
else
  fail "chart of the installed sample failed"
fi
rm -rf "$root/root/cli"

# The window converts the installed sample in a working folder.
in_root apt-get install -y -q --no-install-recommends xvfb xauth xdotool >"$work/x.log" 2>&1 ||
  { cat "$work/x.log" >&2; exit 1; }
in_root apt-mark auto xvfb xauth xdotool >/dev/null
save_archives
mkdir -p "$root/root/sky"
cp "$root"/usr/share/constellation-lines/sample/* "$root/root/sky/"
cp "$here/convert_in_window.sh" "$root/tmp/"
in_root sh -c 'cd /root/sky && sh /tmp/convert_in_window.sh constellation-lines' ||
  fail "the installed program did not convert the sample in its window"
same_as_reference "$root/root/sky/DefaultConstL.cln" "the installed program's line file"
rm -rf "$root/root/sky" "$root/tmp/convert_in_window.sh" "$root/tmp/${deb##*/}"

# Remove: the package's files go; purge and autoremove: the system is as before.
in_root dpkg -L constellation-lines >"$work/owned"
in_root apt-get remove -y -q constellation-lines >/dev/null
left=$(while read -r p; do [ ! -e "$root$p" ] || [ -d "$root$p" ] || echo "$p"; done <"$work/owned")
[ -z "$left" ] || fail "apt-get remove left files of the package: $left"
# Without configuration files the package is gone with remove; else purge.
if in_root dpkg-query -W constellation-lines >/dev/null 2>&1; then
  in_root apt-get purge -y -q constellation-lines >/dev/null
else
  echo "apt-get remove left no configuration files to purge"
fi
in_root apt-get autoremove --purge -y -q >/dev/null
snapshot "$before.purged"
# dbus adds its system user when installed and keeps it when purged, as
# Debian does with every system user; the account files' backups stay.
accounts='\./etc/(passwd|group|shadow|gshadow)-$'
diff "$before" "$before.purged" | grep '^[<>]' >"$before.diff" || true
if grep -q -E "^> $accounts" "$before.diff"; then
  echo "left by a dependency: the account files' backups" \
    "$(grep -E "^> $accounts" "$before.diff" | cut -c3- | paste -sd ' ')"
fi
if grep -v -E "^> $accounts" "$before.diff" >"$before.unexpected"; then
  fail "after purge and autoremove the system differs from before the install (< gone, > new):"
  cat "$before.unexpected" >&2
fi
installed_packages | diff -q "$before.packages" - >/dev/null ||
  fail "after autoremove the installed packages differ from before the install"
[ -z "$(grep -i constellation "$before.purged")" ] || fail "files named after the program remain"

[ "$failures" -eq 0 ] || exit 1
echo "installed package: converted the sample on its command line and in its window, drew its chart; remove, purge and autoremove left nothing"
