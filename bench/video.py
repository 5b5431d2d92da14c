#!/usr/bin/env python3
"""Times videos of the sample's sky against the time-lapse of PNG pictures,
side by side in one run, and prints JSON for make_table.py: 101 frames of
the whole sky at 1600x900 (-100000 to 2000 in steps of 1020 years) as one MP4
and as one WebM, each against the same 101 epochs as PNG pictures in one
`chart --epochs` call; and the peak memory of videos of 1001 frames (steps of
102 years) against 101.

Usage: video.py PROGRAM SAMPLE_DIR WORK_DIR
Every run is under `taskset -c $VZV_BENCH_CPUS` when it is set."""

import json
import os
import shutil
import subprocess
import sys
import time

from chart_runs import sample_work_folder, summary

ROUNDS = 5
FEW, MANY = "-100000:2000:1020", "-100000:2000:102"


def pinned(command):
    cpus = os.environ.get("VZV_BENCH_CPUS", "")
    return ["taskset", "-c", cpus, *command] if cpus else command


def run(program, epochs, out, folder):
    """Wall seconds, CPU seconds and peak resident KiB of one chart call."""
    command = pinned([program, "chart", "--epochs", epochs, "--out", out])
    start = time.perf_counter()
    proc = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{command} ended with status {status}")
    return {"wall": wall, "cpu": usage.ru_utime + usage.ru_stime, "rss": usage.ru_maxrss}


def frames(folder, name):
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                          "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0",
                          os.path.join(folder, name)], capture_output=True, text=True, check=True)
    return int(out.stdout.strip())


def main():
    program, work = sample_work_folder(__doc__)
    runs = {"png": [], "mp4": [], "webm": []}
    # Interleaved, so that a change in the machine's load meets all three.
    for _ in range(ROUNDS):
        runs["png"].append(run(program, FEW, "lapse{epoch}.png", work))
        runs["mp4"].append(run(program, FEW, "sky.mp4", work))
        runs["webm"].append(run(program, FEW, "sky.webm", work))
    result = {"cpus": os.environ.get("VZV_BENCH_CPUS") or "all",
              "frames": {k: frames(work, "sky." + k) for k in ("mp4", "webm")},
              **{k: summary(v) for k, v in runs.items()}}
    for k in ("mp4", "webm"):
        many = run(program, MANY, "many." + k, work)
        result[k + "_1001"] = {**many, "frames": frames(work, "many." + k)}
    print(json.dumps(result))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
