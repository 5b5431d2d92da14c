#!/usr/bin/env python3
"""Writes the benchmark inputs into one folder: a full star catalogue
(vlt_xhip_hr.dat, one star for every HR number 1..9999) and figure files of
1000, 100000 and 1000000 segment lines (figures_N.txt). The seed is fixed, so
every run writes the same bytes."""

import math
import random
import sys
from pathlib import Path

SEED = 20240611
LAST_HR = 9999
FIGURE_SIZES = (1000, 100000, 1000000)
ABBREVIATIONS = ("And", "Aql", "Boo", "Cas", "Cen", "Cyg", "Dra", "Gem", "Her",
                 "Leo", "Lyr", "Ori", "Peg", "Sco", "Sgr", "UMa")
NAMES = ("Alpheratz", "Ankaa", "Betelgeuse", "Rigel", "Vega", "Polaris", "Sirius",
         "Angetenar", "Deneb", "Altair", "Capella", "Arcturus")

HEADER = ("HIP    C HD     Vmag      HR  Name             RAdeg_ep1991.5 DEdeg_ep1991.5 "
          "Plx    pmRA*cosD pmDE     B-V e_Plx  F             RV")


def clamp(value, low, high):
    return max(low, min(high, value))


def star_line(rng, hr):
    """One catalogue line in the file's fixed columns (114 bytes, 133 with a
    radial velocity, 135 with its source flag)."""
    hip = rng.randint(1, 120000)
    component = rng.choice("AB") if rng.random() < 0.05 else " "
    hd = rng.randint(1, 225300)
    vmag = round(rng.uniform(-1.5, 6.5) * 20) / 20
    name = rng.choice(NAMES) if rng.random() < 0.03 else ""
    ra = rng.uniform(0.0, 360.0)
    de = math.degrees(math.asin(rng.uniform(-1.0, 1.0)))
    parallax = clamp(math.exp(rng.gauss(1.8, 0.9)), 0.0, 999.99)
    if rng.random() < 0.001:
        parallax = 0.0
    spread = 40.0 if rng.random() < 0.9 else 400.0
    pmra = clamp(rng.gauss(0.0, spread), -9999.99, 9999.99)
    pmde = clamp(rng.gauss(-10.0, spread), -9999.99, 9999.99)
    bv = rng.uniform(-0.3, 2.0)
    plx_error = rng.uniform(0.05, 2.0)
    flag = rng.choice("SSSSSSSSKU")
    line = (f"{hip:6d} {component} {hd:6d} {vmag:5.2f}     {hr:4d} {name:<16s} "
            f"{ra:12.8f} {de:12.8f} {parallax:6.2f} {pmra:8.2f} {pmde:8.2f} "
            f"{bv:6.2f} {plx_error:6.2f} {flag}")
    if rng.random() < 0.1:
        rv = rng.gauss(0.0, 25.0)
        line += f"{'':12s}{rv:7.1f} A"
    return line


def write_catalogue(folder, rng):
    lines = [HEADER] + [star_line(rng, hr) for hr in range(1, LAST_HR + 1)]
    for line in lines[1:]:
        assert line[26:30].strip().isdigit() and line[48:60].strip() and line[61:73].strip()
    (folder / "vlt_xhip_hr.dat").write_text("\n".join(lines) + "\n", encoding="ascii")


def write_figures(folder, rng, count):
    """count segment lines after one comment line; each segment joins two
    different stars, and most start where the previous one ended, as figures do."""
    path = folder / f"figures_{count}.txt"
    with path.open("w", encoding="ascii", newline="\n") as out:
        out.write(f"; {count} generated segments\n")
        first = rng.randint(1, LAST_HR)
        chunk = []
        for _ in range(count):
            if rng.random() < 0.3:
                first = rng.randint(1, LAST_HR)
            second = rng.randint(1, LAST_HR)
            while second == first:
                second = rng.randint(1, LAST_HR)
            chunk.append(f"{rng.choice(ABBREVIATIONS):<4s} {first:5d}  {second:5d}\n")
            first = second
            if len(chunk) == 10000:
                out.write("".join(chunk))
                chunk.clear()
        out.write("".join(chunk))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: generate_inputs.py OUTPUT_FOLDER")
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(SEED)
    write_catalogue(folder, rng)
    for count in FIGURE_SIZES:
        write_figures(folder, rng, count)


if __name__ == "__main__":
    main()
