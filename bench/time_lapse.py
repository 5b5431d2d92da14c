#!/usr/bin/env python3
"""Times a time-lapse chart of the sample, side by side in one run, and
prints JSON for make_table.py: 101 pictures of the whole sky (-100000 to 2000
in steps of 1020 years) drawn by one `chart --epochs` call, against the same
101 pictures drawn by 101 one-epoch `chart` calls one after the other; each
round replaces the pictures of the last. Also the time-lapse's peak memory.

Usage: time_lapse.py PROGRAM SAMPLE_DIR WORK_DIR
Every run is under `taskset -c $VZV_BENCH_CPUS` when it is set (the one-epoch
calls use one of those processors at a time, as each draws on one thread)."""

import json
import os
import shutil
import statistics
import subprocess
import sys
import time

ROUNDS = 5
FROM, TO, STEP = -100000, 2000, 1020
EPOCHS = [str(FROM + k * STEP) for k in range((TO - FROM) // STEP + 1)]


def pinned(command):
    cpus = os.environ.get("VZV_BENCH_CPUS", "")
    return ["taskset", "-c", cpus, *command] if cpus else command


def run(command, cwd):
    """CPU seconds and peak resident KiB of one run."""
    proc = subprocess.Popen(pinned(command), cwd=cwd, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        raise SystemExit(f"{command[:4]}... ended with status {status}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def time_lapse(program, folder):
    start = time.perf_counter()
    cpu, rss = run([program, "chart", "--epochs", f"{FROM}:{TO}:{STEP}", "--out",
                    "lapse{epoch}.png"], folder)
    return {"wall": time.perf_counter() - start, "cpu": cpu, "rss": rss}


def one_epoch_calls(program, folder):
    start = time.perf_counter()
    cpu, rss = 0.0, 0
    for epoch in EPOCHS:
        c, r = run([program, "chart", "--epoch", epoch, "--out", f"one{epoch}.png"], folder)
        cpu, rss = cpu + c, max(rss, r)
    return {"wall": time.perf_counter() - start, "cpu": cpu, "rss": rss}


def summary(runs):
    return {"wall": statistics.median(r["wall"] for r in runs),
            "cpu": statistics.median(r["cpu"] for r in runs),
            "walls": [round(r["wall"], 3) for r in runs], "rss": max(r["rss"] for r in runs)}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, sample, work = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name in ("DefaultConstL.txt", "vlt_xhip_hr.dat"):
        shutil.copy(os.path.join(sample, name), work)
    lapses, calls = [], []
    for _ in range(ROUNDS):
        lapses.append(time_lapse(program, work))
        calls.append(one_epoch_calls(program, work))
    same = all(open(os.path.join(work, f"lapse{e}.png"), "rb").read() ==
               open(os.path.join(work, f"one{e}.png"), "rb").read() for e in EPOCHS)
    print(json.dumps({"frames": len(EPOCHS), "cpus": os.environ.get("VZV_BENCH_CPUS") or "all",
                      "time_lapse": summary(lapses), "one_epoch_calls": summary(calls),
                      "same_pictures": same}))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
