"""The main window as it opens: title, icon, defaults, layout, focus order,
hints, and which keys press which button."""

import os

import gi

import guitest
from program import STEP_TIMEOUT, TITLE

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

INPUT, OUTPUT, EPOCH = "Input File", "Output File", "Proper motion for epoch"
SCREEN = (1024, 768)


ICON_SIZES = (256, 128, 64, 48, 32, 16)


def rendering(size):
    """The icon's rendering at size px, as _NET_WM_ICON pixels (0xAARRGGBB)."""
    folder = os.environ.get("VZV_MAINICON_DIR") or os.path.join(
        os.path.dirname(guitest.PROGRAM), "icon")
    image = GdkPixbuf.Pixbuf.new_from_file(os.path.join(folder, f"mainicon-{size}.png"))
    assert image.get_n_channels() == 4 and image.get_width() == size, "an RGBA rendering"
    data, stride = image.get_pixels(), image.get_rowstride()
    pixels = []
    for y in range(size):
        row = data[y * stride:y * stride + 4 * size]
        pixels += [a << 24 | r << 16 | g << 8 | b
                   for r, g, b, a in zip(row[0::4], row[1::4], row[2::4], row[3::4])]
    return pixels


def inside(point, box):
    x, y, w, h = box
    return x <= point[0] < x + w and y <= point[1] < y + h


