"""The rows of series.json (series_scale.py) in the benchmark table."""

from table_input import measured


def series_rows(folder, row, met):
    s = measured(folder, "series.json", "sky_100000", "Series of epochs", row)
    if s is None:
        return
    cores = f"`taskset -c {s['cpus']}`" if s["cpus"] != "all" else "all processors"

    def ms(x):
        return f"{x * 1000:.0f} ms"

    for key, how in (("new_1000", "into a new folder"),
                     ("replace_1000", "replacing the files of the last round")):
        now, before = s[key]["now"], s[key]["before"]
        ratio = now["wall"] / before["wall"]
        row(f"Sample at 1000 epochs, one `convert` series on {cores}, {how}",
            f"{ms(now['wall'])} wall, {ms(now['cpu'])} CPU",
            f"the code before (c11abff, one thread): {ms(before['wall'])} wall, "
            f"{ms(before['cpu'])} CPU", f"{ratio:.2f}x wall", "<= 0.2x", met(ratio <= 0.2))
    g = s["growth"]
    ours = g["now_10000"]["wall"] / g["now_1000"]["wall"]
    plain = g["plain_10000"]["wall"] / g["plain_1000"]["wall"]
    row(f"Sample at 10000 epochs against 1000, one series each on {cores}, replacing",
        f"{ms(g['now_10000']['wall'])} against {ms(g['now_1000']['wall'])}: {ours:.1f}x",
        f"`plain_files`, the same files made the same way: {ms(g['plain_10000']['wall'])} "
        f"against {ms(g['plain_1000']['wall'])}: {plain:.1f}x",
        f"{ours / plain:.2f}x the growth", "<= 11x, or <= 1.1x the growth",
        met(ours <= 11 or ours / plain <= 1.1))
    one = s["one_epoch"]
    ratio = one["convert"]["wall"] / one["erfa"]["wall"]
    row(f"One-epoch `convert` of the sample, a process pinned to processor {s['cpu']}",
        f"{one['convert']['wall'] * 1000:.1f} ms",
        f"`erfa_convert` (C on ERFA, the same files and fsyncs): "
        f"{one['erfa']['wall'] * 1000:.1f} ms", f"{ratio:.2f}x", "<= 1.0x", met(ratio <= 1.0))
    sky = s["sky_100000"]
    row(f"Sample at 100000 epochs ({sky['lines'] / 1e6:.1f} M lines), one series on {cores}, "
        "into a new folder",
        f"{sky['wall']:.1f} s wall, {sky['cpu']:.1f} s CPU; peak {sky['rss']} KiB resident",
        f"{sky['files']} files, {sky['disk_kib'] / 1024 / 1024:.2f} GiB on disk", "", "", "")
