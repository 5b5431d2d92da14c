#!/usr/bin/env python3
"""Fails every I/O call of a whole conversion in turn and checks what is left.

One run of each case records its calls through the preloaded shim
(fault_shim.c); then, for each call N and each error that call can meet, a
fresh copy of the case runs again with call N failed. After every run:

- no crash, no hang, no descriptor left open (the driver checks its own);
- the run completed only where the failure was retried (EINTR, a short
  transfer) or is harmless by design, and then with the very same files;
  otherwise it failed with the file layer's text for that error, whole;
- the earlier line file is as it was (or the new one is complete);
- no other file is left in the folder (no temporary file);
- Error.txt is as it was if the failure came before the run emptied it, and
  otherwise holds exactly the lines logged before the failure.

Usage: inject_faults.py --driver FAULT_RUN --shim SHIM.so --libraries LIB.a...
       [--cli PROGRAM] [--long] [--jobs N]
With --cli, every case also runs through the command line's convert; its
descriptors are checked by the shim at exit, its message on stderr.
Prints the count of failed calls; exits 1 on any broken check.
"""

import argparse
import concurrent.futures
import errno
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, "..", "..", "sample")
CATALOGUE = "vlt_xhip_hr.dat"
LOG_LINE = b"HR%s not in Hipparcos, ignoring this point.\n"
LOCK_MESSAGE = "Error.txt is in use by another conversion"
RUN_TIMEOUT = 60
EARLIER_LINES = b" 1.00000  10.0000  2.00000  20.0000\n" * 3 + b"an earlier line file\n"
EARLIER_LOG = b"HR1 an earlier error log\n"

# I/O functions of the C library that a run could call: each must be wrapped
# by the shim, or the injection would miss the calls made through it. (The
# command line prints to stdout and stderr, which are not failed.)
IO_FUNCTIONS = {
    "open", "open64", "openat", "openat64", "creat", "creat64", "read", "pread", "pread64",
    "readv", "write", "pwrite", "pwrite64", "writev", "close", "fsync", "fdatasync",
    "sync_file_range", "rename", "renameat", "renameat2", "unlink", "unlinkat", "fstat",
    "fstat64", "stat", "stat64", "lstat", "lstat64", "fstatat", "fstatat64", "statx",
    "readlink", "readlinkat", "ftruncate", "ftruncate64", "truncate", "fchmod", "chmod",
    "fchown", "link", "linkat", "symlink", "mkstemp", "mkostemp", "tmpfile", "fopen",
    "fopen64", "fdopen", "fread", "fwrite", "fclose", "flock", "fcntl", "fcntl64",
    "lseek", "lseek64", "getrandom", "realpath", "copy_file_range", "sendfile", "mmap",
}
WRAPPED = {
    "open", "open64", "openat", "read", "write", "close", "fsync", "fdatasync", "ftruncate",
    "fchmod", "fstat", "flock", "lseek", "stat", "lstat", "readlink", "unlink", "rename",
    "getrandom", "fcntl", "sync_file_range",
}
# mmap is how the loader maps libraries; the run itself maps no file.
NOT_FILE_IO = {"mmap"}


class Case:
    """A working folder's files, the three texts, and the error-log lines
    that each figure line must give."""

    def __init__(self, name, files, figure_lines, line_file="DefaultConstL.cln",
                 epoch="2000", logs=None, earlier=True):
        self.name = name
        self.figure = "DefaultConstL.txt"
        self.line_file = line_file
        self.epoch = epoch
        self.files = dict(files)
        self.files[self.figure] = b"".join(l + b"\n" for l in figure_lines)
        self.logs = logs or [b""] * len(figure_lines)
        assert len(self.logs) == len(figure_lines)
        self.earlier_lines = EARLIER_LINES if earlier else None
        self.earlier_log = EARLIER_LOG if earlier else None
        self.series = None  # the epochs of a series (convert only)
        if earlier:
            self.files[line_file] = EARLIER_LINES
            self.files["Error.txt"] = EARLIER_LOG

    def line_paths(self):
        """The line files that the run writes, links followed."""
        if self.series:
            return [self.line_file.replace("{epoch}", e) for e in self.series]
        return [getattr(self, "line_path", self.line_file)]

    def setup(self, folder):
        for name, data in self.files.items():
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        for name, target in getattr(self, "links", {}).items():
            os.symlink(target, os.path.join(folder, name))

    def expected_log(self, passes):
        """The error log after the first passes figure lines."""
        return b"".join(self.logs[:passes])


