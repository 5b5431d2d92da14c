#!/usr/bin/env python3
"""Runs the program as one unprivileged user while another one plants links
in a sticky world-writable folder, and on a figure file that never ends.

The runner is nobody, the planter daemon (setpriv to each); the kernel's own
link protection may be off, as the program's rule is for exactly that case.
Every case says what the runner's own files must hold afterwards.

  hostile_users.py --cli PROGRAM --pause-shim vzv_pause_shim.so --sample DIR
"""

import argparse
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import threading

RUNNER = 65534  # nobody
PLANTER = 1  # daemon
FOREIGN = "Link of another user in a sticky world-writable folder: not followed"
PRECIOUS = b"the runner's own file\n"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)


def as_user(uid, command, **kwargs):
    return subprocess.run(["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups",
                           *command], capture_output=True, **kwargs)


class Folders:
    """base/sticky (root's, 1777) and base/home (the runner's, with the
    sample and a file of the runner's that no other user may touch)."""

    def __init__(self, sample):
        self.base = tempfile.mkdtemp(prefix="hostile-")
        os.chmod(self.base, 0o755)
        self.sticky = os.path.join(self.base, "sticky")
        self.home = os.path.join(self.base, "home")
        os.mkdir(self.sticky)
        os.chmod(self.sticky, 0o1777)
        os.mkdir(self.home)
        for name in ("vlt_xhip_hr.dat", "DefaultConstL.txt"):
            shutil.copy(os.path.join(sample, name), self.home)
        self.victim = self.own("victim.cln", PRECIOUS)
        self.victim_folder = os.path.join(self.home, "d")
        os.mkdir(self.victim_folder, 0o700)
        for path in (self.home, self.victim_folder, *self.walk(self.home)):
            os.lchown(path, RUNNER, RUNNER)

    def own(self, name, data):
        path = os.path.join(self.home, name)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, 0o600)
        os.chown(path, RUNNER, RUNNER)
        return path

    @staticmethod
    def walk(folder):
        return [os.path.join(folder, n) for n in os.listdir(folder)]

    def plant(self, name, target, uid=PLANTER):
        done = as_user(uid, ["ln", "-s", target, os.path.join(self.sticky, name)])
        assert done.returncode == 0, done.stderr

    def run(self, *args, env=None):
        return as_user(RUNNER, [CLI, *args], cwd=self.home, env=env)

    def victim_folder_files(self):
        return sorted(os.listdir(self.victim_folder))

    def done(self):
        shutil.rmtree(self.base)


def expect_refused(run, name, what, epoch=None):
    prefix = f"epoch {epoch}: " if epoch else ""
    want = f"constellation-lines: {prefix}{name}: {FOREIGN}\n".encode()
    check(run.returncode == 1 and run.stderr == want,
          f"{what}: status {run.returncode}, stderr {run.stderr!r}, wanted {want!r}")


def error_log_link(f):
    f.plant("Error.txt", f.victim)
    log = os.path.join(f.sticky, "Error.txt")
    run = f.run("convert", "--error-log", log, "--lines", "out.cln")
    expect_refused(run, log, "an error log planted as a link")
    check(open(f.victim, "rb").read() == PRECIOUS, "the error log's link target is untouched")
    check(not os.path.exists(os.path.join(f.home, "out.cln")), "no line file is written")
    # The runner's own link there is followed.
    mine = f.own("mine.txt", b"")
    f.plant("mine.txt", mine, uid=RUNNER)
    run = f.run("convert", "--error-log", os.path.join(f.sticky, "mine.txt"), "--lines", "out.cln")
    check(run.returncode == 0, f"the runner's own link is followed: {run.stderr!r}")


