#!/usr/bin/env bash
# Writes docs/window.png: the main window with its title bar and frame, as it
# opens on a copy of the sample data, shown on a private Xvfb screen under the
# openbox window manager; with "view", docs/viewer.png: the sky viewer opened
# at epoch -50000. Builds nothing.
# Usage: scripts/screenshot.sh [view] [PROGRAM]   (default build/app/constellation-lines)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
args=()
out=$root/docs/window.png
if [ "${1:-}" = view ]; then
  args=(view --epoch -50000)
  out=$root/docs/viewer.png
  shift
fi
program=${1:-build/app/constellation-lines}
[ -x "$program" ] || { echo "no program at $program (build it first, or pass its path)" >&2; exit 1; }
program=$(realpath "$program")

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_until() {
  local limit=$(( $(date +%s) + $1 )); shift
  until "$@" >/dev/null 2>&1; do
    if [ "$(date +%s)" -ge "$limit" ]; then echo "timed out waiting for: $*" >&2; exit 1; fi
    sleep 0.1
  done
}

# Xvfb on a free display, whose number it writes once it is ready.
setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_until 30 grep -q . "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
unset DBUS_SESSION_BUS_ADDRESS GTK_MODULES XAUTHORITY WAYLAND_DISPLAY
export HOME=$work/home LC_ALL=C.UTF-8
mkdir -p "$HOME"

setsid openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until 30 wmctrl -m
xdotool mousemove 0 0   # no hint under the pointer

mkdir "$work/run"
cp sample/vlt_xhip_hr.dat sample/DefaultConstL.txt "$work/run/"
(cd "$work/run" && exec setsid "$program" "${args[@]}" >"$work/program.log" 2>&1) &
pids+=($!)
window_of_program() { wmctrl -lp | awk -v pid="$1" '$3 == pid { print $1; exit }' | grep .; }
wait_until 30 window_of_program "${pids[-1]}"
wid=$(window_of_program "${pids[-1]}")
sleep 1   # let it paint

mkdir -p "$(dirname "$out")"
import -window "$wid" -frame "$out"
echo "wrote $out ($(identify -format '%wx%h' "$out"))"
