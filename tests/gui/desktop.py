"""An isolated desktop for driving the real program: Xvfb on a free display, a
private D-Bus session with its accessibility bus, the openbox window manager,
and a fresh working folder per program start. Every wait has a deadline and
everything started here is ended on stop(), found by process group and by a
marker in its environment."""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import uuid

SAMPLE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sample")
SAMPLE_FILES = ("vlt_xhip_hr.dat", "DefaultConstL.txt")
MARKER_VAR = "VZV_GUI_SESSION"

# Variables of the caller's desktop that must not leak into the private one.
_FOREIGN_VARS = ("DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                 "AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE", "GTK_MODULES", "GTK2_MODULES",
                 "SESSION_MANAGER", "DESKTOP_AUTOSTART_ID", "XDG_SESSION_TYPE")


_libc = ctypes.CDLL(None, use_errno=True)
_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36


def die_with_parent():
    """Run in a child before exec: it is killed when the test process dies,
    even by a signal that leaves no time to clean up."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_for(probe, timeout, what, interval=0.05, pump=None, state=None):
    """Polls probe() until it returns something truthy and returns that; fails
    with a message naming what was awaited once timeout seconds have passed,
    with what state() then says. pump, when given, runs between polls (to
    deliver accessibility events)."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        if pump:
            pump()
        try:
            value = probe()
            if value:
                return value
        except AssertionError:
            raise
        except Exception as exc:  # the object may vanish or not exist yet
            last_error = exc
        if time.monotonic() >= end:
            detail = f" (last error: {last_error!r})" if last_error else ""
            if state:
                try:
                    detail = f" ({state()}){detail}"
                except Exception as exc:
                    detail = f" (state unknown: {exc!r}){detail}"
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}{detail}")
        time.sleep(interval)


def _read_line_from_fd(fd, timeout, what):
    end = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        left = end - time.monotonic()
        if left <= 0:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            chunk = os.read(fd, 4096)
            if not chunk:
                raise AssertionError(f"{what}: the process closed its pipe without an answer")
            data += chunk
    return data.split(b"\n", 1)[0].decode().strip()


class Desktop:
    """Xvfb + D-Bus session + accessibility bus + openbox, private to one test file."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="vzv-gui-")
        self.marker = uuid.uuid4().hex
        self._procs = []
        self.env = {k: v for k, v in os.environ.items() if k not in _FOREIGN_VARS}
        home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        self.env.update({MARKER_VAR: self.marker, "HOME": home, "XDG_RUNTIME_DIR": runtime,
                         "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                         "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                         "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "LANGUAGE": "C"})

    # -- start and stop --------------------------------------------------

    def start(self):
        # Daemons that the buses start leave their parents; as their reaper
        # this process collects them instead of leaving zombies behind.
        _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1)
        try:
            self._start_xvfb()
            self._start_dbus()
            self._start_openbox()
            self._connect_accessibility()
        except BaseException:
            self.stop()
            raise
        return self

    def _spawn(self, args, **kw):
        log = open(os.path.join(self.root, os.path.basename(args[0]) + ".log"), "ab")
        proc = subprocess.Popen(args, env=kw.pop("env", self.env), stdin=subprocess.DEVNULL,
                                stdout=log, stderr=log, start_new_session=True,
                                preexec_fn=die_with_parent, **kw)
        log.close()
        self._procs.append(proc)
        return proc

    def _spawn_reporting(self, args, what):
        """Starts a daemon that writes one line to the fd placed at {fd} in args; returns it."""
        r, w = os.pipe()
        try:
            self._spawn([a.format(fd=w) for a in args], pass_fds=(w,))
            os.close(w)
            w = None
            return _read_line_from_fd(r, 30, what)
        finally:
            os.close(r)
            if w is not None:
                os.close(w)

    def _start_xvfb(self):
        number = self._spawn_reporting(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset"], "Xvfb to report its display number")
        self.display = ":" + number
        self.env["DISPLAY"] = self.display

    def _start_dbus(self):
        address = self._spawn_reporting(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"],
            "dbus-daemon to report its address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The accessibility bus of this session; the launcher is the service
        # behind org.a11y.Bus, started here so that it belongs to us.
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

    def _start_openbox(self):
        self._spawn(["openbox", "--sm-disable"])
        wait_for(lambda: self.tool(["wmctrl", "-m"], check=False).returncode == 0, 30,
                 "openbox to manage the screen")
        # Xvfb starts with the pointer mid-screen, where a new window's hint
        # would pop up by itself.
        self.tool(["xdotool", "mousemove", "0", "0"])
        # The first modifier pressed on the fake keyboard changes the server's
        # keyboard mapping, and openbox then takes its key bindings anew: an
        # Alt+F4 sent in that moment would be lost. Press one now.
        self.tool(["xdotool", "key", "alt"])
        time.sleep(0.3)

    def _connect_accessibility(self):
        # libatspi reads these when it first connects, so they are set in this
        # process before pyatspi is imported. One desktop per process.
        for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[k] = self.env[k]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi  # noqa: F401  (connects on first use)
        self.pyatspi = pyatspi
        wait_for(lambda: pyatspi.Registry.getDesktop(0) is not None, 30,
                 "the accessibility registry")

    def stop(self):
        for proc in reversed(self._procs):
            _end_group(proc)
        self._procs.clear()
        _sweep(self.marker)
        _reap()
        shutil.rmtree(self.root, ignore_errors=True)

    # -- helpers ---------------------------------------------------------

    def tool(self, args, timeout=20, check=True):
        """Runs an X tool (xdotool, wmctrl, ...) against this display."""
        res = subprocess.run(args, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                             timeout=timeout)
        if check and res.returncode != 0:
            raise AssertionError(f"{' '.join(args)} failed with {res.returncode}: "
                                 f"{res.stderr.decode(errors='replace').strip()}")
        return res

    def app_env(self):
        env = dict(self.env)
        env["GTK_MODULES"] = "gail:atk-bridge"
        return env

    def spawn_program(self, args, cwd, env):
        log = open(os.path.join(cwd + ".log"), "ab")
        proc = subprocess.Popen(args, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                stderr=log, start_new_session=True, preexec_fn=die_with_parent)
        log.close()
        return proc


def _end_group(proc, grace=5):
    if proc.poll() is None:
        try:
            os.killpg(proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            proc.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(proc.pid, signal.SIGKILL)  # stragglers left in the group
    except ProcessLookupError:
        pass
    try:
        proc.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        pass


def _reap(grace=2):
    """Collects every ended child, those handed over as their reaper too,
    waiting a little for the ones just killed."""
    end = time.monotonic() + grace
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            if time.monotonic() >= end:
                return
            time.sleep(0.05)


def _sweep(marker):
    """Kills every process still carrying this desktop's marker, such as the
    accessibility bus and registry that the launcher starts in groups of their
    own."""
    needle = f"{MARKER_VAR}={marker}".encode()
    for _ in range(3):
        found = False
        for pid in os.listdir("/proc"):
            if not pid.isdigit() or int(pid) == os.getpid():
                continue
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if needle not in f.read().split(b"\0"):
                        continue
                os.kill(int(pid), signal.SIGKILL)
                found = True
            except (OSError, ProcessLookupError):
                continue
        if not found:
            return
        time.sleep(0.1)
