#!/usr/bin/env python3
"""Times a time-lapse chart of the sample, side by side in one run, and
prints JSON for make_table.py: 101 pictures of the whole sky (-100000 to 2000
in steps of 1020 years) drawn by one `chart --epochs` call, against the same
101 pictures drawn by 101 one-epoch `chart` calls one after the other, and
against 101 one-epoch calls run at once (`xargs -P N`, as many at a time as
the processors), on all the processors and on four of them (`taskset`); and
the same time-lapse on one worker (`--jobs 1`), whose CPU per picture the
others' is compared with. Each round runs every kind once, alternately, and
replaces the pictures of the last. Also the time-lapse's peak memory.

Usage: time_lapse.py PROGRAM SAMPLE_DIR WORK_DIR
The processors are those of `VZV_BENCH_CPUS` when it is set (a taskset
list), otherwise all that this process may run on; the four are the last
four of them."""

import json
import os
import shutil
import subprocess
import sys
import time

from chart_runs import sample_work_folder, summary

ROUNDS = 5
FROM, TO, STEP = -100000, 2000, 1020
EPOCHS = [str(FROM + k * STEP) for k in range((TO - FROM) // STEP + 1)]


def processors():
    listed = os.environ.get("VZV_BENCH_CPUS", "")
    if not listed:
        return sorted(os.sched_getaffinity(0))
    cpus = []
    for part in listed.split(","):
        first, _, last = part.partition("-")
        cpus.extend(range(int(first), int(last or first) + 1))
    return cpus


def run(command, cwd, cpus, stdin=None):
    """Wall seconds, CPU seconds (the process and those it waited for) and
    peak resident KiB of one run on the processors cpus."""
    pinned = ["taskset", "-c", ",".join(map(str, cpus)), *command]
    start = time.perf_counter()
    proc = subprocess.Popen(pinned, cwd=cwd, stdin=subprocess.PIPE if stdin else None,
                            stdout=subprocess.DEVNULL)
    if stdin:
        proc.stdin.write(stdin.encode())
        proc.stdin.close()
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{command[:4]}... ended with status {status}")
    return {"wall": wall, "cpu": usage.ru_utime + usage.ru_stime, "rss": usage.ru_maxrss}


def time_lapse(program, folder, cpus, prefix, jobs=None):
    jobs_option = ["--jobs", str(jobs)] if jobs else []
    return run([program, "chart", *jobs_option, "--epochs", f"{FROM}:{TO}:{STEP}", "--out",
                prefix + "{epoch}.png"], folder, cpus)


def calls_at_once(program, folder, cpus, prefix):
    return run(["xargs", "-P", str(len(cpus)), "-I", "{}", program, "chart", "--epoch", "{}",
                "--out", prefix + "{}.png"], folder, cpus, stdin="\n".join(EPOCHS) + "\n")


def calls_one_after_another(program, folder, cpus):
    start = time.perf_counter()
    cpu, rss = 0.0, 0
    for epoch in EPOCHS:
        r = run([program, "chart", "--epoch", epoch, "--out", f"one{epoch}.png"], folder, cpus)
        cpu, rss = cpu + r["cpu"], max(rss, r["rss"])
    return {"wall": time.perf_counter() - start, "cpu": cpu, "rss": rss}


def cpu_list(cpus):
    return ",".join(map(str, cpus)) if len(cpus) <= 4 else f"{cpus[0]}-{cpus[-1]}"


def main():
    program, work = sample_work_folder(__doc__)
    every = processors()
    four = every[-4:]
    kinds = {
        "time_lapse": lambda: time_lapse(program, work, every, "lapse"),
        "calls_at_once": lambda: calls_at_once(program, work, every, "peer"),
        "time_lapse_four": lambda: time_lapse(program, work, four, "four"),
        "calls_at_once_four": lambda: calls_at_once(program, work, four, "peerfour"),
        "one_worker": lambda: time_lapse(program, work, every, "single", jobs=1),
        "one_epoch_calls": lambda: calls_one_after_another(program, work, every[-1:]),
    }
    runs = {kind: [] for kind in kinds}
    for _ in range(ROUNDS):
        for kind, measure in kinds.items():
            runs[kind].append(measure())
    same = all(len({open(os.path.join(work, f"{prefix}{e}.png"), "rb").read()
                    for prefix in ("lapse", "peer", "four", "peerfour", "single", "one")}) == 1
               for e in EPOCHS)
    result = {"frames": len(EPOCHS), "cpus": cpu_list(every), "processors": len(every),
              "four": cpu_list(four), "four_count": len(four), "same_pictures": same}
    result.update({kind: summary(r) for kind, r in runs.items()})
    print(json.dumps(result))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
