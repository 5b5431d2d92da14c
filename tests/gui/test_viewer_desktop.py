"""The sky viewer as a desktop program: the keys that GTK gives the focused
control, the viewer's own keys on its chart, tooltips and labels, file
choosers, time controls, the star under the pointer, the problems of a file,
and a window 800 pixels wide; driven by real input, read back through the
accessibility bus and from the files it writes."""

import os
import time

import guitest
import test_viewer as tv
from program import STEP_TIMEOUT

FAB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "skycultures",
                   "norse", "constellationship.fab")

# The text fields, each with the label that names it on screen.
FIELDS = (("Epoch", "Epoch"), ("Speed", "Speed"), ("Constellations", "Constellations"),
          ("Tracks from", "from"), ("Save as", "Save as"), ("Latitude", "Latitude"),
          ("Sidereal time", "Sidereal time"))


def control(p, name):
    """The one control named name; its label and a list item of the same name
    left aside."""
    named = [a for a in p.descendants(p.frame) if a.name == name]
    found = [a for a in named
             if a.getRole() not in (p.at.ROLE_LABEL, p.at.ROLE_MENU_ITEM)] or named
    if len(found) != 1:
        raise AssertionError(f"expected one control named {name!r}, found {len(found)}: "
                             f"{p.outline()}")
    return found[0]


def norse():
    with open(FAB, "rb") as f:
        return f.read()


