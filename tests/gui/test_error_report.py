"""The error report a failed run shows: its title and text, OK back to a
usable window, and every other way out of it ending the program with 0."""

import guitest
from guitest import FIXED_TEXT

EPOCH = "Proper motion for epoch"
REPORT_TITLE = "constellation-lines"

# A catalogue whose first star line has no star number: the load fails with
# "hrn " and the line, which here already ends in ".".
BROKEN_CATALOGUE = guitest.sample("vlt_xhip_hr.dat").split(b"\n", 1)[0] + b"\nno number here.\n"


class ErrorReportTest(guitest.GuiTest):
    def open_report(self, p):
        p.click(p.button("Convert"))
        dlg = p.dialog()
        dialog = p.dialog_window()
        self.assertEqual(p.wm_title(dialog), REPORT_TITLE)
        self.assertEqual(p.wm_icon(dialog), p.wm_icon(), "the report has the program's icon")
        # GTK names a message dialog after its kind, shown by its icon.
        self.assertEqual((dlg.getRole(), dlg.name), (p.at.ROLE_ALERT, "Error"))
        return dlg

    def test_invalid_epoch_then_ok_then_convert_again(self):
        p = self.start(files={"DefaultConstL.cln": b"an earlier line file\n",
                              "Error.txt": b"an earlier log\n"})
        p.set_entry(EPOCH, "2000,0")
        dlg = self.open_report(p)
        self.assertEqual(p.dialog_text(dlg), '"2000,0" is an invalid float.' + FIXED_TEXT)
        ok, cancel = p.button_in(dlg, "OK"), p.button_in(dlg, "Cancel")
        self.assertTrue(p.has(ok, p.at.STATE_IS_DEFAULT), "OK is the default button")
        self.assertFalse(p.has(cancel, p.at.STATE_IS_DEFAULT))
        p.click(ok)
        p.wait_dialog_closed("OK")
        self.assertTrue(p.running())
        self.assertEqual(p.status(), "", "a failed run leaves the status empty")
        # The epoch is read once the files are open: the log is emptied, while
        # a failed run leaves the earlier line file as it was.
        self.assertEqual(p.read("Error.txt"), b"")
        self.assertEqual(p.read("DefaultConstL.cln"), b"an earlier line file\n")

        p.set_entry(EPOCH, "2000")
        p.click(p.button("Convert"))
        p.wait_status("Completed!")
        self.assertEqual(p.read("DefaultConstL.cln").count(b"\n"), 676)

    def test_message_gets_one_final_full_stop(self):
        cases = (
            ("catalogue missing", {"vlt_xhip_hr.dat": None}, "File not found."),
            ("message ending in '.'", {"vlt_xhip_hr.dat": BROKEN_CATALOGUE},
             "hrn no number here."),
        )
        for what, files, message in cases:
            with self.subTest(what):
                p = self.start(files=files)
                dlg = self.open_report(p)
                self.assertEqual(p.dialog_text(dlg), message + FIXED_TEXT)
                p.click(p.button_in(dlg, "OK"))
                p.wait_dialog_closed("OK")
                self.assertEqual(p.status(), "")
                p.stop()

    def test_leaving_the_report_otherwise_ends_the_program(self):
        ways = (
            ("Cancel", lambda p, dlg: p.click(p.button_in(dlg, "Cancel"))),
            ("Escape", lambda p, dlg: p.key("Escape")),
            ("window manager close", lambda p, dlg: p.key("alt+F4")),
        )
        for what, leave in ways:
            with self.subTest(what):
                p = self.start()
                p.set_entry(EPOCH, "2000,0")
                dlg = self.open_report(p)
                p.wait(lambda: p.has(dlg, p.at.STATE_ACTIVE), 15, "the dialog to be active")
                leave(p, dlg)
                self.assertEqual(p.wait_exit(after=what), 0)


if __name__ == "__main__":
    guitest.main(budget=300)
