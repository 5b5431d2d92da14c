"""Long figure files for the crash and concurrency tests, and the folder a
run works in."""

import os
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "..", "sample")
CATALOGUE = "vlt_xhip_hr.dat"
LOG_LINE = b"HR%d not in Hipparcos, ignoring this point.\n"


def sample_segments():
    with open(os.path.join(SAMPLE, "DefaultConstL.txt"), "rb") as f:
        return [l for l in f.read().splitlines() if l.strip() and not l.startswith(b";")]


def long_figure(lines, missing_every=0, first_missing=10001):
    """The sample's segments over and over, lines in all; with missing_every,
    every missing_every-th line names a star beyond the table instead (numbers
    from first_missing on). Returns the figure file and the error log it
    gives."""
    segments = sample_segments()
    out, log = [], []
    number = first_missing
    for i in range(lines):
        if missing_every and i % missing_every == missing_every - 1:
            out.append(b"     %5d  %5d\n" % (number, number))
            log.append(LOG_LINE % number)
            number = first_missing + (number + 1 - first_missing) % 80000
        else:
            out.append(segments[i % len(segments)] + b"\n")
    return b"".join(out), b"".join(log)


def prepare(folder, figures):
    """A working folder with the sample catalogue and the figure files given
    as {name: bytes}."""
    os.makedirs(folder, exist_ok=True)
    shutil.copy(os.path.join(SAMPLE, CATALOGUE), folder)
    for name, data in figures.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def run(driver, folder, figure, line_file, epoch, result, timeout=300):
    """One whole run of the driver to its end; returns its result."""
    import json
    subprocess.run([driver, figure, line_file, epoch, result], cwd=folder, check=True,
                   timeout=timeout, env=dict(os.environ, LC_ALL="C"))
    with open(result) as f:
        return json.load(f)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None
