"""Convert from the window: the sample data end to end, a missing star, and
typed values that stay in the window over several runs."""

import math
import re

import guitest

INPUT, OUTPUT, EPOCH = "Input File", "Output File", "Proper motion for epoch"
FIELD = re.compile(r"^ *-?\d+\.(\d+)$")


def catalogue_positions():
    """HR number -> (RA hours, Dec degrees) at the catalogue epoch."""
    positions = {}
    for line in guitest.sample("vlt_xhip_hr.dat").decode().splitlines()[1:]:
        positions[int(line[26:30])] = (float(line[48:60]) / 15, float(line[61:73]))
    return positions


def separation_deg(a, b):
    (ra1, de1), (ra2, de2) = [(math.radians(h * 15), math.radians(d)) for h, d in (a, b)]
    c = (math.sin(de1) * math.sin(de2) + math.cos(de1) * math.cos(de2) * math.cos(ra1 - ra2))
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def segments(figure):
    return [(int(l[5:10]), int(l[12:17])) for l in figure.decode().splitlines()
            if l.strip() and not l.startswith(";")]


class ConvertTest(guitest.GuiTest):
    def check_line_file(self, data, pairs, years=8.5):
        """Every line is "%8.5f %8.4f %8.5f %8.4f" + LF and holds the two
        stars of its segment, each within the distance that proper motion
        (a few arcseconds a year at most) moves it from 1991.5."""
        limit = 0.005 + years * 12 / 3600
        lines = data.split(b"\n")
        self.assertEqual(lines.pop(), b"", "the file ends with LF")
        self.assertEqual(len(lines), len(pairs))
        stars = catalogue_positions()
        for n, (line, pair) in enumerate(zip(lines, pairs), 1):
            text = line.decode()
            self.assertEqual(len(text), 35, f"line {n}: {text!r}")
            fields = [text[0:8], text[9:17], text[18:26], text[27:35]]
            self.assertEqual(text[8] + text[17] + text[26], "   ", f"line {n}: {text!r}")
            for field, decimals in zip(fields, (5, 4, 5, 4)):
                m = FIELD.match(field)
                self.assertTrue(m and len(m.group(1)) == decimals, f"line {n}: {text!r}")
            ra1, de1, ra2, de2 = map(float, fields)
            for hr, pos in zip(pair, ((ra1, de1), (ra2, de2))):
                self.assertLess(separation_deg(pos, stars[hr]), limit, f"line {n}: HR {hr}")

    def test_sample_converts_in_any_locale(self):
        pairs = segments(guitest.sample("DefaultConstL.txt"))
        self.assertEqual(len(pairs), 676)
        outputs = {}
        for locale in ("C.UTF-8", "de_DE.UTF-8"):
            with self.subTest(locale):
                p = self.start(env={"LANG": locale, "LC_ALL": locale})
                p.click(p.button("Convert"))
                p.wait_status("Completed!")
                self.assertEqual(p.read("Error.txt"), b"")
                outputs[locale] = p.read("DefaultConstL.cln")
                self.check_line_file(outputs[locale], pairs)
                p.stop()
        self.assertEqual(outputs["de_DE.UTF-8"], outputs["C.UTF-8"])

    def test_missing_stars_are_logged(self):
        figure = (b"; HR 92 and HR 95 are not in the catalogue\n"
                  b"Tst   7602   7557\n"
                  b"Tst     92   7557\n"
                  b"Tst   7557   0095\n")
        p = self.start(files={"DefaultConstL.txt": figure})
        p.click(p.button("Convert"))
        p.wait_status("Error! see Error.txt")
        self.assertEqual(p.read("Error.txt"),
                         b"HR92 not in Hipparcos, ignoring this point.\n"
                         b"HR0095 not in Hipparcos, ignoring this point.\n")
        self.check_line_file(p.read("DefaultConstL.cln"), [(7602, 7557)])

    def test_typed_values_survive_runs(self):
        p = self.start(files={"figs.txt": guitest.sample("DefaultConstL.txt")})
        p.click(p.button("Convert"))
        p.wait_status("Completed!")
        at_2000 = p.read("DefaultConstL.cln")
        typed = {INPUT: "figs.txt", OUTPUT: "lines.cln", EPOCH: "2050.5"}
        for caption, text in typed.items():
            p.set_entry(caption, text)
        for run in (1, 2):
            p.remove("lines.cln")
            p.remove("DefaultConstL.cln")
            p.click(p.button("Convert"))
            p.wait(lambda: p.exists("lines.cln") and p.status() == "Completed!", 60,
                   f"run {run} to write lines.cln and end with Completed!")
            for caption, text in typed.items():
                self.assertEqual(p.text(p.entry(caption)), text, f"{caption} after run {run}")
            self.assertFalse(p.exists("DefaultConstL.cln"), f"run {run} used the default name")
            at_2050 = p.read("lines.cln")
            self.check_line_file(at_2050, segments(guitest.sample("DefaultConstL.txt")), 59)
            self.assertNotEqual(at_2050, at_2000, f"run {run} did not use the typed epoch")


if __name__ == "__main__":
    guitest.main(budget=300)