class WindowTest(guitest.GuiTest):
    def test_title_defaults_and_layout(self):
        p = self.start()
        self.assertEqual(p.frame.name, TITLE)
        self.assertEqual(p.wm_title(), TITLE, "title bar text")
        for caption, default in ((INPUT, "DefaultConstL.txt"), (OUTPUT, "DefaultConstL.cln"),
                                 (EPOCH, "2000")):
            box, group = p.entry(caption), p.group(caption)
            self.assertEqual(p.text(box), default, caption)
            self.assertIn(box, list(p.descendants(group)), f"{caption!r} box outside its group")
        label = p.status_label()
        self.assertEqual((label.name, p.text(label)), ("", ""), "status label at start")
        convert, close = p.button("Convert"), p.button("Close")
        # A failing look-up names what it looked for.
        with self.assertRaisesRegex(AssertionError,
                                    r"expected one push button named 'Apply', found 0"):
            p.button("Apply")

        # Groups stacked from the top, the status label below them, the two
        # buttons side by side at the bottom with Convert on the left.
        tops = [p.extents(p.group(c))[1] for c in (INPUT, OUTPUT, EPOCH)]
        self.assertEqual(tops, sorted(tops), "group order from the top")
        epoch_box = p.extents(p.group(EPOCH))
        self.assertGreaterEqual(p.extents(label)[1], epoch_box[1] + epoch_box[3] - 2)
        cx, cy, _, _ = p.extents(convert)
        kx, ky, _, _ = p.extents(close)
        self.assertEqual(cy, ky, "buttons side by side")
        self.assertLess(cx, kx, "Convert left of Close")
        self.assertGreater(cy, p.extents(label)[1], "buttons below the status label")

        (x, y, w, h), (left, right, top, bottom) = p.window_geometry()
        self.assertEqual((w, h), (330, 295), "client area")
        self.assertGreaterEqual(top, 10, "the window manager gave the window a title bar")
        slack = max(left, right, top, bottom) + 2
        self.assertLessEqual(abs(x + w / 2 - SCREEN[0] / 2), slack, "centred across")
        self.assertLessEqual(abs(y + h / 2 - SCREEN[1] / 2), slack, "centred down")

    def test_icon_at_every_size_on_the_shown_window(self):
        # The icon follows the window's first appearance: wait for all of it
        # (until then the window manager may show one of its own).
        p = self.start()

        def whole_icon():
            images = p.wm_icon()
            return images if len(images) == len(ICON_SIZES) else None
        images = p.wait(whole_icon, STEP_TIMEOUT, "the window's icon at six sizes",
                        lambda: f"it has {[(w, h) for w, h, _ in p.wm_icon()]}")
        self.assertEqual([(w, h) for w, h, _ in images], [(n, n) for n in ICON_SIZES])
        for (_, _, pixels), size in zip(images, ICON_SIZES):
            self.assertTrue(pixels == rendering(size), f"the {size} px image is not the rendering")

    def test_group_client_areas_as_stored(self):
        # Each group's client area, the panel that holds its text box, has its
        # stored height below the caption and fills the frame inside its
        # border; the text box sits at its stored place in it.
        p = self.start()
        for caption, height, place in ((INPUT, 35, (22, 10)), (OUTPUT, 35, (22, 10)),
                                       (EPOCH, 34, (29, 6))):
            with self.subTest(caption):
                gx, gy, gw, gh = p.extents(p.group(caption))
                box = p.entry(caption)
                cx, cy, cw, ch = p.extents(box.parent)
                border = cx - gx
                self.assertIn(border, (1, 2), "the frame's border")
                self.assertEqual((cw, ch), (gw - 2 * border, height), "client area")
                self.assertEqual(gy + gh - border, cy + ch, "client area at the frame's bottom")
                bx, by, _, _ = p.extents(box)
                self.assertEqual((bx - cx, by - cy), place, "text box in its client area")

    def test_smaller_window_keeps_the_controls_in_place(self):
        p = self.start()
        controls = [p.button("Convert"), p.button("Close"), p.entry(INPUT), p.entry(EPOCH),
                    p.group(EPOCH)]

        def places():
            (x, y, _, _), _ = p.window_geometry()
            return [(cx - x, cy - y, w, h) for cx, cy, w, h in map(p.extents, controls)]

        before = places()
        for size in ((200, 150), (330, 295)):
            p.xdotool("windowsize", p.wid, *map(str, size))
            p.wait(lambda: p.window_geometry()[0][2:] == size, STEP_TIMEOUT,
                   f"the client area to be {size}",
                   lambda: f"it is {p.window_geometry()[0][2:]}")
            self.assertEqual(places(), before, f"controls in a window of {size}")

    def test_focus_starts_on_convert_and_tab_cycles(self):
        p = self.start()
        p.wait_focus(("push button", "Convert"), "the start")
        for expected in (("text", INPUT), ("text", OUTPUT), ("push button", "Close"),
                         ("text", EPOCH), ("push button", "Convert")):
            p.key("Tab")
            p.wait_focus(expected, "Tab")
        p.key("shift+Tab")
        p.wait_focus(("text", EPOCH), "Shift+Tab from Convert")

    def test_hints_shown_and_not_shown(self):
        p = self.start()
        p.watch_tooltips()

        def in_group_beside_box(caption):
            gx, gy, gw, _ = p.extents(p.group(caption))
            bx, by, bw, bh = p.extents(p.entry(caption))
            point = (gx + gw - 8, by + bh // 2)
            self.assertFalse(inside(point, (bx, by, bw, bh)))
            return point

        cases = (
            ("Convert", p.center(p.button("Convert")), "Run the convertion program"),
            ("Close", p.center(p.button("Close")), "Exit without running the program"),
            (INPUT, in_group_beside_box(INPUT),
             "Select here your modified constellation figure file."),
            (OUTPUT, in_group_beside_box(OUTPUT), "Do not change this value if you want your "
             "constellation figure to be used directly with Veltaris"),
            (EPOCH + " group", in_group_beside_box(EPOCH), None),
            (EPOCH + " box", p.center(p.entry(EPOCH)), None),
        )
        for what, point, hint in cases:
            with self.subTest(what):
                p.move_to(0, 0)  # off the window: any hint goes away
                p.rest_pointer(*point, expect=hint)

    def test_keys_press_only_the_focused_button(self):
        p = self.start()
        p.wait_focus(("push button", "Convert"), "the start")
        for expected in (("text", INPUT), ("text", OUTPUT), ("push button", "Close"),
                         ("text", EPOCH)):
            p.key("Tab")
            p.wait_focus(expected, "Tab")
            if expected[0] == "text":
                p.key("Return", "KP_Enter", "Escape")
        # Tab back to Convert: once the focus is there, the keys before it
        # have been handled.
        p.key("Tab")
        p.wait_focus(("push button", "Convert"), "Tab")
        p.settle(0.5)  # a moment for a run that should not start
        self.assertTrue(p.running(), "Escape closed the window")
        self.assertFalse(p.exists("DefaultConstL.cln"), "Enter in a text box started a run")
        self.assertFalse(p.exists("Error.txt"), "Enter in a text box started a run")
        self.assertEqual(p.status(), "")

        p.key("Return")
        p.wait_status("Completed!")
        p.key("Tab", "Tab", "Tab")
        p.wait_focus(("push button", "Close"), "Tab")
        p.key("space")
        self.assertEqual(p.wait_exit(after="space on Close"), 0)


if __name__ == "__main__":
    guitest.main(budget=240)
