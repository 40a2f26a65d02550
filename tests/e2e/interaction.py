"""quillo.exe on the virtual desktop, driven by real input through xdotool: a settings file
written before the start, its line windows and their hints, popup menus read from the screen,
the tray icon, the program's message boxes and a window of another program that counts the
presses it receives."""

from __future__ import annotations

import contextlib
import json
import os
import re
import subprocess
import time
from collections import Counter
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Iterator

import harness
from lines import Line, LineChecks
from settings import Sections, read_sections, settings_bytes  # noqa: F401 (shared)

SETTINGS_FILE = "Tervo.Ini"
APP_WINDOW_CLASS = "QuilloApp"
LINE_CLASS = "TfrmLine"
MENU_CLASS = "#32768"
DIALOG_CLASS = "#32770"
WS_MINIMIZE = 0x20000000
DOUBLE_CLICK_TIME = 0.55  # GetDoubleClickTime() under Wine, 500 ms, and a little more

# With no XEmbed tray on the display, Wine's explorer shows the icons in a window of its own;
# the first icon's square spans about (5, 24) to (21, 40).
TRAY_ICON = (13, 32)

# The text items of the popup menus, top to bottom (separators left out).
LINE_MENU = ("線の設定...", "位置...", "線の向き", "線の追加", "最小化", "この線を消す", "終了")
TRAY_MENU = ("全般的な設定...", "線の追加", "ロック", "最小化", "すべての線を消す",
             "データファイル", "情報...", "拡張設定...", "バージョン情報...", "終了")

EXIT_QUESTION = ("Quilloを終了しますか？\r\n\r\nはい：Quilloを終了する。\r\n"
                 "いいえ：線を消してQuilloは終了しない。トレイに常駐する。")
YES, NO = "はい(&Y)", "いいえ(&N)"


# --------------------------------------------------------------------------------------------
# The settings file


def line_keys(line: Line) -> dict[str, int]:
    """The twelve keys of a line section that make the program show `line`."""
    return {"Color": line.color, "Fat": line.fat, "Aspect": 0 if line.vertical else 1,
            "ShowKnob": int(line.show_knob), "KnobType": line.knob_type,
            "KnobSize": line.knob_size, "HKnobPosType": line.placement, "HKnobPos": line.pos,
            "VKnobPosType": line.placement, "VKnobPos": line.pos,
            "X": line.at if line.vertical else line.work_area[0],
            "Y": line.work_area[1] if line.vertical else line.at}


def settings_file(lines: list[Line], general: dict[str, int] | None = None) -> bytes:
    """A settings file that restores `lines` at the start; `general` adds to or replaces the
    keys of the General section."""
    keys = {"AppHook": 0, "SaveIni": 1, "ZeroIni": 0, "LockUse": 0, **(general or {})}
    sections: Sections = [("General", [(k, str(v)) for k, v in keys.items()]),
                          ("LineCommon", [("LineCount", str(len(lines)))])]
    for number, line in enumerate(lines, 1):
        sections.append((f"Line{number:04d}", [(k, str(v)) for k, v in line_keys(line).items()]))
    return settings_bytes(sections)


# --------------------------------------------------------------------------------------------
# Popup menus on the screen


@dataclass
class Menu:
    """An open popup menu: its window and the rows of each text item, top to bottom."""
    rect: tuple[int, int, int, int]
    items: list[tuple[int, int]]  # first and last screen row of each item's text
    background: tuple[int, int, int]

    def point(self, index: int) -> tuple[int, int]:
        """A point on the item's text, where a click chooses it."""
        top, bottom = self.items[index]
        return self.rect[0] + 30, (top + bottom) // 2


