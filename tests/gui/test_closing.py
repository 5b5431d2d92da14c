"""Every way of closing the window ends the program with status 0, at once
and without a question."""

import guitest

WAYS = (
    ("Close button", lambda p: p.click(p.button("Close"))),
    ("title bar close button", lambda p: p.click_title_bar_close()),
    ("window manager's Alt+F4", lambda p: p.key("alt+F4")),
)


class ClosingTest(guitest.GuiTest):
    def test_each_way_of_closing_exits_with_0(self):
        for what, close in WAYS:
            with self.subTest(what):
                p = self.start()
                close(p)
                self.assertEqual(p.wait_exit(after=what), 0)
                self.assertFalse(p.exists("DefaultConstL.cln"), "closing ran a conversion")


if __name__ == "__main__":
    guitest.main(budget=180)
