"""The program killed (SIGKILL) in the middle of a long run started from its
window: the line file is still the earlier one, anything else left is a
temporary file with its recognisable name, and the program started again in
that folder converts as before.

The run reads its figure from a named pipe that is fed for as long as the
run is held (tests/gui/test_long_run.py), so that the kill lands mid-run
however fast the machine converts.

Usage: python3 test_window_kills.py PROGRAM [unittest arguments]"""

import os
import random
import re
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui"))
import guitest  # noqa: E402
from test_long_run import REPEAT, HeldFigure  # noqa: E402

INPUT, OUTPUT = "Input File", "Output File"
EARLIER = b"an earlier line file\n"
TEMP_NAME = re.compile(r"^\.long\.cln\.[A-Za-z0-9]{6}\.tmp$")
KILLS = int(os.environ.get("VZV_WINDOW_KILLS", "3"))
# The kill comes this long after the run has begun, at most.
LONGEST_WAIT = 0.5


class WindowKillTest(guitest.GuiTest):
    def long_run(self, files):
        """A program in a folder with files whose next Convert runs until it
        is released; returns it, its held figure and the line file the whole
        run must write."""
        p = self.start(files=files)
        p.click(p.button("Convert"))
        p.wait_status("Completed!")
        expected = p.read("DefaultConstL.cln") * REPEAT
        if os.path.exists(p.path("long.txt")):
            os.remove(p.path("long.txt"))  # a pipe left by the killed program's run
        figure = HeldFigure(p.path("long.txt"))
        self.addCleanup(figure.release)
        p.set_entry(INPUT, "long.txt")
        p.set_entry(OUTPUT, "long.cln")
        p.click(p.button("Convert"))
        p.wait(lambda: p.status() == "", 30, "the long run to clear the status")
        return p, figure, expected

    def folder_files(self, p):
        """The folder's regular files and their bytes (the pipe by name only)."""
        return {name: None if name == "long.txt" else p.read(name)
                for name in os.listdir(p.workdir)}

    def test_killed_runs_leave_whole_files(self):
        rng = random.Random(7)
        files = {"long.cln": EARLIER}
        kills = leftovers = 0
        for i in range(KILLS):
            moment = LONGEST_WAIT * (i + rng.random()) / KILLS
            with self.subTest(kill=i + 1, after=f"{moment:.2f} s"):
                before = set(files)
                p, figure, expected = self.long_run(files)
                time.sleep(moment)
                self.assertEqual(p.status(), "", "the held run ended before its kill")
                os.kill(p.proc.pid, signal.SIGKILL)
                p.proc.wait(timeout=30)
                figure.release()
                kills += 1
                self.assertEqual(p.read("long.cln"), EARLIER, "the line file after the kill")
                self.assertEqual(p.read("Error.txt"), b"")
                files = self.folder_files(p)
                strangers = [n for n in files if n not in ("long.txt", "long.cln", "Error.txt",
                             "DefaultConstL.txt", "DefaultConstL.cln", "vlt_xhip_hr.dat")
                             and not TEMP_NAME.match(n)]
                self.assertEqual(strangers, [], "files left beside the temporary file")
                leftovers += sum(1 for n in files if TEMP_NAME.match(n) and n not in before)
                p.stop()

                # The next start in the same files, leftovers and all.
                files.pop("long.txt", None)
                again, figure, expected = self.long_run(files)
                figure.release()
                again.wait_status("Completed!")
                self.assertEqual(again.read("long.cln"), expected)
                after = self.folder_files(again)
                after.pop("long.txt", None)
                self.assertEqual(after.keys(), files.keys(), "the next run added or removed files")
                again.stop()
                files["long.cln"] = EARLIER
        print(f"window kills: {kills} long runs started from the window killed "
              f"mid-run, {leftovers} temporary files left, 0 files lost or broken",
              file=sys.stderr)


if __name__ == "__main__":
    guitest.main(budget=400)