def read_menu(image: harness.Image, rect: list[int] | tuple[int, int, int, int]) -> Menu:
    """The items of a menu from its pixels: inside the one-pixel border, a row with a few marks
    belongs to an item's text, a row marked across most of the width is a separator line, and
    the rows of one item's text lie together."""
    left, top, right, bottom = rect
    inner = [(x, y) for y in range(top + 1, bottom - 1) for x in range(left + 1, right - 1)]
    background = Counter(image.pixel(x, y) for x, y in inner).most_common(1)[0][0]
    width = right - left - 2
    items: list[tuple[int, int]] = []
    for y in range(top + 1, bottom - 1):
        marks = sum(1 for x in range(left + 1, right - 1) if image.pixel(x, y) != background)
        if 0 < marks < width * 0.6:
            if items and y - items[-1][1] <= 3:
                items[-1] = (items[-1][0], y)
            else:
                items.append((y, y))
    return Menu((left, top, right, bottom), items, background)


def check_marked(image: harness.Image, menu: Menu, index: int) -> bool:
    """Whether the item shows a check mark: marks in the column left of the texts."""
    top, bottom = menu.items[index]
    left = menu.rect[0]
    return any(image.pixel(x, y) != menu.background
               for y in range(top, bottom + 1) for x in range(left + 2, left + 15))


# --------------------------------------------------------------------------------------------
# Test cases


