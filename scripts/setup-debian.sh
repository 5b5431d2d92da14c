#!/usr/bin/env bash
# Installs the Debian 12 packages that a task needs, and makes the
# decimal-comma locale the tests run under. Safe to run again.
#
#   setup-debian.sh run       building and running the program
#   setup-debian.sh package   that, and the tools that build and check the Debian package
#   setup-debian.sh [all]     everything: that, and the test, check and benchmark tools
#
# What the program needs to build or to run is listed once, in debian/control
# (the source's Build-Depends and the package's Depends): add it there, not here.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The package names of the Build-Depends and Depends fields of debian/control,
# without versions, architecture lists and build profiles; of alternatives the
# first. debhelper-compat is the packaging tool, not the program's.
control_packages() {
  awk '/^[^ \t]/ { infield = ($0 ~ /^(Build-Depends|Depends):/) }
       infield { sub(/^[A-Za-z-]+:/, ""); print }' debian/control |
    tr ',' '\n' | sed -e 's/|.*//' -e 's/[(<[].*//' -e 's/[[:space:]]//g' |
    grep -v -e '^$' -e '^\$' -e '^debhelper-compat$'
}

# A plain assignment, so that a missing or unreadable debian/control fails
# here instead of leaving the list empty.
control=$(control_packages) ||
  { echo "setup-debian: no packages read from debian/control" >&2; exit 1; }
mapfile -t from_control <<<"$control"
run_packages=(build-essential "${from_control[@]}")

package_packages=(devscripts debhelper lintian debootstrap git)

test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libglib2.0-bin
  ffmpeg
  xvfb xauth xdotool x11-utils imagemagick
  openbox wmctrl
  at-spi2-core libatk-adaptor libgail-common python3-pyatspi python3-gi dbus dbus-x11
  fonts-dejavu-core
  locales util-linux
  clang libclang-rt-14-dev valgrind python3-erfa
  libgtk-3-dev clang-format-14 clang-tidy-14
  desktop-file-utils appstream
  chromium
)
# npm installs the web map that the GeoJSON test loads into chromium. Debian's
# npm conflicts with a nodejs that brings its own (NodeSource's), so it is
# added only where no npm is on the PATH.
command -v npm >/dev/null || test_packages+=(npm)

task=${1:-all}
case "$task" in
  run) packages=("${run_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|package|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$task" = all ] || exit 0

# A locale whose decimal separator is a comma, for the locale tests.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
