#!/usr/bin/env python3
"""Kills long runs (a figure file of a million lines) with SIGKILL at moments
spread over the whole run, from its start to past its end. After each kill:

- the line file is the earlier one or the complete new one, byte for byte;
- Error.txt holds the start of the run's log (it is written in place);
- anything else left in the folder is a temporary file, named
  ".<line file>.XXXXXX.tmp";
and every tenth kill, a whole run among the leftovers must complete with the
complete files and leave nothing of its own.

Usage: kill_runs.py --driver FAULT_RUN [--cli PROGRAM] [--kills N] [--streams N] [--lines N]
"""

import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from long_figures import long_figure, prepare, read, run

LINE_FILE = "DefaultConstL.cln"
FIGURE = "DefaultConstL.txt"
TEMP_NAME = re.compile(r"^\." + re.escape(LINE_FILE) + r"\.[A-Za-z0-9]{6}\.tmp$")
WHOLE_RUN_EVERY = 10
START_WINDOW = 0.2  # seconds: the start, the catalogue load, the first lines
END_WINDOW = 0.1  # seconds: the sync and the rename (some 60 ms here)


def digest(data):
    return None if data is None else hashlib.sha256(data).hexdigest()


class Stream:
    """One working folder whose runs are killed one after another."""

    def __init__(self, driver, folder, figure, earlier, earlier_log, new, log, cli=None):
        self.driver, self.folder, self.cli = driver, folder, cli
        self.new_size, new_digest = len(new), digest(new)
        prepare(folder, {FIGURE: figure, LINE_FILE: earlier, "Error.txt": earlier_log})
        self.earlier = earlier
        self.allowed = {digest(earlier): "earlier", new_digest: "new"}
        self.new_digest, self.log = new_digest, log
        self.kills = self.missed = self.leftovers = 0
        self.seen = {"earlier": 0, "new": 0}
        self.problems = []

    def names(self):
        return set(os.listdir(self.folder)) - {FIGURE, LINE_FILE, "Error.txt", "vlt_xhip_hr.dat"}

    def kill_at(self, moment):
        """Kills a run at moment: from -0.1 to 0, within START_WINDOW of its
        start (the catalogue load, the first lines); from 0 to 1, once that
        share of the new line file is written; from 1 to 1.1, within
        END_WINDOW after all of it is written (its sync and rename)."""
        known = self.names()
        proc = subprocess.Popen(self.command(), cwd=self.folder, env=dict(os.environ, LC_ALL="C"),
                                stdout=subprocess.DEVNULL)
        if moment < 0:
            time.sleep(-moment * 10 * START_WINDOW)
        else:
            target = min(moment, 1.0) * self.new_size
            while proc.poll() is None and self.written(known) < target:
                time.sleep(0.0005)
            if moment > 1:
                time.sleep((moment - 1) * 10 * END_WINDOW)
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
            self.kills += 1
        else:
            self.missed += 1  # it had ended: a whole run among the leftovers
        proc.wait()
        self.check(f"after a kill at moment {moment:.3f}")
        self.restore_earlier()

    def command(self):
        if self.cli:
            return [self.cli, "convert", "--figure", FIGURE, "--lines", LINE_FILE,
                    "--epoch", "2000"]
        return [self.driver, FIGURE, LINE_FILE, "2000", self.folder + ".json"]

    def written(self, known):
        """Bytes of the new line file written so far."""
        for name in self.names() - known:
            try:
                return os.stat(os.path.join(self.folder, name)).st_size
            except FileNotFoundError:  # renamed meanwhile
                return self.new_size
        return 0

    def restore_earlier(self):
        """Back to the earlier line file, so that each kill shows which one it left."""
        with open(os.path.join(self.folder, LINE_FILE), "wb") as f:
            f.write(self.earlier)

    def check(self, when):
        state = self.allowed.get(digest(read(os.path.join(self.folder, LINE_FILE))))
        if state is None:
            self.problems.append(f"{when}: the line file is neither the earlier nor the new one")
        else:
            self.seen[state] += 1
        log = read(os.path.join(self.folder, "Error.txt"))
        if log is None or not self.log.startswith(log):
            self.problems.append(f"{when}: Error.txt is not the start of the run's log")
        strangers = sorted(n for n in self.names() if not TEMP_NAME.match(n))
        if strangers:
            self.problems.append(f"{when}: left in the folder: {strangers}")

    def whole_run(self):
        before = self.names()
        result = run(self.driver, self.folder, FIGURE, LINE_FILE, "2000", self.folder + ".json")
        if result["outcome"] != "completed":
            self.problems.append(f"a whole run among {len(before)} leftovers: {result}")
        if digest(read(os.path.join(self.folder, LINE_FILE))) != self.new_digest:
            self.problems.append("a whole run after kills: not the complete line file")
        if read(os.path.join(self.folder, "Error.txt")) != self.log:
            self.problems.append("a whole run after kills: not the whole error log")
        if self.names() != before:
            self.problems.append(f"a whole run left {sorted(self.names() - before)}")
        self.leftovers += len(before)
        for name in before:
            os.remove(os.path.join(self.folder, name))
        self.restore_earlier()

    def kill_all(self, fractions):
        for i, fraction in enumerate(fractions, 1):
            self.kill_at(fraction)
            if i % WHOLE_RUN_EVERY == 0 or i == len(fractions):
                self.whole_run()
        return self


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", required=True)
    parser.add_argument("--cli", help="the program: every other stream kills its convert")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--streams", type=int, default=2, help="folders killed at the same time")
    parser.add_argument("--lines", type=int, default=1000000)
    parser.add_argument("--seed", type=int, default=12)
    args = parser.parse_args()
    driver = os.path.abspath(args.driver)
    root = tempfile.mkdtemp(prefix="vzv-kills-")
    try:
        figure, log = long_figure(args.lines, missing_every=1000)
        ref = os.path.join(root, "reference")
        prepare(ref, {FIGURE: figure})
        # The earlier line file: the same figures at another epoch.
        run(driver, ref, FIGURE, LINE_FILE, "1900", ref + ".json")
        earlier = read(os.path.join(ref, LINE_FILE))
        start = time.monotonic()
        result = run(driver, ref, FIGURE, LINE_FILE, "2000", ref + ".json")
        length = time.monotonic() - start
        assert result["outcome"] == "completed", result
        new = read(os.path.join(ref, LINE_FILE))
        assert read(os.path.join(ref, "Error.txt")) == log and earlier != new
        shutil.rmtree(ref)

        # Moments spread evenly over a run, from its start to past its end
        # (see kill_at), each at a random place in its own slice, in random
        # order.
        rng = random.Random(args.seed)
        low, high = -0.1, 1.1
        delays = [low + (high - low) * (i + rng.random()) / args.kills for i in range(args.kills)]
        rng.shuffle(delays)
        # With the command line, every other stream kills its convert.
        cli = args.cli and os.path.abspath(args.cli)
        streams = [Stream(driver, os.path.join(root, f"stream-{i}"), figure, earlier, log, new, log,
                          cli if i % 2 else None) for i in range(args.streams)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.streams) as pool:
            done = list(pool.map(lambda s: s[0].kill_all(delays[s[1]::args.streams]),
                                 [(s, i) for i, s in enumerate(streams)]))
    finally:
        shutil.rmtree(root, ignore_errors=True)
    problems = [p for s in done for p in s.problems]
    kills = sum(s.kills for s in done)
    if kills == 0:
        problems.append("every run ended before its kill")
    for p in problems:
        print(p, file=sys.stderr)
    print(f"kills: {kills} runs of {args.lines} figure lines killed (a whole run {length:.2f} s, "
          f"{sum(s.missed for s in done)} more had ended first); line file then earlier "
          f"{sum(s.seen['earlier'] for s in done)} times, complete new "
          f"{sum(s.seen['new'] for s in done)} times; {sum(s.leftovers for s in done)} "
          f"temporary files left; {len(problems)} broken checks"
          + ("" if problems else ", 0 files lost or broken"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
