#!/usr/bin/env python3
"""The start of the window program against the least GTK 2 window: seconds
from starting the process until the X server shows its window on a private
desktop (the window tests' harness), as timed by the map watcher built with
the benchmarks; STARTS starts of each, alternating; prints one JSON object
with the medians. The least window with one label (vzv_label_window) and
the main window's own description and style shown by a plain GtkBuilder
program (vzv_builder_window), beside LEAST_WINDOW, are timed in the same
rounds when they are there.

    startup.py PROGRAM LEAST_WINDOW [STARTS]"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "gui"))

from desktop import Desktop, SAMPLE_DIR, SAMPLE_FILES, die_with_parent  # noqa: E402

STARTS = 5
DEADLINE = 60


def time_to_window(desk, watcher, exe):
    folder = tempfile.mkdtemp(dir=desk.root, prefix="start-")
    for name in SAMPLE_FILES:
        os.symlink(os.path.join(SAMPLE_DIR, name), os.path.join(folder, name))
    with open(folder + ".log", "ab") as log:
        done = subprocess.run([watcher, str(DEADLINE), exe], cwd=folder, env=dict(desk.env),
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log,
                              start_new_session=True, preexec_fn=die_with_parent,
                              timeout=DEADLINE + 10)
    if done.returncode != 0:
        raise AssertionError(f"no window of {exe}; see {folder}.log")
    return float(done.stdout)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    program, least = (os.path.abspath(p) for p in sys.argv[1:3])
    starts = int(sys.argv[3]) if len(sys.argv) == 4 else STARTS
    watcher = os.path.join(os.path.dirname(least), "vzv_map_watch")
    label = os.path.join(os.path.dirname(least), "vzv_label_window")
    builder = os.path.join(os.path.dirname(least), "vzv_builder_window")
    programs = [least, program] + [p for p in (label, builder) if os.access(p, os.X_OK)]
    desk = Desktop().start()
    try:
        times = {exe: [] for exe in programs}
        for _ in range(starts):
            for exe in programs:
                times[exe].append(time_to_window(desk, watcher, exe))
    finally:
        desk.stop()
    median = {exe: sorted(t)[len(t) // 2] for exe, t in times.items()}
    found = {"program_seconds": median[program], "least_seconds": median[least],
             "program_all": times[program], "least_all": times[least]}
    if label in times:
        found.update(label_seconds=median[label], label_all=times[label])
    if builder in times:
        found.update(builder_seconds=median[builder], builder_all=times[builder])
    print(json.dumps(found))


if __name__ == "__main__":
    main()
