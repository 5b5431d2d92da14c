"""The program killed (SIGKILL) in the middle of a long run started from its
window: the line file is the earlier one or the complete new one, anything
else left is a temporary file with its recognisable name, and the program
started again in that folder converts as before.

Usage: python3 test_window_kills.py PROGRAM [unittest arguments]"""

import os
import random
import re
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui"))
import guitest  # noqa: E402
from test_long_run import REPEAT, long_figure  # noqa: E402

INPUT, OUTPUT = "Input File", "Output File"
EARLIER = b"an earlier line file\n"
TEMP_NAME = re.compile(r"^\.long\.cln\.[A-Za-z0-9]{6}\.tmp$")
KILLS = int(os.environ.get("VZV_WINDOW_KILLS", "3"))


class WindowKillTest(guitest.GuiTest):
    def long_run(self, files):
        """A program in a folder with files whose next Convert runs long;
        returns it and the line file that run must write."""
        p = self.start(files=files)
        p.click(p.button("Convert"))
        p.wait_status("Completed!")
        expected = p.read("DefaultConstL.cln") * REPEAT
        p.set_entry(INPUT, "long.txt")
        p.set_entry(OUTPUT, "long.cln")
        p.click(p.button("Convert"))
        p.wait(lambda: p.status() == "", 30, "the long run to clear the status")
        return p, expected

    def folder_files(self, p):
        return {name: p.read(name) for name in os.listdir(p.workdir)}

    def test_killed_runs_leave_whole_files(self):
        figure = long_figure()
        # How long a whole run takes here, so that the kills spread over it.
        p, expected = self.long_run({"long.txt": figure, "long.cln": EARLIER})
        started = time.monotonic()
        p.wait_status("Completed!")
        length = time.monotonic() - started
        self.assertEqual(p.read("long.cln"), expected)

        rng = random.Random(7)
        files = {"long.txt": figure, "long.cln": EARLIER}
        kills = leftovers = 0
        for i in range(KILLS):
            # Spread over the first four fifths: a run may go faster than the first.
            moment = 0.8 * length * (i + rng.random()) / KILLS
            with self.subTest(kill=i + 1, after=f"{moment:.2f} s"):
                before = set(files)
                p, expected = self.long_run(files)
                time.sleep(moment)
                if not p.running() or p.status() != "":
                    continue  # the run ended first: nothing to look at
                os.kill(p.proc.pid, signal.SIGKILL)
                p.proc.wait(timeout=30)
                kills += 1
                self.assertIn(p.read("long.cln"), (EARLIER, expected),
                              "the line file after the kill")
                self.assertEqual(p.read("Error.txt"), b"")
                files = self.folder_files(p)
                strangers = [n for n in files if n not in ("long.txt", "long.cln", "Error.txt",
                             "DefaultConstL.txt", "DefaultConstL.cln", "vlt_xhip_hr.dat")
                             and not TEMP_NAME.match(n)]
                self.assertEqual(strangers, [], "files left beside the temporary file")
                leftovers += sum(1 for n in files if TEMP_NAME.match(n) and n not in before)
                p.stop()

                # The next start in the same files, leftovers and all.
                again, expected = self.long_run(files)
                again.wait_status("Completed!")
                self.assertEqual(again.read("long.cln"), expected)
                self.assertEqual(self.folder_files(again).keys(), files.keys(),
                                 "the next run added or removed files")
                again.stop()
                files["long.cln"] = EARLIER
        print(f"window kills: {kills} long runs started from the window killed "
              f"(a whole run takes {length:.1f} s), {leftovers} temporary files left, "
              f"0 files lost or broken", file=sys.stderr)
        self.assertGreater(kills, 0, "every run ended before its kill")


if __name__ == "__main__":
    guitest.main(budget=400)
