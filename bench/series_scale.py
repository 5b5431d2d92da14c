#!/usr/bin/env python3
"""Times series of epochs of the sample, side by side in one run, and prints
JSON for make_table.py:

- 1000 epochs against the same series of the program built from the code
  before the series ran on workers (replacing the files of the last round,
  and into a new folder each round);
- 10000 epochs against 1000, and the same growth of plain_files, which
  creates the same files the same way without converting anything;
- a one-epoch convert against erfa_convert (the same job on ERFA, the same
  files and flushes), on one processor;
- the wall and CPU time, peak memory and disk use of a 100000-epoch series.

Usage: series_scale.py PROGRAM BEFORE ERFA_CONVERT PLAIN_FILES SAMPLE_DIR WORK_DIR
The series run under `taskset -c $VZV_BENCH_CPUS` when it is set, the
one-epoch runs under `taskset -c $VZV_BENCH_CPU`."""

import json
import os
import shutil
import statistics
import subprocess
import sys
import time

ROUNDS = 5
ONE_EPOCH_ROUNDS = 31


def pinned(cpus, command):
    return ["taskset", "-c", cpus, *command] if cpus else command


def timed(command, cwd):
    """Wall seconds, CPU seconds and peak resident KiB of one run."""
    start = time.perf_counter()
    proc = subprocess.Popen(command, cwd=cwd, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{command[:4]}... ended with status {status}")
    return {"wall": wall, "cpu": usage.ru_utime + usage.ru_stime, "rss": usage.ru_maxrss}


def median(runs, key):
    return statistics.median(r[key] for r in runs)


def summary(runs):
    return {"wall": median(runs, "wall"), "cpu": median(runs, "cpu"),
            "walls": [round(r["wall"], 4) for r in runs], "rss": max(r["rss"] for r in runs)}


def series(program, epochs, folder):
    return [program, "convert", "--epochs", f"1000:{999 + epochs}:1", "--lines",
            os.path.join(folder, "{epoch}.cln")]


def settle(folder=None):
    """Removes folder, then lets the disk write back what was freed, so that
    the next timed run does not pay for it."""
    if folder:
        shutil.rmtree(folder, ignore_errors=True)
    os.sync()
    time.sleep(0.5)


def main():
    program, before, erfa, plain, sample, work = map(os.path.abspath, sys.argv[1:7])
    cpus = os.environ.get("VZV_BENCH_CPUS", "")
    cpu = os.environ.get("VZV_BENCH_CPU", "")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name in ("vlt_xhip_hr.dat", "DefaultConstL.txt"):
        shutil.copy(os.path.join(sample, name), work)
    out = {"cpus": cpus or "all", "cpu": cpu or "any"}

    # 1000 epochs, now and before, replacing the files of the round before.
    runs = {"now": [], "before": []}
    for key, binary in (("now", program), ("before", before)):
        os.makedirs(os.path.join(work, key))
        timed(pinned(cpus, series(binary, 1000, key)), work)
    settle()
    for _ in range(ROUNDS):
        for key, binary in (("before", before), ("now", program)):
            runs[key].append(timed(pinned(cpus, series(binary, 1000, key)), work))
    out["replace_1000"] = {k: summary(v) for k, v in runs.items()}

    # 1000 epochs into a new folder each round.
    runs = {"now": [], "before": []}
    for i in range(ROUNDS):
        for key, binary in (("before", before), ("now", program)):
            folder = f"new-{key}-{i}"
            os.makedirs(os.path.join(work, folder))
            runs[key].append(timed(pinned(cpus, series(binary, 1000, folder)), work))
            settle(os.path.join(work, folder))
    out["new_1000"] = {k: summary(v) for k, v in runs.items()}
    settle(os.path.join(work, "before"))

    # 10000 epochs against 1000, and plain_files making the same files.
    os.makedirs(os.path.join(work, "ten"))
    timed(pinned(cpus, series(program, 10000, "ten")), work)
    content = os.path.join(work, "now", "1999.cln")
    for folder, count in (("plain", 1000), ("plain-ten", 10000)):
        os.makedirs(os.path.join(work, folder))
        timed(pinned(cpus, [plain, str(count), content, os.path.join(folder, "%d.cln")]), work)
    settle()
    runs = {"now_1000": [], "now_10000": [], "plain_1000": [], "plain_10000": []}
    for _ in range(3):
        runs["now_1000"].append(timed(pinned(cpus, series(program, 1000, "now")), work))
        runs["now_10000"].append(timed(pinned(cpus, series(program, 10000, "ten")), work))
        runs["plain_1000"].append(
            timed(pinned(cpus, [plain, "1000", content, "plain/%d.cln"]), work))
        runs["plain_10000"].append(
            timed(pinned(cpus, [plain, "10000", content, "plain-ten/%d.cln"]), work))
    out["growth"] = {k: summary(v) for k, v in runs.items()}
    for folder in ("ten", "plain", "plain-ten"):
        settle(os.path.join(work, folder))

    # One epoch, as convert and as the ERFA program, alternately.
    runs = {"convert": [], "erfa": []}
    timed(pinned(cpu, [program, "convert"]), work)
    timed(pinned(cpu, [erfa, "2000"]), work)
    for _ in range(ONE_EPOCH_ROUNDS):
        runs["convert"].append(timed(pinned(cpu, [program, "convert"]), work))
        runs["erfa"].append(timed(pinned(cpu, [erfa, "2000"]), work))
    out["one_epoch"] = {k: summary(v) for k, v in runs.items()}

    # The largest job: 100000 epochs into a new folder.
    folder = os.path.join(work, "sky")
    os.makedirs(folder)
    command = [program, "convert", "--epochs", "-100000:-1:1", "--lines",
               os.path.join("sky", "{epoch}.cln")]
    big = timed(pinned(cpus, command), work)
    files = os.listdir(folder)
    with open(os.path.join(folder, "-1.cln"), "rb") as f:
        lines = f.read().count(b"\n")
    disk = int(subprocess.run(["du", "-sk", folder], capture_output=True, text=True,
                              check=True).stdout.split()[0])
    out["sky_100000"] = {**big, "files": len(files), "lines": lines * len(files),
                         "disk_kib": disk}
    settle(folder)
    print(json.dumps(out, indent=1))


if __name__ == "__main__":
    main()
