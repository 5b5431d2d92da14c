"""The rows of frame_of_date.json (frame_of_date.py) in the benchmark table."""

from table_input import measured


def frame_of_date_rows(folder, row, met):
    t = measured(folder, "frame_of_date.json", "convert", "Frame of date", row)
    if t is None:
        return
    convert, lapse = t["convert"], t["time_lapse"]
    ratio = convert["date"] / convert["catalogue"]
    row(f"One-epoch `convert --frame date` of the sample, pinned to processor {t['cpu']}",
        f"{convert['date'] * 1000:.1f} ms", f"`--frame catalogue`: {convert['catalogue'] * 1000:.1f} ms",
        f"{ratio:.2f}x", "<= 1.1x", met(ratio <= 1.1))
    cores = f"`taskset -c {t['cpus']}`" if t["cpus"] != "all" else "all processors"
    ratio = lapse["date"] / lapse["catalogue"]
    row(f"Time-lapse of {t['frames']} PNG pictures (1600x900) `--frame date` on {cores}",
        f"{lapse['date'] * 1000:.0f} ms wall",
        f"`--frame catalogue`: {lapse['catalogue'] * 1000:.0f} ms wall", f"{ratio:.2f}x",
        "<= 1.1x", met(ratio <= 1.1))
