"""Installs the build into temporary DESTDIRs and checks what lands there: the
executable and its window and video libraries (the built ones, at the same places relative
to each other), the desktop entry and the AppStream metainfo (both
validated, and consistent with each other and with the executable), the menu
icon at every size of MAINICON, and the scalable drawing. Needs no display.

Usage: check_install.py CONFIG.json   (written by tests/install/CMakeLists.txt)
"""

import configparser
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ICON_SIZES = (256, 128, 64, 48, 32, 16)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
PNG_COLOUR_RGBA = 6

failures = []


def check(condition, what, want=None, got=None):
    if not condition:
        detail = "" if want is None else f": want {want!r}, got {got!r}"
        failures.append(what + detail)
    return condition


def run(command, env=None):
    """Runs a command; returns its exit status and its stdout and stderr together."""
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, timeout=120)
    return result.returncode, result.stdout


def install(cfg, destdir, prefix=None, component=None):
    command = [cfg["cmake"], "--install", cfg["build_dir"]]
    if prefix is not None:
        command += ["--prefix", prefix]
    if component is not None:
        command += ["--component", component]
    status, output = run(command, env=dict(os.environ, DESTDIR=destdir))
    if not check(status == 0, f"{' '.join(command)} failed", 0, status):
        print(output)


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def expected_files(cfg):
    app_id, data = cfg["app_id"], cfg["datadir"]
    runtime = {os.path.join(cfg["bindir"], cfg["program"]), cfg["window_library"],
               cfg["video_library"],
               os.path.join(data, "man", "man1", cfg["program"] + ".1")}
    desktop = {
        os.path.join(data, "applications", app_id + ".desktop"),
        os.path.join(data, "metainfo", app_id + ".metainfo.xml"),
        os.path.join(data, "icons", "hicolor", "scalable", "apps", app_id + ".svg"),
    }
    for size in ICON_SIZES:
        desktop.add(os.path.join(data, "icons", "hicolor", f"{size}x{size}", "apps", app_id + ".png"))
    return {"Runtime": runtime, "Desktop": desktop}


def same_bytes(path_a, path_b):
    with open(path_a, "rb") as a, open(path_b, "rb") as b:
        return a.read() == b.read()


def validator_complaints(output):
    """Lines of a validator's report that are errors or warnings (hints and
    pedantic notes pass)."""
    return [line for line in output.splitlines() if "error:" in line or "warning:" in line]


def check_executable(cfg, root):
    path = os.path.join(root, cfg["bindir"], cfg["program"])
    if not check(os.path.isfile(path), f"executable missing: {path}"):
        return
    check(os.access(path, os.X_OK), f"installed program is not executable: {path}")
    check(same_bytes(path, cfg["built_program"]),
          f"installed program {path} differs from the built {cfg['built_program']}")
    # The window and video libraries, where the program looks for them: the
    # same place relative to the program as in the build tree.
    for kind in ("window", "video"):
        library = os.path.join(root, cfg[kind + "_library"])
        built = cfg["built_" + kind + "_library"]
        if check(os.path.isfile(library), f"{kind} library missing: {library}"):
            check(same_bytes(library, built),
                  f"installed {kind} library {library} differs from the built {built}")
            built_from_program = os.path.relpath(built, os.path.dirname(cfg["built_program"]))
            installed_from_program = os.path.relpath(library, os.path.dirname(path))
            check(built_from_program == installed_from_program,
                  f"the {kind} library's place relative to the program", built_from_program,
                  installed_from_program)