def folder_link(f):
    """A folder on the way is a link: every part of the name is checked."""
    f.plant("dir", f.victim_folder)
    line_file = os.path.join(f.sticky, "dir", "x.cln")
    expect_refused(f.run("convert", "--lines", line_file), line_file, "convert into a linked folder")
    series = os.path.join(f.sticky, "dir", "x{epoch}.cln")
    run = f.run("convert", "--epochs", "2000:2002:1", "--lines", series)
    expect_refused(run, series.replace("{epoch}", "2000"), "a series into it", epoch="2000")
    picture = os.path.join(f.sticky, "dir", "x.png")
    expect_refused(f.run("chart", "--out", picture), picture, "a chart into it")
    pictures = os.path.join(f.sticky, "dir", "x{epoch}.svg")
    run = f.run("chart", "--epochs", "2000:2001:1", "--out", pictures)
    expect_refused(run, pictures.replace("{epoch}", "2000"), "a time-lapse into it", epoch="2000")
    # Deeper: a link further down a folder reached through the runner's own
    # link is checked too.
    f.plant("ok", f.sticky, uid=RUNNER)
    deeper = os.path.join(f.sticky, "ok", "dir", "y.cln")
    expect_refused(f.run("convert", "--lines", deeper), deeper, "a link behind another link")
    check(f.victim_folder_files() == [], f"nothing written into the linked folder: "
          f"{f.victim_folder_files()}")


def later_epoch_link(f):
    """A link at a later epoch stops a series before its first file."""
    f.plant("s2005.cln", f.victim)
    f.plant("p2003.svg", f.victim)
    series = os.path.join(f.sticky, "s{epoch}.cln")
    run = f.run("convert", "--epochs", "2000:2009:1", "--lines", series)
    expect_refused(run, series.replace("{epoch}", "2005"), "a series", epoch="2005")
    pictures = os.path.join(f.sticky, "p{epoch}.svg")
    run = f.run("chart", "--epochs", "2000:2005:1", "--out", pictures)
    expect_refused(run, pictures.replace("{epoch}", "2003"), "a time-lapse", epoch="2003")
    left = sorted(n for n in os.listdir(f.sticky) if n not in ("s2005.cln", "p2003.svg"))
    check(left == [], f"no earlier epoch written: {left}")
    check(not os.path.exists(os.path.join(f.home, "Error.txt")), "the error log is not touched")
    check(open(f.victim, "rb").read() == PRECIOUS, "the link's target is untouched")


