"""Runs the Win32 programs of the project under Wine on a virtual X display, for the end-to-end
tests and for scripts/run.

One virtual display per test class (Xvfb, or Xorg's dummy driver where the class asks for several
monitors), one template Wine prefix per run (made once on Xvfb, with a Japanese font configured),
and for every test a fresh copy of that prefix and a fresh folder with a copy of the program
under test. Facts are read through X (window tree, screenshots) and through
probe.exe, a small Win32 console program run in the same Wine session. Every wait polls a
condition against a deadline.

Python standard library only.
"""

from __future__ import annotations

import atexit
import contextlib
import ctypes
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Iterable, Iterator, TypeVar

ROOT = Path(__file__).resolve().parents[2]
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 800
WHITE = (255, 255, 255)
TEMPLATE_MARKER = ".quillo-template"

# Wine's installers for .NET and the HTML engine would ask to download; the tests need neither.
WINE_DLL_OVERRIDES = "mscoree,mshtml="

# Japanese dialog and menu text renders with IPA P Gothic (Debian's fonts-ipafont-gothic): font
# links for the system's UI faces, and substitutes for the Japanese faces the forms ask for.
FONT_REGISTRY = """Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]
"Tahoma"="ipagp.ttf,IPAPGothic"
"MS Shell Dlg"="ipagp.ttf,IPAPGothic"
"MS Shell Dlg 2"="ipagp.ttf,IPAPGothic"
"Microsoft Sans Serif"="ipagp.ttf,IPAPGothic"
"Segoe UI"="ipagp.ttf,IPAPGothic"

[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]
"MS PGothic"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"MS Gothic"="IPAGothic"
"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af"="IPAPGothic"
"\uff2d\uff33 \u30b4\u30b7\u30c3\u30af"="IPAGothic"
"""

# With no XEmbed tray on the display, Wine's explorer shows the tray icons in a window of its own.
WINE_TRAY_CLASS = "__winex11_standalone_tray"
WINE_TRAY_ICON_CLASS = "__winex11_tray_icon"

X_TOOLS = ("Xvfb", "xsetroot", "xdotool", "xwininfo", "import")
WINE_TOOLS = ("wine", "wineserver")
# The window managers the tests run, by name: Debian's openbox and, of another family, Xfce's
# xfwm4, with the programs each needs (xfwm4 keeps its settings in xfconf, on a session bus).
WINDOW_MANAGERS = {"openbox": ("openbox", "xprop"),
                   "xfwm4": ("xfwm4", "dbus-run-session", "xprop")}

T = TypeVar("T")


# --------------------------------------------------------------------------------------------
# Prerequisites


def strict() -> bool:
    """With QUILLO_E2E_STRICT=1 (scripts/test sets it) a missing prerequisite fails the test
    instead of skipping it: on a machine set up by scripts/setup nothing may be missing."""
    return os.environ.get("QUILLO_E2E_STRICT") == "1"


class PrerequisiteMissing(Exception):
    pass


def require(condition: bool, message: str) -> None:
    if not condition:
        if strict():
            raise PrerequisiteMissing(message)
        raise unittest.SkipTest(message)


def require_tools(*names: str) -> None:
    missing = [name for name in names if shutil.which(name) is None]
    require(not missing, "missing tools: " + ", ".join(missing) + " (scripts/setup installs them)")


def windows_build_dir() -> Path:
    return Path(os.environ.get("QUILLO_WINDOWS_BUILD_DIR", ROOT / "build" / "windows"))


def find_program(name: str) -> Path | None:
    """A program of the Windows build: at the top of the build folder or anywhere below it."""
    build = windows_build_dir()
    if (build / name).is_file():
        return build / name
    if not build.is_dir():
        return None
    found = sorted(p for p in build.rglob(name) if p.is_file() and "CMakeFiles" not in p.parts)
    return found[0] if found else None


def require_program(name: str) -> Path:
    path = find_program(name)
    require(path is not None,
            f"{name} is not built in {windows_build_dir()} (cmake --build --preset windows)")
    assert path is not None
    return path


# --------------------------------------------------------------------------------------------
# Waiting


def wait_until(condition: Callable[[], T], what: str, timeout: float = 15.0,
               interval: float = 0.05) -> T:
    """Polls `condition` until it returns a true value, which is returned; fails with `what`
    and the last value seen once `timeout` seconds have passed."""
    deadline = time.monotonic() + timeout
    last: object = None
    while True:
        last = condition()
        if last:
            return last
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}; last: {last!r}")
        time.sleep(interval)


# --------------------------------------------------------------------------------------------
# Processes


def _die_with_parent() -> None:
    """Children get SIGTERM when the test process dies, even by SIGKILL at a ctest timeout."""
    with contextlib.suppress(Exception):
        libc = ctypes.CDLL(None, use_errno=True)
        pr_set_pdeathsig = 1
        libc.prctl(pr_set_pdeathsig, signal.SIGTERM)


def _terminate(process: subprocess.Popen, grace: float = 3.0) -> None:
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


_pending: list[Callable[[], None]] = []


def _run_pending() -> None:
    while _pending:
        with contextlib.suppress(Exception):
            _pending[-1]()


# A test interrupted by a signal skips unittest's cleanups; whatever is still pending then runs
# at exit, so that no display, Wine process or prefix copy is left behind.
atexit.register(_run_pending)


def guarded(cleanup: Callable[[], None]) -> Callable[[], None]:
    """`cleanup`, run once: by whoever calls it first, or at exit."""
    def run_once() -> None:
        if run_once in _pending:
            _pending.remove(run_once)
            cleanup()
    _pending.append(run_once)
    return run_once


def remove_tree(path: Path, timeout: float = 20.0) -> None:
    """Removes a folder even while a dying process (an interrupted copy, a Wine process on its
    way out) still writes into it for a moment."""
    deadline = time.monotonic() + timeout
    while True:
        shutil.rmtree(path, ignore_errors=True)
        if not path.exists() or time.monotonic() >= deadline:
            return
        time.sleep(0.1)


def install_signal_cleanup() -> None:
    """SIGTERM and SIGHUP unwind the stack like Ctrl-C, so that cleanups run."""
    def handler(signum, _frame):
        raise KeyboardInterrupt(f"signal {signum}")
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, handler)


