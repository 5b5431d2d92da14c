#!/usr/bin/env python3
"""Runs two builds of constellation-lines on a table of cases and compares all they do.

    python3 scripts/compare-outputs.py OLD_PROGRAM NEW_PROGRAM [--only REGEX] [--jobs N] [--list]

Each case runs in a fresh folder of its own, first with OLD, then (in the same folder made anew)
with NEW, so that names quoted in messages are the same. Compared: the exit status, stdout, stderr,
and every file left in the folder (its kind, mode and bytes; inputs included, which must stay as
they were). SVG pictures are compared but for cairo's surface ids (surfaceN counts the surfaces a
process makes), and the random part of a left temporary name is not compared. A case marked
"new option" passes a newer option to NEW only and is expected to differ; a case with "new args"
gives NEW an option spelled out at its default, which must change nothing.

Data comes from the repository holding this script (sample/ and tests/data/skycultures/), or from
--data ROOT. Exit status: 0 when no case differs but the expected ones, 1 otherwise.
"""

import argparse
import concurrent.futures
import dataclasses
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
from pathlib import Path
from typing import Dict, List, Optional, Union

RUN_TIMEOUT_SECONDS = 300
SURFACE_ID = re.compile(rb"surface\d+")
TEMP_NAME = re.compile(r"\.[A-Za-z0-9]{6}\.tmp$")

# A file's content, None for a folder, Folder(mode) for one with that mode, or Link(target) owned
# by owner (a user id; None: the user who runs this).
@dataclasses.dataclass(frozen=True)
class Link:
    target: str
    owner: Optional[int] = None


@dataclasses.dataclass(frozen=True)
class Folder:
    mode: int


Content = Union[bytes, None, Link, Folder]
Arg = Union[str, bytes]


@dataclasses.dataclass
class Case:
    name: str
    args: List[Arg]
    files: Dict[str, Content] = dataclasses.field(default_factory=dict)
    stdin: Optional[bytes] = None
    env: Dict[str, str] = dataclasses.field(default_factory=dict)
    new_args: Optional[List[Arg]] = None  # NEW's arguments where they differ from OLD's
    new_option: bool = False  # NEW is given an option OLD lacks: a difference is expected
    stdout_path: Optional[str] = None  # stdout written to this file (such as /dev/full)
    terminal: bool = False  # stderr is a terminal (a pseudo-terminal read back whole)
    locked: Optional[str] = None  # this file of the folder held by flock during the run


@dataclasses.dataclass
class Outcome:
    status: object
    stdout: bytes
    stderr: bytes
    tree: Dict[str, tuple]


# ---------------------------------------------------------------------------------------------
# Inputs


class Data:
    def __init__(self, root: Path):
        self.catalogue = (root / "sample" / "vlt_xhip_hr.dat").read_bytes()
        self.figure = (root / "sample" / "DefaultConstL.txt").read_bytes()
        cultures = root / "tests" / "data" / "skycultures"
        self.cultures = {
            p.parent.name: p.read_bytes() for p in sorted(cultures.glob("*/constellationship.fab"))
        }
        self.catalogue_lines = self.catalogue.split(b"\n")

    def sample(self, figure: Optional[bytes] = None, catalogue: Optional[bytes] = None):
        return {
            "vlt_xhip_hr.dat": self.catalogue if catalogue is None else catalogue,
            "DefaultConstL.txt": self.figure if figure is None else figure,
        }

    def star_line(self, hr: int) -> bytes:
        for line in self.catalogue_lines[1:]:
            if line[26:30].strip() == str(hr).encode():
                return line
        raise KeyError(hr)

    def catalogue_with(self, hr: int, columns: tuple, text: bytes) -> bytes:
        """The sample catalogue with columns first..last (from 1) of star hr's line set to text."""
        first, last = columns
        old = self.star_line(hr)
        new = old[: first - 1] + text.rjust(last - first + 1) + old[last:]
        assert new != old
        return self.catalogue.replace(old, new, 1)


def hr_line(abbr: str, a, b) -> bytes:
    return f"{abbr:<4} {a:>5}  {b:>5}".encode()


ORION = [hr_line("Ori", a, b) for a, b in [(1948, 1903), (1903, 1852), (2061, 1948), (1790, 1852)]]


def figure_of(lines, end=b"\n") -> bytes:
    return b"".join(line + end for line in lines)


RA = (49, 60)
DE = (62, 73)
PMRA = (82, 89)
PLX = (75, 80)
RV = (127, 133)


# ---------------------------------------------------------------------------------------------
# The table of cases


