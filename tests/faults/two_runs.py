#!/usr/bin/env python3
"""Two runs at once in one folder, into the same line file and into two line
files: every line file is one run's complete output and Error.txt one run's
whole log. The error log is the folder's, so while one run holds it a second
is refused with a message and changes nothing.

Usage: two_runs.py --driver FAULT_RUN [--cli PROGRAM] [--rounds N]
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from long_figures import long_figure, prepare, read, run

LOCK_MESSAGE = "Error.txt is in use by another conversion"
LINES = 2000000  # a run of some 0.3 s, now that a run carries each star once: long enough to meet the other
EARLIER = b"an earlier line file\n"


def holds_lock(pid, path):
    """True when process pid holds an flock on path (from /proc/locks, which
    only looks: trying the lock could take it from the run)."""
    inode = os.stat(path).st_ino
    try:
        with open("/proc/locks") as f:
            for line in f:
                fields = line.split()
                if "FLOCK" in fields and str(pid) in fields and re.search(
                        rf":{inode}$", fields[fields.index(str(pid)) + 1]):
                    return True
    except FileNotFoundError:
        pass
    return False


def start(driver, folder, figure, line_file, epoch, result):
    return subprocess.Popen([driver, figure, line_file, epoch, result], cwd=folder,
                            env=dict(os.environ, LC_ALL="C"))


def outcome(result_path):
    import json
    with open(result_path) as f:
        return json.load(f)


def run_convert(cli, folder, figure, line_file, epoch):
    """One run of the command line's convert, told like the driver's result."""
    done = subprocess.run([cli, "convert", "--figure", figure, "--lines", line_file,
                           "--epoch", epoch], cwd=folder, capture_output=True, text=True,
                          timeout=300, env=dict(os.environ, LC_ALL="C"))
    prefix = "constellation-lines: "
    if done.returncode == 1 and done.stderr.startswith(prefix) and done.stderr.count("\n") == 1:
        return {"outcome": "failed", "message": done.stderr[len(prefix):-1]}
    return {"outcome": f"exit status {done.returncode}", "message": done.stderr}


def leftovers(folder, names):
    return sorted(set(os.listdir(folder)) - set(names))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", required=True)
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--cli", help="the program: one second run goes through its convert")
    args = parser.parse_args()
    driver = os.path.abspath(args.driver)
    cli = args.cli and os.path.abspath(args.cli)
    root = tempfile.mkdtemp(prefix="vzv-two-runs-")
    problems = []
    try:
        # Two runs that differ in every output: other missing stars, another epoch.
        figures = {}
        logs = {}
        figures["a.txt"], logs["a"] = long_figure(LINES, missing_every=97, first_missing=10001)
        figures["b.txt"], logs["b"] = long_figure(LINES, missing_every=89, first_missing=50001)
        runs = {"a": ("a.txt", "1900"), "b": ("b.txt", "2100")}
        reference = {}
        ref = os.path.join(root, "reference")
        prepare(ref, figures)
        for key, (figure, epoch) in runs.items():
            r = run(driver, ref, figure, key + ".cln", epoch, os.path.join(root, key + ".json"))
            assert r["outcome"] == "completed", r
            reference[key] = read(os.path.join(ref, key + ".cln"))
            assert read(os.path.join(ref, "Error.txt")) == logs[key]
        base_names = set(figures) | {"vlt_xhip_hr.dat"}

        # One run under way, a second started while it holds the log.
        held = [(True, None), (False, None)] + ([(False, cli)] if cli else [])
        for n, (same, second_cli) in enumerate(held):
            what = ("same line file" if same else "two line files") + (
                ", the second through convert" if second_cli else "")
            folder = os.path.join(root, f"held-{n}")
            prepare(folder, figures)
            out_b = "a.cln" if same else "b.cln"
            for name in {"a.cln", out_b}:
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(EARLIER)
            a = start(driver, folder, "a.txt", "a.cln", "1900", folder + "-a.json")
            deadline = time.monotonic() + 60
            while not (os.path.exists(os.path.join(folder, "Error.txt"))
                       and holds_lock(a.pid, os.path.join(folder, "Error.txt"))):
                if a.poll() is not None or time.monotonic() > deadline:
                    problems.append(f"{what}: the first run ended before it was seen holding the log")
                    break
                time.sleep(0.002)
            b = (run_convert(second_cli, folder, "b.txt", out_b, "2100") if second_cli
                 else run(driver, folder, "b.txt", out_b, "2100", folder + "-b.json"))
            a.wait(timeout=120)
            ra = outcome(folder + "-a.json")
            if b["outcome"] != "failed" or b["message"] != LOCK_MESSAGE:
                problems.append(f"{what}: the second run gave {b}")
            if ra["outcome"] != "completed":
                problems.append(f"{what}: the first run gave {ra}")
            if read(os.path.join(folder, "a.cln")) != reference["a"]:
                problems.append(f"{what}: the first run's line file is not its complete output")
            if not same and read(os.path.join(folder, "b.cln")) != EARLIER:
                problems.append(f"{what}: the refused run changed its line file")
            if read(os.path.join(folder, "Error.txt")) != logs["a"]:
                problems.append(f"{what}: Error.txt is not the first run's whole log")
            left = leftovers(folder, base_names | {"a.cln", out_b, "Error.txt"})
            if left:
                problems.append(f"{what}: left in the folder: {left}")

        # Both started at the same moment, round after round.
        counts = {"completed": 0, "refused": 0}
        for i in range(args.rounds):
            same = i % 2 == 0
            what = f"round {i + 1} ({'same line file' if same else 'two line files'})"
            folder = os.path.join(root, f"round-{i}")
            prepare(folder, figures)
            outs = {"a": "a.cln", "b": "a.cln" if same else "b.cln"}
            procs = {k: start(driver, folder, runs[k][0], outs[k], runs[k][1],
                              f"{folder}-{k}.json") for k in ("a", "b")}
            results = {}
            for k, p in procs.items():
                p.wait(timeout=120)
                results[k] = outcome(f"{folder}-{k}.json")
            done = [k for k, r in results.items() if r["outcome"] == "completed"]
            for k, r in results.items():
                if r["outcome"] == "completed":
                    counts["completed"] += 1
                elif r["message"] == LOCK_MESSAGE:
                    counts["refused"] += 1
                else:
                    problems.append(f"{what}: run {k} failed with {r['message']!r}")
            if not done:
                problems.append(f"{what}: neither run completed")
                continue
            for name in set(outs.values()):
                writers = [k for k in done if outs[k] == name]
                got = read(os.path.join(folder, name))
                if writers and got not in [reference[k] for k in writers]:
                    problems.append(f"{what}: {name} is no completed run's complete output")
                if not writers and got is not None:
                    problems.append(f"{what}: {name} written by a refused run")
            if read(os.path.join(folder, "Error.txt")) not in [logs[k] for k in done]:
                problems.append(f"{what}: Error.txt is no completed run's whole log")
            left = leftovers(folder, base_names | set(outs.values()) | {"Error.txt"})
            if left:
                problems.append(f"{what}: left in the folder: {left}")
            shutil.rmtree(folder)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for p in problems:
        print(p, file=sys.stderr)
    print(f"two runs at once: {len(held)} held-log cases and {args.rounds} rounds started together; "
          f"{counts['completed']} runs completed, {counts['refused']} refused while the other "
          f"held Error.txt; {len(problems)} broken checks"
          + ("" if problems else ", 0 files lost or broken"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