# --------------------------------------------------------------------------------------------
# The virtual display


Rect = tuple[int, int, int, int]  # left, top, right, bottom


@dataclass(frozen=True)
class Layout:
    """Monitors in Windows coordinates, the primary first and at (0, 0), with the work area of each
    (the whole monitor where none is given). The virtual screen is the smallest rectangle around
    the monitors; its top-left corner, the origin, is X's pixel (0, 0)."""

    monitors: tuple[Rect, ...]
    work_areas: tuple[Rect, ...] = ()

    @staticmethod
    def pair(second: tuple[int, int], at: tuple[int, int],
             primary: tuple[int, int] = (SCREEN_WIDTH, SCREEN_HEIGHT)) -> "Layout":
        """A primary of `primary` pixels and a second monitor of `second` pixels whose top-left
        corner is at `at` (Windows coordinates)."""
        return Layout(((0, 0, *primary), (at[0], at[1], at[0] + second[0], at[1] + second[1])))

    def with_work_areas(self, *work_areas: Rect) -> "Layout":
        if len(work_areas) != len(self.monitors):
            raise ValueError("one work area per monitor")
        return Layout(self.monitors, tuple(work_areas))

    @property
    def works(self) -> tuple[Rect, ...]:
        return self.work_areas or self.monitors

    @property
    def origin(self) -> tuple[int, int]:
        """The virtual screen's top-left corner in Windows coordinates."""
        return min(m[0] for m in self.monitors), min(m[1] for m in self.monitors)

    @property
    def virtual_screen(self) -> Rect:
        return (*self.origin, max(m[2] for m in self.monitors), max(m[3] for m in self.monitors))

    @property
    def size(self) -> tuple[int, int]:
        """The virtual screen's size: X's root window."""
        left, top, right, bottom = self.virtual_screen
        return right - left, bottom - top

    # The one conversion between the two coordinate systems: Windows = X pixel + origin.
    def to_x(self, x: int, y: int) -> tuple[int, int]:
        """The X pixel of a point in Windows coordinates."""
        return x - self.origin[0], y - self.origin[1]

    def to_windows(self, x: int, y: int) -> tuple[int, int]:
        """The Windows coordinates of an X pixel."""
        return x + self.origin[0], y + self.origin[1]

    def rect_to_x(self, rect: Rect) -> Rect:
        return (*self.to_x(rect[0], rect[1]), *self.to_x(rect[2], rect[3]))


SINGLE = Layout(((0, 0, SCREEN_WIDTH, SCREEN_HEIGHT),))
# The layouts of the two-monitor tests: a 1024 x 768 monitor beside or above the 1280 x 800 primary.
LAYOUTS = {
    "right": Layout.pair((1024, 768), (SCREEN_WIDTH, 0)),
    "left": Layout.pair((1024, 768), (-1024, 0)),
    "above": Layout.pair((1024, 768), (128, -768)),
    "single": SINGLE,
}


def layout_named(layout: "str | Layout") -> Layout:
    return layout if isinstance(layout, Layout) else LAYOUTS[layout]


def start_x_server(command: list[str], log: Path | None = None) -> tuple[int, subprocess.Popen]:
    """Starts an X server on a display number it chooses itself (-displayfd): the server takes
    the first number whose lock it can create, so two test scripts starting at once never share
    a display. Returns the number and the process."""
    read_end, write_end = os.pipe()
    try:
        process = subprocess.Popen([*command, "-displayfd", str(write_end)], pass_fds=(write_end,),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   stdin=subprocess.DEVNULL, preexec_fn=_die_with_parent)
    finally:
        os.close(write_end)
    with os.fdopen(read_end, "rb") as pipe:
        ready, _, _ = select.select([pipe], [], [], 30)
        answer = pipe.readline() if ready else b""
    if not answer.strip().isdigit():
        _terminate(process)
        tail = ""
        if log is not None and log.is_file():
            tail = "".join(log.read_text(errors="replace").splitlines(keepends=True)[-20:])
        raise RuntimeError(f"{command[0]} reported no display number\n{tail}")
    return int(answer), process


class Display:
    """An X display the tests drive: input through xdotool and facts through X, every point in
    Windows coordinates (see Layout.to_x)."""

    layout: Layout = SINGLE

    def __init__(self) -> None:
        self.number: int | None = None
        self.process: subprocess.Popen | None = None

    @property
    def name(self) -> str:
        return f":{self.number}"

    def env(self) -> dict[str, str]:
        return dict(os.environ, DISPLAY=self.name)

    def _wait_ready(self) -> bool:
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            assert self.process is not None
            if self.process.poll() is not None:
                return False  # display taken meanwhile, or the server refused to start
            if subprocess.run(["xsetroot", "-solid", "white"], env=self.env(),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                return True
            time.sleep(0.05)
        return False

    def stop(self) -> None:
        if self.process is not None:
            _terminate(self.process)
            self.process = None

    # Input and facts through X.

    def xdotool(self, *args: str | int) -> str:
        """xdotool as it is: points given to it are X pixels (see Layout.to_x); move_pointer
        takes Windows coordinates."""
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env(),
                                capture_output=True, text=True, check=True, timeout=30)
        return result.stdout

    def move_pointer(self, x: int, y: int) -> None:
        # Not --sync: it waits for a motion event, which never comes when the pointer is there.
        self.xdotool("mousemove", *self.layout.to_x(x, y))
        wait_until(lambda: self.pointer() == (x, y), f"the pointer at ({x}, {y})", timeout=10)

    def pointer(self) -> tuple[int, int]:
        fields = dict(part.split(":") for part in self.xdotool("getmouselocation").split()
                      if ":" in part)
        return self.layout.to_windows(int(fields["x"]), int(fields["y"]))

    def screenshot(self) -> "Image":
        """The whole virtual screen; its pixels are addressed in Windows coordinates."""
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env(),
                                capture_output=True, check=True, timeout=30)
        return Image.from_ppm(result.stdout, origin=self.layout.origin)

    def mapped_windows(self) -> list[dict]:
        """Top-level X windows that are viewable: id, name, geometry (Windows coordinates)."""
        out = subprocess.run(["xwininfo", "-root", "-children"], env=self.env(),
                             capture_output=True, text=True, check=True, timeout=30).stdout
        windows = []
        for line in out.splitlines():
            line = line.strip()
            if not line.startswith("0x"):
                continue
            window_id = line.split()[0]
            info = subprocess.run(["xwininfo", "-id", window_id], env=self.env(),
                                  capture_output=True, text=True, timeout=30).stdout
            if "IsViewable" not in info:
                continue
            name = line[len(window_id):].strip().split(":")[0].strip().strip('"')
            geo = {k.strip(): v.strip() for k, _, v in
                   (l.partition(":") for l in info.splitlines()) if v}
            x, y = self.layout.to_windows(int(geo["Absolute upper-left X"]),
                                          int(geo["Absolute upper-left Y"]))
            windows.append({"id": window_id, "name": name, "x": x, "y": y,
                            "width": int(geo["Width"]), "height": int(geo["Height"])})
        return windows