class QuilloDesktop(LineChecks):
    """quillo.exe and real input for a harness.WineTestCase."""

    needs_programs = ("probe.exe", "quillo.exe")

    quillo: subprocess.Popen

    # Starting and ending

    def start_quillo(self, lines: list[Line], general: dict[str, int] | None = None,
                     wine_debug: str | None = None) -> dict[Line, dict]:
        """Starts the program with `lines` saved in its settings file; the line windows.
        `wine_debug`: Wine's trace channels for it (Session.start), by default those
        QUILLO_E2E_WINEDEBUG names, if any."""
        exe = self.session.install(self.program("quillo.exe"))  # type: ignore[attr-defined]
        (exe.parent / SETTINGS_FILE).write_bytes(settings_file(lines, general))
        if wine_debug is None:
            wine_debug = os.environ.get("QUILLO_E2E_WINEDEBUG")
        self.quillo = self.session.start(exe, wine_debug=wine_debug)
        windows = self.wait_for_lines(lines)
        # The start ends with the tray icon. Wine's own tray window appears with the first icon,
        # and openbox gives a new window the keyboard focus: a line clicked before that loses it.
        self.tray_icon()
        return windows

    def settings_path(self) -> Path:
        return self.session.folder / SETTINGS_FILE

    def assert_running(self) -> None:
        if self.quillo.poll() is not None:
            raise AssertionError(f"quillo.exe ended with exit code {self.quillo.returncode}\n"
                                 + self.session.logs())

    def wait_exit(self, timeout: float = 30) -> int:
        try:
            return self.quillo.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"quillo.exe still runs after {timeout:g} s\n"
                                 + self.session.logs()) from None

    # Windows

    def controls(self, dialog: dict) -> list[dict]:
        """A dialog's child controls: class, text, rectangle, state."""
        return self.session.probe("children", dialog["hwnd"])  # type: ignore[return-value]

    def control(self, dialog: dict, cls: str, text: str) -> dict:
        """The one control of the dialog with that class and text."""
        found = [c for c in self.controls(dialog) if c["class"] == cls and c["text"] == text]
        self.assertEqual(len(found), 1, f"{cls} {text!r} in {self.controls(dialog)}")  # type: ignore[attr-defined]
        return found[0]

    def click_control(self, control: dict) -> None:
        left, top, right, bottom = control["rect"]
        self.click(((left + right) // 2, (top + bottom) // 2))

    def window(self, hwnd: int) -> dict:
        return self.session.probe("window", hwnd)  # type: ignore[return-value]

    def app_window(self) -> dict:
        return self.session.probe("window", APP_WINDOW_CLASS)  # type: ignore[return-value]

    def all_line_windows(self) -> list[dict]:
        """Every line window, shown or hidden."""
        return self.session.windows(LINE_CLASS)

    def wait_for_rect(self, hwnd: int, rect: list[int], what: str) -> dict:
        return self.wait_for(lambda: (w := self.window(hwnd))["rect"] == rect and w, what)

    def assert_stays(self, condition: Callable[[], object], what: str,
                     seconds: float = 0.8) -> None:
        """`condition` holds now and for `seconds`: for what must not happen after an input
        the program answers within a few hundred milliseconds when it does react."""
        deadline = time.monotonic() + seconds
        while True:
            if not condition():
                self.fail(f"no longer true: {what}")
            if time.monotonic() >= deadline:
                return
            time.sleep(0.05)

    # Input

    def x_focus_rect(self) -> list[int] | None:
        """The screen rectangle of the X window that has the keyboard focus, if any."""
        result = subprocess.run(["xdotool", "getwindowfocus", "getwindowgeometry"],
                                env=self.display.env(), capture_output=True, text=True)
        numbers = re.findall(r"Position: (-?\d+),(-?\d+).*?Geometry: (\d+)x(\d+)",
                             result.stdout, re.S)
        if result.returncode != 0 or not numbers:
            return None
        x, y, w, h = map(int, numbers[0])
        return [x, y, x + w, y + h]

    def x_window_at(self, rect: list[int]) -> str | None:
        """The id of a mapped X window of the program's with exactly this screen rectangle."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quillo$"],
                               env=self.display.env(), capture_output=True, text=True)
        for window in found.stdout.split():
            geometry = subprocess.run(["xdotool", "getwindowgeometry", window],
                                      env=self.display.env(), capture_output=True, text=True)
            numbers = re.findall(r"Position: (-?\d+),(-?\d+).*?Geometry: (\d+)x(\d+)",
                                 geometry.stdout, re.S)
            if numbers:
                x, y, w, h = map(int, numbers[0])
                if [x, y, x + w, y + h] == rect:
                    return window
        return None

    def wait_managed(self, hwnd: int) -> None:
        """Under a window manager, waits until it has taken the line that a click activated: Wine
        maps the line's X window anew for it, and a press made meanwhile would be lost."""
        if not self.window_manager:  # type: ignore[attr-defined]
            return

        def managed() -> bool:
            window = self.x_window_at(self.window(hwnd)["rect"])
            if window is None:
                return False
            state = subprocess.run(["xprop", "-id", window, "WM_STATE"], env=self.display.env(),
                                   capture_output=True, text=True)
            return "Normal" in state.stdout
        self.wait_for(managed, "the window manager managing the clicked line")

    def press_apart(self, button: int, point: tuple[int, int]) -> None:
        """Waits, where needed, until a press of `button` at `point` can no longer make a double
        click with the previous press of that button: the platform pairs two presses within the
        double-click time and a few pixels of each other, on the tray icon as anywhere."""
        presses: dict[int, tuple[float, tuple[int, int]]] = self.__dict__.setdefault("_presses", {})
        if button in presses:
            when, (x, y) = presses[button]
            if abs(x - point[0]) <= 4 and abs(y - point[1]) <= 4:
                time.sleep(max(0.0, when + DOUBLE_CLICK_TIME - time.monotonic()))
        presses[button] = (time.monotonic(), point)

    @contextlib.contextmanager
    def button_held(self, button: int = 1) -> Iterator[None]:
        self.press_apart(button, self.display.pointer())
        self.display.xdotool("mousedown", button)
        try:
            yield
        finally:
            self.display.xdotool("mouseup", button)

    @contextlib.contextmanager
    def dragging(self, hwnd: int) -> Iterator[None]:
        """Holds the left button down on the window under the pointer, from the moment the window
        has taken the press, which gives it the mouse capture, until the block ends. The program
        takes the pointer's position when it handles the press as the start of the drag; under
        Wine the first press on an inactive line is handled only after the activation, by which
        time a quick first step would already have been taken."""
        with self.button_held():
            self.wait_for(lambda: self.session.probe("input", hwnd)["capture"] == hwnd,
                          "the window holding the mouse capture")
            yield

    @contextlib.contextmanager
    def key_held(self, key: str) -> Iterator[None]:
        self.display.xdotool("keydown", key)
        try:
            yield
        finally:
            self.display.xdotool("keyup", key)

    def click(self, point: tuple[int, int], button: int = 1, repeat: int = 1) -> None:
        self.press_apart(button, point)
        self.display.move_pointer(*point)
        if repeat == 1:
            self.display.xdotool("click", button)
        else:
            # Well inside the double-click time of 500 ms.
            self.display.xdotool("click", "--repeat", repeat, "--delay", 100, button)

    # Hints

    def wait_for_hint(self, near: tuple[int, int], on: tuple[int, int], text: str) -> None:
        """Moves the pointer from `near` to `on`, both on the line, and waits until the line's
        hint shows `text`: it shows once the pointer has rested for the hint delay."""
        self.display.move_pointer(*near)
        self.display.move_pointer(*on)
        app = self.app_window()["hwnd"]

        def shown():
            return [t["text"] for t in self.session.probe("tooltips")
                    if t["visible"] and t["owner"] == app]
        self.wait_for(lambda: shown() == [text], f'the hint "{text}"')

    # Menus

    def wait_for_menu(self, captions: tuple[str, ...]) -> Menu:
        """The one open popup menu, once it is drawn with as many items as `captions`."""
        seen: list[object] = []

        def drawn():
            menus = [w for w in self.session.windows(MENU_CLASS) if w["visible"]]
            if len(menus) != 1:
                seen[:] = [f"{len(menus)} menus"]
                return None
            menu = read_menu(self.display.screenshot(), menus[0]["rect"])
            seen[:] = [menu]
            return menu if len(menu.items) == len(captions) else None
        try:
            return self.wait_for(drawn, f"a menu of {len(captions)} items")
        except AssertionError as error:
            raise AssertionError(f"{error}\nlast seen: {seen}") from None

    def no_menu(self) -> bool:
        return not [w for w in self.session.windows(MENU_CLASS) if w["visible"]]

    def choose(self, menu: Menu, captions: tuple[str, ...], caption: str) -> tuple[int, int]:
        """Clicks the item; returns the point clicked."""
        point = menu.point(captions.index(caption))
        self.click(point)
        self.wait_for(self.no_menu, f'the menu closed after "{caption}"')
        return point

    def line_menu(self, point: tuple[int, int]) -> Menu:
        """Opens a line's context menu with a right click at `point`."""
        self.click(point, button=3)
        return self.wait_for_menu(LINE_MENU)

    def tray_icon(self) -> tuple[int, int]:
        """The middle of the program's icon in Wine's tray, once the program has put it there:
        the icon comes after the lines at start, and later still on a loaded machine."""
        icons = self.wait_for(self.session.tray_icons, "the program's tray icon")
        left, top, right, bottom = icons[0]["rect"]
        return (left + right) // 2, (top + bottom) // 2

    def tray_menu(self) -> Menu:
        self.click(self.tray_icon(), button=3)
        return self.wait_for_menu(TRAY_MENU)

    def tray_command(self, caption: str) -> None:
        self.choose(self.tray_menu(), TRAY_MENU, caption)

    # Message boxes

    def wait_for_box(self) -> tuple[dict, list[dict]]:
        """The open message box and its controls."""
        box = self.wait_for(lambda: self.session.visible_windows(DIALOG_CLASS), "a message box")[0]
        return box, self.session.probe("children", box["hwnd"])  # type: ignore[return-value]

    def press_button(self, controls: list[dict], text: str) -> None:
        """Clicks the box's button with the mouse."""
        button = next(c for c in controls if c["class"] == "Button" and c["text"] == text)
        left, top, right, bottom = button["rect"]
        self.click(((left + right) // 2, (top + bottom) // 2))
        self.wait_for(lambda: not self.session.visible_windows(DIALOG_CLASS), "the box closed")

    # Another program's window

    def start_recorder(self, rect: tuple[int, int, int, int], color: int) -> int:
        """An ordinary window of another program that counts the presses it receives."""
        _, shown = self.session.start_probe("recorder", *rect, color)
        return shown["hwnd"]

    def presses(self, hwnd: int) -> dict[str, int]:
        return json.loads(self.window(hwnd)["caption"])