def sample_bytes(name):
    with open(os.path.join(SAMPLE, name), "rb") as f:
        return f.read()


def sample_segments():
    return [l for l in sample_bytes("DefaultConstL.txt").splitlines()
            if l.strip() and not l.startswith(b";")]


def sample_case(name="sample", earlier=True):
    lines = sample_bytes("DefaultConstL.txt").splitlines()
    return Case(name, {CATALOGUE: sample_bytes(CATALOGUE)}, lines, earlier=earlier)


def missing_stars_case(name="missing stars", repeat=3):
    """Segments of the sample mixed with segments whose first or second star
    is no catalogue star (numbers beyond the table, negative numbers): every
    output is written in more than one piece, and so is the figure file read."""
    lines, logs, n = [], [], 0
    for _ in range(repeat):
        for i, seg in enumerate(sample_segments()):
            lines.append(seg)
            logs.append(b"")
            if i % 2 == 0:
                number = b"%5d" % (10001 + n % 89999)
                lines.append(b"  x  " + number + seg[10:])
                logs.append(LOG_LINE % number.strip())
                n += 1
            if i % 3 == 0:
                number = b"-%04d" % (n % 9999)
                lines.append(seg[:12] + number + seg[17:])
                logs.append(LOG_LINE % number)
                n += 1
    return Case(name, {CATALOGUE: sample_bytes(CATALOGUE)}, lines, logs=logs)


def series_case(epochs=3, repeat=1):
    """convert at several epochs on one job (so that the calls come in the
    same order in every run): a line file for each, the log of the first;
    with more epochs than a batch, two batches."""
    case = missing_stars_case(f"series of {epochs} epochs", repeat=repeat)
    del case.files[case.line_file]
    case.line_file = "S{epoch}.cln"
    case.series = [str(2000 + 10 * i) for i in range(epochs)]
    for path in case.line_paths():
        case.files[path] = EARLIER_LINES
    return case


def linked_case():
    """The line file is a link into another folder: the target is replaced
    there, the link stays."""
    case = sample_case("linked line file")
    del case.files[case.line_file]
    case.files["out/target.cln"] = EARLIER_LINES
    case.links = {case.line_file: "out/target.cln"}
    case.line_path = "out/target.cln"
    return case


class Call:
    def __init__(self, fields):
        self.number = int(fields[0])
        self.function = fields[1]
        self.fd = int(fields[2])
        self.path = fields[3]
        self.flags = int(fields[4])
        self.size = int(fields[5])
        self.result = int(fields[6])
        self.errno = int(fields[7])

    def __str__(self):
        target = self.path or getattr(self, "file", "") or f"fd {self.fd}"
        return f"call {self.number} {self.function}({target})"


def read_calls(log):
    calls, files = [], {}
    with open(log) as f:
        for line in f:
            call = Call(line.rstrip("\n").split("\t"))
            if call.function == "leaked":
                continue
            if call.function == "open" and call.result >= 0:
                files[call.result] = call.path
            elif call.fd >= 0:
                call.file = files.get(call.fd, "")
            calls.append(call)
    return calls


def harmless(call, calls, error):
    """Calls whose failure the run may ignore: the random bits of a temporary
    name (another name is made without them); the look at the folder for the
    sticky bit (without an answer the file is replaced as usual); a temporary
    file that may not be created (the line file is then written in place);
    the close of a descriptor through which nothing was written; and the
    start of a temporary file's write-back (its fsync reports what failed).
    A lock that fails, and the sync of the folder once the new line file is
    in place, are failures of the run."""
    if call.function in ("getrandom", "stat", "sync_file_range"):
        return True
    if call.function == "open" and call.flags & os.O_EXCL and error in ("EACCES", "EPERM"):
        return True
    return call.function == "close" and not any(
        c.function == "write" and c.fd == call.fd and c.number < call.number
        and c.number > opened_at(call, calls) for c in calls)


def folder_sync(call, calls):
    """The opening or the fsync of a folder after files were renamed into
    it: when it fails, those files are in place but may not outlive a
    crash."""
    folder_opens = [c for c in calls if c.function == "open" and c.flags & os.O_DIRECTORY]
    return call in folder_opens or any(
        call.fd == o.result and call.number > o.number for o in folder_opens
        if call.function == "fsync")


def opened_at(call, calls):
    """The number of the open that gave the descriptor of call."""
    return max((c.number for c in calls if c.function == "open" and c.result == call.fd
                and c.number < call.number), default=0)


