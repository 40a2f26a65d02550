"""quillo.exe as a whole under Wine, for the end-to-end tests: starting and ending it, its icon
and tip in Wine's system tray window, its settings file, and the error box it shows when that
file cannot be written."""

from __future__ import annotations

import os
import subprocess
from dataclasses import dataclass
from pathlib import Path

import harness
from settings import Sections, parse_sections, settings_bytes  # noqa: F401 (shared)
from lines import BOTTOM_OR_RIGHT, TRIANGLE, WORK_AREA, Line, LineChecks, find_line_window

MAIN_FORM_CLASS = "TfrmTervoMain"
TRAY_WINDOW_CLASS = "QuilloTrayWindow"  # the program's hidden window for the icon's messages
# The first icon in Wine's own tray window (harness.WINE_TRAY_CLASS) sits at this screen point.
FIRST_TRAY_ICON = (13, 32)
DIALOG_CLASS = "#32770"
SETTINGS_FILE = "Tervo.Ini"
APP_TITLE = "Quillo"
WS_DISABLED = 0x08000000

GENERAL_KEYS = ("AppHook", "ZeroStart", "SaveIni", "ZeroIni", "LockUse", "NewLineColor", "Fat",
                "ShowKnob", "KnobType", "KnobSize", "HKnobPosType", "VKnobPosType")
LINE_KEYS = ("Color", "Fat", "Aspect", "ShowKnob", "KnobType", "KnobSize", "HKnobPosType",
             "HKnobPos", "VKnobPosType", "VKnobPos", "X", "Y")

# The General section of a first start: the built-in settings.
DEFAULT_GENERAL = {"AppHook": 0, "ZeroStart": 0, "SaveIni": 1, "ZeroIni": 0, "LockUse": 0,
                   "NewLineColor": 0, "Fat": 1, "ShowKnob": 1, "KnobType": 1, "KnobSize": 10,
                   "HKnobPosType": 2, "VKnobPosType": 2}
# The section Extra, last in the settings file, with its keys in order: the built-in options.
EXTRA_KEYS = ("Distances", "Snap", "HotkeyShowHide", "HotkeyAddVertical", "HotkeyAddHorizontal",
              "HotkeyLock", "StartAtLogon")
DEFAULT_EXTRA = {"Distances": 1, "Snap": 0, "HotkeyShowHide": 0, "HotkeyAddVertical": 0,
                 "HotkeyAddHorizontal": 0, "HotkeyLock": 0, "StartAtLogon": 0}


# The box of an exit whose save failed: the error, the choice, and its three buttons.
EXIT_SAVE_CHOICE = "もう一度保存するか、保存せずに終了するか、終了をやめるかを選んでください。"
EXIT_SAVE_BUTTONS = EXIT_SAVE_RETRY, EXIT_SAVE_WITHOUT, EXIT_SAVE_STAY = (
    "再試行(&R)", "保存せずに終了(&E)", "キャンセル")


def count_tip(lines: int) -> str:
    return f"Quillo (現在 {lines} Line)"


def write_error(path: str) -> str:
    """The error box's text for a settings file that cannot be written."""
    return f"{path} に書き込めません."


def windows_path(path: Path) -> str:
    """A Unix path as the programs under Wine see it: drive Z: is the root of the file system."""
    return "Z:" + str(path).replace("/", "\\")


def template_line(at: int) -> Line:
    """The line a start without saved lines shows: vertical, black, one pixel, a triangular knob
    of size 10 at the bottom, its left edge at the cursor's x."""
    return Line(f"template line at {at}", True, fat=1, at=at, color=0x000000, knob_type=TRIANGLE,
                knob_size=10, placement=BOTTOM_OR_RIGHT)


def template_line_keys(x: int) -> dict[str, int]:
    """The twelve keys the template line at `x` is saved with on this display's work area."""
    left, top, right, bottom = WORK_AREA
    return {"Color": 0, "Fat": 1, "Aspect": 0, "ShowKnob": 1, "KnobType": 1, "KnobSize": 10,
            "HKnobPosType": 2, "HKnobPos": bottom - 10 - top, "VKnobPosType": 2,
            "VKnobPos": right - 10 - left, "X": x, "Y": top}


def settings_sections(general: dict[str, int], lines: list[dict[str, int]],
                      extra: dict[str, int] | None = None) -> Sections:
    """The sections and keys, in order, of a settings file with `lines` saved, as the program
    writes it when its file had no section Extra: General, the line set, then Extra with the
    options of `extra` that differ from the built-in ones (no section when none does)."""
    sections: Sections = [("General", [(key, str(general[key])) for key in GENERAL_KEYS]),
                          ("LineCommon", [("LineCount", str(len(lines)))])]
    for number, line in enumerate(lines, 1):
        sections.append((f"Line{number:04d}", [(key, str(line[key])) for key in LINE_KEYS]))
    options = dict(DEFAULT_EXTRA, **(extra or {}))
    changed = [(key, str(options[key])) for key in EXTRA_KEYS if options[key] != DEFAULT_EXTRA[key]]
    if changed:
        sections.append(("Extra", changed))
    return sections


@dataclass(frozen=True)
class FileState:
    """A file's bytes and modification time, to tell whether anything touched it."""
    data: bytes
    mtime_ns: int

    @staticmethod
    def of(path: Path) -> "FileState":
        return FileState(path.read_bytes(), os.stat(path).st_mtime_ns)


def age(path: Path, seconds: int = 3600) -> None:
    """Sets the file's times into the past, so that a rewrite shows in its mtime."""
    stat = os.stat(path)
    os.utime(path, ns=(stat.st_atime_ns - seconds * 10**9, stat.st_mtime_ns - seconds * 10**9))


