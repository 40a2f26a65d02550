#!/usr/bin/env python3
"""Many per-window switches of quillo.exe under Wine with real input: three windows of another
program, each with a set of lines of its own, clicked in a random order. After every switch the
screen shows exactly the set of the window clicked and the file of the window left holds exactly
that window's set; every tenth switch a line is added to the set on the screen (a double click on
the tray icon), so the sets change on the way. At the end there is one file per window, each
with its lines, and nothing else in the folder temp.

QUILLO_SWITCHES=N sets the number of switches (default 30; scripts/reliability runs 1000) and
QUILLO_SWITCH_RANDOM the random order; the figures are printed at the end."""

import os
import random
import sys
import time
from collections import Counter
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from folder_events import IN_OPEN, FolderEvents  # noqa: E402
from interaction import LINE_CLASS, TRAY_ICON, QuilloDesktop, settings_bytes  # noqa: E402
from program import LINE_KEYS, SETTINGS_FILE  # noqa: E402
from settings import read_sections  # noqa: E402
from test_per_window import centre, temp_name  # noqa: E402

# Clear of every line, so that the clicks reach the windows.
WINDOWS = {"A": ((600, 100, 800, 300), 0x008000), "B": ((850, 320, 1050, 480), 0xC08040),
           "C": ((1000, 540, 1200, 740), 0x4080C0)}
ADD_EVERY = 10
# Where lines are added: across the tray icon, apart enough for the next double click to miss
# the lines already there.
ADD_OFFSETS = (-6, -2, 2, 6)

Key = tuple[str, int]  # a vertical line by its left edge, a horizontal one by its top edge


def line(vertical: bool, at: int, number: int) -> dict[str, int]:
    return {"Color": (number * 2654435761) & 0xFFFFFF, "Fat": 1 + number % 3,
            "Aspect": 0 if vertical else 1, "ShowKnob": 1, "KnobType": number % 3,
            "KnobSize": 5 + 5 * (number % 3), "HKnobPosType": 1, "HKnobPos": 100,
            "VKnobPosType": 1, "VKnobPos": 100, "X": at if vertical else 0,
            "Y": 0 if vertical else at}


# The sets the windows start with: vertical lines left of every window, and one horizontal line
# each, off the windows' middles and the tray icon.
FIRST_SETS = {
    "A": [line(True, x, i) for i, x in enumerate((100, 140, 180))] + [line(False, 310, 3)],
    "B": [line(True, x, i) for i, x in enumerate((220, 250, 280, 310, 340))]
    + [line(False, 500, 5)],
    "C": [line(True, x, i) for i, x in enumerate((400, 430, 460, 490))] + [line(False, 770, 4)],
}


def key_of(stored: dict[str, int]) -> Key:
    return ("v", stored["X"]) if stored["Aspect"] == 0 else ("h", stored["Y"])


def set_file(lines: list[dict[str, int]]) -> bytes:
    sections = [("LineCommon", [("LineCount", str(len(lines)))])]
    for number, stored in enumerate(lines, 1):
        sections.append((f"Line{number:04d}", [(k, str(stored[k])) for k in LINE_KEYS]))
    return settings_bytes(sections)


def keys_in_file(path: Path) -> Counter:
    """The lines of a set file, as the program reads them: LineCount sections from Line0001."""
    sections = read_sections(path)
    count = int(sections["LineCommon"]["LineCount"])
    keys: Counter = Counter()
    for number in range(1, count + 1):
        section = sections[f"Line{number:04d}"]
        keys[("v", int(section["X"])) if section["Aspect"] == "0"
             else ("h", int(section["Y"]))] += 1
    return keys