def errors_for(call, long_mode):
    f = call.function
    errors = ["EIO"]
    if f in ("write", "ftruncate", "fsync", "fdatasync", "rename") or (
            f == "open" and call.flags & os.O_CREAT):
        errors.append("ENOSPC")
    if f in ("open", "rename", "unlink", "stat", "lstat"):
        errors.append("EACCES")
    if f in ("open", "read", "write", "fsync", "fdatasync", "ftruncate"):
        errors.append("EINTR")
    if f in ("read", "write"):
        errors.append("short")
    if f == "flock":
        errors.append("EWOULDBLOCK")
    if long_mode:
        if f == "write":
            errors += ["EDQUOT", "EFBIG"]
        if f in ("open", "rename", "unlink", "ftruncate", "fchmod") and (
                f != "open" or call.flags & (os.O_WRONLY | os.O_RDWR)):
            errors.append("EROFS")
        if f in ("open", "read", "fstat", "stat", "lstat", "readlink"):
            errors.append("ENOMEM")
        if f in ("open", "stat", "lstat", "readlink", "rename"):
            errors += ["ELOOP", "ENOTDIR"]
    return errors


def retried(call, error):
    return error == "EINTR" or error == "short"


def message_for(call, error):
    if call.function == "flock" and error == "EWOULDBLOCK":
        return LOCK_MESSAGE
    number = getattr(errno, error)
    return {errno.EACCES: "Access denied", errno.EPERM: "Access denied",
            errno.ENOENT: "File not found",
            errno.ENAMETOOLONG: "File name too long"}.get(number, os.strerror(number))