class ProgramChecks(LineChecks):
    """Starting, watching and ending quillo.exe for a harness.WineTestCase."""

    needs_programs = ("probe.exe", "quillo.exe")

    def install_quillo(self) -> Path:
        return self.session.install(self.program("quillo.exe"))  # type: ignore[attr-defined]

    def start_quillo(self, exe: Path, pointer_x: int) -> subprocess.Popen:
        """Starts the program with the pointer at `pointer_x`, where a new line would show."""
        self.display.move_pointer(pointer_x, 400)
        return self.session.start(exe)

    def start_quillo_on(self, layout: "str | harness.Layout | None", settings: bytes | None,
                        pointer: tuple[int, int] = (640, 400)) -> tuple[Path, subprocess.Popen]:
        """quillo.exe in the session's folder with `settings` as its settings file (None: none,
        a first start), started once the session sees the monitors of `layout` (None: as they
        are), with the pointer at `pointer` (Windows coordinates), where a new line would show.
        Returns the program's path and its process."""
        if layout is not None:
            self.use_layout(layout)  # type: ignore[attr-defined]
        exe = self.install_quillo()
        if settings is not None:
            (exe.parent / SETTINGS_FILE).write_bytes(settings)
        self.display.move_pointer(*pointer)
        return exe, self.session.start(exe)

    def wait_running(self, process: subprocess.Popen, lines: list[Line]) -> dict[Line, dict]:
        """Waits until `lines` show and the tray holds the program's icon; fails at once when
        the program ends meanwhile."""
        def ready():
            self.assert_alive(process)
            windows = self.line_windows()
            found = {line: find_line_window(windows, line) for line in lines}
            if all(found.values()) and self.tray_icons():
                return found
            return None
        return self.wait_for(ready, f"quillo.exe running with {len(lines)} lines and its icon")

    def assert_alive(self, process: subprocess.Popen) -> None:
        if process.poll() is not None:
            raise AssertionError(f"quillo.exe ended with exit code {process.returncode}\n"
                                 + self.session.logs())

    def tray_icons(self) -> list[dict]:
        """The icons in Wine's tray window (of every program of the session)."""
        return self.session.tray_icons()

    def tray_tip(self) -> str:
        """The tip Wine's tray shows while the pointer rests on the first icon."""
        tray = self.session.windows(harness.WINE_TRAY_CLASS)
        owners = {w["hwnd"] for w in tray} | {icon["hwnd"] for icon in self.tray_icons()}
        self.display.move_pointer(harness.SCREEN_WIDTH - 1, harness.SCREEN_HEIGHT - 1)
        self.display.move_pointer(*FIRST_TRAY_ICON)

        def shown():
            tips = [t for t in self.session.probe("tooltips")
                    if t["visible"] and t["owner"] in owners and t["text"]]
            return tips[0]["text"] if tips else None
        return self.wait_for(shown, "the tray icon's tip")

    def close_main_form(self) -> None:
        """WM_CLOSE to the main form, as the program's exit commands close it."""
        self.session.probe("close", MAIN_FORM_CLASS)

    def wait_exit(self, process: subprocess.Popen, timeout: float = 30) -> int:
        try:
            return process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"quillo.exe still runs {timeout:g} s after it was asked to end"
                                 f"\n{self.session.logs()}") from None

    def error_box(self) -> tuple[dict, str, list[str]]:
        """The box that is open: the window, its text and its buttons' texts."""
        box = self.wait_for(lambda: self.session.visible_windows(DIALOG_CLASS), "an error box")[0]
        controls = self.session.probe("children", box["hwnd"])
        texts = [c["text"] for c in controls if c["class"] == "Static" and c["text"]]
        buttons = [c["text"] for c in controls if c["class"] == "Button"]
        return box, "\n".join(texts), buttons

    def dismiss(self, box: dict) -> None:
        self.session.probe("click", box["hwnd"], "OK")
        self.wait_for(lambda: not self.session.visible_windows(DIALOG_CLASS), "the box closed")

    def assert_write_error_box(self, settings: Path, answer: str = EXIT_SAVE_STAY) -> None:
        """The box of an exit whose save of `settings` failed, answered with `answer`: try again,
        end without saving, or stay (the default)."""
        box, text, buttons = self.error_box()
        self.assertEqual(box["caption"], APP_TITLE)
        self.assertEqual(text, write_error(windows_path(settings)) + "\r\n" + EXIT_SAVE_CHOICE)
        self.assertEqual(buttons, list(EXIT_SAVE_BUTTONS))
        self.session.probe("click", box["hwnd"], answer)
        self.wait_for(lambda: not self.session.visible_windows(DIALOG_CLASS), "the box closed")

    def assert_still_running(self, process: subprocess.Popen, lines: list[Line]) -> None:
        """The program goes on: the same lines, usable again, its icon and its main form."""
        self.assert_alive(process)
        windows = self.line_windows()
        self.assertEqual(len(windows), len(lines), "line windows")
        for line in lines:
            window = find_line_window(windows, line)
            self.assertIsNotNone(window, f"{line.name} is gone")
            assert window is not None
            self.wait_for(lambda: not self.session.probe("window", window["hwnd"])["style"]
                          & WS_DISABLED, f"{line.name} enabled again")
        self.assertEqual(len(self.tray_icons()), 1, "the tray icon")
        self.assertEqual(len(self.session.windows(MAIN_FORM_CLASS)), 1, "the main form")