def swapped_for_a_link(f, shim):
    """Another user's world-writable file, written in place, is swapped for
    a link between the look at it and its opening."""
    target = os.path.join(f.sticky, "w.cln")
    made = as_user(PLANTER, ["sh", "-c", f"echo theirs > {target} && chmod 666 {target}"])
    assert made.returncode == 0, made.stderr
    signal, resume = os.path.join(f.base, "signal"), os.path.join(f.base, "resume")
    for fifo in (signal, resume):
        os.mkfifo(fifo)
        os.chmod(fifo, 0o666)
    env = dict(os.environ, LD_PRELOAD=shim, VZV_PAUSE_SUFFIX="/sticky/w.cln",
               VZV_PAUSE_SIGNAL=signal, VZV_PAUSE_RESUME=resume)
    runner = subprocess.Popen(["setpriv", f"--reuid={RUNNER}", f"--regid={RUNNER}",
                               "--clear-groups", CLI, "convert", "--lines", target],
                              cwd=f.home, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    with open(signal, "rb") as s:
        paused = s.read(1) == b"p"
    check(paused, "the run reached the opening of the file")
    swapped = as_user(PLANTER, ["sh", "-c", f"rm {target} && ln -s {f.victim} {target}"])
    assert swapped.returncode == 0, swapped.stderr
    with open(resume, "wb") as r:
        r.write(b"r")
    out, err = runner.communicate(timeout=60)
    check(open(f.victim, "rb").read() == PRECIOUS,
          f"the runner's own file is not written through the swapped-in link ({err!r})")
    want = f"constellation-lines: {target}: Too many levels of symbolic links\n".encode()
    check(runner.returncode == 1 and err == want, f"the swap is refused: {runner.returncode}, {err!r}")


def endless(folder, command, feed, want, what):
    """Runs command on a FIFO fed with feed() until the run stops reading;
    the writer is ended by the test."""
    fifo = os.path.join(folder, "endless.txt")
    os.mkfifo(fifo)
    stop = threading.Event()

    def write():
        try:
            with open(fifo, "wb") as w:
                while not stop.is_set():
                    w.write(feed())
        except (BrokenPipeError, OSError):
            pass

    writer = threading.Thread(target=write)
    writer.start()
    try:
        run = subprocess.run([CLI, *command, "--figure", fifo], cwd=folder, capture_output=True,
                             timeout=300)
    finally:
        stop.set()
        try:  # a writer still waiting for a reader is let go
            os.close(os.open(fifo, os.O_RDONLY | os.O_NONBLOCK))
        except OSError:
            pass
        writer.join(timeout=30)
    check(not writer.is_alive(), f"{what}: the writer ended")
    check(run.returncode == 1 and run.stderr == want.replace("FILE", fifo).encode(),
          f"{what}: status {run.returncode}, stderr {run.stderr[:300]!r}")
    os.unlink(fifo)


def bounded(sample):
    folder = tempfile.mkdtemp(prefix="endless-")
    for name in ("vlt_xhip_hr.dat", "DefaultConstL.txt"):
        shutil.copy(os.path.join(sample, name), folder)
    lines = open(os.path.join(sample, "DefaultConstL.txt"), "rb").read().splitlines()
    segment = next(line for line in lines if line.strip() and not line.startswith(b";")) + b"\n"
    block = segment * 4096
    endless(folder, ["convert", "--epochs", "2000:2001:1", "--lines", "s{epoch}.cln"],
            lambda: block,
            "constellation-lines: epoch 2000: FILE:1000001: more than 1000000 segments to keep: "
            "at most 1000000 are held\n", "a series of endless segments")
    endless(folder, ["convert", "--figure-format", "hip"], lambda: b"Ori 9 " * 10000,
            "constellation-lines: FILE:1: Line longer than 4194304 bytes\n",
            "a HIP line without an end")
    endless(folder, ["convert"], lambda: b" " * 65536,
            "constellation-lines: FILE:1: Line longer than 4194304 bytes\n",
            "an HR line without an end")
    check(sorted(os.listdir(folder)) == ["DefaultConstL.txt", "Error.txt", "vlt_xhip_hr.dat"],
          f"nothing left behind: {sorted(os.listdir(folder))}")
    shutil.rmtree(folder)


def jobs_within_the_file_limit(sample):
    """--jobs 1024 under the common limit of 1024 open files, soft and hard."""
    folder = tempfile.mkdtemp(prefix="jobs-")
    for name in ("vlt_xhip_hr.dat", "DefaultConstL.txt"):
        shutil.copy(os.path.join(sample, name), folder)
    os.mkdir(os.path.join(folder, "sky"))
    want = (b"constellation-lines: --jobs 1024: the open-file limit allows 160 workers, "
            b"so 160 are used\n")
    for round in ("new files", "replacing them"):  # a replaced file is held open a while
        run = subprocess.run(["prlimit", "--nofile=1024:1024", CLI, "convert", "--jobs", "1024",
                              "--epochs", "1000:2000:1", "--lines", "sky/{epoch}.cln"],
                             cwd=folder, capture_output=True, timeout=600)
        check(run.returncode == 0 and run.stderr == want and run.stdout == b"Completed!\n",
              f"--jobs 1024 at 1024 open files, {round}: {run.returncode}, {run.stderr[:300]!r}")
    check(len(os.listdir(os.path.join(folder, "sky"))) == 1001, "every epoch's file")
    shutil.rmtree(folder)


def main():
    global CLI
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", required=True)
    parser.add_argument("--pause-shim", required=True)
    parser.add_argument("--sample", required=True)
    args = parser.parse_args()
    CLI = os.path.abspath(args.cli)
    if os.geteuid() != 0:
        print("needs root, to act as two other users")
        return 77
    for case in (error_log_link, folder_link, later_epoch_link):
        f = Folders(args.sample)
        try:
            case(f)
        finally:
            f.done()
    f = Folders(args.sample)
    try:
        swapped_for_a_link(f, os.path.abspath(args.pause_shim))
    finally:
        f.done()
    bounded(args.sample)
    jobs_within_the_file_limit(args.sample)
    print(f"{len(failures)} failed" if failures else "all held")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
