"""The sky viewer, `constellation-lines view`, used as a person would: its
controls found by their accessible names, its drawing read back from the
screen and compared with what `chart` writes for the same epoch and size."""

import math
import os
import re
import subprocess

import guitest
from program import STEP_TIMEOUT


def view(test, *args, files=None, env=None):
    return test.start(files=files, env=env, args=("view", *args))


def named(p, name, role=None):
    found = [a for a in p.descendants(p.frame)
             if a.name == name and (role is None or a.getRole() == role)]
    if len(found) != 1:
        raise AssertionError(f"expected one control named {name!r}, found {len(found)}: "
                             f"{p.outline()}")
    return found[0]


def message(p):
    return p.text(named(p, "Message"))


def capture(p, name):
    """The drawing as the screen shows it, written to a PNG in the working folder."""
    x, y, w, h = p.extents(named(p, "Sky chart"))
    path = p.path(name)
    p.desk.tool(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path])
    return path


def settled_capture(p, name):
    """The drawing once it stays the same (a still picture follows the frames
    of a move a moment after it)."""
    last = [capture(p, name)]

    def same():
        with open(last[0], "rb") as f:
            before = f.read()
        p.settle(0.6)  # longer than a move's frames can last
        last[0] = capture(p, name)
        with open(last[0], "rb") as f:
            return f.read() == before
    p.wait(same, STEP_TIMEOUT, "the drawing to settle")
    return last[0]


def differing_pixels(a, b):
    res = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True)
    try:
        return int(float(res.stderr.split()[0]))
    except (IndexError, ValueError):
        raise AssertionError(f"compare failed: {res.stderr!r}")


def chart(p, out, *args):
    res = subprocess.run([guitest.PROGRAM, "chart", *args, "--out", out], cwd=p.workdir,
                         capture_output=True, env={"PATH": os.environ.get("PATH", "")})
    if res.returncode != 0:
        raise AssertionError(f"chart failed with {res.returncode}: {res.stderr!r}")
    return p.path(out)


def choose(p, combo_name, item):
    """Opens the choice by a click and clicks the item in its list."""
    combo = named(p, combo_name, p.at.ROLE_COMBO_BOX)
    p.click(combo)
    found = []

    def shown():
        found[:] = [a for a in p.descendants(combo)
                    if a.name == item and a.getRole() == p.at.ROLE_MENU_ITEM
                    and p.has(a, p.at.STATE_SHOWING)]
        return len(found) == 1
    p.wait(shown, STEP_TIMEOUT, f"the item {item!r} of {combo_name!r} to show")
    p.click(found[0])


def type_epoch(p, text):
    p.set_entry("Epoch", text)
    p.key("Return")


def hammer_pixel(width, height, hours, degrees):
    """Where the whole-sky chart of that size puts a direction."""
    side = 0.03 * min(width, height) + 8
    top = 0.06 * min(width, height) + 16
    room_x, room_y = width - 2 * side, height - top - side
    scale = max(1e-3, min(room_x / (4 * math.sqrt(2)), room_y / (2 * math.sqrt(2))))
    lam = (hours * math.pi / 12 - math.pi + math.pi) % (2 * math.pi) - math.pi
    phi = math.radians(degrees)
    d = math.sqrt(1 + math.cos(phi) * math.cos(lam / 2))
    x = 2 * math.sqrt(2) * math.cos(phi) * math.sin(lam / 2) / d
    y = math.sqrt(2) * math.sin(phi) / d
    return width / 2 - scale * x, top + room_y / 2 - scale * y


