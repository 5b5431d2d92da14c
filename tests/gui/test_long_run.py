"""Clicks during a long run: the window stays usable, a second Convert starts
no run inside the first, and closing lets the run finish before the program
exits with 0."""

import guitest

INPUT, OUTPUT, EPOCH = "Input File", "Output File", "Proper motion for epoch"
# The sample's segments, REPEAT times over, each followed by comment lines:
# sixteen million lines, a run of several seconds (each line, a comment too,
# lets the window handle its events; the pump takes well under a
# microsecond when nothing is pending), long enough to type and click in it,
# with a line file of only some 3.6 MB.
REPEAT = 148
COMMENTS_PER_SEGMENT = 159


def long_figure():
    lines = guitest.sample("DefaultConstL.txt").splitlines()
    segments = [l for l in lines if l.strip() and not l.startswith(b";")]
    return b"".join(l + b"\n" + b";\n" * COMMENTS_PER_SEGMENT for l in segments) * REPEAT


class LongRunTest(guitest.GuiTest):
    def prepare(self):
        """A program whose next Convert runs long; returns it and the line
        file that run must write (a short run's file, REPEAT times over)."""
        p = self.start(files={"long.txt": long_figure()})
        p.click(p.button("Convert"))
        p.wait_status("Completed!")
        expected = p.read("DefaultConstL.cln") * REPEAT
        p.set_entry(INPUT, "long.txt")
        p.set_entry(OUTPUT, "long.cln")
        return p, expected

    def start_long_run(self, p):
        """Clicks Convert; the run has begun once it clears the status that
        the short run left, and goes on until it sets it again."""
        p.click(p.button("Convert"))
        p.wait(lambda: p.status() == "", 30, "the long run to clear the status")

    def assert_in_run(self, p, what):
        self.assertEqual(p.status(), "", f"the run had ended before {what} "
                         "(if the machine is that fast, lengthen the figure file)")

    def test_convert_during_a_run_is_ignored(self):
        p, expected = self.prepare()
        self.start_long_run(p)
        # The window takes input during the run; a run started inside it
        # would write to the new name.
        p.set_entry(OUTPUT, "nested.cln")
        self.assert_in_run(p, "the new name was typed")
        p.click(p.button("Convert"))
        p.key("Tab")  # handled after the click, so once the focus moves ...
        p.wait_focus(("text", INPUT), "Tab after the second Convert")
        self.assert_in_run(p, "the second Convert")  # ... the click came mid-run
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
                self.start_long_run(p)
                close(p)
                p.settle(0.3)  # the window manager passes the close on
                p.key("Tab")
                p.wait_focus(after_tab, f"Tab after the {what}")
                self.assert_in_run(p, f"the {what}")
                self.assertTrue(p.running(), f"the {what} ended the program mid-run")
                self.assertEqual(p.wait_exit(timeout=120, after=what), 0)
                self.assertEqual(p.read("long.cln"), expected, "the run's line file")
                self.assertEqual(p.read("Error.txt"), b"")


if __name__ == "__main__":
    guitest.main(budget=400)
