#!/usr/bin/env python3
"""Times the frame of date against the catalogue's frame, side by side in one
run, and prints JSON for make_table.py: a one-epoch `convert` of the sample
(pinned to the processor $VZV_BENCH_CPU, when set), and a time-lapse of 101
whole-sky PNG pictures (-100000 to 2000 in steps of 1020 years) in one
`chart --epochs` call (on $VZV_BENCH_CPUS, when set). The two frames take
turns, round after round, so that both meet the same load.

Usage: frame_of_date.py PROGRAM SAMPLE_DIR WORK_DIR"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import time

from chart_runs import sample_work_folder

CONVERT_ROUNDS = 40
LAPSE_ROUNDS = 5
FRAMES = "-100000:2000:1020"
FRAME_COUNT = 101


def pinned(command, variable):
    cpus = os.environ.get(variable, "")
    return ["taskset", "-c", cpus, *command] if cpus else command


def wall(command, cwd, variable):
    start = time.perf_counter()
    res = subprocess.run(pinned(command, variable), cwd=cwd, stdout=subprocess.DEVNULL)
    if res.returncode != 0:
        raise SystemExit(f"{command[:4]}... ended with status {res.returncode}")
    return time.perf_counter() - start


def main():
    program, work = sample_work_folder(__doc__)
    convert = {"catalogue": [], "date": []}
    lapse = {"catalogue": [], "date": []}
    for _ in range(CONVERT_ROUNDS):
        for frame in ("catalogue", "date"):
            convert[frame].append(wall([program, "convert", "--frame", frame, "--lines",
                                        f"{frame}.cln"], work, "VZV_BENCH_CPU"))
    for _ in range(LAPSE_ROUNDS):
        for frame in ("catalogue", "date"):
            lapse[frame].append(wall([program, "chart", "--frame", frame, "--epochs", FRAMES,
                                      "--out", frame + "{epoch}.png"], work, "VZV_BENCH_CPUS"))
    print(json.dumps({
        "cpu": os.environ.get("VZV_BENCH_CPU") or "any",
        "cpus": os.environ.get("VZV_BENCH_CPUS") or "all",
        "frames": FRAME_COUNT,
        "convert": {f: statistics.median(v) for f, v in convert.items()},
        "time_lapse": {f: statistics.median(v) for f, v in lapse.items()},
        "time_lapse_walls": {f: [round(x, 3) for x in v] for f, v in lapse.items()},
    }))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