def cases(data: Data) -> List[Case]:
    table: List[Case] = []
    sample = data.sample()

    def add(name, args, files=None, **kw):
        table.append(Case(name, list(args), sample if files is None else files, **kw))

    # Help, version and usage errors.
    for args in (
        [
            ["--help"], ["-h"], ["--version"], ["-V"], ["help"], ["help", "convert"],
            ["help", "chart"], ["help", "view"], ["help", "bogus"], ["convert", "--help"],
            ["chart", "--help"], ["view", "--help"], ["convert", "-V"], ["chart", "--version"],
            ["bogus"], ["convert", "--bogus"], ["convert", "--epoch"], ["convert", "extra"],
            ["convert", "--jobs", "0"], ["convert", "--jobs", "x"], ["convert", "--jobs", "-1"],
            ["convert", "--format", "xml"], ["convert", "--figure-format", "hrx"],
            ["convert", "--epochs", "0:10:0"], ["convert", "--epochs", "1:2"],
            ["convert", "--epochs", "0:1000000:1", "--lines", "l{epoch}.cln"],
            ["convert", "--epochs", "0:100000:1", "--lines", "l{epoch}.cln"],
            ["convert", "--epoch", "1", "--epoch", "2"],
            ["convert", "--epochs", "0:1:0.5", "--lines", "fixed.cln"],
            ["convert", "--epochs", "nan:1:1", "--lines", "l{epoch}.cln"],
            ["convert", "--epochs", "0:inf:1", "--lines", "l{epoch}.cln"],
            ["convert", "--epochs", "a:b:c", "--lines", "l{epoch}.cln"],
            ["convert", "--epoch=2000"], ["convert", "--", "--epoch", "2000"],
            ["chart"], ["chart", "--out", "x.gif"], ["chart", "--out", "-"],
            ["chart", "--size", "15x15", "--out", "a.png"],
            ["chart", "--size", "abc", "--out", "a.png"],
            ["chart", "--size", "10001x100", "--out", "a.png"],
            ["chart", "--epochs", "0:10:5", "--out", "a.png"],
            ["chart", "--format", "png", "--out", "a.svg"],
            ["chart", "--format", "gif", "--out", "a.png"],
            ["chart", "--jobs", "257", "--out", "a.png"],
            ["chart", "--from", "nan", "--out", "a.png"],
            ["chart", "--epoch", "x", "--out", "a.png"],
            ["chart", "--fps", "25", "--out", "a.png"],
            ["chart", "--frame", "date", "--out", "a.png"],
            ["view", "--bogus"], ["view", "--epoch"], ["view"], ["view", "--epoch", "nan"],
            [], ["--display", ":99"], ["convert", "--frame", "catalogue"], ["help", "help"],
            ["help", "convert", "chart"], ["--bogus"], ["-x"], ["convert", "-h", "--bogus"],
            ["chart", "--out"], ["convert", "--epochs"], ["convert", "--lines", ""],
            ["convert", "--figure", ""], ["chart", "--out", ""], ["convert", "-"],
        ]
    ):
        new_option = any(a in ("--fps", "--frame") for a in args)
        add("cli[" + " ".join(args) + "]", args, new_option=new_option)

    # One epoch of the sample, by HR number.
    add("convert_default", ["convert"])
    epochs = [
        "2000", "1991.5", "0", "-0", "-200000", "200000", "-50000", "-2800", "14000", "1e300",
        "-1e300", "1e307", "1e308", "1e400", "-1e5000", "nan", "NaN", "inf", "-inf", "", " 2000 ",
        "+2000.", "2000,0", "0x10", ".5e3", "\t2e3\r", "2000 AD", "1e-320", "1e22",
        "12345678901234567890123456789", "2000.000000000000000000001", "20 00", "2000.0.0", "1e",
        "e5", "--5", "1_000", "٢٠٠٠", b"2000\xe9", b"20\x0100", "9" * 5000,
    ]
    for epoch in epochs:
        shown = repr(epoch if len(epoch) < 40 else epoch[:20] + epoch[-1:] * 3)
        add(f"epoch[{shown}]", ["convert", "--epoch", epoch])
    add("epoch_de_DE", ["convert", "--epoch", "-12345.678"], env={"LC_ALL": "de_DE.UTF-8"})
    add("geojson_2000", ["convert", "--format", "geojson"])
    add("geojson_-50000", ["convert", "--format", "geojson", "--epoch", "-50000", "--lines", "w.json"])
    add("geojson_1e300", ["convert", "--format", "geojson", "--epoch", "1e300"])
    add("geojson_de_DE", ["convert", "--format", "geojson", "--epoch", "3000"],
        env={"LC_ALL": "de_DE.UTF-8"})
    add("jobs_1024", ["convert", "--jobs", "1024"])
    add("figure_stdin", ["convert", "--figure", "/dev/stdin"], stdin=data.figure)
    add("lines_dev_null", ["convert", "--lines", "/dev/null"])

    # Series of epochs.
    series = [
        "0:1:0.1", "-0.3:0.3:0.1", "1e22:1e23:1e22", "2000:1900:-25", "1:1:1", "1900:2100:33.3",
        "-200000:200000:50000", "0.1:0.3:0.1", "1:2:0.333333333333333333333333",
        "1e300:1e301:1e300", "-1e-5:1e-5:1e-6", "0:1:0.7", "2000:2000.0001:0.00001",
        "-1:1:0.25", "1e-30:5e-30:1e-30", "100:0:-33", "0:1e-20:1e-21",
        "0.1234567890123456789:0.1234567890123456790:1e-20", "-0:0:1", "1E3:2e3:5e2", "+1:+3:+1",
        "1e22:1e23:1e21", "10:0:1", "0:1:5", " 0:1:0.5 ", "0:1:-0.5", "1.5:-1.5:-0.75",
        "-200000:200000:0.5e5", "0x1:3:1", "1e-400:1:1", "1:2:1e-400", "1e400:1e401:1e400",
        "0:3:1.0000000000000000000000000000001", "2000:2000:7", "1:10:3", "-1e22:1e22:1e22",
    ]
    for epochs in series:
        add(f"series[{epochs}]", ["convert", "--epochs", epochs, "--lines", "l{epoch}.cln"])
    add("series_geojson", ["convert", "--format", "geojson", "--epochs", "-0.3:0.3:0.1",
                           "--lines", "g{epoch}.json"])
    add("series_mixed", ["convert", "--epoch", " 2000 ", "--epochs", "0:1:0.5", "--epoch", "+3e3",
                         "--lines", "l{epoch}.cln"])
    add("series_duplicate_names", ["convert", "--epoch", "0.5", "--epochs", "0:1:0.5", "--lines",
                                   "l{epoch}.cln"])
    add("series_texts_as_names", ["convert", "--epoch", "2000.0", "--epoch", "1e3", "--epoch",
                                  "-0", "--lines", "l{epoch}.cln"])
    add("timelapse_range_decimal", ["chart", "--size", "64x64", "--epochs", "-0.3:0.3:0.1",
                                    "--out", "t{epoch}.svg"])
    add("timelapse_range_huge", ["chart", "--size", "64x64", "--epochs", "1e22:1e23:1e22",
                                 "--out", "t{epoch}.svg"])
    add("series_duplicates", ["convert", "--epoch", "2000", "--epoch", "2000", "--lines",
                              "l{epoch}.cln"])
    add("series_jobs1", ["convert", "--jobs", "1", "--epochs", "0:1000:100", "--lines",
                         "l{epoch}.cln"])
    add("series_twice_in_name", ["convert", "--epochs", "1:3:1", "--lines", "a{epoch}b{epoch}.cln"])
    add("series_missing_folder", ["convert", "--epochs", "1:3:1", "--lines", "no/l{epoch}.cln"])
    add("series_overflow_middle", ["convert", "--epoch", "2000", "--epoch", "1e300", "--epoch",
                                   "3000", "--lines", "l{epoch}.cln"])
    add("series_bad_epoch", ["convert", "--epoch", "2000", "--epoch", "x", "--lines",
                             "l{epoch}.cln"])
    add("series_missing_stars", ["convert", "--epochs", "0:2:1", "--lines", "l{epoch}.cln"],
        data.sample(figure=figure_of(ORION + [hr_line("Xxx", 9999, 1948)])))
    add("series_huge_epoch_text", ["convert", "--epoch", "1" + "0" * 300, "--epoch", "2",
                                   "--lines", "l{epoch}.cln"])

    # Figure files by HR number, hostile.
    figures = {
        "missing_star": ORION + [hr_line("Xxx", 9999, 1948), hr_line("Xxx", 1948, 9200)],
        "hr_zero": ORION + [hr_line("Xxx", 0, 1948)],
        "bad_number": ORION + [b"Ori    12x   1948"] + ORION,
        "negative": ORION + [hr_line("Ori", -5, 1948)],
        "plus": ORION + [hr_line("Ori", "+5", 1948)],
        "too_big": [hr_line("Ori", 99999, 1948)],
        "empty_fields": [b"Ori              "],
        "short_line": ORION + [b"Ori   19"],
        "comment_blank_tabs": [b"; a comment", b"", b"   ", b"\t", b";"] + ORION + [b"", b";x"],
        "nul_in_columns": [b"Ori\x00  1948   1903\x00\x00junk"] + ORION,
        "nul_in_number": [b"Ori   19\x0048   1903"],
        "high_bytes": [b"Or\xe9   1948   1903 \xff\xfe"] + ORION,
        "long_line": [b"Ori   1948   1903" + b"x" * 300000] + ORION,
        "long_comment": [b";" + b"y" * 300000] + ORION,
        "hip_form_read_as_hr": [data.cultures["western"].split(b"\n")[0]],
        "leading_blank_in_hr": [b"Ori  1948    1903"],
        "tab_in_hr": [b"Ori\t1948\t 1903"],
        "duplicate_segments": ORION * 3,
        "reversed_segment": ORION + [hr_line("Ori", 1903, 1948)],
        "control_only": [b"\x01\x02\x03\x1f\x7f"],
    }
    for name, lines in figures.items():
        add(f"figure_{name}", ["convert"], data.sample(figure=figure_of(lines)))
    add("figure_crlf", ["convert"], data.sample(figure=data.figure.replace(b"\n", b"\r\n")))
    add("figure_cr", ["convert"], data.sample(figure=data.figure.replace(b"\n", b"\r")))
    add("figure_bom", ["convert"], data.sample(figure=b"\xef\xbb\xbf" + figure_of(ORION)))
    add("figure_no_final_newline", ["convert"], data.sample(figure=figure_of(ORION)[:-1]))
    add("figure_empty", ["convert"], data.sample(figure=b""))
    add("figure_comments_only", ["convert"], data.sample(figure=b";a\n;b\n"))
    add("figure_missing", ["convert"], {"vlt_xhip_hr.dat": data.catalogue})
    add("figure_is_folder", ["convert"], {"vlt_xhip_hr.dat": data.catalogue,
                                          "DefaultConstL.txt": None})
    add("figure_in_missing_folder", ["convert", "--figure", "no/where.txt"])
    add("figure_nul_bytes_only", ["convert"], data.sample(figure=b"\x00" * 4096))

    # Catalogues, hostile.
    catalogues = {
        "bad_ra": data.catalogue_with(1948, RA, b"12.x5"),
        "ra_1e400": data.catalogue_with(1948, RA, b"1e400"),
        "de_-1e5000": data.catalogue_with(1948, DE, b"-1e5000"),
        "pm_1e300": data.catalogue_with(1948, PMRA, b"1e300"),
        "plx_huge": data.catalogue_with(1948, PLX, b"9e99"),
        "rv_bad": data.catalogue_with(1948, RV, b"1.2.3"),
        "nul_in_ra": data.catalogue_with(1948, RA, b"8\x005"),
        "bad_unused_star": data.catalogue_with(9, RA, b"zz"),
        "empty": b"",
        "header_only": data.catalogue_lines[0] + b"\n",
        "crlf": data.catalogue.replace(b"\n", b"\r\n"),
        "cr": data.catalogue.replace(b"\n", b"\r"),
        "truncated": data.catalogue[: len(data.catalogue) // 2 + 37],
        "long_line": data.catalogue + b"x" * 400000 + b"\n",
        "duplicate_hr": data.catalogue + data.star_line(1948) + b"\n",
        "bom": b"\xef\xbb\xbf" + data.catalogue,
    }
    for name, catalogue in catalogues.items():
        add(f"catalogue_{name}", ["convert"], data.sample(catalogue=catalogue))
    add("catalogue_missing", ["convert"], {"DefaultConstL.txt": data.figure})
    add("catalogue_is_folder", ["convert"], {"DefaultConstL.txt": data.figure,
                                             "vlt_xhip_hr.dat": None})
    add("catalogue_in_missing_folder", ["convert", "--catalogue", "no/cat.dat"])

    # Where the outputs go.
    add("lines_missing_folder", ["convert", "--lines", "no/x.cln"])
    add("error_log_missing_folder", ["convert", "--error-log", "no/E.txt"])
    add("error_log_missing_folder_with_missing",
        ["convert", "--error-log", "no/E.txt"],
        data.sample(figure=figure_of(ORION + [hr_line("Xxx", 9999, 1948)])))
    add("error_log_in_folder_with_missing", ["convert", "--error-log", "sub/E.txt"],
        {**data.sample(figure=figure_of(ORION + [hr_line("Xxx", 9999, 1948)])), "sub": None})
    add("lines_is_folder", ["convert"], {**sample, "DefaultConstL.cln": None})
    add("error_log_is_folder", ["convert"], {**sample, "Error.txt": None})
    add("lines_replaced", ["convert"], {**sample, "DefaultConstL.cln": b"earlier\n",
                                        "Error.txt": b"old log\n"})
    add("lines_through_link", ["convert"], {**sample, "real.cln": b"earlier\n",
                                            "DefaultConstL.cln": Link("real.cln")})
    add("lines_dangling_link", ["convert"], {**sample, "DefaultConstL.cln": Link("no/x.cln")})
    add("lines_same_as_log", ["convert", "--lines", "Error.txt"])
    add("lines_kept_on_failure", ["convert"],
        {**data.sample(figure=figure_of(ORION + [b"Ori    12x   1948"])),
         "DefaultConstL.cln": b"earlier\n"})

    # Figure files by HIP number, hostile.
    western = data.cultures["western"]
    hip_files = {
        "hex": b"Ori 1 0x2A5 677\n",
        "dollar": b"Ori 1 $2A5 677\n",
        "plus": b"Ori 1 +677 3092\n",
        "minus": b"Ori 1 -677 3092\n",
        "zero": b"Ori 1 0 3092\n",
        "abbr_alone": b"And 1 677 3092\nOri\n",
        "too_few_numbers": b"Ori 3 677 3092 3092\n",
        "bad_count": b"Ori x 677 3092\n",
        "negative_count": b"Ori -1 677 3092\n",
        "huge_count": b"Ori 99999999999999999999 677 3092\n",
        "zero_count": b"Ori 0\nAnd 1 677 3092\n",
        "missing_hip": b"And 2 677 3092 999999 677\n",
        "extra_numbers": b"And 1 677 3092 5447 x y\n",
        "comments_blanks": b"# c\n\n \t \n#x 1 2\nAnd 1 677 3092\n   # not a comment\n",
        "tabs_and_controls": b"And\t1\t677\t3092\nCas\x0b1 3179 4427\n",
        "nul_bytes": b"And 1 677 30\x0092\n",
        "high_bytes_abbr": b"\xe9\xff 1 677 3092\n",
        "long_line": b"And 1 677 3092" + b" 5" * 200000 + b"\n",
        "empty": b"",
        "bom": b"\xef\xbb\xbf" + western,
        "bom_twice": b"\xef\xbb\xbf\xef\xbb\xbf" + western,
        "crlf": western.replace(b"\n", b"\r\n"),
        "cr": western.replace(b"\n", b"\r"),
        "hr_form_read_as_hip": data.figure,
        "json_hostile_abbr": b"\"\\\x01 1 677 3092\n\xf0\x9f 1 677 3092\n\xed\xa0\x80 1 677 3092\n",
    }
    for name, text in hip_files.items():
        for fmt in ("lines", "geojson"):
            add(f"hip_{name}_{fmt}",
                ["convert", "--figure-format", "hip", "--figure", "f.fab", "--format", fmt],
                {"vlt_xhip_hr.dat": data.catalogue, "f.fab": text})

    # Every sky culture at a few epochs, in both formats.
    for culture, text in data.cultures.items():
        files = {"vlt_xhip_hr.dat": data.catalogue, "c.fab": text}
        add(f"culture_{culture}",
            ["convert", "--figure-format", "hip", "--figure", "c.fab", "--epoch", "2000",
             "--epoch", "-50000", "--epoch", "200000", "--epoch", "-200000", "--lines",
             "{epoch}.cln"], files)
        add(f"culture_{culture}_geojson",
            ["convert", "--figure-format", "hip", "--figure", "c.fab", "--format", "geojson",
             "--epochs", "-50000:2000:26000", "--lines", "{epoch}.json"], files)

    # Charts.
    small = ["--size", "320x180"]
    add("chart_default_png", ["chart", "--out", "sky.png"])
    add("chart_default_svg", ["chart", "--out", "sky.svg"])
    add("chart_orion", ["chart", "--constellation", "Ori", "--out", "o.png"])
    add("chart_tracks", ["chart", "--constellation", "Ori,UMa", "--from", "-100000", "--epoch",
                         "2000", "--out", "t.png"])
    add("chart_tracks_svg", ["chart", "--constellation", "ori", "--constellation", "uma",
                             "--from", "-100000", "--out", "t.svg"])
    add("chart_16x16", ["chart", "--size", "16x16", "--out", "s.png"])
    add("chart_stdout_png", ["chart", *small, "--format", "png", "--out", "-"])
    add("chart_stdout_svg", ["chart", *small, "--format", "svg", "--out", "-"])
    add("chart_missing_stars", ["chart", *small, "--out", "m.png"],
        data.sample(figure=figure_of(ORION + [hr_line("Xxx", 9999, 1948)])))
    add("chart_unknown_constellation", ["chart", "--constellation", "Xyz", "--out", "u.png"])
    add("chart_bad_figure_line", ["chart", *small, "--out", "b.png"],
        {**data.sample(figure=figure_of(ORION + [b"Ori    12x   1948"])), "b.png": b"earlier"})
    add("chart_epoch_1e300", ["chart", *small, "--epoch", "1e300", "--out", "e.png"])
    add("chart_epoch_-200000", ["chart", *small, "--epoch", "-200000", "--out", "e.png"])
    add("chart_epoch_200000_orion", ["chart", "--constellation", "Ori", "--epoch", "200000",
                                     "--size", "300x300", "--out", "e.svg"])
    add("chart_missing_folder", ["chart", "--out", "no/x.png"])
    add("chart_replaces", ["chart", *small, "--out", "r.png"], {**sample, "r.png": b"old"})
    add("chart_de_DE", ["chart", *small, "--out", "d.svg"], env={"LC_ALL": "de_DE.UTF-8"})
    add("chart_figure_stdin", ["chart", *small, "--figure", "/dev/stdin", "--out", "p.png"],
        stdin=data.figure)
    add("chart_culture_mulapin",
        ["chart", "--figure-format", "hip", "--figure", "c.fab", "--epoch", "-1000", "--out",
         "c.png"], {"vlt_xhip_hr.dat": data.catalogue,
                    "c.fab": data.cultures["babylonian_mulapin"]})
    add("chart_culture_chinese_svg",
        ["chart", "--figure-format", "hip", "--figure", "c.fab", "--size", "800x450", "--out",
         "c.svg"], {"vlt_xhip_hr.dat": data.catalogue, "c.fab": data.cultures["chinese"]})
    add("chart_culture_constellation",
        ["chart", "--figure-format", "hip", "--figure", "c.fab", "--constellation", "UMa",
         "--from", "-50000", "--out", "c.png"],
        {"vlt_xhip_hr.dat": data.catalogue, "c.fab": western})
    lots = [hr_line("Zzz", a, b) for a in range(1, 200) for b in range(200, 302)]
    add("chart_too_many_segments", ["chart", *small, "--out", "z.png"],
        data.sample(figure=figure_of(lots)))
    add("timelapse_png", ["chart", *small, "--epochs", "-100000:2000:20400", "--out",
                          "sky{epoch}.png"])
    add("timelapse_svg", ["chart", "--constellation", "Ori", "--size", "200x200", "--from",
                          "-50000", "--epochs", "-2000:2000:2000", "--out", "o{epoch}.svg"])
    add("timelapse_decimal", ["chart", *small, "--epochs", "0:0.3:0.1", "--out", "d{epoch}.png"])
    add("timelapse_jobs1", ["chart", *small, "--jobs", "1", "--epoch", "1", "--epoch", "2e3",
                            "--out", "j{epoch}.png"])
    add("timelapse_missing_folder", ["chart", *small, "--epochs", "1:3:1", "--out",
                                     "no/{epoch}.png"])
    add("timelapse_overflow", ["chart", *small, "--epoch", "2000", "--epoch", "1e300", "--out",
                               "o{epoch}.png"])
    add("timelapse_missing_stars", ["chart", *small, "--epochs", "0:2:1", "--out", "m{epoch}.png"],
        data.sample(figure=figure_of(ORION + [hr_line("Xxx", 9999, 1948)])))

    # Bounds: long lines, many steps, many epochs on many workers, small pictures.
    big = b"x" * (5 * 1024 * 1024)
    add("figure_line_5MB", ["convert"], data.sample(figure=figure_of(ORION + [ORION[0] + big])))
    add("catalogue_line_5MB", ["convert"], data.sample(catalogue=data.catalogue + big + b"\n"))
    add("hip_line_5MB", ["convert", "--figure-format", "hip", "--figure", "f.fab"],
        {"vlt_xhip_hr.dat": data.catalogue, "f.fab": b"And 1 677 3092 " + big + b"\n"})
    add("figure_1000001_segments", ["convert"], data.sample(figure=figure_of(ORION[:1] * 1000001)))
    add("chart_1000001_segments", ["chart", *small, "--out", "m.png"],
        data.sample(figure=figure_of(ORION[:1] * 1000001)))
    add("series_jobs_1024_many", ["convert", "--jobs", "1024", "--epochs", "0:1500:1", "--lines",
                                  "l{epoch}.cln"], data.sample(figure=figure_of(ORION)))
    add("timelapse_jobs_256", ["chart", "--size", "64x36", "--jobs", "256", "--epochs",
                               "0:300:1", "--out", "t{epoch}.png"])
    for size in ["16x16", "73x73", "74x74", "100x50", "200x30", "16x1000", "1000x16", "73x74"]:
        add(f"chart_size_{size}", ["chart", "--size", size, "--out", "s.png"])
    add("chart_small_stdout", ["chart", "--size", "40x40", "--format", "png", "--out", "-"])
    add("timelapse_small", ["chart", "--size", "32x32", "--epochs", "0:2000:1000", "--out",
                            "s{epoch}.png"])
    add("chart_small_orion", ["chart", "--constellation", "Ori", "--size", "60x60", "--out",
                              "o.png"])
    for name, abbr in [("cut_4byte", b"\xf0\x9f"), ("surrogate", b"\xed\xa0\x80"),
                       ("overlong", b"\xc0\xaf"), ("control", b"A\x01B"), ("quote", b'"\\')]:
        add(f"hip_abbr_{name}_geojson",
            ["convert", "--figure-format", "hip", "--figure", "f.fab", "--format", "geojson"],
            {"vlt_xhip_hr.dat": data.catalogue, "f.fab": abbr + b" 1 677 3092\n"})

    # Links in a sticky folder that anyone may write to, planted by another user (nobody).
    sticky = {**sample, "sticky": Folder(0o1777), "real": None}
    add("sticky_link_last_part", ["convert", "--lines", "sticky/l.cln"],
        {**sticky, "sticky/l.cln": Link("../real/l.cln", 65534)})
    add("sticky_link_on_the_way", ["convert", "--lines", "sticky/d/l.cln"],
        {**sticky, "sticky/d": Link("../real", 65534)})
    add("sticky_link_error_log", ["convert", "--error-log", "sticky/E.txt"],
        {**sticky, "sticky/E.txt": Link("../real/E.txt", 65534)})
    add("sticky_link_chart", ["chart", *small, "--out", "sticky/c.png"],
        {**sticky, "sticky/c.png": Link("../real/c.png", 65534)})
    add("sticky_own_link", ["convert", "--lines", "sticky/l.cln"],
        {**sticky, "sticky/l.cln": Link("../real/l.cln")})

    # Devices and terminals.
    add("stdout_full_convert", ["convert"], stdout_path="/dev/full")
    add("stdout_full_chart", ["chart", *small, "--format", "png", "--out", "-"],
        stdout_path="/dev/full")
    add("stdout_full_svg", ["chart", *small, "--format", "svg", "--out", "-"],
        stdout_path="/dev/full")
    add("lines_dev_full", ["convert", "--lines", "/dev/full"])
    add("error_log_dev_full", ["convert", "--error-log", "/dev/full"],
        data.sample(figure=figure_of(ORION + [hr_line("Xxx", 9999, 1948)])))
    add("chart_out_dev_full", ["chart", *small, "--out", "/dev/full", "--format", "png"])
    add("catalogue_stdin", ["convert", "--catalogue", "/dev/stdin"],
        {"DefaultConstL.txt": data.figure}, stdin=data.catalogue)
    add("terminal_series", ["convert", "--epochs", "0:2000:100", "--lines", "l{epoch}.cln"],
        terminal=True)
    add("terminal_timelapse", ["chart", *small, "--epochs", "0:2000:500", "--out", "t{epoch}.png"],
        terminal=True)
    add("terminal_convert", ["convert"], terminal=True)
    add("terminal_usage", ["convert", "--bogus"], terminal=True)
    add("terminal_missing_stars", ["chart", *small, "--out", "m.png"],
        data.sample(figure=figure_of(ORION + [hr_line("Xxx", 9999, 1948)])), terminal=True)

    # More names, lists and locales.
    add("series_empty_epoch_name", ["convert", "--epoch", "", "--epoch", "1", "--lines",
                                    "l{epoch}.cln"])
    add("one_epoch_braces_name", ["convert", "--lines", "l{epoch}.cln"])
    add("series_no_lines_name", ["convert", "--format", "geojson", "--epochs", "0:1:1"])
    add("series_de_DE", ["convert", "--epochs", "-0.3:0.3:0.1", "--lines", "l{epoch}.cln"],
        env={"LC_ALL": "de_DE.UTF-8"})
    add("timelapse_de_DE", ["chart", *small, "--epochs", "0:0.2:0.1", "--out", "t{epoch}.png"],
        env={"LC_ALL": "de_DE.UTF-8"})
    add("series_1000001_segments", ["convert", "--epochs", "0:1:1", "--lines", "l{epoch}.cln"],
        data.sample(figure=figure_of(ORION[:1] * 1000001)))
    add("chart_constellation_blank_list", ["chart", "--constellation", "Ori UMa", "--size",
                                           "300x300", "--out", "c.png"])
    add("chart_constellation_empty", ["chart", "--constellation", "", "--out", "c.png"])
    add("chart_stdout_timelapse", ["chart", "--epochs", "0:1:1", "--format", "png", "--out", "-"])
    add("timelapse_from", ["chart", "--constellation", "Cas", "--size", "200x200", "--from",
                           "-20000", "--epochs", "-10000:10000:10000", "--out", "c{epoch}.svg"])
    add("geojson_missing_stars", ["convert", "--format", "geojson"],
        data.sample(figure=figure_of(ORION + [hr_line("Xxx", 9999, 1948)])))
    for culture, text in data.cultures.items():
        add(f"chart_culture_{culture}_all",
            ["chart", "--figure-format", "hip", "--figure", "c.fab", "--epoch", "-3000",
             "--size", "400x225", "--out", "c.png"], {"vlt_xhip_hr.dat": data.catalogue,
                                                      "c.fab": text})

    # A log held by another run.
    add("log_locked", ["convert"], {**sample, "Error.txt": b"other run\n"}, locked="Error.txt")
    add("log_locked_series", ["convert", "--epochs", "0:2:1", "--lines", "l{epoch}.cln"],
        {**sample, "Error.txt": b""}, locked="Error.txt")
    add("log_locked_other_name", ["convert", "--error-log", "E.txt", "--lines", "x.cln"],
        {**sample, "E.txt": b""}, locked="E.txt")

    # NEW with an option at its default value: nothing may change.
    add("same_frame_convert", ["convert", "--epoch", "-50000"],
        new_args=["convert", "--epoch", "-50000", "--frame", "catalogue"])
    add("same_frame_geojson", ["convert", "--format", "geojson"],
        new_args=["convert", "--format", "geojson", "--frame", "catalogue"])
    add("same_frame_series", ["convert", "--epochs", "-0.3:0.3:0.1", "--lines", "l{epoch}.cln"],
        new_args=["convert", "--frame", "catalogue", "--epochs", "-0.3:0.3:0.1", "--lines",
                  "l{epoch}.cln"])
    add("same_frame_chart", ["chart", "--out", "s.png"],
        new_args=["chart", "--frame", "catalogue", "--out", "s.png"])
    add("same_frame_timelapse", ["chart", *small, "--epochs", "0:2000:1000", "--out", "t{epoch}.svg"],
        new_args=["chart", *small, "--frame", "catalogue", "--epochs", "0:2000:1000", "--out",
                  "t{epoch}.svg"])

    # NEW options: a difference is expected.
    add("new_frame_date", ["convert", "--frame", "date", "--epoch", "-2800"], new_option=True)
    add("new_latitude", ["chart", *small, "--latitude", "32.5", "--out", "l.png"], new_option=True)
    add("new_video", ["chart", *small, "--epochs", "0:2000:1000", "--out", "v.webm"],
        new_option=True)
    return table


# ---------------------------------------------------------------------------------------------
# Running and comparing


def populate(folder: Path, files: Dict[str, Content]):
    folder.mkdir(parents=True)
    for name, content in files.items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        if content is None:
            path.mkdir()
        elif isinstance(content, Folder):
            path.mkdir()
            path.chmod(content.mode)
        elif isinstance(content, Link):
            path.symlink_to(content.target)
            if content.owner is not None:
                os.lchown(path, content.owner, content.owner)
        else:
            path.write_bytes(content)


def snapshot(folder: Path) -> Dict[str, tuple]:
    tree = {}
    for dirpath, dirnames, filenames in os.walk(folder):
        for name in dirnames + filenames:
            path = Path(dirpath) / name
            rel = TEMP_NAME.sub(".XXXXXX.tmp", str(path.relative_to(folder)))
            info = path.lstat()
            mode = stat.S_IMODE(info.st_mode)
            if stat.S_ISLNK(info.st_mode):
                tree[rel] = ("link", os.readlink(path))
            elif stat.S_ISDIR(info.st_mode):
                tree[rel] = ("dir", mode)
            else:
                content = path.read_bytes()
                if rel.endswith(".svg"):
                    content = SURFACE_ID.sub(b"surfaceN", content)
                tree[rel] = ("file", mode, content)
    return tree


def run_piped(program, case, args, folder, env):
    stdout_file = open(case.stdout_path, "wb") if case.stdout_path else None
    try:
        done = subprocess.run([program, *args], cwd=folder, env=env,
                              stdout=stdout_file or subprocess.PIPE, stderr=subprocess.PIPE,
                              input=case.stdin if case.stdin is not None else b"",
                              timeout=RUN_TIMEOUT_SECONDS)
        return done.returncode, done.stdout or b"", done.stderr
    except subprocess.TimeoutExpired as e:
        return "timeout", e.stdout or b"", e.stderr or b""
    finally:
        if stdout_file:
            stdout_file.close()


def run_on_terminal(program, args, folder, env):
    """Runs with stderr on a pseudo-terminal and returns all that was written to it."""
    import pty
    leader, follower = pty.openpty()
    process = subprocess.Popen([program, *args], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=follower)
    os.close(follower)
    written = bytearray()
    while True:
        try:
            chunk = os.read(leader, 65536)
        except OSError:  # EIO once the program has closed its side
            break
        if not chunk:
            break
        written += chunk
    stdout = process.stdout.read()
    status = process.wait(timeout=RUN_TIMEOUT_SECONDS)
    os.close(leader)
    return status, stdout, bytes(written)


def run_one(program: str, case: Case, args: List[Arg], folder: Path, home: Path) -> Outcome:
    populate(folder, case.files)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(home),
           "XDG_CACHE_HOME": str(home / "cache"), "LC_ALL": "C.UTF-8", **case.env}
    held = None
    if case.locked:
        import fcntl
        held = open(folder / case.locked, "ab")
        fcntl.flock(held, fcntl.LOCK_EX)
    try:
        if case.terminal:
            status, stdout, stderr = run_on_terminal(program, args, folder, env)
        else:
            status, stdout, stderr = run_piped(program, case, args, folder, env)
    finally:
        if held:
            held.close()
    if stdout.lstrip().startswith(b"<?xml") or b"<svg" in stdout[:200]:
        stdout = SURFACE_ID.sub(b"surfaceN", stdout)
    tree = snapshot(folder)
    shutil.rmtree(folder)
    return Outcome(status, stdout, stderr, tree)


