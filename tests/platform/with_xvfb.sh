#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own, which ends with it.
set -euo pipefail
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 30 number <"$fifo"
# No accessibility bridge: GTK 3 has one built in, which would start a D-Bus
# session of its own that outlives the run. These tests read ATK directly.
DISPLAY=":$number" NO_AT_BRIDGE=1 "$@"
