"""What the chart benchmarks share: a work folder holding the sample's two
files, and the summary of timed runs."""

import os
import shutil
import statistics
import sys

SAMPLE_FILES = ("DefaultConstL.txt", "vlt_xhip_hr.dat")


def sample_work_folder(usage):
    """The program and a fresh work folder with the sample in it, from the
    arguments PROGRAM SAMPLE_DIR WORK_DIR; exits with usage otherwise."""
    if len(sys.argv) != 4:
        sys.exit(usage)
    program, sample, work = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name in SAMPLE_FILES:
        shutil.copy(os.path.join(sample, name), work)
    return program, work


def summary(runs):
    """Medians of the wall and CPU seconds, every wall time, the peak KiB."""
    return {"wall": statistics.median(r["wall"] for r in runs),
            "cpu": statistics.median(r["cpu"] for r in runs),
            "walls": [round(r["wall"], 3) for r in runs], "rss": max(r["rss"] for r in runs)}