class Xvfb(Display):
    """A virtual X display of 1280 x 800 with a white root window, on the first free number."""

    def start(self) -> "Xvfb":
        self.number, self.process = start_x_server(
            ["Xvfb", "-screen", "0", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp",
             "-noreset"])
        if not self._wait_ready():
            self.stop()
            raise RuntimeError(f"Xvfb on :{self.number} does not answer")
        return self


# Xorg with the dummy video driver: one X screen whose RandR outputs DUMMY0, DUMMY1, ... Wine
# reports as monitors (Xvfb cannot make a second monitor that Wine sees, nor can two dummy screens
# joined by Xinerama). The virtual size bounds every layout; the first output offers the modes of
# the configuration, and a mode a layout asks for is added to its output when first needed.
DUMMY_XORG_CONFIG = """\
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
    Option "AllowMouseOpenFail" "true"
    Option "PciForceNone" "true"
EndSection

Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 262144
EndSection

Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
    Modeline "1280x800" 83.50 1280 1352 1480 1680 800 803 809 831 -hsync +vsync
    Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
    Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
EndSection

Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 4096 2048
        Modes "1280x800" "1024x768" "1920x1080" "800x600"
    EndSubSection
EndSection

Section "ServerLayout"
    Identifier "layout"
    Screen "screen"
EndSection
"""
DUMMY_DRIVER = Path("/usr/lib/xorg/modules/drivers/dummy_drv.so")
MONITOR_TOOLS = ("Xorg", "xrandr", "xprop", "xsetroot", "xdotool", "xwininfo", "import")


def require_monitors() -> None:
    """What a display of several monitors needs: Xorg with the dummy driver, run as root (a
    server with a configuration file of its own)."""
    require_tools(*MONITOR_TOOLS)
    require(DUMMY_DRIVER.is_file(),
            f"no dummy video driver ({DUMMY_DRIVER}; scripts/setup installs it)")
    require(os.geteuid() == 0, "a display of several monitors needs Xorg run as root")


class MonitorsDisplay(Display):
    """An X display of several monitors (Xorg with the dummy driver) on the first free number, in
    a layout that can change while programs run. DUMMY0 is the primary monitor. The work areas
    go to the root window's properties that Wine reads when a session starts and at every change
    of the layout. The server's configuration and log live in a folder of its own, removed with
    it.

    What programs under Wine 8 see of it: every monitor with its place and work area, and
    MonitorFromPoint answering by them; one DPI for all monitors (the desktop's LogPixels). A
    layout changed here, from the X side, reaches the programs within a fraction of a second as
    new answers of EnumDisplayMonitors and GetMonitorInfo, also in a thread that handles no
    messages, but no window receives any message for it (no WM_DISPLAYCHANGE, no
    WM_SETTINGCHANGE, nothing). What does change are the registry keys where Wine lists the
    display devices (HKLM\\HARDWARE\\DEVICEMAP\\VIDEO and
    HKLM\\System\\CurrentControlSet\\Enum\\DISPLAY), in a burst that ends once the new answers
    stand: a change notification on them wakes a program then, and never while nothing changes.
    Work-area properties rewritten alone reach nobody until the next change of the outputs. A
    change made inside the session (ChangeDisplaySettingsEx: the probe's detach, setmode and
    reset) moves the X outputs too and sends WM_DISPLAYCHANGE to every top-level window, hidden
    ones included, and nothing else. Windows on a monitor that goes away are not moved."""

    def __init__(self, layout: "str | Layout" = "right") -> None:
        super().__init__()
        self.layout = layout_named(layout)
        self.folder: Path | None = None
        self._modes: set[tuple[int, str]] = set()  # (output, mode) pairs the outputs offer
        self._outputs_on = 1  # the server starts with DUMMY0 alone

    def start(self) -> "MonitorsDisplay":
        self.folder = Path(tempfile.mkdtemp(prefix="quillo-xorg-"))
        config = self.folder / "xorg.conf"
        config.write_text(DUMMY_XORG_CONFIG)
        log = self.folder / "Xorg.log"
        self.number, self.process = start_x_server(
            ["Xorg", "-noreset", "-nolisten", "tcp", "-sharevts", "-novtswitch", "-config",
             str(config), "-logfile", str(log)], log)
        if not self._wait_ready():
            self.stop()
            raise RuntimeError(f"Xorg on :{self.number} does not answer")
        try:
            self.set_layout(self.layout)
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self) -> None:
        super().stop()
        if self.folder is not None:
            remove_tree(self.folder)
            self.folder = None

    def xrandr(self, *args: str) -> str:
        return subprocess.run(["xrandr", *args], env=self.env(), capture_output=True, text=True,
                              check=True, timeout=30).stdout

    def _mode_for(self, output: int, width: int, height: int) -> str:
        """A mode of `width` x `height` that the output offers, made when no output has one."""
        name = f"{width}x{height}"
        if (output, name) in self._modes:
            return name
        try:
            self.xrandr("--addmode", f"DUMMY{output}", name)
        except subprocess.CalledProcessError:
            # Blanking intervals the dummy monitor's ranges accept, at 60 Hz.
            total_x, total_y = width + 160, height + 30
            clock = f"{total_x * total_y * 60 / 1e6:.2f}"
            self.xrandr("--newmode", name, clock, str(width), str(width + 16), str(width + 48),
                        str(total_x), str(height), str(height + 3), str(height + 6), str(total_y),
                        "-hsync", "+vsync")
            self.xrandr("--addmode", f"DUMMY{output}", name)
        self._modes.add((output, name))
        return name

    def _set_work_areas(self, layout: Layout) -> None:
        """Per monitor in _GTK_WORKAREAS_D0, the primary's in _NET_WORKAREA, in X pixels."""
        values = []
        for left, top, right, bottom in (layout.rect_to_x(work) for work in layout.works):
            values += [left, top, right - left, bottom - top]
        text = ",".join(map(str, values))
        for name, value in (("_GTK_WORKAREAS_D0", text),
                            ("_NET_WORKAREA", ",".join(map(str, values[:4]))),
                            ("_NET_CURRENT_DESKTOP", "0")):
            subprocess.run(["xprop", "-root", "-f", name, "32c", "-set", name, value],
                           env=self.env(), check=True, timeout=30)

    def set_layout(self, layout: "str | Layout") -> None:
        """Gives the monitors `layout`, also while programs run: the work areas first, so that
        Wine finds them when the outputs change and it reads the monitors again."""
        layout = layout_named(layout)
        if len(layout.monitors) > 16:
            raise ValueError("the dummy driver has 16 outputs")
        self._set_work_areas(layout)
        args: list[str] = []
        for output, monitor in enumerate(layout.monitors):
            left, top, right, bottom = layout.rect_to_x(monitor)
            mode = self._mode_for(output, right - left, bottom - top)
            args += ["--output", f"DUMMY{output}", "--mode", mode, "--pos", f"{left}x{top}"]
            if output == 0:
                args.append("--primary")  # else Wine takes the output at X's (0, 0) as primary
        for output in range(len(layout.monitors), max(self._outputs_on, len(layout.monitors))):
            args = ["--output", f"DUMMY{output}", "--off", *args]
        width, height = layout.size
        self.xrandr("--fb", f"{width}x{height}", *args)
        # A query makes the server probe its outputs: only then does an output that got a mode
        # count as connected for clients that read the current resources without probing, as
        # Wine does (it would see the primary alone).
        self.xrandr("--query")
        self._outputs_on = len(layout.monitors)
        self.layout = layout
        subprocess.run(["xsetroot", "-solid", "white"], env=self.env(), check=True, timeout=30)

    def outputs(self) -> list[Rect]:
        """The outputs that are on, as X shows them now, in Windows coordinates of the layout."""
        rects = []
        for line in self.xrandr("--listmonitors").splitlines()[1:]:
            geometry = line.split()[2]  # e.g. 1280/339x800/212+0+0
            size, x, y = geometry.split("+")
            width, height = (int(part.split("/")[0]) for part in size.split("x"))
            left, top = self.layout.to_windows(int(x), int(y))
            rects.append((left, top, left + width, top + height))
        return rects