class WindowSwitchesTest(QuilloDesktop, harness.WineTestCase):

    def shown(self) -> Counter:
        keys: Counter = Counter()
        for window in self.session.windows(LINE_CLASS):
            if window["visible"]:
                left, top, right, bottom = window["rect"]
                keys[("v", left) if bottom - top > right - left else ("h", top)] += 1
        return keys

    def test_many_switches_between_three_windows_lose_no_line(self):
        switches = int(os.environ.get("QUILLO_SWITCHES", "30"))
        chance = random.Random(int(os.environ.get("QUILLO_SWITCH_RANDOM", "20261213")))
        hwnd = {}
        for name, (rect, color) in WINDOWS.items():
            _, shown = self.session.start_probe("own-window", *rect, color, f"Window {name}")
            hwnd[name] = shown["hwnd"]
        exe = self.session.install(self.program("quillo.exe"))
        (exe.parent / SETTINGS_FILE).write_bytes(
            settings_bytes([("General", [("AppHook", "1"), ("SaveIni", "0")])]))
        temp = exe.parent / "temp"
        temp.mkdir()
        files = {name: temp / temp_name(hwnd[name]) for name in WINDOWS}
        expected: dict[str, Counter] = {}
        for name, lines in FIRST_SETS.items():
            files[name].write_bytes(set_file(lines))
            expected[name] = Counter(key_of(stored) for stored in lines)
        added = {name: 0 for name in WINDOWS}
        events = FolderEvents(temp)
        self.addCleanup(events.close)
        self.quillo = self.session.start(exe)
        # The start looks through the folder temp and then begins to watch the active window:
        # a click before that would go unseen.
        self.assertIsNotNone(events.wait(IN_OPEN, "", timeout=60), "the folder temp looked at")
        events.close()

        started = time.monotonic()
        current = "C"  # in front since it was made last; no set shown yet
        lost = checked = again = 0
        for number in range(1, switches + 1):
            target = chance.choice([name for name in WINDOWS if name != current])
            want = expected[target]
            for attempt in range(2):
                self.click(centre(WINDOWS[target][0]))
                try:
                    self.wait_for(lambda: self.assert_running() or self.shown() == want,
                                  f"switch {number}: the set of {target} on the screen")
                    break
                except AssertionError as error:
                    front = (self.session.probe("foreground") or {}).get("hwnd")  # type: ignore
                    shown = self.shown()
                    detail = (f"switch {number} from {current} to {target}: in front "
                              f"{[n for n in WINDOWS if hwnd[n] == front] or front}, shown "
                              f"{sorted(shown.elements())}, wanted {sorted(want.elements())}")
                    if front != hwnd[target] and attempt == 0:
                        # The click did not reach the window, and nothing switched.
                        print(f"{detail}: clicked again", flush=True)
                        again += 1
                        continue
                    lost += sum((want - shown).values())
                    raise AssertionError(f"{detail}\n{error}") from None
            checked += sum(want.values())
            if number > 1:
                in_file = keys_in_file(files[current])
                lost += sum((expected[current] - in_file).values())
                checked += sum(expected[current].values())
                self.assertEqual(in_file, expected[current], f"switch {number}: {current}'s file")
            current = target

            if number % ADD_EVERY == 0 and added[current] < len(ADD_OFFSETS):
                # The tray is no window of anybody's: the set stays the current window's.
                x = TRAY_ICON[0] + ADD_OFFSETS[added[current]]
                before = self.shown()
                self.click((x, TRAY_ICON[1]), repeat=2)
                self.wait_for(lambda: sum(self.shown().values()) == sum(before.values()) + 1,
                              f"switch {number}: a line added to {current}'s set")
                new = self.shown() - before
                self.assertEqual(sum(new.values()), 1, f"one new line: {new}")
                expected[current] += new
                added[current] += 1

        for name in WINDOWS:
            if name != current:
                self.assertEqual(keys_in_file(files[name]), expected[name], f"{name}'s file")
        self.assertEqual(self.shown(), expected[current], f"{current}'s set on the screen")
        self.assertEqual(sorted(p.name for p in temp.iterdir()),
                         sorted(f.name for f in files.values()), "one file per window")
        self.assert_running()
        lines = {name: sum(expected[name].values()) for name in WINDOWS}
        print(f"per-window switches: switches {switches}, lines lost {lost} (lines checked "
              f"{checked}; lines at the end {lines}, {sum(added.values())} of them added; files "
              f"in temp {len(list(temp.iterdir()))}; clicks that did not reach their window and "
              f"were made again {again}; {time.monotonic() - started:.0f} s)")


if __name__ == "__main__":
    harness.main()
