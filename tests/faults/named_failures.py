#!/usr/bin/env python3
"""Failures that the system reports without a file, named by the run: a font
file that fails to read (cairo alone says "out of memory"), and memory that
runs out while the figure file is read (FILE:LINE). Each keeps the earlier
output and leaves no temporary file.

  named_failures.py --cli PROGRAM --fault-shim vzv_fault_shim.so
                    --alloc-shim vzv_alloc_shim.so --sample DIR
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ALLOC_LIMIT = 1 << 20  # a line of 2 MiB needs more, the rest of a run less


def cases(args):
    """(environment, arguments, output kept, stderr pattern) of each run."""
    font = dict(LD_PRELOAD=os.path.abspath(args.fault_shim), VZV_FAULT_ARM="DefaultConstL.txt",
                VZV_FAULT_SUFFIX=".ttf", VZV_FAULT_ERROR="5")
    memory = dict(LD_PRELOAD=os.path.abspath(args.alloc_shim), VZV_ALLOC_LIMIT=str(ALLOC_LIMIT))
    font_file = r"/\S+\.ttf: Input/output error"
    return [
        (font, ["chart", "--out", "sky.png"], "sky.png", font_file),
        (font, ["chart", "--format", "svg", "--epochs", "0:1:1", "--out", "s{epoch}.svg"],
         "s0.svg", "epoch 0: " + font_file),
        (memory, ["convert", "--figure", "long.txt", "--lines", "one.cln"], "one.cln",
         "long.txt:2: Cannot allocate memory"),
        (memory, ["convert", "--figure", "long.txt", "--epochs", "2000:2001:1", "--lines",
                  "s{epoch}.cln"], "s2000.cln", "epoch 2000: long.txt:2: Cannot allocate memory"),
        (memory, ["convert", "--figure-format", "hip", "--figure", "long.fab", "--lines",
                  "hip.cln"], "hip.cln", "long.fab:2: Cannot allocate memory"),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("--cli", "--fault-shim", "--alloc-shim", "--sample"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="named-")
    for name in ("vlt_xhip_hr.dat", "DefaultConstL.txt"):
        shutil.copy(os.path.join(args.sample, name), folder)
    with open(os.path.join(folder, "long.txt"), "wb") as f:
        f.write(b"UMa   4301  4295\n; " + b"x" * (2 << 20) + b"\n")
    with open(os.path.join(folder, "long.fab"), "wb") as f:
        f.write(b"Ori 1 26727 26311\nOri 1 " + b"26311 " * 400000 + b"\n")
    problems = []
    for env, command, out, pattern in cases(args):
        with open(os.path.join(folder, out), "wb") as f:
            f.write(b"earlier")
        run = subprocess.run([os.path.abspath(args.cli), *command], cwd=folder,
                             env=dict(os.environ, LC_ALL="C", **env), capture_output=True,
                             timeout=120)
        want = rf"constellation-lines: {pattern}\n".encode()
        if run.returncode != 1 or not re.fullmatch(want, run.stderr):
            problems.append(f"{command}: status {run.returncode}, stderr {run.stderr!r}")
        if open(os.path.join(folder, out), "rb").read() != b"earlier":
            problems.append(f"{command}: the earlier output changed")
    left = sorted(n for n in os.listdir(folder) if n.startswith("."))
    if left:
        problems.append(f"temporary files left: {left}")
    shutil.rmtree(folder)
    for p in problems:
        print("FAIL:", p)
    print(f"{len(problems)} failed" if problems else "each failure names its file")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
