#!/usr/bin/env python3
"""A whole run through the real window: starts the program on a private
desktop (the window tests' harness under tests/gui) in a fresh folder holding
the generated catalogue and a figure file as DefaultConstL.txt, clicks Convert
with the pointer and times until the line file takes its name, then checks
that the status reads "Completed!".

Timed as the windowless benchmark times its runs: from the button's release
(sent from this process straight to the X server, so that no tool's start is
counted) until the kernel reports the line file renamed into place (no
polling interval either), and with the program's main thread pinned to the
processor VZV_BENCH_CPU when it is set, as the windowless benchmark is. Each
program makes RUNS_PER_PROGRAM runs: the first pays for what a fresh process
touches first; the others are the warm runs that the windowless benchmark's
repeated iterations measure. Prints one JSON object: "seconds" is the median
of the warm runs, "first_seconds" the median of the first runs.

    gui_run.py PROGRAM INPUT_FOLDER LINES"""

import ctypes
import ctypes.util
import json
import os
import select
import struct
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "gui"))

from desktop import Desktop  # noqa: E402
from program import Program  # noqa: E402

LINE_BYTES = 36  # "%8.5f %8.4f %8.5f %8.4f" and LF
DEADLINE = 900
PROGRAMS = 3
RUNS_PER_PROGRAM = 4
OUTPUT = "DefaultConstL.cln"

_libc = ctypes.CDLL(None, use_errno=True)
_IN_MOVED_TO = 0x80
_IN_CLOEXEC = 0o2000000


class Pointer:
    """The X server's fake pointer buttons, driven from this process."""

    def __init__(self, display):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.x11 = x11
        self.dpy = x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise AssertionError(f"cannot open the display {display}")

    def button(self, pressed):
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1 if pressed else 0, 0)
        self.x11.XFlush(self.dpy)

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


class RenameWatch:
    """Reports, through inotify, a file renamed into a folder."""

    def __init__(self, folder):
        self.fd = _libc.inotify_init1(_IN_CLOEXEC)
        if self.fd < 0 or _libc.inotify_add_watch(self.fd, folder.encode(), _IN_MOVED_TO) < 0:
            raise OSError(ctypes.get_errno(), "inotify")

    def wait_for(self, name, seconds):
        """Monotonic time at which name arrived, or None after seconds."""
        end = time.monotonic() + seconds
        while True:
            ready, _, _ = select.select([self.fd], [], [], max(0.0, end - time.monotonic()))
            now = time.monotonic()
            if not ready:
                return None
            data = os.read(self.fd, 65536)
            while data:
                _, _, _, length = struct.unpack_from("iIII", data)
                arrived = data[16:16 + length].rstrip(b"\0").decode()
                data = data[16 + length:]
                if arrived == name:
                    return now

    def close(self):
        os.close(self.fd)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def timed_runs(desk, exe, files, lines, cpu):
    """Seconds of each run in one program: from the release of the pointer
    button over Convert until the line file takes its name; then the status
    must read "Completed!" and the file be whole."""
    program = Program(desk, exe, files)
    pointer = Pointer(desk.display)
    try:
        if cpu is not None:
            os.sched_setaffinity(program.proc.pid, {cpu})  # the main thread, and the run's
        output = program.path(OUTPUT)
        x, y = program.center(program.button("Convert"))
        program.move_to(x, y)
        watch = RenameWatch(program.workdir)
        seconds = []
        try:
            for _ in range(RUNS_PER_PROGRAM):
                if os.path.exists(output):
                    os.remove(output)
                pointer.button(True)
                program.settle(0.2)  # the press is handled; the run starts on the release
                start = time.monotonic()
                pointer.button(False)
                done = watch.wait_for(OUTPUT, DEADLINE)
                if done is None:
                    raise AssertionError(f"no line file after {DEADLINE} s")
                seconds.append(done - start)
                program.wait_status("Completed!")
                if os.path.getsize(output) != lines * LINE_BYTES:
                    raise AssertionError("the line file is not whole")
        finally:
            watch.close()
        return seconds
    finally:
        pointer.close()
        program.stop()


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    exe, inputs, lines = os.path.abspath(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    cpu = int(os.environ["VZV_BENCH_CPU"]) if os.environ.get("VZV_BENCH_CPU") else None
    files = {"vlt_xhip_hr.dat": read(os.path.join(inputs, "vlt_xhip_hr.dat")),
             "DefaultConstL.txt": read(os.path.join(inputs, f"figures_{lines}.txt"))}
    desk = Desktop().start()
    try:
        runs = [timed_runs(desk, exe, files, lines, cpu) for _ in range(PROGRAMS)]
    finally:
        desk.stop()
    warm = [s for r in runs for s in r[1:]]
    first = [r[0] for r in runs]
    seconds = median(warm)
    print(json.dumps({"lines": lines, "seconds": seconds, "lines_per_second": lines / seconds,
                      "first_seconds": median(first), "warm_seconds": sorted(warm),
                      "first_run_seconds": sorted(first), "pinned_cpu": cpu}))


if __name__ == "__main__":
    main()
