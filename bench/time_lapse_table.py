"""The rows of time_lapse.json (time_lapse.py) in the benchmark table."""

from table_input import measured


def time_lapse_rows(folder, row, met):
    t = measured(folder, "time_lapse.json", "time_lapse", "Time-lapse chart", row)
    if t is None:
        return
    frames, same = t["frames"], t["same_pictures"]
    differ = "" if same else "; the pictures differ"
    lapse, calls, single = t["time_lapse"], t["one_epoch_calls"], t["one_worker"]

    def per_frame(run):
        return run["cpu"] * 1000 / frames

    def ms(run):
        return f"{run['wall'] * 1000:.0f} ms wall, {per_frame(run):.1f} ms CPU a picture"

    ratio = lapse["wall"] / calls["wall"]
    row(f"Time-lapse of the sample's sky, {frames} PNG pictures (1600x900) in one "
        f"`chart --epochs` call on all {t['processors']} processors",
        f"{lapse['wall'] * 1000:.0f} ms wall, {lapse['cpu'] * 1000:.0f} ms CPU",
        f"{frames} one-epoch `chart` calls one after the other: "
        f"{calls['wall'] * 1000:.0f} ms wall, {calls['cpu'] * 1000:.0f} ms CPU{differ}",
        f"{ratio:.2f}x wall", "<= 0.2x", met(ratio <= 0.2 and same))
    for lapse_kind, peer_kind, cpus, count in (
            ("time_lapse", "calls_at_once", t["cpus"], t["processors"]),
            ("time_lapse_four", "calls_at_once_four", t["four"], t["four_count"])):
        lapse_run, peer = t[lapse_kind], t[peer_kind]
        ratio = lapse_run["wall"] / peer["wall"]
        row(f"That time-lapse on {count} processors (`taskset -c {cpus}`), against as many "
            f"one-epoch calls at once",
            ms(lapse_run),
            f"{frames} one-epoch `chart` processes, `xargs -P{count}`: {ms(peer)}{differ}",
            f"{ratio:.2f}x wall", "<= 0.5x", met(ratio <= 0.5 and same))
    for lapse_kind, count in (("time_lapse", t["processors"]),
                              ("time_lapse_four", t["four_count"])):
        ratio = per_frame(t[lapse_kind]) / per_frame(single)
        row(f"CPU a picture of that time-lapse on {count} processors, against one worker",
            f"{per_frame(t[lapse_kind]):.1f} ms",
            f"the same call with `--jobs 1`: {per_frame(single):.1f} ms "
            f"({single['wall'] * 1000:.0f} ms wall)",
            f"{ratio:.2f}x", "<= 1.2x", met(ratio <= 1.2))
    row(f"Peak memory of that time-lapse ({frames} pictures, all processors)",
        f"{lapse['rss'] / 1024:.0f} MiB", f"one one-epoch call: {calls['rss'] / 1024:.0f} MiB",
        "", "", "")
