"""Clicks during a long run: the window stays usable and shows its hints, a
second Convert starts no run inside the first, and closing lets the run
finish before the program exits with 0."""

import os
import threading
import time

import guitest

INPUT, OUTPUT, EPOCH = "Input File", "Output File", "Proper motion for epoch"
# The sample's segments, REPEAT times over, each followed by comment lines.
REPEAT = 148
COMMENTS_PER_SEGMENT = 159
# Comment lines fed while the run is held, a chunk each millisecond.
HOLD_CHUNK = b";\n" * 2048


def long_figure():
    lines = guitest.sample("DefaultConstL.txt").splitlines()
    segments = [l for l in lines if l.strip() and not l.startswith(b";")]
    return b"".join(l + b"\n" + b";\n" * COMMENTS_PER_SEGMENT for l in segments)


class HeldFigure:
    """The long run's figure file, a named pipe that a thread fills: the first
    half of the figure, then comment lines for as long as the run is held,
    then the rest. The run lasts until release() however fast the machine
    is, and handles the window's events between its lines all along (each
    line, a comment too, lets the window handle its events)."""

    def __init__(self, path):
        os.mkfifo(path)
        self.path = path
        self.held = threading.Event()
        self.held.set()
        self.thread = threading.Thread(target=self._feed, daemon=True)
        self.thread.start()

    def _feed(self):
        copy = long_figure()
        try:
            fd = os.open(self.path, os.O_WRONLY)  # waits for the run to open it
            try:
                self._write(fd, copy * (REPEAT // 2))
                while self.held.is_set():
                    self._write(fd, HOLD_CHUNK)
                    time.sleep(0.001)
                self._write(fd, copy * (REPEAT - REPEAT // 2))
            finally:
                os.close(fd)
        except BrokenPipeError:
            pass  # the program is gone; the test says so

    @staticmethod
    def _write(fd, data):
        view = memoryview(data)
        while view:
            view = view[os.write(fd, view):]

    def release(self):
        self.held.clear()


class LongRunTest(guitest.GuiTest):
    def prepare(self):
        """A program whose next Convert runs long; returns it and the line
        file that run must write (a short run's file, REPEAT times over)."""
        p = self.start()
        p.click(p.button("Convert"))
        p.wait_status("Completed!")
        expected = p.read("DefaultConstL.cln") * REPEAT
        p.set_entry(INPUT, "long.txt")
        p.set_entry(OUTPUT, "long.cln")
        return p, expected

    def start_long_run(self, p):
        """Clicks Convert; the run has begun once it clears the status that
        the short run left, and goes on until it is released and sets the
        status again. Returns the held figure file."""
        figure = HeldFigure(p.path("long.txt"))
        self.addCleanup(figure.release)
        p.click(p.button("Convert"))
        p.wait(lambda: p.status() == "", 30, "the long run to clear the status")
        return figure

    def assert_in_run(self, p, what):
        self.assertEqual(p.status(), "", f"the held run had ended before {what}")

    def test_convert_during_a_run_is_ignored(self):
        p, expected = self.prepare()
        figure = self.start_long_run(p)
        # The window takes input during the run; a run started inside it
        # would write to the new name.
        p.set_entry(OUTPUT, "nested.cln")
        self.assert_in_run(p, "the new name was typed")
        p.click(p.button("Convert"))
        p.key("Tab")  # handled after the click, so once the focus moves ...
        p.wait_focus(("text", INPUT), "Tab after the second Convert")
        self.assert_in_run(p, "the second Convert")  # ... the click came mid-run
        figure.release()
        p.wait_status("Completed!")
        p.settle(1.0)
        self.assertFalse(p.exists("nested.cln"), "Convert during a run started another run")
        self.assertEqual(p.read("long.cln"), expected, "the run's line file")
        self.assertEqual(p.read("Error.txt"), b"")

        # Once the run is over, Convert works again, with the name typed meanwhile.
        p.set_entry(INPUT, "DefaultConstL.txt")
        p.click(p.button("Convert"))
        p.wait(lambda: p.exists("nested.cln") and p.status() == "Completed!", 60,
               "Convert after the run to write nested.cln")
        self.assertEqual(p.read("nested.cln") * REPEAT, expected)

    def test_hints_show_during_a_run(self):
        # The pointer's motion comes in on the X connection and the hint
        # shows after the toolkit's delay, a timer: both handled between the
        # run's lines.
        p, expected = self.prepare()
        p.watch_tooltips()
        figure = self.start_long_run(p)
        p.rest_pointer(*p.center(p.button("Close")), expect="Exit without running the program")
        self.assert_in_run(p, "the hint showed")
        figure.release()
        p.wait_status("Completed!")
        self.assertEqual(p.read("long.cln"), expected, "the run's line file")

    def test_closing_during_a_run_lets_it_finish(self):
        # Each way with where Tab then moves the focus (a click on a button
        # focuses it, so it is on Convert once the run has started).
        ways = (
            ("Close button", lambda p: p.click(p.button("Close")), ("text", EPOCH)),
            ("title bar close button", lambda p: p.click_title_bar_close(), ("text", INPUT)),
        )
        for what, close, after_tab in ways:
            with self.subTest(what):
                p, expected = self.prepare()
                figure = self.start_long_run(p)
                close(p)
                p.settle(0.3)  # the window manager passes the close on
                p.key("Tab")
                p.wait_focus(after_tab, f"Tab after the {what}")
                self.assert_in_run(p, f"the {what}")
                self.assertTrue(p.running(), f"the {what} ended the program mid-run")
                figure.release()
                self.assertEqual(p.wait_exit(timeout=120, after=what), 0)
                self.assertEqual(p.read("long.cln"), expected, "the run's line file")
                self.assertEqual(p.read("Error.txt"), b"")


if __name__ == "__main__":
    guitest.main(budget=400)