# --------------------------------------------------------------------------------------------
# Screenshots


@dataclass
class Image:
    width: int
    height: int
    data: bytes  # RGB, row by row
    left: int = 0  # the screen coordinates of the top-left pixel
    top: int = 0

    @staticmethod
    def from_ppm(raw: bytes, origin: tuple[int, int] = (0, 0)) -> "Image":
        fields: list[bytes] = []
        pos = 0
        while len(fields) < 4:
            while raw[pos:pos + 1].isspace():
                pos += 1
            if raw[pos:pos + 1] == b"#":
                pos = raw.index(b"\n", pos) + 1
                continue
            end = pos
            while not raw[end:end + 1].isspace():
                end += 1
            fields.append(raw[pos:end])
            pos = end
        magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maxval != 255:
            raise ValueError(f"unexpected image format {magic!r} maxval {maxval}")
        data = raw[pos + 1:pos + 1 + width * height * 3]
        if len(data) != width * height * 3:
            raise ValueError("truncated image")
        return Image(width, height, data, *origin)

    @staticmethod
    def from_file(path: Path) -> "Image":
        result = subprocess.run(["convert", str(path), "-depth", "8", "ppm:-"],
                                capture_output=True, check=True, timeout=30)
        return Image.from_ppm(result.stdout)

    @property
    def right(self) -> int:
        return self.left + self.width

    @property
    def bottom(self) -> int:
        return self.top + self.height

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        """The pixel at screen point (x, y)."""
        x, y = x - self.left, y - self.top
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"({x + self.left}, {y + self.top}) is outside the image")
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]


def rgb(colorref: int) -> tuple[int, int, int]:
    """A 0x00BBGGRR colour value as (r, g, b)."""
    return colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF


# --------------------------------------------------------------------------------------------
# Regions as rows of spans


Rows = dict[int, list[tuple[int, int]]]


def region_rows(rects: Iterable[Iterable[int]], clip: tuple[int, int, int, int] | None = None
                ) -> Rows:
    """Row y -> sorted, merged spans [x0, x1) covered by the rectangles, optionally clipped."""
    cover: dict[int, list[tuple[int, int]]] = {}
    for left, top, right, bottom in rects:
        if clip is not None:
            left, top = max(left, clip[0]), max(top, clip[1])
            right, bottom = min(right, clip[2]), min(bottom, clip[3])
        for y in range(top, bottom):
            if left < right:
                cover.setdefault(y, []).append((left, right))
    rows: Rows = {}
    for y, spans in sorted(cover.items()):
        merged: list[tuple[int, int]] = []
        for x0, x1 in sorted(spans):
            if merged and x0 <= merged[-1][1]:
                merged[-1] = (merged[-1][0], max(merged[-1][1], x1))
            else:
                merged.append((x0, x1))
        rows[y] = merged
    return rows


def rows_contain(rows: Rows, x: int, y: int) -> bool:
    return any(x0 <= x < x1 for x0, x1 in rows.get(y, ()))


def describe_rows(rows: Rows) -> str:
    """Rows with the same spans grouped: 'y 0-719: [0,3)'."""
    lines: list[str] = []
    items = sorted(rows.items())
    i = 0
    while i < len(items):
        j = i
        while j + 1 < len(items) and items[j + 1][1] == items[i][1] and items[j + 1][0] == items[j][0] + 1:
            j += 1
        spans = " ".join(f"[{a},{b})" for a, b in items[i][1])
        first, last = items[i][0], items[j][0]
        lines.append(f"y {first}: {spans}" if first == last else f"y {first}-{last}: {spans}")
        i = j + 1
    return "\n".join(lines)


