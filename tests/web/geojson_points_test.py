#!/usr/bin/python3
"""Every sky culture at 2000 and at -50000: the GeoJSON of `convert --format
geojson` checked point by point against the line file of the same run.
Each found segment of the figure file (both HIP numbers in the catalogue's
columns 1-6), in file order, is a line of the line file and the next
segment of its figure's Feature; its longitude must be 15 times the line's
hours (less 360 above 180) and its latitude the line's degrees, exactly, in
decimal.

usage: geojson_points_test.py PROGRAM SKYCULTURES SAMPLE"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal

EPOCHS = ("2000", "-50000")


def fail(message):
    sys.exit(f"geojson_points_test: {message}")


def catalogue_hip_numbers(path):
    numbers = set()
    with open(path, "rb") as f:
        next(f)
        for line in f:
            text = line[:6].decode("ascii").strip()
            if text.isdigit() and int(text) > 0:
                numbers.add(int(text))
    return numbers


def found_segments(fab, known):
    """(figure id, index of its segment) of each found segment, in file order."""
    with open(fab, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    segments = []
    count_of = {}
    for line in data.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n"):
        words = line.split()
        if not words or words[0].startswith(b"#"):
            continue
        figure = words[0].decode("utf-8")
        count = int(words[1])
        for i in range(count):
            a, b = int(words[2 + 2 * i]), int(words[3 + 2 * i])
            if a in known and b in known:
                segments.append((figure, count_of.get(figure, 0)))
                count_of[figure] = count_of.get(figure, 0) + 1
    return segments


def units(text, decimals):
    """A fixed-point text as an integer count of its last decimal."""
    value = Decimal(text).scaleb(decimals)
    if value != value.to_integral_value():
        fail(f"{text} has more than {decimals} decimals")
    return int(value)


def check(line, point_a, point_b, where):
    fields = line.split()
    if len(fields) != 4:
        fail(f"{where}: not a line-file line: {line!r}")
    for (hours, degrees), (lon, lat) in (((fields[0], fields[1]), point_a),
                                         ((fields[2], fields[3]), point_b)):
        expected = 15 * units(hours, 5)
        if expected > 180 * 10**5:
            expected -= 360 * 10**5
        if units(str(lon), 5) != expected or units(str(lat), 4) != units(degrees, 4):
            fail(f"{where}: [{lon}, {lat}] is not the line's {hours} h, {degrees} deg")
        if not -180 * 10**5 < units(str(lon), 5) <= 180 * 10**5:
            fail(f"{where}: longitude {lon} outside (-180, 180]")


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    program, cultures, sample = (os.path.abspath(a) for a in sys.argv[1:])
    known = catalogue_hip_numbers(os.path.join(sample, "vlt_xhip_hr.dat"))
    points = 0
    with tempfile.TemporaryDirectory(prefix="vzv-geojson-") as work:
        shutil.copy(os.path.join(sample, "vlt_xhip_hr.dat"), work)
        for culture in sorted(os.listdir(cultures)):
            fab = os.path.join(cultures, culture, "constellationship.fab")
            if not os.path.isfile(fab):
                continue
            segments = found_segments(fab, known)
            for epoch in EPOCHS:
                for form, name in (("lines", "out.cln"), ("geojson", "out.json")):
                    res = subprocess.run([program, "convert", "--figure-format", "hip",
                                          "--figure", fab, "--format", form, "--epoch", epoch,
                                          "--lines", name], cwd=work, capture_output=True)
                    if res.returncode not in (0, 3):
                        fail(f"{culture} at {epoch}: status {res.returncode}: {res.stderr!r}")
                with open(os.path.join(work, "out.cln")) as f:
                    lines = f.read().splitlines()
                with open(os.path.join(work, "out.json"), encoding="utf-8") as f:
                    collection = json.load(f, parse_float=Decimal)
                if collection["type"] != "FeatureCollection":
                    fail(f"{culture}: not a FeatureCollection")
                features = {}
                for feature in collection["features"]:
                    if feature["type"] != "Feature" or feature["id"] in features or \
                            feature["geometry"]["type"] != "MultiLineString":
                        fail(f"{culture}: a bad or repeated Feature {feature.get('id')!r}")
                    features[feature["id"]] = feature["geometry"]["coordinates"]
                if len(lines) != len(segments):
                    fail(f"{culture} at {epoch}: {len(lines)} lines, {len(segments)} segments")
                if sum(len(c) for c in features.values()) != len(segments):
                    fail(f"{culture} at {epoch}: the Features hold other segments")
                for line, (figure, index) in zip(lines, segments):
                    a, b = features[figure][index]
                    check(line, a, b, f"{culture} at {epoch}, {figure} segment {index + 1}")
                    points += 2
    print(f"{points} points checked against their line files")


if __name__ == "__main__":
    main()
