#!/usr/bin/env python3
"""Turns the benchmark outputs of one run into one Markdown table, prints it
and writes it to a results file.

    make_table.py RESULTS_FOLDER OUTPUT.md

RESULTS_FOLDER holds bench.json, pump.json and viewer.json (Google Benchmark, repetitions
with their median), peak_memory.json, gui.json, startup.json, series.json, time_lapse.json, frame_of_date.json
and video.json."""

import datetime
import json
import os
import platform
import subprocess
import sys

from series_table import series_rows
from time_lapse_table import time_lapse_rows
from frame_of_date_table import frame_of_date_rows
from video_table import video_rows


def load(folder, name):
    try:
        with open(os.path.join(folder, name)) as f:
            return json.load(f)
    except (OSError, ValueError) as exc:
        return {"error": f"{name}: {exc}"}


def medians(bench):
    """run name -> benchmark entry, the median of its repetitions (or the one run)."""
    found = {}
    for b in bench.get("benchmarks", []):
        name = b["run_name"]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                found[name] = b
        elif name not in found:
            found[name] = b
    return found


def ns_per_item(b):
    return 1e9 / b["items_per_second"]


def megabytes_per_second(b):
    return b["bytes_per_second"] / 1e6


def milliseconds(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


def met(ok):
    return "yes" if ok else "**no**"


def machine(folder):
    model = "unknown"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    cpus = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
    load_average = " ".join(open("/proc/loadavg").read().split()[:3])
    try:
        with open(os.path.join(folder, "load_at_start")) as f:
            load_average = f"{f.read().strip()} when the measuring started and {load_average}"
    except OSError:
        pass
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    pinned = os.environ.get("VZV_BENCH_PINNED", "")
    pinning = f"; the Google Benchmark programs run as `{pinned}`" if pinned else ""
    return (f"Machine: {cpus} CPUs (nproc), {model}, Linux {platform.release()}; "
            f"load average {load_average} when the table was made; {when}{pinning}.")


def rows(folder):
    bench = load(folder, "bench.json")
    b = medians(bench)
    out = []

    def row(figure, measured, baseline, ratio, goal, ok):
        out.append((figure, measured, baseline, ratio, goal, ok))

    def need(*names):
        missing = [n for n in names if n not in b]
        if missing:
            row(", ".join(missing), "not measured", bench.get("error", "missing from bench.json"),
                "", "", "")
        return not missing

    split = "BM_CatalogueReadAndSplit/real_time"
    load_name = "BM_LoadStarCatalogue/real_time"
    if need(split, load_name):
        base, loaded = b[split], b[load_name]
        ratio = ns_per_item(loaded) / ns_per_item(base)
        row("Catalogue load (`LoadStarCatalogue`)",
            f"{ns_per_item(loaded):.0f} ns/line, {megabytes_per_second(loaded):.0f} MB/s",
            f"read and split: {ns_per_item(base):.1f} ns/line, "
            f"{megabytes_per_second(base):.0f} MB/s", f"{ratio:.1f}x", "<= 6x", met(ratio <= 6))
    full, fast = "BM_DecimalFields/0/real_time", "BM_DecimalFields/1/real_time"
    if need(full, fast):
        row("Decimal fields of the catalogue, cut and trimmed", 
            f"fast: {ns_per_item(b[fast]):.1f} ns/field", f"`ReadDecimalFull`: "
            f"{ns_per_item(b[full]):.1f} ns/field", f"{ns_per_item(b[fast]) / ns_per_item(b[full]):.2f}x",
            "", "")
    ours, erfa = "BM_PropagateProperMotion/real_time", "BM_EraStarpm/real_time"
    if need(ours, erfa):
        ratio = ns_per_item(b[ours]) / ns_per_item(b[erfa])
        row("`PropagateProperMotion`, 9999 catalogue stars, 1991.5 to 2000", 
            f"{ns_per_item(b[ours]):.0f} ns/star", f"`eraStarpm`: {ns_per_item(b[erfa]):.0f} ns/star",
            f"{ratio:.2f}x", "<= 0.7x", met(ratio <= 0.7))
    pair = "BM_PropagateProperMotionPair/real_time"
    if need(pair, erfa):
        ratio = ns_per_item(b[pair]) / ns_per_item(b[erfa])
        row("`PropagateProperMotionPair` (what a run calls: a segment's two stars), per star",
            f"{ns_per_item(b[pair]):.0f} ns/star", f"`eraStarpm`: {ns_per_item(b[erfa]):.0f} ns/star",
            f"{ratio:.2f}x", "<= 0.7x", met(ratio <= 0.7))
    for lines in (1000, 100000, 1000000):
        name = f"BM_RunConversion/{lines}/real_time"
        if not need(name):
            continue
        rate = b[name]["items_per_second"]
        ms = milliseconds(b[name])
        measured = f"{ms:.1f} ms, {rate / 1e6:.3f} M lines/s"
        label = f"Whole run without a window, full catalogue, {lines} lines"
        if lines == 1000:
            row(label, measured, "", "", "< 5 ms", met(ms < 5))
        else:
            row(label, measured, "", "", ">= 1 M lines/s", met(rate >= 1e6))

    series, runs = "BM_EpochSeries/real_time", "BM_OneEpochRuns/real_time"
    if need(series, runs):
        def cpu(entry):
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[entry["time_unit"]]
            return entry["cpu_time"] * scale
        row("Sample at 1000 epochs, one series in the benchmark's process on one processor "
            "(one job; catalogue and figure read once; files durable in batches)",
            f"{milliseconds(b[series]):.0f} ms wall, {cpu(b[series]):.0f} ms CPU",
            f"1000 one-epoch runs: {milliseconds(b[runs]):.0f} ms wall, {cpu(b[runs]):.0f} ms CPU",
            f"{milliseconds(b[series]) / milliseconds(b[runs]):.2f}x wall, "
            f"{cpu(b[series]) / cpu(b[runs]):.2f}x CPU", "", "")
    series_rows(folder, row, met)
    time_lapse_rows(folder, row, met)
    frame_of_date_rows(folder, row, met)
    video_rows(folder, row, met)
    for name, label in (("BM_LineFileFsync/real_time", "fsync of a line file of 1000 lines"),
                        ("BM_FolderFsync/real_time", "fsync of the folder after the rename")):
        if need(name):
            row(f"{label} (part of every run)", f"{milliseconds(b[name]):.2f} ms", "", "", "", "")

    peaks = load(folder, "peak_memory.json").get("peak_rss_kib")
    if peaks and all(peaks.get(k, -1) > 0 for k in ("0", "100000", "1000000")):
        growth = peaks["1000000"] - peaks["100000"]
        row("Peak resident memory of a whole run (ru_maxrss)",
            f"100000 lines: {peaks['100000']} KiB; 1000000 lines: {peaks['1000000']} KiB",
            f"process without a run: {peaks['0']} KiB", f"{growth:+d} KiB", "within 1 MB",
            met(abs(growth) <= 1024))
    else:
        row("Peak resident memory of a whole run", "not measured", str(peaks), "", "", "")

    pump = medians(load(folder, "pump.json"))
    quick, full = "BM_PumpWithinARun/real_time", "BM_PumpFullIteration/real_time"
    if quick in pump and full in pump:
        per_call = ns_per_item(pump[quick])
        row("Event pump per line of a run through the window, nothing pending",
            f"{per_call:.0f} ns", f"full main-loop iteration: {ns_per_item(pump[full]):.0f} ns",
            f"{per_call / ns_per_item(pump[full]):.3f}x", "<= 500 ns", met(per_call <= 500))
    else:
        row("Event pump per line", "not measured", "pump.json missing", "", "", "")

    arrival, arrival_full = "BM_EventWithinARun/real_time", "BM_EventFullIteration/real_time"
    if arrival in pump and arrival_full in pump:
        row("An event's arrival until it is handled, within a run",
            f"{pump[arrival]['real_time'] / 1000:.1f} us",
            f"every call a full iteration: {pump[arrival_full]['real_time'] / 1000:.1f} us", "", "",
            "")

    viewer = medians(load(folder, "viewer.json"))
    playing, still = "BM_ViewerRedrawWholeSky/playing:1", "BM_ViewerRedrawWholeSky/playing:0"
    if playing in viewer and still in viewer:
        row("Sky viewer: the whole sky at a new epoch, every figure star carried and drawn at "
            "1600x900, while playing", f"{milliseconds(viewer[playing]):.2f} ms",
            f"the still picture (the chart's own): {milliseconds(viewer[still]):.2f} ms",
            f"{milliseconds(viewer[playing]) / milliseconds(viewer[still]):.2f}x", "<= 8 ms",
            met(milliseconds(viewer[playing]) <= 8))
    else:
        row("Sky viewer redraw", "not measured", "viewer.json missing", "", "", "")

    gui = load(folder, "gui.json")
    name = "BM_RunConversion/100000/real_time"
    if "lines_per_second" in gui:
        without = b[name]["items_per_second"] if name in b else None
        row(f"Whole run through the window under Xvfb, event pump per line, {gui['lines']} lines",
            f"{gui['seconds']:.2f} s, {gui['lines_per_second'] / 1e6:.3f} M lines/s",
            f"without a window: {without / 1e6:.3f} M lines/s" if without else "",
            f"{without / gui['lines_per_second']:.2f}x the time" if without else "", "<= 1.3x",
            met(without / gui["lines_per_second"] <= 1.3) if without else "")
    else:
        row("Whole run through the window under Xvfb", "not measured", gui.get("error", ""), "",
            "", "")
    start = load(folder, "startup.json")
    if "program_seconds" in start and "builder_seconds" in start:
        ratio = start["program_seconds"] / start["builder_seconds"]
        row("Start of the window program until its window shows",
            f"{start['program_seconds'] * 1000:.0f} ms",
            f"its description and style shown by plain GtkBuilder (`vzv_builder_window`): "
            f"{start['builder_seconds'] * 1000:.0f} ms", f"{ratio:.2f}x", "<= 1.1x", met(ratio <= 1.1))
    if "program_seconds" in start:
        ratio = start["program_seconds"] / start["least_seconds"]
        row("Start of the window program, against the least window",
            f"{start['program_seconds'] * 1000:.0f} ms",
            f"least GTK 2 window (`gtk_window_new` + `gtk_main`): "
            f"{start['least_seconds'] * 1000:.0f} ms", f"{ratio:.2f}x", "", "")
        if "label_seconds" in start:
            row("Start of the least GTK 2 window with text (one label), until it shows",
                f"{start['label_seconds'] * 1000:.0f} ms",
                f"least GTK 2 window: {start['least_seconds'] * 1000:.0f} ms",
                f"{start['label_seconds'] / start['least_seconds']:.2f}x", "", "")
    else:
        row("Start of the window program", "not measured", start.get("error", ""), "", "", "")
    return out


def table(folder):
    lines = ["| Figure | Measured | Baseline, same run | Ratio | Goal | Met |",
             "|---|---|---|---|---|---|"]
    for r in rows(folder):
        lines.append("| " + " | ".join(r) + " |")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, output = sys.argv[1], sys.argv[2]
    text = (f"# Benchmark results\n\n{table(folder)}\n\n{machine(folder)}\n\n"
            "Times are medians of 5 repetitions (wall clock). Reproduce with `bash scripts/bench.sh`.\n"
            "Why a goal is not met: docs/performance.md.\n")
    print(text)
    with open(output, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
