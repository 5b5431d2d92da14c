#!/usr/bin/python3
"""The GeoJSON that `convert --format geojson` writes, loaded by the web sky
map d3-celestial (from the npm registry, pinned by package-lock.json) in
Debian's chromium, headless: the page must hold every figure with the points
of the file and draw them. With --screenshot FILE, the page's picture is also
written there (the README's picture of the western figures at -50000).

usage: d3_celestial_test.py PROGRAM NODE_MODULES SKYCULTURES SAMPLE [--screenshot FILE]"""

import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

EPOCH = "-50000"
CULTURE = "western"
# Chromium without the network, the GPU, a profile of ours or first-run pages.
CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--hide-scrollbars", "--window-size=1200,660",
                  "--virtual-time-budget=15000"]


def fail(message):
    sys.exit(f"d3_celestial_test: {message}")


def run(args, cwd=None, timeout=120):
    res = subprocess.run(args, cwd=cwd, capture_output=True, text=True, timeout=timeout)
    if res.returncode != 0:
        fail(f"{args[0]} failed with {res.returncode}: {res.stderr.strip()}")
    return res.stdout


def make_site(site, node_modules, geojson):
    """The page, d3-celestial and d3, and a data folder whose constellation
    lines are the file under test."""
    here = os.path.dirname(os.path.abspath(__file__))
    celestial = os.path.join(node_modules, "d3-celestial")
    shutil.copy(os.path.join(here, "page.html"), os.path.join(site, "index.html"))
    shutil.copy(os.path.join(celestial, "celestial.min.js"), site)
    os.mkdir(os.path.join(site, "lib"))
    for name in ("d3.min.js", "d3.geo.projection.min.js"):
        shutil.copy(os.path.join(celestial, "lib", name), os.path.join(site, "lib"))
    os.mkdir(os.path.join(site, "data"))
    # The map reads its other layers whether shown or not: the package's own.
    for name in ("mw.json", "constellations.json", "constellations.borders.json"):
        shutil.copy(os.path.join(celestial, "data", name), os.path.join(site, "data"))
    shutil.copy(geojson, os.path.join(site, "data", "constellations.lines.json"))


def chromium(url, profile, *extra):
    flags = list(CHROMIUM_FLAGS) + [f"--user-data-dir={profile}"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # chromium refuses to start as root otherwise
    return run(["chromium", *flags, *extra, url], timeout=180)


def page_result(dom):
    start = dom.find('<pre id="result"')
    if start < 0:
        fail("the page has no result")
    start = dom.find(">", start) + 1
    text = dom[start:dom.find("</pre>", start)]
    if text.strip() == "pending":
        fail("d3-celestial loaded no constellation lines")
    return json.loads(text.replace("&quot;", '"').replace("&amp;", "&"))


def main():
    args = sys.argv[1:]
    screenshot = None
    if "--screenshot" in args:
        at = args.index("--screenshot")
        screenshot = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    if len(args) != 4:
        fail(__doc__)
    program, node_modules, cultures, sample = (os.path.abspath(a) for a in args)

    with tempfile.TemporaryDirectory(prefix="vzv-web-") as work:
        shutil.copy(os.path.join(sample, "vlt_xhip_hr.dat"), work)
        fab = os.path.join(cultures, CULTURE, "constellationship.fab")
        run([program, "convert", "--figure-format", "hip", "--figure", fab, "--format",
             "geojson", "--epoch", EPOCH, "--lines", "figures.json"], cwd=work)
        with open(os.path.join(work, "figures.json")) as f:
            written = json.load(f)

        site = os.path.join(work, "site")
        os.mkdir(site)
        make_site(site, node_modules, os.path.join(work, "figures.json"))
        handler = functools.partial(QuietHandler, directory=site)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
        try:
            profile = tempfile.mkdtemp(dir=work, prefix="profile-")
            shown = page_result(chromium(url, profile, "--dump-dom"))
            if screenshot:
                profile = tempfile.mkdtemp(dir=work, prefix="profile-")
                chromium(url, profile, f"--screenshot={screenshot}")
        finally:
            server.shutdown()

    # Every figure of the file, in its order, with its points as written.
    want = [(f["id"], f["geometry"]["coordinates"]) for f in written["features"]]
    got = [(f["id"], f["coordinates"]) for f in shown["features"]]
    if len(want) != 88:
        fail(f"the file holds {len(want)} figures, not the 88 western ones")
    if got != want:
        diff = next(i for i, (a, b) in enumerate(zip(want, got + [None] * len(want))) if a != b)
        fail(f"the map holds other figures than the file: first at {diff}, "
             f"{want[diff][0]} in the file")
    # The lines are drawn: a 1.5 pixel line along hundreds of segments lights
    # thousands of pixels of the map.
    if shown["linePixels"] < 5000:
        fail(f"only {shown['linePixels']} pixels of the map have the lines' colour")
    if screenshot and os.path.getsize(screenshot) < 10000:
        fail(f"{screenshot} is too small to be the map")
    print(f"d3-celestial drew {len(got)} figures at {EPOCH} "
          f"({shown['linePixels']} line pixels on {shown['width']}x{shown['height']})")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


if __name__ == "__main__":
    main()
