#!/usr/bin/env python3
"""A whole run through the real window: starts the program on a private
desktop (the window tests' harness under tests/gui) in a fresh folder holding
the generated catalogue and a figure file as DefaultConstL.txt, clicks Convert
with the pointer and times until the line file stands complete, then checks
that the status reads "Completed!". Three runs, each in a fresh program;
prints one JSON object with the median.

    gui_run.py PROGRAM INPUT_FOLDER LINES"""

import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "gui"))

from desktop import Desktop  # noqa: E402
from program import Program  # noqa: E402

LINE_BYTES = 36  # "%8.5f %8.4f %8.5f %8.4f" and LF
DEADLINE = 900
RUNS = 3


def read(path):
    with open(path, "rb") as f:
        return f.read()


def timed_run(desk, exe, files, lines):
    """Seconds from the click on Convert until the line file stands complete
    (it takes its name only at the end of the run); then the status must read
    "Completed!". The file is watched, not the window, so that the watching
    adds no work to the program's event loop."""
    program = Program(desk, exe, files)
    try:
        output = program.path("DefaultConstL.cln")
        if os.path.exists(output):
            raise AssertionError("a line file is there before the run")
        x, y = program.center(program.button("Convert"))
        program.move_to(x, y)
        start = time.monotonic()
        program.xdotool("click", "1")
        while not (os.path.exists(output) and os.path.getsize(output) == lines * LINE_BYTES):
            if time.monotonic() - start > DEADLINE:
                raise AssertionError(f"no complete line file after {DEADLINE} s")
            if not program.running():
                raise AssertionError("the program ended during the run")
            time.sleep(0.001)
        seconds = time.monotonic() - start
        program.wait_status("Completed!")
        return seconds
    finally:
        program.stop()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    exe, inputs, lines = os.path.abspath(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    files = {"vlt_xhip_hr.dat": read(os.path.join(inputs, "vlt_xhip_hr.dat")),
             "DefaultConstL.txt": read(os.path.join(inputs, f"figures_{lines}.txt"))}
    desk = Desktop().start()
    try:
        times = sorted(timed_run(desk, exe, files, lines) for _ in range(RUNS))
    finally:
        desk.stop()
    seconds = times[len(times) // 2]
    print(json.dumps({"lines": lines, "seconds": seconds, "lines_per_second": lines / seconds,
                      "all_seconds": times}))


if __name__ == "__main__":
    main()
