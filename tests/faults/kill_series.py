#!/usr/bin/env python3
"""Kills series of epochs (convert on several workers) with SIGKILL at
moments spread over the whole series, from its start to past its end. After
each kill:

- every line file is the earlier one or the complete new one, byte for byte;
- the new ones are the first epochs of the series and the earlier ones the
  rest: the files are put in place in the order of the epochs;
- anything else left in the folder is a temporary file of a line file;
and every fifth kill, a whole series among the leftovers must complete with
every file new and leave nothing of its own.

Usage: kill_series.py --cli PROGRAM [--kills N] [--epochs N] [--jobs N]
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from long_figures import prepare, read, sample_segments

FIGURE = "DefaultConstL.txt"
TEMP_NAME = re.compile(r"^\.S-?\d+\.cln\.[A-Za-z0-9]{6}\.tmp$")
WHOLE_RUN_EVERY = 5
EARLIER = b" 1.00000  10.0000  2.00000  20.0000\nan earlier line file\n"


class Series:
    def __init__(self, cli, folder, epochs, jobs):
        self.cli, self.folder, self.jobs = cli, folder, jobs
        self.epochs = [str(1000 + 7 * i) for i in range(epochs)]
        prepare(folder, {FIGURE: b"\n".join(sample_segments()) + b"\n"})
        self.problems = []
        self.kills = self.missed = self.leftovers = 0
        self.prefixes = []

    def name(self, epoch):
        return f"S{epoch}.cln"

    def command(self):
        return [self.cli, "convert", "--figure", FIGURE, "--lines", "S{epoch}.cln", "--jobs",
                str(self.jobs), "--epochs", f"{self.epochs[0]}:{self.epochs[-1]}:7"]

    def run_whole(self):
        start = time.monotonic()
        subprocess.run(self.command(), cwd=self.folder, check=True, stdout=subprocess.DEVNULL)
        return time.monotonic() - start

    def files(self):
        return {e: read(os.path.join(self.folder, self.name(e))) for e in self.epochs}

    def restore_earlier(self):
        for e in self.epochs:
            with open(os.path.join(self.folder, self.name(e)), "wb") as f:
                f.write(EARLIER)

    def strangers(self):
        known = {FIGURE, "vlt_xhip_hr.dat", "Error.txt"} | {self.name(e) for e in self.epochs}
        return sorted(n for n in set(os.listdir(self.folder)) - known if not TEMP_NAME.match(n))

    def temporaries(self):
        return [n for n in os.listdir(self.folder) if TEMP_NAME.match(n)]

    def check(self, new, when):
        got = self.files()
        states = []
        for e in self.epochs:
            if got[e] == new[e]:
                states.append("new")
            elif got[e] == EARLIER:
                states.append("earlier")
            else:
                self.problems.append(f"{when}: {self.name(e)} is neither the earlier nor the new one")
                return
        prefix = states.count("new")
        if states != ["new"] * prefix + ["earlier"] * (len(states) - prefix):
            self.problems.append(f"{when}: the new files are not the first epochs: "
                                 f"{''.join('n' if s == 'new' else 'e' for s in states)}")
        self.prefixes.append(prefix)
        if self.strangers():
            self.problems.append(f"{when}: left in the folder: {self.strangers()}")

    def kill_at(self, delay, new):
        proc = subprocess.Popen(self.command(), cwd=self.folder, stdout=subprocess.DEVNULL)
        time.sleep(delay)
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
            self.kills += 1
        else:
            self.missed += 1
        proc.wait()
        self.check(new, f"after a kill at {delay * 1000:.1f} ms")
        self.restore_earlier()

    def whole_run(self, new):
        before = self.temporaries()
        self.run_whole()
        if self.files() != new:
            self.problems.append(f"a whole series among {len(before)} leftovers: not every file new")
        if sorted(self.temporaries()) != sorted(before):
            self.problems.append("a whole series left temporary files of its own")
        self.leftovers += len(before)
        for name in before:
            os.remove(os.path.join(self.folder, name))
        self.restore_earlier()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--kills", type=int, default=30)
    parser.add_argument("--epochs", type=int, default=600)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=20)
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="vzv-series-kills-")
    try:
        s = Series(os.path.abspath(args.cli), os.path.join(root, "series"), args.epochs, args.jobs)
        s.run_whole()
        new = s.files()
        length = min(s.run_whole() for _ in range(2))
        s.restore_earlier()
        rng = random.Random(args.seed)
        delays = [length * (i + rng.random()) / args.kills for i in range(args.kills)]
        rng.shuffle(delays)
        for i, delay in enumerate(delays, 1):
            s.kill_at(delay, new)
            if i % WHOLE_RUN_EVERY == 0 or i == len(delays):
                s.whole_run(new)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    if s.kills == 0:
        s.problems.append("every series ended before its kill")
    for p in s.problems:
        print(p, file=sys.stderr)
    in_place = sorted(s.prefixes)
    print(f"series kills: {s.kills} series of {args.epochs} epochs on {args.jobs} workers killed "
          f"(a whole series {length:.2f} s, {s.missed} more had ended first); epochs in place "
          f"then from {in_place[0] if in_place else 0} to {in_place[-1] if in_place else 0}, "
          f"always the first ones; {s.leftovers} temporary files left; {len(s.problems)} broken "
          f"checks" + ("" if s.problems else ", 0 files lost or broken"))
    return 1 if s.problems else 0


if __name__ == "__main__":
    sys.exit(main())
