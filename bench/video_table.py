"""The rows of video.json (video.py) in the benchmark table."""

from table_input import measured

NAMES = {"mp4": "MP4 (H.264)", "webm": "WebM (VP9)"}
GOALS = {"mp4": 1.5, "webm": 2.5}
MEMORY_GOAL = 1.2


def video_rows(folder, row, met):
    v = measured(folder, "video.json", "png", "Videos of the sky", row)
    if v is None:
        return
    cores = f"`taskset -c {v['cpus']}`" if v["cpus"] != "all" else "all processors"
    png = v["png"]
    for kind in ("mp4", "webm"):
        t = v[kind]
        ratio = t["wall"] / png["wall"]
        row(f"Video of the sample's sky, {v['frames'][kind]} frames (1600x900) as "
            f"{NAMES[kind]} in one `chart --epochs` call on {cores}",
            f"{t['wall'] * 1000:.0f} ms wall, {t['cpu'] * 1000:.0f} ms CPU",
            f"the same epochs as PNG pictures in one call: {png['wall'] * 1000:.0f} ms wall, "
            f"{png['cpu'] * 1000:.0f} ms CPU", f"{ratio:.2f}x wall", f"<= {GOALS[kind]}x",
            met(ratio <= GOALS[kind]))
    for kind in ("mp4", "webm"):
        many, few = v[kind + "_1001"], v[kind]
        ratio = many["rss"] / few["rss"]
        row(f"Peak memory of a {NAMES[kind]} video of {many['frames']} frames",
            f"{many['rss'] / 1024:.0f} MiB ({many['wall']:.1f} s wall)",
            f"{v['frames'][kind]} frames: {few['rss'] / 1024:.0f} MiB", f"{ratio:.2f}x",
            f"<= {MEMORY_GOAL}x", met(ratio <= MEMORY_GOAL))