def read_desktop_file(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    parser.read(path, encoding="utf-8")
    return parser


def read_desktop_entry(path):
    return read_desktop_file(path)["Desktop Entry"]


def check_desktop_entry(cfg, root):
    path = os.path.join(root, cfg["datadir"], "applications", cfg["app_id"] + ".desktop")
    if not check(os.path.isfile(path), f"desktop entry missing: {path}"):
        return None
    status, output = run([cfg["desktop_file_validate"], path])
    complaints = validator_complaints(output)
    check(status == 0 and not complaints, f"desktop-file-validate {path}:\n{output}")

    entry = read_desktop_entry(path)
    wanted = {
        "Type": "Application",
        "Name": "Constellation Figures",
        "Exec": cfg["program"],
        "Icon": cfg["app_id"],
        "Terminal": "false",
        "Categories": "Education;Science;Astronomy;",
    }
    for key, value in wanted.items():
        check(entry.get(key) == value, f"desktop entry key {key}", value, entry.get(key))
    check(bool(entry.get("Comment")), "desktop entry has no Comment")
    # The sky viewer, offered beside the window in the menu.
    check(entry.get("Actions") == "sky-viewer;", "desktop entry key Actions", "sky-viewer;",
          entry.get("Actions"))
    groups = read_desktop_file(path)
    action = groups["Desktop Action sky-viewer"] if groups.has_section(
        "Desktop Action sky-viewer") else {}
    check(action.get("Name") == "Sky viewer", "sky viewer action's Name", "Sky viewer",
          action.get("Name"))
    check(action.get("Exec") == cfg["program"] + " view", "sky viewer action's Exec",
          cfg["program"] + " view", action.get("Exec"))
    return entry


def check_metainfo(cfg, root, entry):
    path = os.path.join(root, cfg["datadir"], "metainfo", cfg["app_id"] + ".metainfo.xml")
    if not check(os.path.isfile(path), f"metainfo missing: {path}"):
        return
    status, output = run([cfg["appstreamcli"], "validate", "--no-net", "--strict", path])
    check(status == 0, f"appstreamcli validate {path}:\n{output}")

    component = ElementTree.parse(path).getroot()
    text = lambda tag: (component.findtext(tag) or "").strip()
    check(component.get("type") == "desktop-application", "metainfo component type",
          "desktop-application", component.get("type"))
    check(text("id") == cfg["app_id"], "metainfo id", cfg["app_id"], text("id"))
    check(text("metadata_license") == "CC0-1.0", "metadata_license", "CC0-1.0",
          text("metadata_license"))
    check(text("project_license") == "MIT", "project_license", "MIT", text("project_license"))
    if entry is not None:
        check(text("name") == entry.get("Name"), "metainfo name matches the desktop entry",
              entry.get("Name"), text("name"))
    check(bool(text("summary")), "metainfo has no summary")
    check(component.find("description/p") is not None, "metainfo has no description")
    check(component.find("content_rating") is not None, "metainfo has no content_rating")

    # The metainfo names the installed desktop entry and the installed program.
    launchable = text("launchable")
    check(launchable == cfg["app_id"] + ".desktop", "launchable", cfg["app_id"] + ".desktop",
          launchable)
    check(os.path.isfile(os.path.join(root, cfg["datadir"], "applications", launchable)),
          f"launchable {launchable} is not installed")
    binary = text("provides/binary")
    check(binary == cfg["program"], "provides binary", cfg["program"], binary)
    check(os.path.isfile(os.path.join(root, cfg["bindir"], binary)),
          f"provided binary {binary} is not installed")

    releases = component.findall("releases/release")
    versions = [r.get("version") for r in releases]
    check(cfg["version"] in versions, "release versions", cfg["version"], versions)
    check(all(r.get("date") for r in releases), "every release has a date")

    # The screenshot is the one kept in the repository.
    images = [i.text.strip() for i in component.findall("screenshots/screenshot/image")]
    check(images == [cfg["screenshot_url"]], "screenshot images", [cfg["screenshot_url"]], images)
    check(cfg["screenshot_url"].endswith("/" + cfg["screenshot_file"]),
          f"screenshot address {cfg['screenshot_url']} does not name {cfg['screenshot_file']}")
    screenshot = os.path.join(cfg["source_dir"], cfg["screenshot_file"])
    if check(os.path.isfile(screenshot), f"screenshot missing from the repository: {screenshot}"):
        with open(screenshot, "rb") as f:
            check(f.read(8) == PNG_SIGNATURE, f"screenshot {screenshot} is not a PNG")


def png_header(path):
    """Width, height, bit depth and colour type from a PNG's IHDR chunk."""
    with open(path, "rb") as f:
        head = f.read(8 + 8 + 13)
    if len(head) < 29 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        return None
    width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
    return width, height, depth, colour


def check_icons(cfg, root):
    apps = os.path.join(root, cfg["datadir"], "icons", "hicolor")
    for size in ICON_SIZES:
        path = os.path.join(apps, f"{size}x{size}", "apps", cfg["app_id"] + ".png")
        if not check(os.path.isfile(path), f"icon missing: {path}"):
            continue
        header = png_header(path)
        check(header == (size, size, 8, PNG_COLOUR_RGBA),
              f"icon {size}x{size} (width, height, bit depth, colour type)",
              (size, size, 8, PNG_COLOUR_RGBA), header)
        rendering = os.path.join(cfg["rendering_dir"], f"mainicon-{size}.png")
        check(same_bytes(path, rendering), f"icon {path} is not the MAINICON rendering {rendering}")

    svg = os.path.join(apps, "scalable", "apps", cfg["app_id"] + ".svg")
    if check(os.path.isfile(svg), f"scalable icon missing: {svg}"):
        check(same_bytes(svg, cfg["icon_source"]), f"scalable icon {svg} is not {cfg['icon_source']}")
        tag = ElementTree.parse(svg).getroot().tag
        check(tag == "{http://www.w3.org/2000/svg}svg", "scalable icon root element",
              "{http://www.w3.org/2000/svg}svg", tag)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        cfg = json.load(f)
    expected = expected_files(cfg)
    work = tempfile.mkdtemp(prefix="vzv-install-")
    try:
        # A plain install lands under the configured prefix.
        full = os.path.join(work, "full")
        install(cfg, full)
        full_root = full + cfg["prefix"]
        for name in sorted(expected["Runtime"] | expected["Desktop"]):
            check(os.path.isfile(os.path.join(full_root, name)),
                  f"plain install lacks {name} under {cfg['prefix']}")

        # Each component alone, under the prefix given on the command line,
        # installs exactly its own files.
        for component, names in expected.items():
            part = os.path.join(work, component)
            install(cfg, part, prefix="/usr", component=component)
            got = files_under(part)
            want = {os.path.join("usr", name) for name in names}
            check(got == want, f"files of component {component}", sorted(want), sorted(got))

        # Both components together, as a package would ship them.
        root = os.path.join(work, "usr")
        for component in expected:
            install(cfg, work, prefix="/usr", component=component)
        check_executable(cfg, root)
        entry = check_desktop_entry(cfg, root)
        check_metainfo(cfg, root, entry)
        check_icons(cfg, root)

        # The installed tree as a whole: metainfo, desktop entry and icon found together.
        status, output = run([cfg["appstreamcli"], "validate-tree", "--no-net", "--strict", root])
        check(status == 0, f"appstreamcli validate-tree {root}:\n{output}")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print("install tree checked: executable, desktop entry, metainfo, "
          f"{len(ICON_SIZES)} icon sizes and the scalable icon")
    return 0


if __name__ == "__main__":
    sys.exit(main())
