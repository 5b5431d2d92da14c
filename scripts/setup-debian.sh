#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the benchmarks need,
# and makes the decimal-comma locale the tests run under. Safe to run again.
set -euo pipefail

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgtk2.0-dev libgdk-pixbuf-2.0-dev libglib2.0-bin libglib2.0-dev-bin librsvg2-bin
  xvfb xauth xdotool x11-utils imagemagick
  openbox wmctrl
  at-spi2-core libatk-adaptor libgail-common python3 python3-pyatspi python3-gi dbus dbus-x11
  fonts-dejavu-core fonts-liberation
  locales util-linux
  clang libclang-rt-14-dev valgrind liberfa-dev
  libgtk-3-dev clang-format-14 clang-tidy-14
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale whose decimal separator is a comma, for the locale tests.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen >/dev/null
fi