def read_or_none(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def leaked_fds(log):
    """The descriptors that the shim found left open at exit."""
    with open(log) as f:
        return [int(line.split("\t")[2]) for line in f if line.split("\t")[1] == "leaked"]


class Runner:
    """Runs a case through the windowless driver (in-process checks), or
    through the command line's convert when cli is given."""

    def __init__(self, args, root, cli=None):
        self.driver = os.path.abspath(args.driver)
        self.shim = os.path.abspath(args.shim)
        self.cli = cli and os.path.abspath(cli)
        self.root = root

    def command(self, case, result_file):
        if self.cli:
            epochs = [a for e in (case.series or [case.epoch]) for a in ("--epoch", e)]
            return [self.cli, "convert", "--figure", case.figure, "--lines", case.line_file,
                    "--jobs", "1", *epochs]
        return [self.driver, case.figure, case.line_file, case.epoch, result_file]

    def run(self, case, at=None, error=None, log=None):
        """Runs case in a fresh folder; returns (folder, result or None, why not)."""
        folder = tempfile.mkdtemp(dir=self.root, prefix="run-")
        case.setup(folder)
        result_file = folder + ".json"
        log = log or folder + ".calls"
        env = dict(os.environ, LD_PRELOAD=self.shim, VZV_FAULT_ARM=case.figure, LC_ALL="C",
                   VZV_FAULT_LOG=log)
        if at is not None:
            env["VZV_FAULT_AT"] = str(at)
            env["VZV_FAULT_ERROR"] = error if error == "short" else str(getattr(errno, error))
        try:
            done = subprocess.run(self.command(case, result_file), cwd=folder, env=env,
                                  capture_output=True, timeout=RUN_TIMEOUT)
        except subprocess.TimeoutExpired:
            return folder, None, f"hung (still running after {RUN_TIMEOUT} s)"
        stderr = done.stderr.decode(errors="replace")
        if self.cli:
            files = {case.figure, case.line_file, "Error.txt", "vlt_xhip_hr.dat",
                     *case.line_paths(), *(os.path.dirname(p) or "." for p in case.line_paths())}
            result, why = self.cli_result(done.returncode, done.stdout.decode(errors="replace"),
                                          stderr, case.series, files)
        elif done.returncode != 0:
            result, why = None, f"the driver ended with status {done.returncode}: {stderr.strip()}"
        else:
            with open(result_file) as f:
                result, why = json.load(f), None
        if result is not None:
            result["leaked_fds"] = sorted(set(result.get("leaked_fds", [])) | set(leaked_fds(log)))
        return folder, result, why

    @staticmethod
    def cli_result(status, stdout, stderr, series, files):
        """What convert showed: its exit status, the status it printed, and
        its message, which must be one whole line after the program's name
        (and the epoch, in a series)."""
        if status in (0, 3):
            return {"outcome": "completed", "status": stdout.strip(), "message": "",
                    "pumps": None}, None
        if status != 1:
            return None, f"convert ended with status {status}: {stderr.strip()}"
        prefix = "constellation-lines: "
        if not (stderr.startswith(prefix) and stderr.endswith("\n") and stderr.count("\n") == 1):
            return None, f"convert's message is not one line: {stderr!r}"
        message = stderr[len(prefix):-1]
        epoch = None
        if series:
            epoch = next((e for e in series if message.startswith(f"epoch {e}: ")), None)
            if epoch is None:
                return None, f"convert's message names no epoch of the series: {stderr!r}"
            message = message[len(f"epoch {epoch}: "):]
        # A failure tied to a file names it first: "FILE: " or "FILE:LINE: ".
        named = re.match(r"([^:]+)(:[0-9]+)?: (.*)", message)
        if named and named.group(1) in files:
            message = named.group(3)
        return {"outcome": "failed", "status": stdout.strip(), "message": message,
                "pumps": None, "epoch": epoch}, None


def check(case, folder, result, clean, calls, call, error):
    """The broken checks of one run with call failed by error, as texts."""
    problems = []
    lines = {p: read_or_none(os.path.join(folder, p)) for p in case.line_paths()}
    log = read_or_none(os.path.join(folder, "Error.txt"))
    if result["leaked_fds"]:
        problems.append(f"descriptors left open: {result['leaked_fds']}")
    expected_names = set(case.files) | set(getattr(case, "links", {})) | set(case.line_paths()) | {
        case.line_file, "Error.txt"}
    left = sorted(set(walk(folder)) - expected_names)
    if left:
        problems.append(f"files left in the folder: {left}")

    if result["outcome"] == "completed":
        if not (retried(call, error) or harmless(call, calls, error)):
            problems.append(f"completed although the failure was neither retried nor harmless "
                            f"(status {result['status']!r})")
        if lines != clean["lines"]:
            problems.append("completed with a line file that differs from a clean run's")
        if log != clean["log"] or result["status"] != clean["status"]:
            problems.append(f"completed with another error log or status ({result['status']!r})")
        return problems

    if retried(call, error):
        problems.append(f"gave up with {result['message']!r} where a retry was right")
    wanted = message_for(call, error)
    if result["message"] != wanted:
        problems.append(f"message {result['message']!r}, expected {wanted!r}")
    if result["status"] != "":
        problems.append(f"status {result['status']!r} after a failure")
    for path, got in lines.items():
        if got != case.earlier_lines and got != clean["lines"][path]:
            problems.append(f"{path} neither the earlier line file nor the complete new one "
                            f"({'absent' if got is None else f'{len(got)} bytes'})")
    if result.get("epoch") is not None:
        # The epochs before the one named are in place, the rest as they were
        # (or, when a folder's sync failed, in place but not yet durable).
        failed = case.series.index(result["epoch"])
        for i, path in enumerate(case.line_paths()):
            wanted = clean["lines"][path] if i < failed else case.earlier_lines
            if i >= failed and folder_sync(call, calls) and lines[path] == clean["lines"][path]:
                continue
            if lines[path] != wanted:
                problems.append(f"{path}: {'not the new' if i < failed else 'not the earlier'} "
                                f"line file after a failure at epoch {result['epoch']}")

    # Error.txt: untouched until the run empties it, then the lines logged.
    emptied = next((c.number for c in calls if c.path == "Error.txt" and c.function == "open"
                    and c.flags & os.O_TRUNC), None)
    emptied = emptied or next((c.number for c in calls if c.function == "ftruncate"
                               and getattr(c, "file", "") == "Error.txt"), None)
    if emptied is None or call.number <= emptied:
        if log != case.earlier_log and not (case.earlier_log is None and log == b""):
            problems.append("Error.txt changed by a run that failed before emptying it")
    else:
        log_write = call.function == "write" and getattr(call, "file", "") == "Error.txt"
        if log_write:
            written = sum(c.result for c in calls if c.function == "write"
                          and getattr(c, "file", "") == "Error.txt" and c.number < call.number)
            expected = clean["log"][:written]
        elif result["pumps"] is None:
            # Without the count of lines read: whole lines from the start of the log.
            whole = log is not None and clean["log"].startswith(log) and log.endswith(b"\n")
            expected = log if whole or log == b"" else b"whole lines"
        else:
            expected = case.expected_log(result["pumps"] - 1)
        if log != expected:
            problems.append(f"Error.txt holds {describe(log)}, expected the "
                            f"{lines_of(expected)} lines logged before the failure")
    return problems


def describe(data):
    return "nothing" if data is None else f"{lines_of(data)} lines ({len(data)} bytes)"


def lines_of(data):
    return data.count(b"\n")


def walk(folder):
    for base, dirs, names in os.walk(folder):
        for name in names + [d for d in dirs if os.path.islink(os.path.join(base, d))]:
            yield os.path.relpath(os.path.join(base, name), folder)


def inject_case(runner, case, long_mode, jobs):
    """Records case, then fails each of its calls in turn. Returns the
    counts and the problems found."""
    if runner.cli:
        case.name += " (convert)"
    log = os.path.join(runner.root, f"{case.name.replace(' ', '-')}.calls")
    folder, clean_result, why = runner.run(case, log=log)
    if why:
        return 0, 0, [f"{case.name}: the clean run {why}"]
    calls = read_calls(log)
    clean = {"lines": {p: read_or_none(os.path.join(folder, p)) for p in case.line_paths()},
             "log": read_or_none(os.path.join(folder, "Error.txt")),
             "status": clean_result["status"]}
    shutil.rmtree(folder)
    problems = []
    if clean_result["outcome"] != "completed":
        problems.append(f"{case.name}: the clean run failed: {clean_result['message']}")
    if clean["log"] != case.expected_log(len(case.logs)):
        problems.append(f"{case.name}: the clean run's Error.txt is not the expected one")
    if clean_result["leaked_fds"]:
        problems.append(f"{case.name}: the clean run left descriptors open")

    plans = [(call, error) for call in calls for error in errors_for(call, long_mode)]

    def one(plan):
        call, error = plan
        folder, result, why = runner.run(case, at=call.number, error=error)
        found = [why] if why else check(case, folder, result, clean, calls, call, error)
        outcome = None if result is None else result["outcome"]
        shutil.rmtree(folder, ignore_errors=True)
        return [f"{case.name}: {call} failed with {error}: {p}" for p in found], outcome

    completed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for found, outcome in pool.map(one, plans):
            problems += found
            completed += outcome == "completed"
    print(f"{case.name}: {len(calls)} calls, failed in {len(plans)} runs "
          f"({completed} completed after a retry or a harmless failure, "
          f"{len(plans) - completed} ended with the message)", flush=True)
    return len(calls), len(plans), problems


def check_coverage(libraries):
    """Every I/O function that the core's libraries call is wrapped by the shim."""
    out = subprocess.run(["nm", "--undefined-only", *libraries], capture_output=True,
                         text=True, check=True).stdout
    imported = {line.split()[-1].split("@")[0] for line in out.splitlines()
                if line.strip() and not line.endswith(":")}
    return sorted((imported & IO_FUNCTIONS) - WRAPPED - NOT_FILE_IO)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", required=True)
    parser.add_argument("--shim", required=True)
    parser.add_argument("--libraries", nargs="+", required=True,
                        help="the core's static libraries, whose calls the shim must wrap")
    parser.add_argument("--cli", help="the program, whose convert is also run (command line)")
    parser.add_argument("--long", action="store_true", help="more cases and more errors")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    args = parser.parse_args()

    unwrapped = check_coverage(args.libraries)
    if unwrapped:
        print(f"the shim does not wrap {unwrapped}, which the run imports", file=sys.stderr)
        return 1
    def cases(runner):
        found = [sample_case(), missing_stars_case(),
                 sample_case("no earlier files", earlier=False)]
        if runner.cli:
            found.append(series_case())
        if args.long:
            found += [linked_case(), missing_stars_case("many missing stars", repeat=12)]
            if runner.cli:
                found.append(series_case(34))
        return found

    root = tempfile.mkdtemp(prefix="vzv-faults-")
    recorded = 0
    try:
        calls = runs = 0
        problems = []
        runners = [Runner(args, root)] + ([Runner(args, root, args.cli)] if args.cli else [])
        for runner in runners:
            for case in cases(runner):
                c, r, p = inject_case(runner, case, args.long, args.jobs)
                calls, runs, problems, recorded = calls + c, runs + r, problems + p, recorded + 1
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for p in problems:
        print(p, file=sys.stderr)
    print(f"fault injection: {runs} calls failed, one per run, over the {calls} I/O calls of "
          f"{recorded} whole runs; {len(problems)} broken checks"
          + ("" if problems else ", 0 files lost or broken"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
