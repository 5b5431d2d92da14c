#!/usr/bin/env python3
"""A chart whose font file fails to read names that file and the system's
error (cairo alone says "out of memory"), and keeps the earlier picture.

  font_failure.py --cli PROGRAM --shim vzv_fault_shim.so --sample DIR
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--sample", required=True)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="font-")
    for name in ("vlt_xhip_hr.dat", "DefaultConstL.txt"):
        shutil.copy(os.path.join(args.sample, name), folder)
    env = dict(os.environ, LD_PRELOAD=os.path.abspath(args.shim), VZV_FAULT_ARM="DefaultConstL.txt",
               VZV_FAULT_SUFFIX=".ttf", VZV_FAULT_ERROR="5", LC_ALL="C")
    problems = []
    for command, out, epoch in ((["--out", "sky.png"], "sky.png", ""),
                                (["--format", "svg", "--epochs", "0:1:1", "--out", "s{epoch}.svg"],
                                 "s0.svg", "epoch 0: ")):
        with open(os.path.join(folder, out), "wb") as f:
            f.write(b"earlier")
        run = subprocess.run([os.path.abspath(args.cli), "chart", *command], cwd=folder, env=env,
                             capture_output=True, timeout=120)
        pattern = rf"constellation-lines: {epoch}/\S+\.ttf: Input/output error\n"
        if run.returncode != 1 or not re.fullmatch(pattern.encode(), run.stderr):
            problems.append(f"{command}: status {run.returncode}, stderr {run.stderr!r}")
        if open(os.path.join(folder, out), "rb").read() != b"earlier":
            problems.append(f"{command}: the earlier picture changed")
    left = sorted(n for n in os.listdir(folder) if n.startswith("."))
    if left:
        problems.append(f"temporary files left: {left}")
    shutil.rmtree(folder)
    for p in problems:
        print("FAIL:", p)
    print(f"{len(problems)} failed" if problems else "the font file is named")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
