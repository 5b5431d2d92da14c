"""Runs one file of window tests: `python3 test_x.py PROGRAM [unittest args]`.
One private desktop serves the whole file; every test starts the program
afresh in its own working folder. The whole file has a time budget, after
which it stops with everything it started."""

import os
import signal
import sys
import unittest
import warnings

from desktop import Desktop
from program import Program

PROGRAM = None
DESKTOP = None

FIXED_TEXT = "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program."


class OutOfTime(KeyboardInterrupt):
    """Raised by the budget alarm; a KeyboardInterrupt so that unittest lets
    it through instead of going on with the next test."""


class GuiTest(unittest.TestCase):
    def start(self, files=None, env=None, args=()):
        program = Program(DESKTOP, PROGRAM, files, env, args)
        self.addCleanup(program.stop)
        return program


def sample(name):
    from desktop import SAMPLE_DIR
    with open(os.path.join(SAMPLE_DIR, name), "rb") as f:
        return f.read()


def main(budget):
    global PROGRAM, DESKTOP
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PATH-OF-THE-PROGRAM [unittest arguments]")
    PROGRAM = os.path.abspath(sys.argv[1])
    if not os.access(PROGRAM, os.X_OK):
        sys.exit(f"{PROGRAM}: no such executable program")

    # pyatspi still calls libatspi's deprecated interface getters.
    warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")

    def out_of_time(*_):
        raise OutOfTime(f"the tests ran past their budget of {budget} s")
    signal.signal(signal.SIGALRM, out_of_time)
    signal.signal(signal.SIGTERM, out_of_time)
    signal.alarm(budget)
    ok = False
    try:
        DESKTOP = Desktop().start()
        run = unittest.main(argv=[sys.argv[0]] + sys.argv[2:], exit=False, verbosity=2,
                            warnings=False)  # keep the filter above
        # A file whose tests were all left out checked nothing.
        ok = run.result.wasSuccessful() and run.result.testsRun > 0
    finally:
        signal.alarm(0)
        if DESKTOP is not None:
            DESKTOP.stop()
    sys.exit(0 if ok else 1)
