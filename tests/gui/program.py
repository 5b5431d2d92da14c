"""The program under test, started in a fresh working folder on a Desktop and
used as a person would: real pointer and key events through xdotool, its state
read back through the accessibility bus and from the files it writes."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from gi.repository import GLib

from desktop import SAMPLE_DIR, SAMPLE_FILES, wait_for

TITLE = "Constellation Figures"
START_TIMEOUT = 30
STEP_TIMEOUT = 15
RUN_TIMEOUT = 120
# A hint window that shows: GTK 2 reports it as showing (and visible);
# GTK 3 only as visible.
TOOLTIP_EVENTS = ("object:state-changed:showing", "object:state-changed:visible")


class Program:
    def __init__(self, desk, exe, files=None, env=None, args=()):
        """files maps a file name in the working folder to its bytes, or to
        None to leave a sample file out; args follow the program's name."""
        self.desk = desk
        self.at = desk.pyatspi
        self.workdir = tempfile.mkdtemp(dir=desk.root, prefix="work-")
        for name in SAMPLE_FILES:
            shutil.copy(os.path.join(SAMPLE_DIR, name), self.workdir)
        for name, data in (files or {}).items():
            if data is None:
                os.remove(self.path(name))
            else:
                with open(self.path(name), "wb") as f:
                    f.write(data)
        self._tooltips = []
        self._listener = None
        self._stopped = False
        app_env = desk.app_env()
        app_env.update(env or {})
        self.log = self.workdir + ".log"
        self.proc = desk.spawn_program([exe, *args], self.workdir, app_env)
        try:
            self._await_window()
        except BaseException:
            self.stop()
            raise

    # -- start and end ---------------------------------------------------

    def _await_window(self):
        at = self.at

        def app():
            for a in at.Registry.getDesktop(0):
                if a is not None and a.get_process_id() == self.proc.pid:
                    return a
        self.app = self.wait(app, START_TIMEOUT, "the program to join the accessibility bus")
        self.frame = self.wait(
            lambda: next((c for c in self.app if c.getRole() == at.ROLE_FRAME
                          and self.has(c, at.STATE_SHOWING)), None),
            START_TIMEOUT, "the main window to show")
        self.wid = self.wait(self._managed_window, START_TIMEOUT,
                             "the window manager to manage the main window")
        self.wait(lambda: self.has(self.frame, at.STATE_ACTIVE)
                  and self.wm_active_window() == int(self.wid, 16), START_TIMEOUT,
                  "the main window to become the active window")

    def _managed_window(self):
        return next(iter(self.managed_windows()), None)

    def managed_windows(self):
        """Ids of this program's windows that the window manager manages, the
        first made first."""
        ids = []
        for line in self.desk.tool(["wmctrl", "-lp"]).stdout.decode().splitlines():
            fields = line.split(None, 4)
            if len(fields) >= 3 and fields[2] == str(self.proc.pid):
                ids.append(fields[0])
        return ids

    def wait_exit(self, timeout=STEP_TIMEOUT, after="that"):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program was still running {timeout:g} s after {after}")

    def running(self):
        return self.proc.poll() is None

    def stop(self):
        """Ends the program if it still runs and shows what it printed."""
        if self._stopped:
            return
        self._stopped = True
        if self._listener is not None:
            for event in TOOLTIP_EVENTS:
                self._listener.deregister(event)
            self._listener = None
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait(timeout=5)
        try:
            with open(self.log, errors="replace") as f:
                text = f.read().strip()
            if text:
                print(f"--- program output ({self.workdir}):\n{text}", file=sys.stderr)
        except OSError:
            pass

    def settle(self, seconds):
        """Lets seconds pass, delivering accessibility events meanwhile."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump()
            time.sleep(0.05)

    def wait(self, probe, timeout, what, state=None):
        """wait_for that also fails at once, with the exit status, when the
        program ends while being waited on."""
        def checked():
            if self.proc.poll() is not None:
                raise AssertionError(f"the program ended with status {self.proc.returncode} "
                                     f"while waiting for {what}")
            return probe()
        return wait_for(checked, timeout, what, pump=self.pump, state=state)

    # -- accessibility tree ------------------------------------------------

    def has(self, acc, state):
        return acc.getState().contains(state)

    def descendants(self, root):
        stack = [root]
        while stack:
            acc = stack.pop()
            yield acc
            stack.extend(c for c in reversed(list(acc)) if c is not None)

    def find_all(self, role, name=None, root=None):
        return [a for a in self.descendants(root or self.frame)
                if a.getRole() == role and (name is None or a.name == name)]

    def find(self, role, name, root=None):
        found = self.find_all(role, name, root)
        if len(found) != 1:
            raise AssertionError(f"expected one {self.at.role.ROLE_NAMES.get(role, role)} named "
                                 f"{name!r}, found {len(found)}: {self.outline(root)}")
        return found[0]

    def outline(self, root=None):
        return [(a.getRoleName(), a.name) for a in self.descendants(root or self.frame)]

    def button(self, name):
        return self.find(self.at.ROLE_PUSH_BUTTON, name)

    def entry(self, caption):
        return self.find(self.at.ROLE_TEXT, caption)

    def group(self, caption):
        return self.find(self.at.ROLE_PANEL, caption)

    def status_label(self):
        """The one label that is neither a group caption nor part of a button."""
        at = self.at
        labels = [a for a in self.find_all(at.ROLE_LABEL)
                  if a.parent.getRole() != at.ROLE_PUSH_BUTTON
                  and not (a.parent.getRole() == at.ROLE_PANEL and a.parent.name
                           and a.parent.name == a.name)]
        if len(labels) != 1:
            raise AssertionError(f"expected one status label, found {labels}: {self.outline()}")
        return labels[0]

    @staticmethod
    def text(acc):
        return acc.queryText().getText(0, -1)

    def status(self):
        return self.text(self.status_label())

    def focused(self):
        """(role, name) of the control that has the keyboard focus, or None."""
        hits = [a for a in self.descendants(self.frame) if self.has(a, self.at.STATE_FOCUSED)]
        if len(hits) > 1:
            raise AssertionError(f"several controls claim the focus: {hits}")
        return (hits[0].getRoleName(), hits[0].name) if hits else None

    def wait_focus(self, role_name, after):
        return self.wait(lambda: self.focused() == role_name, STEP_TIMEOUT,
                         f"the focus on {role_name} after {after}",
                         lambda: f"it is on {self.focused()}")

    def wait_status(self, text, timeout=RUN_TIMEOUT):
        return self.wait(lambda: self.status() == text, timeout,
                         f"the status {text!r}", lambda: f"it reads {self.status()!r}")

    def dialogs(self):
        at = self.at
        return [c for c in self.app if c.getRole() in (at.ROLE_ALERT, at.ROLE_DIALOG)
                and self.has(c, at.STATE_SHOWING)]

    def dialog(self, timeout=STEP_TIMEOUT):
        return self.wait(lambda: next(iter(self.dialogs()), None), timeout,
                         "the error report dialog")

    def wait_dialog_closed(self, after):
        """Waits until no dialog shows and the main window is active again."""
        self.wait(lambda: not self.dialogs() and self.has(self.frame, self.at.STATE_ACTIVE),
                  STEP_TIMEOUT, f"the dialog to close and the main window to be active after {after}")

    def dialog_window(self):
        """Id of the one window besides the main window, once the window
        manager has made it the active one."""
        others = self.wait(lambda: [w for w in self.managed_windows() if w != self.wid],
                           STEP_TIMEOUT, "the window manager to manage the dialog")
        if len(others) != 1:
            raise AssertionError(f"expected one window besides the main one, found {others}")
        self.wait(lambda: self.wm_active_window() == int(others[0], 16), STEP_TIMEOUT,
                  "the window manager to make the dialog active")
        return others[0]

    def button_in(self, dlg, name):
        return self.find(self.at.ROLE_PUSH_BUTTON, name, root=dlg)

    def dialog_text(self, dlg):
        texts = [self.text(a) for a in self.find_all(self.at.ROLE_LABEL, root=dlg)
                 if self.has(a, self.at.STATE_SHOWING) and self.text(a)]
        if len(texts) != 1:
            raise AssertionError(f"expected one message in the dialog, found {texts}")
        return texts[0]

    # -- real input ----------------------------------------------------------

    def xdotool(self, *args):
        return self.desk.tool(["xdotool", *args])

    def center(self, acc):
        e = acc.queryComponent().getExtents(self.at.DESKTOP_COORDS)
        return e.x + e.width // 2, e.y + e.height // 2

    def extents(self, acc):
        e = acc.queryComponent().getExtents(self.at.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def move_to(self, x, y):
        # The X server handles fake input in order, so the click or key that
        # follows lands where the pointer went; no need to wait for it.
        self.xdotool("mousemove", str(x), str(y))

    def click(self, acc):
        x, y = self.center(acc)
        self.move_to(x, y)
        self.xdotool("click", "1")

    def key(self, *keys):
        self.xdotool("key", "--delay", "40", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "20", "--", text)

    def set_entry(self, caption, text):
        """Clicks into the text box, selects all of it and types text over it."""
        box = self.entry(caption)
        self.click(box)
        self.wait_focus(("text", caption), f"a click into {caption!r}")
        self.key("ctrl+a", "BackSpace")
        self.wait(lambda: self.text(box) == "", STEP_TIMEOUT, f"{caption!r} to be cleared")
        self.type(text)
        self.wait(lambda: self.text(box) == text, STEP_TIMEOUT,
                  f"{caption!r} to read {text!r}", lambda: f"it reads {self.text(box)!r}")

    # -- the window manager --------------------------------------------------

    def wm_active_window(self):
        """The window that the window manager has given the focus, as a number."""
        out = self.desk.tool(["xprop", "-root", "_NET_ACTIVE_WINDOW"]).stdout.decode()
        try:
            return int(out.rsplit(None, 1)[-1], 16)
        except ValueError:
            return None

    def wm_title(self, wid=None):
        """The title bar text, as the window manager gets it."""
        out = self.desk.tool(["xprop", "-id", wid or self.wid, "_NET_WM_NAME"]).stdout.decode()
        return out.split("=", 1)[1].strip().strip('"') if "=" in out else None

    def wm_icon(self, wid=None):
        """The window's icon as the window manager gets it (_NET_WM_ICON): a
        list of (width, height, pixels), each pixel a number 0xAARRGGBB."""
        out = self.desk.tool(["xprop", "-len", "100000000", "-notype", "-id", wid or self.wid,
                              "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"]).stdout.decode()
        if "=" not in out:
            return []
        values = [int(v) for v in out.split("=", 1)[1].split(",")]
        images = []
        while len(values) >= 2:
            width, height = values[:2]
            images.append((width, height, values[2:2 + width * height]))
            values = values[2 + width * height:]
        return images

    def window_geometry(self):
        """Client area (x, y, width, height) on screen and the frame's extents
        (left, right, top, bottom) drawn by the window manager."""
        info = self.desk.tool(["xwininfo", "-id", self.wid]).stdout.decode()
        val = {}
        for line in info.splitlines():
            k, _, v = line.strip().partition(":")
            val[k] = v.strip()
        client = tuple(int(val[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                              "Width", "Height"))
        out = self.desk.tool(["xprop", "-id", self.wid, "_NET_FRAME_EXTENTS"]).stdout.decode()
        if "=" not in out:
            raise AssertionError(f"the window manager set no frame extents: {out!r}")
        frame = tuple(int(v) for v in out.split("=", 1)[1].split(","))
        return client, frame

    def click_title_bar_close(self):
        """Clicks the close button, last in the title bar in openbox's default
        layout (NLIMC), about 11 px in from the frame's right edge."""
        (x, y, w, _), (_, right, top, _) = self.window_geometry()
        if top < 10:
            raise AssertionError(f"the window has no title bar (top frame {top} px)")
        self.move_to(x + w + right - 11, y - top // 2)
        self.xdotool("click", "1")

    # -- hints ---------------------------------------------------------------

    def pump(self):
        """Delivers the accessibility events that have arrived."""
        ctx = GLib.MainContext.default()
        while ctx.pending():
            ctx.iteration(False)

    def watch_tooltips(self):
        """From now on, records every hint window that shows or hides."""
        if self._listener is None:
            self._listener = self.at.Atspi.EventListener.new(self._on_showing)
            for event in TOOLTIP_EVENTS:
                self._listener.register(event)

    def _on_showing(self, event):
        try:
            if event.source.getRole() != self.at.ROLE_TOOL_TIP:
                return
            text = event.source.name
        except Exception:
            return  # gone before it could be read
        self._tooltips.append((bool(event.detail1), text))

    def tooltips_shown(self):
        return [t for shown, t in self._tooltips if shown]

    def clear_tooltips(self):
        self._tooltips.clear()

    def rest_pointer(self, x, y, expect, quiet_time=2.0):
        """Rests the pointer at (x, y). With expect given, waits for a hint
        with that text; with expect None, checks that no hint shows for
        quiet_time seconds (four times the toolkit's hint delay)."""
        self.clear_tooltips()
        self.move_to(x - 3, y - 3)
        self.move_to(x, y)
        if expect is not None:
            self.wait(lambda: expect in self.tooltips_shown(), STEP_TIMEOUT,
                      f"the hint {expect!r} at ({x}, {y})",
                      lambda: f"hints seen: {self.tooltips_shown()}")
        else:
            self.settle(quiet_time)
            if self.tooltips_shown():
                raise AssertionError(f"a hint showed at ({x}, {y}): {self.tooltips_shown()}")

    # -- files -------------------------------------------------------------

    def path(self, name):
        return os.path.join(self.workdir, name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def remove(self, name):
        if os.path.exists(self.path(name)):
            os.remove(self.path(name))

    def exists(self, name):
        return os.path.exists(self.path(name))