class ViewerTest(guitest.GuiTest):
    def wait_same_as(self, p, reference, what):
        """Waits until the drawing on screen is the reference picture, pixel for pixel."""
        last = [None]

        def same():
            last[0] = differing_pixels(capture(p, "screen.png"), reference)
            return last[0] == 0
        p.wait(same, STEP_TIMEOUT, what, lambda: f"{last[0]} pixels differ")

    def test_controls_are_found_by_their_names(self):
        p = view(self)
        at = p.at
        self.assertEqual(p.text(p.entry("Epoch")), "2000")
        self.assertEqual(p.find_all(at.ROLE_TOGGLE_BUTTON, "Play")[0].name, "Play")
        self.assertEqual(p.find_all(at.ROLE_TOGGLE_BUTTON, "Record")[0].name, "Record")
        controls = ((at.ROLE_SLIDER, "Epoch slider"), (at.ROLE_SPIN_BUTTON, "Speed"),
                    (at.ROLE_COMBO_BOX, "View"), (at.ROLE_TEXT, "Constellations"),
                    (at.ROLE_COMBO_BOX, "Frame"), (at.ROLE_TEXT, "Latitude"),
                    (at.ROLE_TEXT, "Sidereal time"),
                    (at.ROLE_CHECK_BOX, "Tracks"), (at.ROLE_TEXT, "Tracks from"),
                    (at.ROLE_TEXT, "Save as"), (at.ROLE_PUSH_BUTTON, "Save"),
                    (None, "Sky chart"), (at.ROLE_LABEL, "Star"), (at.ROLE_LABEL, "Message"))
        for role, name in controls:
            named(p, name, role)
        self.assertEqual(message(p), "")

    def test_drawing_at_a_typed_epoch_is_the_chart_of_its_size(self):
        p = view(self)
        type_epoch(p, "-50000")
        _, _, w, h = p.extents(named(p, "Sky chart"))
        reference = chart(p, "reference.png", "--epoch", "-50000", "--size", f"{w}x{h}")
        self.wait_same_as(p, reference, "the drawing to be chart's picture at -50000")

    def test_constellation_view_is_the_chart_of_those_constellations(self):
        # A list and a repeated option, each way round.
        p = view(self, "--constellation", "Ori,UMa", "--constellation", "Cas", "--epoch", "-100000")
        _, _, w, h = p.extents(named(p, "Sky chart"))
        reference = chart(p, "reference.png", "--epoch", "-100000", "--constellation", "Ori",
                          "--constellation", "UMa,Cas", "--size", f"{w}x{h}")
        self.wait_same_as(p, reference, "the drawing to be chart's picture of Ori, UMa and Cas")

    def test_figure_file_by_hip_number_is_the_chart_of_it(self):
        fab = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "skycultures",
                           "norse", "constellationship.fab")
        with open(fab, "rb") as f:
            files = {"norse.fab": f.read()}
        p = view(self, "--figure-format", "hip", "--figure", "norse.fab", "--epoch", "-50000",
                 files=files)
        _, _, w, h = p.extents(named(p, "Sky chart"))
        reference = chart(p, "reference.png", "--figure-format", "hip", "--figure", "norse.fab",
                          "--epoch", "-50000", "--size", f"{w}x{h}")
        self.wait_same_as(p, reference, "the drawing to be chart's picture of the Norse figures")
        self.assertEqual(message(p), "")

    def test_sky_of_date_from_a_latitude_and_the_hemisphere(self):
        p = view(self, "--epoch", "-1000")
        _, _, w, h = p.extents(named(p, "Sky chart"))
        size = ("--epoch", "-1000", "--size", f"{w}x{h}")
        choose(p, "Frame", "Of date")
        self.wait_same_as(p, chart(p, "date.png", "--frame", "date", *size),
                          "the drawing to be chart's sky of date")
        p.set_entry("Latitude", "32.5")
        p.key("Return")
        self.wait_same_as(p, chart(p, "latitude.png", "--latitude", "32.5", *size),
                          "the drawing to be chart's sky seen from 32.5 N")
        # A sidereal time opens the hemisphere view.
        p.set_entry("Sidereal time", "18")
        p.key("Return")
        self.wait_same_as(p, chart(p, "hemisphere.png", "--latitude", "32.5", "--sidereal-time",
                                   "18", *size), "the drawing to be chart's hemisphere")
        self.assertEqual(message(p), "")
        # The catalogue's axes have no observer: back to the whole sky of today's charts.
        choose(p, "Frame", "Catalogue")
        self.wait_same_as(p, chart(p, "catalogue.png", *size),
                          "the drawing to be chart's sky on the catalogue's axes")
        self.assertEqual(p.text(p.entry("Latitude")), "")
        p.set_entry("Latitude", "91")
        p.key("Return")
        p.wait(lambda: message(p).startswith("Latitude: "), STEP_TIMEOUT,
               "the message of a latitude beyond the pole", lambda: f"it reads {message(p)!r}")

    def test_epoch_beyond_the_frame_of_date_is_said_and_not_drawn(self):
        p = view(self, "--epoch", "-1000", "--frame", "date")
        _, _, w, h = p.extents(named(p, "Sky chart"))
        reference = chart(p, "date.png", "--frame", "date", "--epoch", "-1000",
                          "--size", f"{w}x{h}")
        self.wait_same_as(p, reference, "the drawing to be chart's sky of date")
        type_epoch(p, "300000")
        expected = "epoch 300000: the frame of date is known from -200000 to 200000 only"
        p.wait(lambda: message(p) == expected, STEP_TIMEOUT, f"the message {expected!r}",
               lambda: f"it reads {message(p)!r}")
        self.wait_same_as(p, reference, "the last picture of date to stay")
        # On the catalogue's axes the epoch is drawn; choosing the frame of
        # date there is refused and the sky stays as it is.
        choose(p, "Frame", "Catalogue")
        type_epoch(p, "300000")
        reference = chart(p, "catalogue.png", "--epoch", "300000", "--size", f"{w}x{h}")
        self.wait_same_as(p, reference, "the drawing to be chart's sky at 300000")
        choose(p, "Frame", "Of date")
        p.wait(lambda: message(p) == expected, STEP_TIMEOUT, f"the message {expected!r}",
               lambda: f"it reads {message(p)!r}")
        self.wait_same_as(p, reference, "the sky at 300000 to stay on the catalogue's axes")

    def test_sky_of_date_options_open_the_hemisphere(self):
        p = view(self, "--epoch", "137", "--latitude", "31.2", "--sidereal-time", "6")
        _, _, w, h = p.extents(named(p, "Sky chart"))
        reference = chart(p, "reference.png", "--epoch", "137", "--latitude", "31.2",
                          "--sidereal-time", "6", "--size", f"{w}x{h}")
        self.wait_same_as(p, reference, "the drawing to be chart's hemisphere from 31.2 N")
        self.assertEqual(p.text(p.entry("Latitude")), "31.2")

    def test_tracks_switch_on_and_off(self):
        p = view(self)
        _, _, w, h = p.extents(named(p, "Sky chart"))
        plain = chart(p, "plain.png", "--size", f"{w}x{h}")
        tracks = chart(p, "tracks.png", "--from", "-30000", "--size", f"{w}x{h}")
        p.set_entry("Tracks from", "-30000")
        p.click(named(p, "Tracks", p.at.ROLE_CHECK_BOX))
        self.wait_same_as(p, tracks, "the drawing to be chart's picture with --from -30000")
        p.click(named(p, "Tracks", p.at.ROLE_CHECK_BOX))
        self.wait_same_as(p, plain, "the drawing without tracks again")

    def test_play_changes_the_picture_and_a_second_click_stops_it(self):
        p = view(self)
        epoch = p.entry("Epoch")
        before = capture(p, "before.png")
        play = p.find_all(p.at.ROLE_TOGGLE_BUTTON, "Play")[0]
        p.click(play)
        p.wait(lambda: p.text(epoch) != "2000", STEP_TIMEOUT, "the epoch to move on")
        p.wait(lambda: differing_pixels(capture(p, "playing.png"), before) > 100, STEP_TIMEOUT,
               "the picture to change")
        p.click(play)
        p.wait(lambda: not p.has(play, p.at.STATE_CHECKED), STEP_TIMEOUT, "Play to be off")
        stopped = p.text(epoch)
        p.settle(0.5)
        self.assertEqual(p.text(epoch), stopped, "the epoch moved on after the second click")
        self.assertGreater(int(stopped), 2000)

    def test_keys_play_and_step_the_epoch(self):
        p = view(self)
        epoch = p.entry("Epoch")
        p.key("Right")  # the chart has the focus from the start
        p.wait(lambda: p.text(epoch) == "2100", STEP_TIMEOUT, "Right to step to 2100",
               lambda: f"it reads {p.text(epoch)!r}")
        p.key("Down")
        p.wait(lambda: p.text(epoch) == "1100", STEP_TIMEOUT, "Down to step to 1100",
               lambda: f"it reads {p.text(epoch)!r}")
        p.key("space")
        p.wait(lambda: int(p.text(epoch)) > 1100, STEP_TIMEOUT, "space to play")
        p.key("space")
        stopped = p.text(epoch)
        p.settle(0.5)
        self.assertEqual(p.text(epoch), stopped, "space did not stop playing")

    def test_drag_wheel_and_keys_move_the_view(self):
        # The whole sky too is zoomed and then dragged.
        for args in (("--constellation", "Ori"), ()):
            with self.subTest(args=args):
                p = view(self, *args)
                cx, cy = p.center(named(p, "Sky chart"))
                p.move_to(cx, cy)
                steps = (
                    ("the wheel", lambda: p.xdotool("click", "4")),
                    ("a drag", lambda: p.xdotool("mousedown", "1", "mousemove", str(cx + 60),
                                                 str(cy + 30), "mouseup", "1")),
                    ("the - key", lambda: p.key("minus")),
                    ("the + key", lambda: p.key("plus")),
                )
                before = settled_capture(p, "before.png")
                for what, step in steps:
                    step()
                    p.wait(lambda: differing_pixels(settled_capture(p, "after.png"), before) > 100,
                           STEP_TIMEOUT, f"{what} to move the view")
                    before = settled_capture(p, "before.png")
                p.stop()

    def test_save_writes_the_picture_that_chart_writes(self):
        p = view(self, "--epoch", "12000")
        p.set_entry("Save as", "view.png")
        p.click(named(p, "Save"))
        p.wait(lambda: message(p) == "Saved view.png", STEP_TIMEOUT, "the picture to be saved",
               lambda: f"the message reads {message(p)!r}")
        _, _, w, h = p.extents(named(p, "Sky chart"))
        reference = chart(p, "reference.png", "--epoch", "12000", "--size", f"{w}x{h}")
        self.assertEqual(p.read("view.png"), p.read("reference.png"))
        self.assertEqual(differing_pixels(capture(p, "screen.png"), reference), 0)
        p.set_entry("Save as", "view.svg")
        p.key("Return")
        p.wait(lambda: message(p) == "Saved view.svg", STEP_TIMEOUT, "the SVG to be saved",
               lambda: f"the message reads {message(p)!r}")
        chart(p, "reference.svg", "--epoch", "12000", "--size", f"{w}x{h}")
        # cairo numbers its surfaces across the process: the viewer has made
        # many before, the chart one.
        numbered = re.compile(rb"surface[0-9]+")
        self.assertEqual(numbered.sub(b"surface", p.read("view.svg")),
                         numbered.sub(b"surface", p.read("reference.svg")))

    def test_record_writes_what_is_played_to_a_video(self):
        p = view(self)
        _, _, w, h = p.extents(named(p, "Sky chart"))
        reference = chart(p, "reference.png", "--epoch", "2000", "--size", f"{w}x{h}")
        p.set_entry("Save as", "played.webm")
        play = p.find_all(p.at.ROLE_TOGGLE_BUTTON, "Play")[0]
        record = p.find_all(p.at.ROLE_TOGGLE_BUTTON, "Record")[0]
        p.click(record)
        p.wait(lambda: p.has(play, p.at.STATE_CHECKED), STEP_TIMEOUT, "Record to start playing")
        epoch = p.entry("Epoch")
        p.wait(lambda: int(p.text(epoch)) > 2500, STEP_TIMEOUT, "the epoch to move on")
        p.click(record)
        done = re.compile(r"Recorded ([0-9]+) frames to played\.webm")
        p.wait(lambda: done.fullmatch(message(p)), STEP_TIMEOUT, "the video to be written",
               lambda: f"the message reads {message(p)!r}")
        frames = int(done.fullmatch(message(p)).group(1))
        self.assertGreater(frames, 1)
        self.assertTrue(p.has(play, p.at.STATE_CHECKED), "switching Record off stopped playing")
        p.click(play)
        probe = subprocess.run(
            ["ffprobe", "-v", "error", "-count_frames", "-show_entries",
             "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", "played.webm"],
            cwd=p.workdir, capture_output=True, text=True, check=True)
        self.assertEqual(probe.stdout.strip(), f"vp9,{w},{h},{frames}")
        # The first frame is the still picture at 2000.
        psnr = subprocess.run(
            ["ffmpeg", "-v", "info", "-i", "played.webm", "-i", reference, "-lavfi",
             "[0:v]select=eq(n\\,0),format=rgb24[a];[1:v]format=rgb24[b];[a][b]psnr",
             "-f", "null", "-"], cwd=p.workdir, capture_output=True, text=True, check=True)
        average = re.search(r"average:([0-9.]+)", psnr.stderr)
        self.assertIsNotNone(average, psnr.stderr)
        self.assertGreaterEqual(float(average.group(1)), 33)

    def test_record_without_a_video_name_says_so_and_stays_off(self):
        p = view(self)
        play = p.find_all(p.at.ROLE_TOGGLE_BUTTON, "Play")[0]
        record = p.find_all(p.at.ROLE_TOGGLE_BUTTON, "Record")[0]
        for name, said in (
                ("view.png", "Record needs a video name in Save as, ending in .webm or .mp4"),
                ("no-folder/played.mp4", "no-folder/played.mp4: File not found")):
            p.set_entry("Save as", name)
            p.click(record)
            p.wait(lambda: message(p) == said, STEP_TIMEOUT, f"the message for {name}",
                   lambda: f"it reads {message(p)!r}")
            p.wait(lambda: not p.has(record, p.at.STATE_CHECKED), STEP_TIMEOUT, "Record to be off")
            self.assertFalse(p.has(play, p.at.STATE_CHECKED), "it played without recording")

    def test_pointer_on_a_star_names_it(self):
        # Under a locale whose decimal point is ",", the numbers keep ".".
        p = view(self, env={"LC_ALL": "de_DE.UTF-8", "LANG": "de_DE.UTF-8"})
        x, y, w, h = p.extents(named(p, "Sky chart"))
        # Betelgeuse, HR 2061, near 5.92 h and +7.41 degrees at 2000.
        sx, sy = hammer_pixel(w, h, 5.9195, 7.4071)
        # Into the drawing first, then onto the star: a motion within it.
        p.move_to(int(round(x + sx)) - 3, int(round(y + sy)) - 3)
        p.move_to(int(round(x + sx)), int(round(y + sy)))
        star = named(p, "Star")
        p.wait(lambda: p.text(star).startswith("HR 2061 "), STEP_TIMEOUT,
               "the star's numbers under the pointer", lambda: f"it reads {p.text(star)!r}")
        self.assertIn("RA 5.919", p.text(star))
        self.assertIn("Dec +7.40", p.text(star))
        self.assertTrue(p.text(star).endswith("at epoch 2000"))

    def test_bad_input_shows_in_the_window_which_stays_open(self):
        cases = (
            ("an epoch that does not read", {}, ("--epoch", "12,5"),
             '"12,5" is an invalid float'),
            ("a missing catalogue", {"vlt_xhip_hr.dat": None}, (),
             "vlt_xhip_hr.dat: File not found"),
            ("an unknown constellation", {}, ("--constellation", "Xyz"),
             "no figure of Xyz in the figure file"),
        )
        for what, files, args, expected in cases:
            with self.subTest(what):
                p = view(self, *args, files=files)
                p.wait(lambda: message(p) == expected, STEP_TIMEOUT, f"the message {expected!r}",
                       lambda: f"it reads {message(p)!r}")
                p.settle(0.3)
                self.assertTrue(p.running())
                p.stop()
        p = view(self)
        type_epoch(p, "abc")
        p.wait(lambda: message(p) == '"abc" is an invalid float', STEP_TIMEOUT,
               "the message of a typed epoch", lambda: f"it reads {message(p)!r}")

    def test_closing_ends_the_program_with_status_0(self):
        for what, close in (("title bar", lambda p: p.click_title_bar_close()),
                            ("Alt+F4", lambda p: p.key("alt+F4"))):
            with self.subTest(what):
                p = view(self)
                close(p)
                self.assertEqual(p.wait_exit(after=what), 0)


if __name__ == "__main__":
    guitest.main(budget=300)