USAGE_LINE = re.compile(rb"^Usage: constellation-lines .*$", re.M)


def excerpt(a: bytes, b: bytes) -> str:
    """Where two byte strings differ, with a little of each side."""
    if b"\0" not in a[:4096] and b"\0" not in b[:4096] and not a.startswith(b"\x89PNG"):
        if USAGE_LINE.search(a) and USAGE_LINE.sub(b"", a) == USAGE_LINE.sub(b"", b):
            return "only the 'Usage:' synopsis line differs"
        la, lb = a.split(b"\n"), b.split(b"\n")
        differing = [i for i, (x, y) in enumerate(zip(la, lb)) if x != y]
        shown = "; ".join(f"line {i + 1}: old {la[i][:160]!r} | new {lb[i][:160]!r}"
                          for i in differing[:2])
        if len(la) != len(lb):
            shown += (f"; lines {len(la)} | {len(lb)}, old tail {la[len(lb):][:2]!r} "
                      f"new tail {lb[len(la):][:2]!r}")
        return f"{len(differing)} lines differ: {shown}"
    i = next((k for k, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return f"{len(a)} | {len(b)} bytes, first difference at byte {i}: old {a[i:i + 16].hex()} | new {b[i:i + 16].hex()}"


def differences(old: Outcome, new: Outcome) -> List[str]:
    found = []
    if old.status != new.status:
        found.append(f"exit status {old.status} | {new.status}")
    for stream in ("stdout", "stderr"):
        a, b = getattr(old, stream), getattr(new, stream)
        if a != b:
            found.append(f"{stream}: {excerpt(a, b)}")
    for name in sorted(set(old.tree) | set(new.tree)):
        a, b = old.tree.get(name), new.tree.get(name)
        if a == b:
            continue
        if a is None or b is None:
            found.append(f"file {name}: {'absent' if a is None else a[0]} | "
                         f"{'absent' if b is None else b[0]}")
        elif a[0] == b[0] == "file" and a[2] != b[2]:
            found.append(f"file {name}: {excerpt(a[2], b[2])}")
        else:
            found.append(f"file {name}: {a[:2]} | {b[:2]}")
    return found


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--data", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--only", help="run only the cases whose name matches this regex")
    parser.add_argument("--jobs", type=int, default=4, help="cases run at once (default 4)")
    parser.add_argument("--list", action="store_true", help="list the cases and their commands")
    parser.add_argument("--show", action="store_true",
                        help="also print each case's outcome (status, stderr's start, files)")
    options = parser.parse_args()
    table = cases(Data(options.data))
    if options.only:
        table = [c for c in table if re.search(options.only, c.name)]
    names = [c.name for c in table]
    assert len(names) == len(set(names)), "case names must be unique"
    if options.list:
        for c in table:
            print(c.name, [os.fsdecode(a) if isinstance(a, bytes) else a for a in c.args][:12])
        return 0
    old, new = os.path.abspath(options.old), os.path.abspath(options.new)
    root = Path(tempfile.mkdtemp(prefix="compare-outputs-"))
    home = root / "home"
    home.mkdir()

    def compare(index_case):
        index, case = index_case
        folder = root / f"{index:03d}"
        before = run_one(old, case, case.args, folder, home)
        after = run_one(new, case, case.new_args or case.args, folder, home)
        if options.show:
            files = ", ".join(f"{k}:{len(v[2]) if v[0] == 'file' else v[0]}"
                              for k, v in sorted(before.tree.items()) if k not in case.files)
            print(f"RAN {case.name}: status {before.status} | {after.status}; "
                  f"stderr {before.stderr[:100]!r}; wrote {files[:300]}")
        return case, differences(before, after)

    unexpected = expected = 0
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for case, found in pool.map(compare, enumerate(table)):
            if not found:
                continue
            tag = "EXPECTED (new option)" if case.new_option else "DIFFERS"
            expected += case.new_option
            unexpected += not case.new_option
            shown = " ".join(os.fsdecode(a) if isinstance(a, bytes) else a
                             for a in (case.new_args or case.args))
            print(f"{tag} {case.name}: {shown[:200]!r}")
            for line in found[:8]:
                print(f"    {line}")
            if len(found) > 8:
                print(f"    ... and {len(found) - 8} more")
            sys.stdout.flush()
    shutil.rmtree(root)
    print(f"{len(table)} cases: {len(table) - expected - unexpected} the same, "
          f"{unexpected} differ, {expected} differ through a new option")
    return 1 if unexpected else 0


if __name__ == "__main__":
    sys.exit(main())
