#!/usr/bin/env python3
"""The start of the window program against the least GTK 2 window: seconds
from starting the process until its window is visible on a private desktop
(the window tests' harness), five starts of each, alternating; prints one
JSON object with the medians.

    startup.py PROGRAM LEAST_WINDOW"""

import json
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "gui"))

from desktop import Desktop, SAMPLE_DIR, SAMPLE_FILES  # noqa: E402

STARTS = 5
DEADLINE = 60


def time_to_window(desk, exe):
    folder = tempfile.mkdtemp(dir=desk.root, prefix="start-")
    for name in SAMPLE_FILES:
        os.symlink(os.path.join(SAMPLE_DIR, name), os.path.join(folder, name))
    start = time.monotonic()
    proc = desk.spawn_program([exe], folder, dict(desk.env))
    try:
        while True:
            found = desk.tool(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)],
                              check=False)
            if found.returncode == 0 and found.stdout.strip():
                return time.monotonic() - start
            if proc.poll() is not None:
                raise AssertionError(f"{exe} ended before its window showed")
            if time.monotonic() - start > DEADLINE:
                raise AssertionError(f"no window of {exe} after {DEADLINE} s")
    finally:
        proc.kill()
        proc.wait()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, least = (os.path.abspath(p) for p in sys.argv[1:])
    desk = Desktop().start()
    try:
        times = {program: [], least: []}
        for _ in range(STARTS):
            for exe in (least, program):
                times[exe].append(time_to_window(desk, exe))
    finally:
        desk.stop()
    median = {exe: sorted(t)[len(t) // 2] for exe, t in times.items()}
    print(json.dumps({"program_seconds": median[program], "least_seconds": median[least],
                      "program_all": times[program], "least_all": times[least]}))


if __name__ == "__main__":
    main()
