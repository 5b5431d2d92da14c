#!/usr/bin/python3
"""convert --frame date against pyerfa: every end of the line file of date,
at epochs from -200000 to 200000, is the catalogue-frame line file's end
turned by erfa.ltpb at that epoch, within 1 arcsecond (each file rounds to
about 0.3"), for the HR sample and a culture by HIP number; the GeoJSON of
date holds the line file of date's points exactly; a series writes what
one-epoch runs write; --frame catalogue writes the bytes of no option; and
Thuban and Polaris stand at the poles of -2800 and 2100.

usage: frame_of_date_test.py PROGRAM SAMPLE SKYCULTURES"""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal

import erfa

EPOCHS = ("-200000", "-50000", "-2800", "2000", "14000", "200000")
ARCSECOND = math.radians(1 / 3600)


def fail(message):
    sys.exit(f"frame_of_date_test: {message}")


def run(program, folder, *args):
    res = subprocess.run([program, "convert", *args], cwd=folder, capture_output=True,
                         env={"PATH": os.environ.get("PATH", ""), "LC_ALL": "de_DE.UTF-8"})
    if res.returncode not in (0, 3):
        fail(f"convert {' '.join(args)} exited {res.returncode}: {res.stderr!r}")


def ends(path):
    """The (hours, degrees) texts of each end, line by line."""
    with open(path) as f:
        out = []
        for line in f:
            w = line.split()
            out.append(((w[0], w[1]), (w[2], w[3])))
        return out


def direction(end):
    return erfa.s2c(float(end[0]) * math.pi / 12, math.radians(float(end[1])))


def check_rotation(name, epoch, catalogue, of_date):
    if len(catalogue) != len(of_date) or not catalogue:
        fail(f"{name} at {epoch}: {len(catalogue)} lines on the catalogue's axes, "
             f"{len(of_date)} of date")
    rotation = erfa.ltpb(float(epoch))
    worst = 0.0
    for a, b in zip(catalogue, of_date):
        for ca, cb in zip(a, b):
            expected = erfa.rxp(rotation, direction(ca))
            worst = max(worst, erfa.sepp(expected, direction(cb)))
            if not 0 <= float(cb[0]) <= 24:
                fail(f"{name} at {epoch}: right ascension {cb[0]} outside 0-24 h")
    if worst > ARCSECOND:
        fail(f"{name} at {epoch}: an end {math.degrees(worst) * 3600:.3f}\" from pyerfa's")
    # The rotation is not nothing, but at 2000 (about J2000, the catalogue's
    # equator) where it is a few hundredths of an arcsecond.
    moved = max(erfa.sepp(direction(a[0]), direction(b[0])) for a, b in zip(catalogue, of_date))
    if epoch != "2000" and moved < 3600 * ARCSECOND:
        fail(f"{name} at {epoch}: the frame of date moved nothing ({moved})")
    return worst


def geojson_points(path):
    with open(path) as f:
        data = json.load(f, parse_float=Decimal)
    points = []
    for feature in data["features"]:
        for line in feature["geometry"]["coordinates"]:
            points.extend((str(p[0]), str(p[1])) for p in line)
    return sorted(points)


def line_points(lines):
    points = []
    for line in lines:
        for hours, degrees in line:
            lon = Decimal(hours) * 15
            if lon > 180:
                lon -= 360
            points.append((str(lon.normalize()), str(Decimal(degrees).normalize())))
    return sorted(points)


def normalized(points):
    return sorted((str(Decimal(a).normalize()), str(Decimal(b).normalize())) for a, b in points)


def main():
    program, sample, cultures = (os.path.abspath(a) for a in sys.argv[1:4])
    folder = tempfile.mkdtemp(prefix="frame-of-date-")
    try:
        shutil.copy(os.path.join(sample, "vlt_xhip_hr.dat"), folder)
        shutil.copy(os.path.join(sample, "DefaultConstL.txt"), folder)
        fab = os.path.join(cultures, "greek_almagest", "constellationship.fab")
        forms = (("HR sample", []), ("Almagest by HIP", ["--figure-format", "hip", "--figure", fab]))
        worst = 0.0
        for name, form in forms:
            for epoch in EPOCHS:
                run(program, folder, *form, "--epoch", epoch, "--lines", "cat.cln")
                run(program, folder, *form, "--epoch", epoch, "--frame", "date", "--lines",
                    "date.cln")
                worst = max(worst, check_rotation(name, epoch, ends(os.path.join(folder, "cat.cln")),
                                                  ends(os.path.join(folder, "date.cln"))))
                run(program, folder, *form, "--epoch", epoch, "--frame", "date", "--format",
                    "geojson", "--lines", "date.json")
                if normalized(geojson_points(os.path.join(folder, "date.json"))) != \
                        line_points(ends(os.path.join(folder, "date.cln"))):
                    fail(f"{name} at {epoch}: the GeoJSON of date is not the line file of date")
                run(program, folder, *form, "--epoch", epoch, "--frame", "catalogue", "--lines",
                    "named.cln")
                if read(folder, "named.cln") != read(folder, "cat.cln"):
                    fail(f"{name} at {epoch}: --frame catalogue changed the line file")
        # A series of date writes each epoch's one-epoch file.
        run(program, folder, "--epochs", "-50000:14000:32000", "--frame", "date", "--lines",
            "s{epoch}.cln")
        for epoch in ("-50000", "-18000", "14000"):
            run(program, folder, "--epoch", epoch, "--frame", "date", "--lines", "one.cln")
            if read(folder, f"s{epoch}.cln") != read(folder, "one.cln"):
                fail(f"the series of date at {epoch} is not its one-epoch run")
        # Thuban (HR 5291) and Polaris (HR 424) near the poles of their times.
        with open(os.path.join(folder, "poles.txt"), "w") as f:
            f.write("Dra  %5d  %5d\n" % (5291, 424))
        for epoch, star, within in (("-2800", 0, 0.5), ("2100", 1, 0.6)):
            run(program, folder, "--figure", "poles.txt", "--epoch", epoch, "--frame", "date",
                "--lines", "poles.cln")
            degrees = float(ends(os.path.join(folder, "poles.cln"))[0][star][1])
            if 90 - degrees > within:
                fail(f"at {epoch} the star of the pole is {90 - degrees:.3f} degrees from it")
        print(f"frame_of_date_test: worst end {math.degrees(worst) * 3600:.3f}\" from pyerfa's")
    finally:
        shutil.rmtree(folder)


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


if __name__ == "__main__":
    main()
