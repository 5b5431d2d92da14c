#!/bin/sh
# Converts the figure file in the current folder through the window, as a
# user would: starts PROGRAM on a private X server, presses Return on Convert
# (the button that has the focus when the window opens) and waits for the
# line file. The folder holds vlt_xhip_hr.dat and DefaultConstL.txt.
#
# Usage: convert_in_window.sh PROGRAM
set -eu
program=$1
[ "${IN_XVFB:-}" = 1 ] || exec env IN_XVFB=1 xvfb-run -a -s '-screen 0 800x600x24' sh "$0" "$@"

rm -f DefaultConstL.cln Error.txt
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Constellation Figures$' | head -n 1)
xdotool windowfocus --sync "$window"
xdotool key Return

# The line file appears, whole, when the run ends.
i=0
until [ -e DefaultConstL.cln ]; do
  i=$((i + 1))
  [ "$i" -le 600 ] || { echo "no line file after 60 s" >&2; exit 1; }
  sleep 0.1
done
kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT
echo "window run: $(wc -l <DefaultConstL.cln) lines in DefaultConstL.cln, $(wc -l <Error.txt) in Error.txt"
