"""The rows of time_lapse.json (time_lapse.py) in the benchmark table."""

import json
import os


def time_lapse_rows(folder, row, met):
    try:
        with open(os.path.join(folder, "time_lapse.json")) as f:
            t = json.load(f)
    except (OSError, ValueError) as exc:
        t = {"error": str(exc)}
    if "time_lapse" not in t:
        row("Time-lapse chart (time_lapse.json)", "not measured", t.get("error", ""), "", "", "")
        return
    cores = f"`taskset -c {t['cpus']}`" if t["cpus"] != "all" else "all processors"
    lapse, calls = t["time_lapse"], t["one_epoch_calls"]
    ratio = lapse["wall"] / calls["wall"]
    same = "" if t["same_pictures"] else "; the pictures differ"
    row(f"Time-lapse of the sample's sky, {t['frames']} PNG pictures (1600x900) in one "
        f"`chart --epochs` call on {cores}",
        f"{lapse['wall'] * 1000:.0f} ms wall, {lapse['cpu'] * 1000:.0f} ms CPU",
        f"{t['frames']} one-epoch `chart` calls one after the other: "
        f"{calls['wall'] * 1000:.0f} ms wall, {calls['cpu'] * 1000:.0f} ms CPU{same}",
        f"{ratio:.2f}x wall", "<= 0.2x", met(ratio <= 0.2 and t["same_pictures"]))
    row(f"Peak memory of that time-lapse ({t['frames']} pictures)",
        f"{lapse['rss'] / 1024:.0f} MiB", f"one one-epoch call: {calls['rss'] / 1024:.0f} MiB",
        "", "", "")