class ViewerDesktopTest(guitest.GuiTest):
    def epoch(self, p):
        return p.text(p.entry("Epoch"))

    def wait_text(self, p, acc, expected, what):
        p.wait(lambda: p.text(acc) == expected, STEP_TIMEOUT, what,
               lambda: f"it reads {p.text(acc)!r}")

    def wait_message(self, p, probe, what):
        p.wait(lambda: probe(tv.message(p)), STEP_TIMEOUT, what,
               lambda: f"the message reads {tv.message(p)!r}")

    def tab_to(self, p, role_name):
        """Tabs from the chart until role_name has the focus."""
        for _ in range(20):
            if p.focused() == role_name:
                return
            p.key("Tab")
            p.settle(0.1)
        p.wait_focus(role_name, "tabbing")

    def playing(self, p):
        return p.has(p.find_all(p.at.ROLE_TOGGLE_BUTTON, "Play")[0], p.at.STATE_CHECKED)

    def windows(self, p):
        """The program's windows that show besides the viewer's (dialogs;
        GTK 3 gives a file chooser a role of its own)."""
        return [w for w in p.app if w is not None and w.getRole() != p.at.ROLE_FRAME
                and p.has(w, p.at.STATE_SHOWING)]

    def chooser(self, p, title):
        return p.wait(lambda: next((d for d in self.windows(p) if d.name == title), None),
                      STEP_TIMEOUT, f"the dialog {title!r}",
                      lambda: f"windows: {[(d.getRoleName(), d.name) for d in self.windows(p)]}")

    def test_space_and_enter_work_the_focused_control(self):
        p = tv.view(self)
        tracks = tv.named(p, "Tracks", p.at.ROLE_CHECK_BOX)
        self.tab_to(p, ("check box", "Tracks"))
        p.key("space")
        p.wait(lambda: p.has(tracks, p.at.STATE_CHECKED), STEP_TIMEOUT, "space to tick Tracks")
        # GTK 3 too reports the drop-down's focus; space opens its list.
        self.tab_to(p, ("combo box", "View"))
        p.key("space")
        menu_items = lambda: [m for m in p.find_all(p.at.ROLE_MENU_ITEM, root=p.app)
                              if m.name == "Constellations" and p.has(m, p.at.STATE_SHOWING)]
        p.wait(menu_items, STEP_TIMEOUT, "space to open the View list")
        p.key("Escape")
        self.tab_to(p, ("push button", "Save"))
        p.key("Return")
        self.wait_message(p, lambda m: m == "Saved sky.png", "Enter to press Save")
        self.assertEqual(self.epoch(p), "2000", "a key of a control played the epoch on")
        self.assertFalse(self.playing(p))

    def test_the_charts_keys_play_pause_change_speed_zoom_and_go_home(self):
        p = tv.view(self)  # the chart has the focus from the start
        speed = tv.named(p, "Speed", p.at.ROLE_SPIN_BUTTON)
        p.key("l")
        self.wait_text(p, speed, "10000", "L to play faster")
        p.wait(lambda: self.playing(p) and int(self.epoch(p)) > 2000, STEP_TIMEOUT, "L to play")
        p.key("k")
        p.wait(lambda: not self.playing(p), STEP_TIMEOUT, "K to pause")
        paused = self.epoch(p)
        p.key("j", "j", "j", "j", "j")  # 10000, 1000, 100, 10, 1, then backwards
        self.wait_text(p, speed, "-1", "J to play slower and then backwards")
        p.key("k", "Home")
        p.wait(lambda: not self.playing(p) and self.epoch(p) == "2000", STEP_TIMEOUT,
               "Home to go back to 2000", lambda: f"the epoch reads {self.epoch(p)}")
        self.assertNotEqual(paused, "2000")
        # + zooms the whole sky too.
        before = tv.settled_capture(p, "before.png")
        p.key("plus")
        p.wait(lambda: tv.differing_pixels(tv.settled_capture(p, "after.png"), before) > 1000,
               STEP_TIMEOUT, "+ to zoom the whole sky")

    def test_every_control_has_a_tooltip_and_every_field_a_label(self):
        p = tv.view(self)
        at = p.at
        controls = [control(p, name) for name in (
            "Epoch", "Epoch slider", "Play", "Speed", "View", "Constellations", "Tracks",
            "Tracks from", "Save as", "Save", "Save as\u2026", "Open\u2026", "Frame", "Latitude",
            "Sidereal time", "Sky chart")]
        for acc in controls:
            self.assertTrue(acc.description, f"{acc.name!r} has no tooltip")
        for name, caption in FIELDS:
            field = control(p, name)
            labels = [r.getTarget(0) for r in field.getRelationSet()
                      if r.getRelationType() == at.RELATION_LABELLED_BY]
            self.assertTrue(labels, f"{name!r} has no label")
            self.assertEqual(labels[0].name, caption)
            self.assertTrue(p.has(labels[0], at.STATE_SHOWING), f"the label of {name!r} is hidden")
        p.watch_tooltips()
        play = tv.named(p, "Play")
        p.rest_pointer(*p.center(play), play.description)

    def test_save_asks_before_replacing_and_names_a_missing_folder(self):
        p = tv.view(self, files={"sky.png": b"earlier"})
        p.set_entry("Save as", "nowhere/sky.png")
        p.click(tv.named(p, "Save"))
        self.wait_message(p, lambda m: m == "nowhere/sky.png: nowhere: Folder not found",
                          "the missing folder to be named")
        p.set_entry("Save as", "sky.png")
        p.click(tv.named(p, "Save"))
        ask = p.dialog()
        p.click(p.button_in(ask, "Cancel"))
        self.wait_message(p, lambda m: m == "Not saved: sky.png is kept as it was", "Cancel")
        self.assertEqual(p.read("sky.png"), b"earlier")
        p.click(tv.named(p, "Save"))
        p.click(p.button_in(p.dialog(), "Replace"))
        self.wait_message(p, lambda m: m == "Saved sky.png", "Replace to save")
        self.assertEqual(p.read("sky.png")[:8], b"\x89PNG\r\n\x1a\n")

    def test_save_as_chooses_the_file_confirms_and_remembers_the_folder(self):
        p = tv.view(self)
        os.mkdir(p.path("pictures"))
        chosen = p.path(os.path.join("pictures", "chosen.svg"))
        p.click(tv.named(p, "Save as\u2026"))
        self.chooser(p, "Save the picture")
        p.key("ctrl+a")
        p.type(chosen)
        p.key("Return")
        self.wait_message(p, lambda m: m == "Saved " + chosen, "the chosen SVG to be saved")
        with open(chosen, "rb") as f:
            self.assertIn(b"<svg", f.read(400))
        # Ctrl+S opens it again in that folder with that name: Enter asks
        # before replacing the file there.
        p.key("ctrl+s")
        self.chooser(p, "Save the picture")
        p.key("Return")
        confirm = p.wait(lambda: next((d for d in self.windows(p)
                                       if d.name != "Save the picture"), None),
                         STEP_TIMEOUT, "the question before replacing")
        p.click(p.button_in(confirm, "Cancel"))
        p.key("Escape")
        p.wait(lambda: not self.windows(p), STEP_TIMEOUT, "the chooser to close")
        self.assertEqual(tv.message(p), "Saved " + chosen)

    def test_save_as_a_video_name_is_what_record_writes_to(self):
        p = tv.view(self)
        chosen = p.path("clip.webm")
        p.click(tv.named(p, "Save as\u2026"))
        self.chooser(p, "Save the picture")
        p.key("ctrl+a")
        p.type(chosen)
        p.key("Return")
        self.wait_message(p, lambda m: m == "Record writes to " + chosen,
                          "the video name to be taken for Record")
        self.assertFalse(os.path.exists(chosen))

    def test_open_reads_another_figure_file_in_its_form(self):
        p = tv.view(self, files={"norse.fab": norse()})
        p.key("ctrl+o")
        dialog = self.chooser(p, "Open a figure file")
        form = p.find(p.at.ROLE_COMBO_BOX, "Star numbers", root=dialog)
        p.click(form)
        hip = p.wait(lambda: next((m for m in p.find_all(p.at.ROLE_MENU_ITEM, root=p.app)
                                   if m.name == "HIP (Hipparcos)"
                                   and p.has(m, p.at.STATE_SHOWING)), None),
                     STEP_TIMEOUT, "the list of forms")
        p.click(hip)
        p.key("ctrl+l")
        p.type(p.path("norse.fab"))
        p.key("Return")
        p.wait(lambda: not self.windows(p), STEP_TIMEOUT, "the chooser to close")
        _, _, w, h = p.extents(tv.named(p, "Sky chart"))
        reference = tv.chart(p, "reference.png", "--figure-format", "hip", "--figure",
                             "norse.fab", "--size", f"{w}x{h}")
        tv.ViewerTest.wait_same_as(self, p, reference, "the Norse figures by HIP number")
        self.assertEqual(tv.message(p), "")

    def test_play_stops_at_either_end_and_says_so(self):
        p = tv.view(self)
        era = tv.named(p, "Era", p.at.ROLE_LABEL)
        self.assertEqual(p.text(era), "2000 CE")
        tv.type_epoch(p, "300000")
        self.wait_message(p, lambda m: "outside the slider's range" in m, "a word on 300000")
        self.assertEqual(p.text(era), "300000 CE")
        _, _, w, h = p.extents(tv.named(p, "Sky chart"))
        reference = tv.chart(p, "reference.png", "--epoch", "300000", "--size", f"{w}x{h}")
        tv.ViewerTest.wait_same_as(self, p, reference, "the picture at 300000")
        speed = tv.named(p, "Speed", p.at.ROLE_SPIN_BUTTON)
        p.click(speed)
        p.key("ctrl+a", "BackSpace")
        p.type("-100000")
        p.key("Return")
        self.wait_text(p, speed, "-100000", "the speed to be typed")
        tv.type_epoch(p, "-199500")
        self.wait_text(p, era, "199501 BCE", "the era of -199500")
        p.click(p.find_all(p.at.ROLE_TOGGLE_BUTTON, "Play")[0])
        self.wait_message(p, lambda m: m == "Play stopped at -200000, the start of the range",
                          "Play to stop at the start")
        self.assertEqual(self.epoch(p), "-200000")
        self.assertFalse(self.playing(p), "Play stayed pressed")
        self.assertEqual(p.text(era), "200001 BCE")

    def test_star_text_follows_the_pointer_and_clears_when_it_leaves(self):
        p = tv.view(self)
        x, y, w, h = p.extents(tv.named(p, "Sky chart"))
        sx, sy = tv.hammer_pixel(w, h, 5.9195, 7.4071)  # Betelgeuse at 2000
        p.move_to(int(round(x + sx)) - 3, int(round(y + sy)) - 3)
        p.move_to(int(round(x + sx)), int(round(y + sy)))
        star = tv.named(p, "Star")
        p.wait(lambda: p.text(star).startswith("HR 2061   HIP 27989   "), STEP_TIMEOUT,
               "the star's numbers", lambda: f"it reads {p.text(star)!r}")
        self.assertIn("(5h 55m ", p.text(star))
        self.assertIn("(+7\u00b0 24\u2032 ", p.text(star))
        # The pointer rests; the epoch changes under it (Right on the chart).
        p.key("Right")
        p.wait(lambda: p.text(star).endswith("at epoch 2100"), STEP_TIMEOUT,
               "the star's text to follow the epoch", lambda: f"it reads {p.text(star)!r}")
        p.move_to(*p.center(tv.named(p, "Play")))
        p.wait(lambda: p.text(star) == "", STEP_TIMEOUT, "the star's text to clear",
               lambda: f"it reads {p.text(star)!r}")

    def test_problems_lists_every_problem_and_a_hip_file_is_recognised(self):
        figure = b"".join(b"Ori  %5d  %5d\n" % pair for pair in ((9990, 2061), (9991, 9992)))
        figure += b"Ori  12x34   2061\n"
        p = tv.view(self, files={"DefaultConstL.txt": figure})
        self.wait_message(p, lambda m: m.endswith("(and 2 more, listed under Problems)"),
                          "the first problem said")
        expander = p.wait(lambda: next((a for a in p.descendants(p.frame)
                                        if a.name == "Problems (3)"), None),
                          STEP_TIMEOUT, "the Problems list", lambda: p.outline())
        p.click(expander)
        table = tv.named(p, "Problems")
        rows = p.wait(lambda: [table.queryTable().getAccessibleAt(r, 0).name
                               for r in range(table.queryTable().nRows)] or None,
                      STEP_TIMEOUT, "the problems' rows")
        self.assertEqual(len(rows), 3, rows)
        for number in ("9990", "9991", "12x34"):
            self.assertEqual(sum(number in r for r in rows), 1, rows)
        p.stop()
        p = tv.view(self, "--figure", "norse.fab", files={"norse.fab": norse()})
        # Its columns 6-10 and 13-17 happen to name catalogue stars: no star
        # is missing, yet the lines are not in the HR form.
        self.wait_message(p, lambda m: m.startswith("norse.fab looks like a figure file by HIP "
                                                    "number: open it with HIP in Open"),
                          "the hint at the HIP form")

    def test_controls_fit_a_window_800_pixels_wide(self):
        p = tv.view(self)
        p.desk.tool(["xdotool", "windowsize", p.wid, "800", "600"])
        p.wait(lambda: p.window_geometry()[0][2] == 800, STEP_TIMEOUT, "the window to be 800 wide",
               lambda: f"it is {p.window_geometry()[0]}")
        (wx, _, ww, _), _ = p.window_geometry()
        chart = tv.named(p, "Sky chart")
        p.wait(lambda: p.extents(chart)[2] > 700, STEP_TIMEOUT, "the chart to take the width")
        for name in ("Epoch", "Era", "Epoch slider", "Play", "Speed", "View", "Constellations",
                     "Tracks", "Tracks from", "Save as", "Save", "Save as\u2026", "Open\u2026",
                     "Frame", "Latitude", "Sidereal time"):
            x, _, w, _ = p.extents(control(p, name))
            self.assertTrue(wx <= x and x + w <= wx + ww, f"{name!r} at {x}+{w} is cut off")


if __name__ == "__main__":
    guitest.main(budget=300)
