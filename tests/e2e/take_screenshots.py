#!/usr/bin/env python3
"""Takes the user guide's pictures of quillo.exe under Wine, for scripts/screenshots and for the
test that the guide still shows the program as it is (test_guide_pictures.py, through `take`).

  take_screenshots.py [FOLDER]

Runs the program on a virtual display at 96 dpi with openbox, from settings files written before
each start and with the pointer at fixed places, opens each menu and window the guide shows, and
writes each as a PNG file cut to what it shows (FOLDER, default docs/images): once with Wine
in the Japanese locale (NAME.png, for the guide's Japanese half) and once in an English one
(NAME_en.png, for its English half); the lines on two monitors, which show no text, once. A
run that went through removes the PNG files it did not write and writes pictures.txt beside
them, the versions of the packages that drew them besides the program (tools/guide_pictures.py).
The lines on two monitors need Xorg's dummy driver, as root.

QUILLO_WINDOWS_BUILD_DIR names the Windows build folder (default build/windows).
"""

from __future__ import annotations

import re
import subprocess
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import png  # noqa: E402
from interaction import (LINE_MENU, SETTINGS_FILE, TRAY_MENU, QuilloDesktop,  # noqa: E402
                         settings_bytes, settings_file)
from lines import BOTTOM_OR_RIGHT, FREE, RECTANGLE, ROUND, TRIANGLE, Line  # noqa: E402

sys.path.insert(0, str(harness.ROOT / "tools"))
import guide_pictures  # noqa: E402

BLACK, RED, BLUE, GREEN, ORANGE = 0x000000, 0x0000FF, 0xFF0000, 0x008000, 0x0080FF
MARGIN = 16  # the background kept around what a picture shows
BACKGROUND = (128, 128, 128)  # what lies outside every monitor in the picture of two monitors

# The one desktop of 1280 x 800: two vertical lines and a horizontal one, numbered 1 to 3.
LEFT_LINE = Line("left", True, fat=2, at=200, color=RED, knob_type=TRIANGLE, knob_size=10,
                 placement=FREE, pos=300)
MIDDLE_LINE = Line("middle", True, fat=1, at=560, color=BLACK, knob_type=ROUND, knob_size=10,
                   placement=BOTTOM_OR_RIGHT)
LOW_LINE = Line("low", False, fat=2, at=640, color=GREEN, knob_type=RECTANGLE, knob_size=10,
                placement=BOTTOM_OR_RIGHT)
DESKTOP = [LEFT_LINE, MIDDLE_LINE, LOW_LINE]
# Two of the four hotkeys set, Ctrl+Alt+H and Ctrl+Alt+V: the modifier bits (Control 2, Alt 4)
# above the key code.
EXTRA = [("Distances", 1), ("Snap", 0), ("HotkeyShowHide", (2 | 4) << 8 | 0x48),
         ("HotkeyAddVertical", (2 | 4) << 8 | 0x56), ("HotkeyAddHorizontal", 0), ("HotkeyLock", 0),
         ("StartAtLogon", 0)]

# Two monitors: a 1024 x 768 monitor right of the 1280 x 800 primary, lines on both.
TWO = harness.LAYOUTS["right"]
PRIMARY_WORK, SECOND_WORK = TWO.works
TWO_LINES = [
    Line("primary vertical", True, fat=3, at=500, color=RED, knob_type=TRIANGLE, knob_size=15,
         work_area=PRIMARY_WORK),
    Line("primary horizontal", False, fat=3, at=300, color=BLUE, knob_type=ROUND, knob_size=15,
         work_area=PRIMARY_WORK),
    Line("second vertical", True, fat=3, at=1800, color=GREEN, knob_type=RECTANGLE, knob_size=15,
         placement=FREE, pos=380, work_area=SECOND_WORK),
    Line("second horizontal", False, fat=3, at=500, color=ORANGE, knob_type=TRIANGLE,
         knob_size=15, work_area=SECOND_WORK),
]


def union(*rects: png.Rect) -> png.Rect:
    return (min(r[0] for r in rects), min(r[1] for r in rects),
            max(r[2] for r in rects), max(r[3] for r in rects))