def compare_window_pixels(image: Image, window: tuple[int, int, int, int], rows: Rows,
                          inside: tuple[int, int, int],
                          outside: tuple[int, int, int] | None = WHITE,
                          limit: int = 12) -> list[str]:
    """Every screen pixel of the window rectangle: the colour `inside` where the region (window
    coordinates) covers it, `outside` elsewhere (unchecked when None). Returns the first
    mismatches."""
    left, top, right, bottom = window
    problems: list[str] = []
    for y in range(max(top, image.top), min(bottom, image.bottom)):
        for x in range(max(left, image.left), min(right, image.right)):
            want = inside if rows_contain(rows, x - left, y - top) else outside
            got = image.pixel(x, y)
            if want is not None and got != want:
                problems.append(f"screen ({x},{y}) window ({x - left},{y - top}): "
                                f"{got} instead of {want}")
                if len(problems) >= limit:
                    return problems
    return problems


# --------------------------------------------------------------------------------------------
# Wine


# The locale Wine starts in decides the language of the program's interface: Wine answers
# GetUserDefaultUILanguage from the locale's messages category (LC_MESSAGES, else LC_ALL or LANG).
# The tests see the Japanese program unless they ask for the English one. They set the messages
# category alone: the character type stays the caller's, and with it the code page and the system
# fonts Wine chooses, whose metrics the tests' pixels were taken with. scripts/setup generates
# the Japanese locale.
JAPANESE_LOCALE = "ja_JP.UTF-8"
ENGLISH_LOCALE = "en_US.UTF-8"


@dataclass(frozen=True)
class EndedBeforeItRan:
    """What a run of probe.exe that Wine ended before it ran answers: no JSON value, not even the
    null a probe prints where it finds nothing; `code` is the exit code Wine gave, `wine` the
    first of Wine's own error lines, if it printed any."""
    code: int
    wine: str = ""


# What Wine itself prints on its error channel ("0024:err:module:...", or before a thread exists
# "err:virtual:...").
WINE_ERROR_LINE = re.compile(r"^([0-9a-f]{4}:)?err:")


def wine_env(prefix: Path, display: str | None, locale: str | None = None) -> dict[str, str]:
    """The environment of Wine in the prefix on the display; with the messages of `locale` when
    one is given, else in the caller's own locale."""
    env = dict(os.environ, WINEPREFIX=str(prefix), WINEDEBUG="-all",
               WINEDLLOVERRIDES=WINE_DLL_OVERRIDES)
    if display is not None:
        env["DISPLAY"] = display
    else:
        env.pop("DISPLAY", None)
    if locale is not None:
        env["LC_MESSAGES"] = locale
        env.pop("LC_ALL", None)  # it would hold every category, the messages too
        env.pop("LANGUAGE", None)
    return env


