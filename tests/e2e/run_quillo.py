#!/usr/bin/env python3
"""Runs quillo.exe under Wine for scripts/run.

With $DISPLAY: on that display, until the program ends. Without: on a virtual display of its own;
once the first line window shows, saves a screenshot and ends the program.

  run_quillo.py EXE SCREENSHOT

WINEPREFIX names the Wine prefix; one that does not exist yet is made with the Japanese font
configured. The program runs from a folder of its own beside the screenshot (its settings file
is written beside it).
"""

import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402


def prepare_prefix(prefix: Path, display: str) -> None:
    if prefix.exists():
        return
    print(f"run: making the Wine prefix {prefix} (once, about 20 s)")
    harness.make_template_prefix(prefix, display)


def install(exe: Path, folder: Path) -> Path:
    folder.mkdir(parents=True, exist_ok=True)
    target = folder / exe.name
    shutil.copy2(exe, target)
    return target


def line_window(display: harness.Display) -> dict | None:
    """A mapped X window of Wine's named "Quillo", as thin as a line and as long as the screen
    (the program's hidden application window bears the same name)."""
    for window in display.mapped_windows():
        thin = min(window["width"], window["height"]) <= 40
        spanning = (window["width"] == harness.SCREEN_WIDTH or
                    window["height"] == harness.SCREEN_HEIGHT)
        if window["name"] == "Quillo" and thin and spanning:
            return window
    return None


def whole_line_painted(display: harness.Display, window: dict) -> bool:
    """The line part runs along the window's left edge (vertical) or top edge (horizontal):
    painted when none of its pixels shows the background any more."""
    image = display.screenshot()
    if window["height"] > window["width"]:
        pixels = ((window["x"], y) for y in range(window["y"], window["y"] + window["height"]))
    else:
        pixels = ((x, window["y"]) for x in range(window["x"], window["x"] + window["width"]))
    return all(0 <= x < image.width and 0 <= y < image.height and
               image.pixel(x, y) != harness.WHITE for x, y in pixels)


def run_on_own_display(exe: Path, prefix: Path, screenshot: Path) -> int:
    with harness.virtual_display() as display:
        prepare_prefix(prefix, display.name)
        env = harness.wine_env(prefix, display.name)
        log = screenshot.with_suffix(".log")
        # The first line shows at the pointer's x.
        display.move_pointer(harness.SCREEN_WIDTH // 2, harness.SCREEN_HEIGHT // 2)
        with open(log, "wb") as out:
            process = subprocess.Popen(["wine", str(exe)], cwd=str(exe.parent), env=env,
                                       stdout=out, stderr=subprocess.STDOUT)
        try:
            window = harness.wait_until(lambda: process.poll() is not None or
                                        line_window(display),
                                        "the first line window of quillo.exe", timeout=60)
            if not isinstance(window, dict):
                print(f"run: quillo.exe ended with code {process.returncode} before a line "
                      f"showed; its output is in {log}", file=sys.stderr)
                return 1
            # Away from the line, so that its hint does not cover it in the picture.
            display.move_pointer(harness.SCREEN_WIDTH - 1, harness.SCREEN_HEIGHT - 1)
            harness.wait_until(lambda: whole_line_painted(display, window),
                               "the whole line painted", timeout=30)
            subprocess.run(["import", "-window", "root", str(screenshot)], env=display.env(),
                           check=True, timeout=60)
            print(f"run: a line shows at x={window['x']}, y={window['y']} "
                  f"({window['width']} x {window['height']})")
            print(f"run: screenshot saved to {screenshot}")
            return 0
        finally:
            harness.wineserver(prefix, "-k")
            harness._terminate(process)


def run_on_display(exe: Path, prefix: Path, display: str) -> int:
    prepare_prefix(prefix, display)
    env = harness.wine_env(prefix, display)
    print(f"run: quillo.exe on {display}; it lives in the notification area (Wine's system tray "
          "window); end it from the tray menu")
    return subprocess.run(["wine", str(exe)], cwd=str(exe.parent), env=env).returncode


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    harness.install_signal_cleanup()
    exe, screenshot = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    prefix = Path(os.environ.get("WINEPREFIX", screenshot.parent / "wineprefix")).resolve()
    installed = install(exe, screenshot.parent / "run")
    display = os.environ.get("DISPLAY")
    if display:
        return run_on_display(installed, prefix, display)
    return run_on_own_display(installed, prefix, screenshot)


if __name__ == "__main__":
    sys.exit(main())