def grown(rect: png.Rect, by: int = MARGIN) -> png.Rect:
    return rect[0] - by, rect[1] - by, rect[2] + by, rect[3] + by


class Pictures(QuilloDesktop, harness.WineTestCase):
    """Each picture method shows something and saves it; they run in the order they appear.
    The program speaks Japanese here, and each picture keeps its plain name."""

    window_manager = True
    folder: Path
    written: list[str] = []
    # What the pictures of this language are named with after their name, and the buttons that
    # close the dialogs.
    suffix = ""
    cancel = "キャンセル"
    info_ok = "Ok"

    def setUp(self) -> None:
        super().setUp()
        # A caret that does not blink, so that a field with the focus looks the same in every
        # picture.
        self.session.close()
        subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v",
                        "CursorBlinkRate", "/t", "REG_SZ", "/d", "-1", "/f"],
                       env=self.session.env(), check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        harness.wineserver(self.session.prefix, "-w", timeout=120)
        self.session.keep_alive()

    def start_with(self, lines: list[Line], extra: list[tuple[str, int]] | None = None) -> None:
        """Starts the program with `lines` in its settings file, and the section Extra."""
        exe = self.session.install(self.program("quillo.exe"))
        data = settings_file(lines)
        if extra is not None:
            data += settings_bytes([("Extra", [(key, str(value)) for key, value in extra])])
        (exe.parent / SETTINGS_FILE).write_bytes(data)
        self.quillo = self.session.start(exe)
        self.wait_for_lines(lines)
        self.tray_icon()

    # Saving

    def save(self, name: str, rect: png.Rect, image: harness.Image | None = None) -> None:
        """The screen inside `rect` as NAME.png, once the program has drawn it all."""
        if image is None:
            image = self.finished(rect)
        name += self.suffix
        png.write(self.folder / f"{name}.png", image)
        self.written.append(f"{name}.png")
        print(f"  {name}.png  {image.width} x {image.height}", flush=True)

    def finished(self, rect: png.Rect) -> harness.Image:
        """The screen inside `rect` once it has stopped changing: menus and dialogs draw in
        steps, and two pictures alike in a row are the finished one."""
        previous = None
        deadline = time.monotonic() + 10
        while True:
            time.sleep(0.3)
            image = png.crop(self.display.screenshot(), rect)
            if image == previous or time.monotonic() > deadline:
                return image
            previous = image

    def visible(self, window_class: str) -> dict:
        return self.wait_for(lambda: self.session.visible_windows(window_class),
                             f"a window of class {window_class}")[0]

    def active(self, window_class: str) -> dict:
        """The dialog of that class, shown and active, so that its title bar always looks the
        same: a click on its title bar activates it where the window manager has not yet."""
        dialog = self.visible(window_class)
        left, top, right, bottom = dialog["rect"]

        def in_front() -> bool:
            """Active for the program and for the window manager, which draws its title bar."""
            if (self.session.probe("foreground") or {}).get("hwnd") != dialog["hwnd"]:
                return False
            result = subprocess.run(["xdotool", "getactivewindow", "getwindowgeometry"],
                                    env=self.display.env(), capture_output=True, text=True)
            found = re.search(r"Position: (-?\d+),(-?\d+)", result.stdout)
            if result.returncode != 0 or found is None:
                return False
            x, y = self.display.layout.to_windows(int(found.group(1)), int(found.group(2)))
            return left <= x < right and top <= y < bottom
        try:
            harness.wait_until(in_front, "the dialog active", timeout=3)
        except AssertionError:
            self.click(((left + right) // 2, top + 8))
            self.wait_for(in_front, f"the dialog {window_class} active")
        return dialog

    def wait_gone(self, window_class: str) -> None:
        self.wait_for(lambda: not self.session.visible_windows(window_class),
                      f"no window of class {window_class}")

    def menu_rect(self) -> png.Rect:
        menus = [w for w in self.session.windows("#32768") if w["visible"]]
        return tuple(menus[0]["rect"])  # type: ignore[return-value]

    def line_rect(self, line: Line, along: tuple[int, int]) -> png.Rect:
        """A stretch of the line's window between two points along it."""
        left, top, right, bottom = self.wait_for_lines([line])[line]["rect"]
        if line.vertical:
            return left, along[0], right, along[1]
        return along[0], top, along[1], bottom

    def close_dialog(self, window_class: str, button: str) -> None:
        dialog = self.visible(window_class)
        self.click_control(self.control(dialog, "Button", button))
        self.wait_gone(window_class)

    def dismiss_menu(self) -> None:
        """Closes the open menu with a click on the bare desktop."""
        self.click((1000, 120))
        self.wait_for(self.no_menu, "the menu closed")

    def rest_pointer(self) -> None:
        """The pointer away from every line and window, so that no hint shows."""
        self.display.move_pointer(1279, 799)

    # The pictures

    def picture_desktop(self) -> None:
        self.start_with(DESKTOP, EXTRA)
        self.rest_pointer()
        time.sleep(0.5)

        # A line's hint with the distances to its neighbours.
        on = (LEFT_LINE.at + 1, 140)
        self.wait_for_hint((on[0], on[1] - 10), on, "X = 200  ← 200 | 358 →")
        tips = [t for t in self.session.probe("tooltips") if t["visible"] and t["text"]]
        self.save("line_hint", grown(union(tuple(tips[0]["rect"]),
                                           self.line_rect(LEFT_LINE, (100, 200)))))
        self.rest_pointer()

        # A line's context menu.
        self.line_menu((LEFT_LINE.at + 1, 220))
        self.save("line_menu",
                  grown(union(self.menu_rect(), self.line_rect(LEFT_LINE, (180, 240)))))
        self.dismiss_menu()

        # The line settings dialog, then its colour popup and the popup with the colour comb.
        self.choose(self.line_menu((LEFT_LINE.at + 1, 220)), LINE_MENU, "線の設定...")
        dialog = self.active("TfrmLineOption")
        self.rest_pointer()
        dialog_rect = tuple(dialog["rect"])
        context = self.line_rect(LEFT_LINE, (dialog_rect[1] - 40, dialog_rect[3] + 40))
        self.save("line_settings", grown(union(dialog_rect, context)))
        picker = self.control(dialog, "QuilloControl", "")
        left, top, _, _ = picker["rect"]
        self.click((left + 20, top + 8))
        popup = self.visible("TColorPopup")
        self.rest_pointer()
        self.save("color_popup", grown(union(dialog_rect, tuple(popup["rect"]))))
        self.click((popup["rect"][0] + 40, popup["rect"][1] + 109))  # "その他の色...", "More colors..."
        comb = self.wait_for(
            lambda: next((w for w in self.session.visible_windows("TColorPopup")
                          if w["rect"][3] > popup["rect"][3]), None),
            "the popup with the colour comb")
        self.rest_pointer()
        self.save("color_comb", grown(union(dialog_rect, tuple(comb["rect"]))))
        self.display.xdotool("key", "Escape")
        self.wait_gone("TColorPopup")
        self.close_dialog("TfrmLineOption", self.cancel)

        # The dialog "位置".
        self.choose(self.line_menu((LEFT_LINE.at + 1, 220)), LINE_MENU, "位置...")
        dialog = self.active("TfrmPosition")
        self.rest_pointer()
        dialog_rect = tuple(dialog["rect"])
        self.save("position", grown(dialog_rect, 24))
        self.close_dialog("TfrmPosition", self.cancel)

        # The tray menu, beside the icon in the system tray window.
        self.click(self.tray_icon(), button=3)
        self.wait_for_menu(TRAY_MENU)
        tray = tuple(self.session.visible_windows(harness.WINE_TRAY_CLASS)[0]["rect"])
        self.save("tray_menu", grown(union(self.menu_rect(), tray)))
        self.dismiss_menu()

        # The dialogs opened from the tray menu, each over the lines. The menus are clicked by
        # their items' places, which are the same in both languages, named here in Japanese.
        for command, window_class, name, close in (
                ("全般的な設定...", "TfrmGeneralOption", "general_settings", self.cancel),
                ("拡張設定...", "TfrmExtraOption", "extra_settings", self.cancel),
                ("バージョン情報...", "TfrmAbout", "about", "OK")):
            self.tray_command(command)
            dialog = self.active(window_class)
            self.rest_pointer()
            self.save(name, grown(tuple(dialog["rect"]), 24))
            self.close_dialog(window_class, close)

        # The information window, its second row chosen and that line blue; the picture is
        # taken when two openings agree, so that it shows what every opening shows.
        pictures: list[harness.Image] = []
        for _ in range(6):
            self.tray_command("情報...")
            info = self.active("TfrmInfo")
            info_rect = tuple(info["rect"])
            header = next(c for c in self.controls(info) if c["class"] == "SysHeader32")
            self.click((header["rect"][0] + 48, header["rect"][3] + 24))
            # Above the window and the frame a window manager draws around it, which the
            # line leaves out while the window is open.
            above = (MIDDLE_LINE.at, info_rect[1] - 12)
            self.wait_for(lambda: self.display.screenshot().pixel(*above) == (0, 0, 255),
                          "the second line blue")
            self.display.move_pointer(700, 500)
            self.wait_for(
                lambda: {"X = 700", "Y = 500"} <= {c["text"] for c in self.controls(info)},
                "the cursor coordinates")
            pictures.append(self.finished(grown(union(info_rect, self.line_rect(
                LEFT_LINE, (info_rect[1], info_rect[3]))))))
            self.close_dialog("TfrmInfo", self.info_ok)
            if len(pictures) > 1 and pictures[-1] == pictures[-2]:
                break
        else:
            self.fail("no two openings of the information window looked alike")
        self.save("info_window", (0, 0, 0, 0), pictures[-1])


class EnglishPictures(Pictures):
    """The same pictures of the program started in English, named NAME_en.png."""

    locale = harness.ENGLISH_LOCALE
    suffix = "_en"
    cancel = "Cancel"
    info_ok = "OK"


class TwoMonitorPictures(Pictures):
    monitors = TWO

    def picture_two_monitors(self) -> None:
        self.use_layout(TWO)
        self.start_with(TWO_LINES)
        self.rest_pointer()
        left, top, right, bottom = TWO.virtual_screen
        image = self.finished((left, top, right, bottom))
        # What lies outside every monitor is no part of the desktop.
        for monitor in TWO.monitors:
            if monitor[3] < bottom:
                image = png.fill(image, (monitor[0], monitor[3], monitor[2], bottom), BACKGROUND)
        # The seam between the monitors.
        image = png.fill(image, (1279, top, 1281, bottom), BACKGROUND)
        self.save("two_monitors", (left, top, right, bottom), png.shrink(image, 2))


def take(folder: Path) -> tuple[unittest.TestResult, list[str]]:
    """Takes every picture of the guide into FOLDER; returns the run's result and the names of the
    PNG files written, in the order they were taken."""
    folder.mkdir(parents=True, exist_ok=True)
    Pictures.folder = folder
    Pictures.written = []
    loader = unittest.TestLoader()
    loader.testMethodPrefix = "picture"
    suite = unittest.TestSuite([loader.loadTestsFromTestCase(Pictures),
                                loader.loadTestsFromTestCase(EnglishPictures),
                                unittest.TestSuite([TwoMonitorPictures("picture_two_monitors")])])
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    return result, list(Pictures.written)


def main() -> int:
    harness.install_signal_cleanup()
    folder = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else harness.ROOT / "docs" / "images"
    started = time.monotonic()
    result, written = take(folder)
    print(f"[pictures: {time.monotonic() - started:.1f} s]")
    if not result.wasSuccessful() or result.skipped:
        print("screenshots: not every picture was taken; the folder keeps its record",
              file=sys.stderr)
        return 1
    for old in sorted(folder.glob("*.png")):
        if old.name not in written:
            old.unlink()
            print(f"  removed {old.name}")
    versions = guide_pictures.installed_versions()
    (folder / guide_pictures.RECORD_NAME).write_text(guide_pictures.record_text(versions),
                                                    encoding="utf-8")
    drawn = ", ".join(f"{package} {version}" for package, version in versions.items())
    print(f"screenshots: {len(written)} pictures in {folder}, drawn with {drawn}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