def wineserver(prefix: Path, *args: str, timeout: float = 60) -> None:
    subprocess.run(["wineserver", *args], env=wine_env(prefix, None), timeout=timeout,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_template_prefix(prefix: Path, display: str) -> Path:
    """A Wine prefix made from scratch with the Japanese font configured; marked as complete
    only when every step succeeded."""
    if prefix.exists():
        wineserver(prefix, "-k")
        shutil.rmtree(prefix)
    prefix.parent.mkdir(parents=True, exist_ok=True)
    env = wine_env(prefix, display)
    started = time.monotonic()
    try:
        subprocess.run(["wine", "wineboot", "-i"], env=env, check=True, timeout=300,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        wineserver(prefix, "-w", timeout=300)
        reg = prefix / "quillo-fonts.reg"
        reg.write_bytes(b"\xff\xfe" + FONT_REGISTRY.replace("\n", "\r\n").encode("utf-16-le"))
        subprocess.run(["wine", "regedit", "/S", str(reg)], env=env, check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        wineserver(prefix, "-w", timeout=120)
    finally:
        wineserver(prefix, "-k")
    system_reg = (prefix / "system.reg").read_text(encoding="utf-8", errors="replace")
    if "IPAPGothic" not in system_reg:
        raise RuntimeError(f"the font settings did not reach the registry of {prefix}")
    (prefix / TEMPLATE_MARKER).write_text(f"made in {time.monotonic() - started:.1f} s\n")
    return prefix


def template_ready(prefix: Path) -> bool:
    return (prefix / TEMPLATE_MARKER).is_file()


# How long one probe command may take. A probe reads captions without sending messages, so a
# busy program does not slow it; past this something hangs, and the test fails saying what ran.
PROBE_SECONDS = 60


class WineSession:
    """A fresh copy of the template prefix on a display, with a fresh folder for the program under
    test, every Wine process started in `locale`. Ends every process of the prefix (and only of
    this prefix) on close."""

    def __init__(self, template: Path, display: Display, workdir: Path,
                 locale: str = JAPANESE_LOCALE) -> None:
        self.display = display
        self.locale = locale
        self.workdir = workdir
        self.prefix = workdir / "prefix"
        self.folder = workdir / "app"
        self.folder.mkdir(parents=True)
        subprocess.run(["cp", "-a", str(template), str(self.prefix)], check=True, timeout=120)
        self.processes: list[subprocess.Popen] = []
        self.probe_exe: Path | None = find_program("probe.exe")

    def keep_alive(self) -> None:
        """Without a process of its own the prefix's wineserver and services end after every
        probe call and start again for the next, which costs seconds each time."""
        if self.probe_exe is not None:
            self.start_probe("idle")

    def env(self) -> dict[str, str]:
        return wine_env(self.prefix, self.display.name, self.locale)

    def set_dpi(self, dpi: int) -> None:
        """Ends the session, gives its prefix a desktop of `dpi` dots per inch (LogPixels) and
        starts the session again."""
        self.close()
        subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                        "/t", "REG_DWORD", "/d", str(dpi), "/f"], env=self.env(), check=True,
                       timeout=120, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wineserver(self.prefix, "-w", timeout=120)
        self.keep_alive()

    def install(self, program: Path) -> Path:
        """A copy of `program` in the session's fresh folder."""
        target = self.folder / program.name
        shutil.copy2(program, target)
        return target

    def start(self, exe: Path, *args: str, cwd: Path | None = None,
              wine_debug: str | None = None) -> subprocess.Popen:
        """Starts `exe` under Wine, its output in the session's folder (`log_of`); `wine_debug`
        turns on Wine's trace channels for it (WINEDEBUG, e.g. "+message"), into the same log."""
        log = open(self.workdir / f"{exe.stem}-{len(self.processes)}.log", "wb")
        env = self.env()
        if wine_debug is not None:
            env["WINEDEBUG"] = wine_debug
        process = subprocess.Popen(["wine", str(exe), *args], env=env,
                                   cwd=str(cwd or exe.parent), stdout=log,
                                   stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
        log.close()
        self.processes.append(process)
        return process

    def log_of(self, process: subprocess.Popen) -> Path:
        """The log of a process `start` started."""
        index = self.processes.index(process)
        return next(self.workdir.glob(f"*-{index}.log"))

    def run(self, exe: Path, *args: str, timeout: float = 60) -> subprocess.CompletedProcess:
        return subprocess.run(["wine", str(exe), *args], env=self.env(), capture_output=True,
                              timeout=timeout)

    def probe(self, *args: str | int, timeout: float = PROBE_SECONDS) -> object:
        """Runs probe.exe with the arguments and returns its JSON answer. Its output goes to
        files, not pipes (a Wine helper process that inherits a pipe would hold it open after the
        probe has ended), and it has `timeout` seconds: past them the test fails with what was
        running then."""
        if self.probe_exe is None:
            raise PrerequisiteMissing("probe.exe is not built")
        answer = self._run_probe(args, timeout)
        if isinstance(answer, EndedBeforeItRan):
            # Wine ended it before it ran (no answer and no error of the probe's own): seen now
            # and then on a loaded machine, never twice in a row. It is started once more, and
            # the run's summary names it with the exit code Wine gave.
            note_retry(f"probe {' '.join(map(str, args))}: Wine ended it before it ran "
                       f"(exit code {answer.code:#x}{'; ' + answer.wine if answer.wine else ''})")
            answer = self._run_probe(args, timeout)
        if isinstance(answer, EndedBeforeItRan):
            raise RuntimeError(f"probe {' '.join(map(str, args))} ended twice before it ran\n"
                               + self.evidence())
        return answer

    def _run_probe(self, args: tuple[str | int, ...], timeout: float) -> object:
        """One run of probe.exe: its JSON answer (null, None, where nothing is found), or
        an EndedBeforeItRan when Wine ended it with no output."""
        self.probe_count = getattr(self, "probe_count", 0) + 1
        out = self.workdir / f"probe-{self.probe_count}.out"
        err = self.workdir / f"probe-{self.probe_count}.err"
        with open(out, "wb") as stdout, open(err, "wb") as stderr:
            # Wine's error channel on: a probe Wine ends before it runs may say why.
            process = subprocess.Popen(["wine", str(self.probe_exe), *map(str, args)],
                                       env=dict(self.env(), WINEDEBUG="-all,err+all"),
                                       stdout=stdout, stderr=stderr,
                                       stdin=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            evidence = self.evidence()
            _terminate(process)
            raise AssertionError(f"probe {' '.join(map(str, args))} gave no answer in "
                                 f"{timeout:g} s\n{evidence}\nits error output: "
                                 + err.read_text(errors="replace").strip()) from None
        answer, output = out.read_bytes(), err.read_text(errors="replace").strip()
        out.unlink()
        err.unlink()
        wine = [line for line in output.splitlines() if WINE_ERROR_LINE.match(line)]
        errors = "\n".join(line for line in output.splitlines()
                           if not WINE_ERROR_LINE.match(line)).strip()
        if process.returncode != 0 and not answer and not errors:
            return EndedBeforeItRan(process.returncode & 0xFFFFFFFF, wine[0] if wine else "")
        if process.returncode != 0:
            raise RuntimeError(f"probe {' '.join(map(str, args))} failed ({process.returncode}): "
                               + (output or "no output") + "\n" + self.evidence())
        return json.loads(answer.decode("utf-8"))

    def evidence(self) -> str:
        """What ran in the session when something gave no answer: the processes of this prefix
        (Wine's server, its services and every program), and the programs' logs."""
        listing = subprocess.run(["ps", "-eo", "pid,ppid,stat,etime,args"], capture_output=True,
                                 text=True, timeout=30).stdout.splitlines()
        ours = []
        for line in listing[1:]:
            pid = line.split()[0]
            try:
                environ = Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
            except OSError:
                continue
            if f"WINEPREFIX={self.prefix}".encode() in environ:
                ours.append(line)
        return ("processes of the session:\n" + "\n".join([listing[0], *ours]) + "\n"
                + self.logs())

    def start_probe(self, *args: str | int) -> tuple[subprocess.Popen, dict]:
        """A long-running probe command (own-window): the process and its first JSON line, which
        must come within PROBE_SECONDS."""
        if self.probe_exe is None:
            raise PrerequisiteMissing("probe.exe is not built")
        process = subprocess.Popen(["wine", str(self.probe_exe), *map(str, args)],
                                   env=self.env(), stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
                                   preexec_fn=_die_with_parent)
        self.processes.append(process)
        assert process.stdout is not None
        ready, _, _ = select.select([process.stdout], [], [], PROBE_SECONDS)
        line = process.stdout.readline() if ready else b""
        if not line:
            raise RuntimeError(f"probe {' '.join(map(str, args))} gave no first answer in "
                               f"{PROBE_SECONDS} s\n{self.evidence()}")
        return process, json.loads(line)

    def windows(self, window_class: str | None = None) -> list[dict]:
        return self.probe("list", *([window_class] if window_class else []))  # type: ignore

    def visible_windows(self, window_class: str) -> list[dict]:
        return [w for w in self.windows(window_class) if w["visible"]]

    def tray_icons(self) -> list[dict]:
        """The icons shown in Wine's own tray window, of every program of the session: child
        windows of the standalone tray, whose rectangles are where to click."""
        if not self.visible_windows(WINE_TRAY_CLASS):
            return []
        return [child for child in self.probe("children", WINE_TRAY_CLASS)
                if child["class"] == WINE_TRAY_ICON_CLASS and child["visible"]]

    def logs(self) -> str:
        parts = []
        for log in sorted(self.workdir.glob("*.log")):
            text = log.read_text(errors="replace").strip()
            if text:
                parts.append(f"--- {log.name}\n{text[-4000:]}")
        return "\n".join(parts)

    def close(self) -> None:
        wineserver(self.prefix, "-k")
        for process in self.processes:
            _terminate(process)
            if process.stdout is not None:
                process.stdout.close()
        with contextlib.suppress(subprocess.TimeoutExpired):
            wineserver(self.prefix, "-w", timeout=15)


# --------------------------------------------------------------------------------------------
# Test cases


_template: Path | None = None


def shared_template(display: Display) -> Path:
    """The run's template prefix: the one the ctest fixture made (QUILLO_E2E_TEMPLATE), or one
    made now on Xvfb, once for this process and removed at its end. A session copied from it on a
    display of several monitors sees them all: Wine reads the monitors afresh when a session
    starts."""
    global _template
    if _template is not None:
        return _template
    given = os.environ.get("QUILLO_E2E_TEMPLATE")
    if given and template_ready(Path(given)):
        _template = Path(given)
        return _template
    folder = Path(tempfile.mkdtemp(prefix="quillo-e2e-template-"))
    guarded(lambda: remove_tree(folder))
    if isinstance(display, Xvfb):
        _template = make_template_prefix(folder / "prefix", display.name)
    else:
        with virtual_display() as plain:
            _template = make_template_prefix(folder / "prefix", plain.name)
    return _template


class WindowManager:
    """A window manager of Debian on a display, as on a user's desktop: it manages the windows Wine
    hands it, moves the keyboard focus on activation and stacks them. `name` is one of
    WINDOW_MANAGERS: openbox, or Xfce's xfwm4 (another family, on a session bus of its own, with
    no panel, so the work area stays the whole screen)."""

    def __init__(self, display: Display, name: str = "openbox") -> None:
        if name not in WINDOW_MANAGERS:
            raise ValueError(f"no window manager {name!r} among {WINDOW_MANAGERS}")
        self.display = display
        self.name = name
        self.process: subprocess.Popen | None = None

    def start(self) -> "WindowManager":
        config = Path(tempfile.mkdtemp(prefix=f"quillo-{self.name}-"))
        self.config = config
        env = dict(self.display.env(), HOME=str(config))
        # The configuration of the tests, not whatever the machine's default is.
        data = ROOT / "tests" / "e2e" / "data" / self.name
        if self.name == "openbox":
            command = ["openbox", "--sm-disable", "--config-file", str(data / "rc.xml")]
        else:
            channels = config / ".config" / "xfce4" / "xfconf" / "xfce-perchannel-xml"
            channels.mkdir(parents=True)
            shutil.copyfile(data / "xfwm4.xml", channels / "xfwm4.xml")
            env.update(XDG_CONFIG_HOME=str(config / ".config"), NO_AT_BRIDGE="1")
            # The bus ends with the window manager, and xfconf's daemon with the bus.
            command = ["dbus-run-session", "--", "xfwm4", "--compositor=off",
                       "--sm-client-disable"]
        self.process = subprocess.Popen(
            command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        wait_until(self.running, f"{self.name} managing the display")
        return self

    def running(self) -> bool:
        """The window manager has announced itself on the root window and published the work
        area (the whole root window), which Wine reads when a session starts."""
        if self.process is None or self.process.poll() is not None:
            raise AssertionError(f"{self.name} ended")
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"],
                                env=self.display.env(), capture_output=True, text=True)
        width, height = self.display.layout.size
        return "window id" in result.stdout and f"0, 0, {width}, {height}" in result.stdout

    def stop(self) -> None:
        if self.process is not None:
            # xfwm4 first, the child of the bus's session, which then ends with its bus.
            children = Path(f"/proc/{self.process.pid}/task/{self.process.pid}/children")
            with contextlib.suppress(OSError, ValueError):
                for child in children.read_text().split():
                    os.kill(int(child), signal.SIGTERM)
            _terminate(self.process)
            self.process = None
        remove_tree(self.config)


def window_manager_named(setting: "bool | str") -> str | None:
    """The window manager a test class asks for: True is openbox, a name one of
    WINDOW_MANAGERS, False none."""
    if setting is True:
        return "openbox"
    return setting or None


def monitor_facts(monitors: list[dict]) -> list[tuple[list[int], list[int], bool]]:
    """The probe's monitors as (rectangle, work area, primary), the primary first."""
    return sorted(((m["monitor"], m["work"], m["primary"]) for m in monitors),
                  key=lambda fact: (not fact[2], fact[0]))


def layout_facts(layout: Layout) -> list[tuple[list[int], list[int], bool]]:
    """What the probe's monitors answer on `layout`, in the form of monitor_facts."""
    return monitor_facts([{"monitor": list(monitor), "work": list(work), "primary": i == 0}
                          for i, (monitor, work) in enumerate(zip(layout.monitors, layout.works))])


class WineTestCase(unittest.TestCase):
    """Starts one virtual display for the class and a fresh Wine session for every test. A class
    that sets `window_manager` runs openbox on its display, as users' desktops do (or the window
    manager it names, one of WINDOW_MANAGERS); the others keep a bare display. A class that sets `monitors` (a name in LAYOUTS or a Layout) gets a
    display of several monitors in that layout, given again before every test; the others get
    one monitor of 1280 x 800 (Xvfb)."""

    display: Display
    template: Path
    needs_programs: tuple[str, ...] = ("probe.exe",)
    # The locale of the class's Wine sessions: Japanese, or ENGLISH_LOCALE for the English program.
    locale = JAPANESE_LOCALE
    window_manager: "bool | str" = False
    monitors: "str | Layout | None" = None

    @classmethod
    def setUpClass(cls) -> None:
        super().setUpClass()
        manager_name = window_manager_named(cls.window_manager)
        require_tools(*X_TOOLS, *WINE_TOOLS, *(WINDOW_MANAGERS[manager_name] if manager_name
                                               else ()))
        if cls.monitors is not None:
            require_monitors()
        cls.programs = {name: require_program(name) for name in cls.needs_programs}
        cls.display = (Xvfb() if cls.monitors is None else MonitorsDisplay(cls.monitors)).start()
        cls.addClassCleanup(guarded(cls.display.stop))
        cls.template = shared_template(cls.display)
        if manager_name:
            manager = WindowManager(cls.display, manager_name).start()
            cls.addClassCleanup(guarded(manager.stop))

    def setUp(self) -> None:
        super().setUp()
        keep = os.environ.get("QUILLO_E2E_KEEP") == "1"
        self.workdir = Path(tempfile.mkdtemp(prefix="quillo-e2e-"))
        if not keep:
            self.addCleanup(guarded(lambda: remove_tree(self.workdir)))
        if isinstance(self.display, MonitorsDisplay) and self.monitors is not None:
            # The class's layout, whatever the last test or its programs made of it.
            self.display.set_layout(self.monitors)
        self.session = WineSession(self.template, self.display, self.workdir, self.locale)
        self.addCleanup(guarded(self.session.close))
        self.session.keep_alive()
        # A known background and a pointer away from everything the tests put on screen: the
        # primary monitor's bottom-right corner.
        subprocess.run(["xsetroot", "-solid", "white"], env=self.display.env(), check=True)
        _, _, right, bottom = self.display.layout.monitors[0]
        self.display.move_pointer(right - 1, bottom - 1)

    def program(self, name: str) -> Path:
        return self.programs[name]

    def wait_for_monitors(self, layout: "str | Layout", timeout: float = 15.0) -> list[dict]:
        """Waits until the programs of the session see the monitors and work areas of `layout`;
        returns the probe's monitors."""
        want = layout_facts(layout_named(layout))
        last: list = []

        def seen():
            last[:] = self.session.probe("monitors")
            return list(last) if monitor_facts(last) == want else None
        try:
            return self.wait_for(seen, "the session seeing the monitors", timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}\nwanted: {want}\nseen:   {monitor_facts(last)}"
                                 ) from None

    def use_layout(self, layout: "str | Layout") -> list[dict]:
        """Changes the monitors to `layout` from the X side, as a user plugs a monitor in or
        moves it, and waits until the session sees it; returns the probe's monitors."""
        if not isinstance(self.display, MonitorsDisplay):
            raise AssertionError("the class has one monitor: set `monitors` to change them")
        self.display.set_layout(layout)
        return self.wait_for_monitors(layout)

    def wait_for(self, condition: Callable[[], T], what: str, timeout: float = 15.0) -> T:
        try:
            return wait_until(condition, what, timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}\n{self.session.logs()}") from None


# --------------------------------------------------------------------------------------------
# Running a test module


def note_retry(what: str) -> None:
    """Something the run did twice to pass: printed now, and written to the file
    QUILLO_E2E_RETRIED names, which scripts/test prints at its end."""
    line = f"{Path(sys.argv[0]).name} {what}"
    print(f"PASSED ONLY ON RETRY: {line}", flush=True)
    note = os.environ.get("QUILLO_E2E_RETRIED")
    if note:
        with open(note, "a", encoding="utf-8") as out:
            out.write(line + "\n")


def main() -> None:
    """Runs the calling module's tests. Exit 0 when every test passed, 1 on a failure, 77 (ctest's
    skip code) when nothing failed but something was skipped.

    A test method that fails is run once more, alone (QUILLO_E2E_RETRY=0 turns that off). One that
    then passes does not fail the run, but it is no pass: it is printed as PASSED ONLY ON RETRY,
    with its first failure above, and written to the file QUILLO_E2E_RETRIED names, which
    scripts/test prints at its end. A failure outside a test method (a class's setup) is not run
    again."""
    install_signal_cleanup()
    module = sys.modules["__main__"]
    suite = unittest.defaultTestLoader.loadTestsFromModule(module)
    if len(sys.argv) > 1:
        suite = unittest.defaultTestLoader.loadTestsFromNames(sys.argv[1:], module)
    runner = unittest.TextTestRunner(verbosity=2, stream=sys.stdout)
    started = time.monotonic()
    result = runner.run(suite)
    failed = [test for test, _ in result.failures + result.errors]
    passed = not failed
    # A failed subtest runs again as its whole test method.
    methods = list(dict.fromkeys(getattr(test, "test_case", test).id() for test in failed
                                 if isinstance(test, unittest.TestCase)))
    if (failed and all(isinstance(test, unittest.TestCase) and
                       not isinstance(test, unittest.loader._FailedTest) for test in failed)
            and os.environ.get("QUILLO_E2E_RETRY", "1") == "1"):
        print(f"running {len(methods)} failed test(s) once more: {', '.join(methods)}",
              flush=True)
        names = [name.removeprefix("__main__.") for name in methods]
        again = runner.run(unittest.defaultTestLoader.loadTestsFromNames(names, module))
        passed = again.wasSuccessful()
        if passed:
            for name in methods:
                note_retry(name)
            # The first failures, which the run's summary points to.
            note = os.environ.get("QUILLO_E2E_RETRIED")
            if note:
                with open(note + ".failures", "a", encoding="utf-8") as out:
                    for test, trace in result.failures + result.errors:
                        out.write(f"==== {Path(sys.argv[0]).name} {test.id()}\n{trace}\n")
    print(f"[{Path(sys.argv[0]).name}: {time.monotonic() - started:.1f} s]")
    if not passed:
        sys.exit(1)
    if result.skipped:
        for test, reason in result.skipped:
            print(f"SKIPPED {test.id()}: {reason}")
        sys.exit(77)
    if result.testsRun == 0:
        print("no tests ran")
        sys.exit(1)
    sys.exit(0)


@contextlib.contextmanager
def virtual_display() -> Iterator[Xvfb]:
    display = Xvfb().start()
    try:
        yield display
    finally:
        display.stop()


def _cli_template(path: str) -> int:
    """Makes the template prefix the run's tests copy (the ctest fixture's setup)."""
    require_tools("Xvfb", "xsetroot", *WINE_TOOLS)
    require_program("probe.exe")  # without the Windows build no test could use the prefix
    with virtual_display() as display:
        make_template_prefix(Path(path), display.name)
    print(f"template prefix ready: {path} ({(Path(path) / TEMPLATE_MARKER).read_text().strip()})")
    return 0


if __name__ == "__main__":
    install_signal_cleanup()
    if len(sys.argv) == 3 and sys.argv[1] == "template":
        try:
            sys.exit(_cli_template(sys.argv[2]))
        except unittest.SkipTest as skip:
            print(f"SKIPPED: {skip}")
            sys.exit(77)
    print("usage: harness.py template PREFIX", file=sys.stderr)
    sys.exit(2)
