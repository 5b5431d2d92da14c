#!/usr/bin/env python3
"""A run that runs out of memory while it reads the figure file names that
file and its line, and leaves the earlier line file as it was.

  memory_failure.py --cli PROGRAM --shim vzv_alloc_shim.so --sample DIR
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

LIMIT = 1 << 20  # a line of 2 MiB needs more, the rest of a run less


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--sample", required=True)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="memory-")
    shutil.copy(os.path.join(args.sample, "vlt_xhip_hr.dat"), folder)
    with open(os.path.join(folder, "figure.txt"), "wb") as f:
        f.write(b"UMa   4301  4295\n" + b"; " + b"x" * (2 << 20) + b"\n")
    with open(os.path.join(folder, "figure.fab"), "wb") as f:
        f.write(b"Ori 1 26727 26311\nOri 1 " + b"26311 " * (400000) + b"\n")
    env = dict(os.environ, LD_PRELOAD=os.path.abspath(args.shim), VZV_ALLOC_LIMIT=str(LIMIT))
    cases = [
        (["--figure", "figure.txt", "--lines", "one.cln"], "one.cln",
         "constellation-lines: figure.txt:2: Cannot allocate memory\n"),
        (["--figure", "figure.txt", "--epochs", "2000:2001:1", "--lines", "s{epoch}.cln"],
         "s2000.cln", "constellation-lines: epoch 2000: figure.txt:2: Cannot allocate memory\n"),
        (["--figure-format", "hip", "--figure", "figure.fab", "--lines", "hip.cln"], "hip.cln",
         "constellation-lines: figure.fab:2: Cannot allocate memory\n"),
    ]
    problems = []
    for command, out, want in cases:
        with open(os.path.join(folder, out), "wb") as f:
            f.write(b"earlier\n")
        run = subprocess.run([os.path.abspath(args.cli), "convert", *command], cwd=folder,
                             env=env, capture_output=True, timeout=120)
        if run.returncode != 1 or run.stderr != want.encode():
            problems.append(f"{command}: status {run.returncode}, stderr {run.stderr!r}")
        if open(os.path.join(folder, out), "rb").read() != b"earlier\n":
            problems.append(f"{command}: the earlier line file changed")
    left = sorted(n for n in os.listdir(folder) if n.startswith("."))
    if left:
        problems.append(f"temporary files left: {left}")
    shutil.rmtree(folder)
    for p in problems:
        print("FAIL:", p)
    print(f"{len(problems)} failed" if problems else "the figure file is named")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
