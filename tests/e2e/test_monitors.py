#!/usr/bin/env python3
"""Several monitors under Wine: the display of two monitors (Xorg's dummy driver) that the tests of
this script run on. Programs in the session see both monitors, their places and work areas, in
the layouts to the right and to the left of the primary; a layout changed from the X side while
a program runs reaches it with no message for it, as changes of the registry keys of the display
devices; windows, screenshots and the pointer meet at the same points, also
at negative coordinates; and a program inside the session can take the second monitor away and
bring it back, which every top-level window is told of.

On that display quillo.exe keeps each line on its monitor: lines come back from the settings file
on the second monitor spanning its work area, at the right and at the left of the primary; a
drag carries a line from one monitor to the other and back, and an exit and a start keep it
there; when the second monitor goes, from inside the session or from the X side, its lines come
onto the primary with their offsets and none is lost; when it comes back from inside the session,
or gets back its mode after a smaller one, every line goes back to its place there and the exit
saves it there."""

import dataclasses
import json
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import QuilloDesktop, line_keys, read_sections  # noqa: E402
from lines import FREE, ROUND, Line  # noqa: E402

# The two layouts with work areas of their own on each monitor, as panels would leave them.
RIGHT = harness.LAYOUTS["right"].with_work_areas((0, 0, 1280, 760), (1280, 30, 2304, 768))
LEFT = harness.LAYOUTS["left"].with_work_areas((0, 0, 1280, 770), (-1024, 0, 0, 740))
SECOND_DEVICE = r"\\.\DISPLAY2"
PROBE_WINDOW = "QuilloProbeWindow"
WM_DISPLAYCHANGE = 0x007E
WATCH_SECONDS = 20  # bounds every wait on the watching probe's output


class TwoMonitorsTest(harness.WineTestCase):
    """The display infrastructure itself, with openbox as on a user's desktop."""

    monitors = RIGHT
    window_manager = True

    def show_window(self, rect: harness.Rect, color: int) -> dict:
        """A window of another program at `rect`, painted in `color`, once the session lists it."""
        _, answer = self.session.start_probe("own-window", *rect, color)
        return self.wait_for(
            lambda: next((w for w in self.session.visible_windows(PROBE_WINDOW)
                          if w["hwnd"] == answer["hwnd"]), None), "the probe's window")

    def watch(self) -> subprocess.Popen:
        """A running program that logs its windows' messages and each new layout it reads."""
        process, _ = self.session.start_probe("watch", WATCH_SECONDS, 100, 100, 140, 140)
        return process

    def watched_until(self, process: subprocess.Popen, done) -> list[dict]:
        """The watching probe's events up to the first for which done(events so far) holds."""
        assert process.stdout is not None
        events: list[dict] = []
        for line in process.stdout:
            events.append(json.loads(line))
            if done(events):
                return events
        raise AssertionError(f"the watching probe ended first; it logged {events}")

    def test_programs_see_each_layout_with_its_work_areas(self):
        watch = self.watch()
        for layout, name in ((LEFT, "left"), (RIGHT, "right")):
            with self.subTest(name):
                changed = time.time() * 1000  # the watching probe's clock is the same
                monitors = self.use_layout(layout)
                # No message comes for the change, but the registry keys of the display devices
                # change, which a running program can wait on. (The running program mostly reads
                # the new layout within a fraction of a second; now and then Wine 8 keeps the
                # old answers in a program that was already running, so that is not required.)

                def registry_changed(events: list[dict]) -> bool:
                    return any("registry" in e and e["t"] >= changed for e in events)
                events = self.watched_until(watch, registry_changed)
                self.assertFalse([e for e in events if e.get("msg") == WM_DISPLAYCHANGE],
                                 "no display-change message for a change from the X side")
                self.assertEqual(harness.monitor_facts(monitors), harness.layout_facts(layout))
                self.assertEqual([m["device"] for m in monitors if m["primary"]], [r"\\.\DISPLAY1"])
                self.assertEqual(self.session.probe("desktop")["virtual"],
                                 [*layout.origin, *layout.size])
                second = layout.monitors[1]
                inside = (second[0] + 10, second[1] + 10)
                self.assertEqual(self.session.probe("frompoint", *inside)["monitor"], list(second))
                below = (second[0] + 10, second[3] + 10)  # under the smaller second monitor
                self.assertIsNone(self.session.probe("frompoint", *below))

    def test_windows_pixels_and_pointer_meet_on_the_second_monitor_left_of_the_primary(self):
        self.use_layout(LEFT)
        rect = (-600, 200, -560, 230)  # Windows coordinates, on the second monitor
        color = 0x00336699
        window = self.show_window(rect, color)
        self.assertEqual(window["rect"], list(rect))
        self.wait_for(lambda: self.display.screenshot().pixel(-580, 215) == harness.rgb(color),
                      "the window's colour at its place in the screenshot")
        image = self.display.screenshot()
        self.assertEqual((image.left, image.top, image.width, image.height), (-1024, 0, 2304, 800))
        self.assertEqual(image.pixel(-601, 215), harness.WHITE, "the background left of it")
        x_window = next(w for w in self.display.mapped_windows()
                        if (w["x"], w["y"], w["width"], w["height"]) == (-600, 200, 40, 30))
        self.assertIsNotNone(x_window)
        self.display.move_pointer(-590, 210)
        self.wait_for(lambda: self.session.probe("desktop")["cursor"] == [-590, 210],
                      "the cursor at (-590, 210) for the programs")

    def test_a_program_takes_the_second_monitor_away_and_brings_it_back(self):
        self.wait_for_monitors(RIGHT)
        watch = self.watch()

        def told_both_windows(events: list[dict]) -> bool:
            told = {e["window"] for e in events if e.get("msg") == WM_DISPLAYCHANGE}
            return told == {"visible", "hidden"}

        self.session.probe("detach", SECOND_DEVICE)
        single = harness.Layout((RIGHT.monitors[0],), (RIGHT.works[0],))
        self.wait_for_monitors(single)
        self.wait_for(lambda: self.display.outputs() == [RIGHT.monitors[0]],
                      "X showing the primary alone")
        self.watched_until(watch, told_both_windows)  # a change inside the session is announced
        self.session.probe("reset")
        self.wait_for_monitors(RIGHT)
        self.wait_for(lambda: self.display.outputs() == list(RIGHT.monitors), "X showing both")
        self.watched_until(watch, told_both_windows)


RED, BLUE, GREEN = 0x0000FF, 0xFF0000, 0x008000


def moved(line: Line, at: int, work_area: harness.Rect) -> Line:
    """The line with its placing edge at `at`, spanning `work_area`."""
    return dataclasses.replace(line, at=at, work_area=work_area)


class QuilloOnTwoMonitorsTest(QuilloDesktop, harness.WineTestCase):
    """quillo.exe on two monitors with real input, under openbox."""

    monitors = RIGHT
    window_manager = True

    def start_on(self, layout: harness.Layout, lines: list[Line]) -> dict[Line, dict]:
        if layout == self.display.layout:
            self.wait_for_monitors(layout)
        else:
            self.use_layout(layout)
        windows = self.start_quillo(lines)
        for line, window in windows.items():
            self.assert_line_window(line, window)
        return windows

    def exit_quillo(self) -> None:
        self.close_main_form()
        self.wait_exit()

    def close_main_form(self) -> None:
        self.session.probe("close", "TfrmTervoMain")

    def test_lines_come_back_on_the_second_monitor_spanning_its_work_area(self):
        for layout, name, x in ((LEFT, "left", -500), (RIGHT, "right", 1500)):
            with self.subTest(name):
                primary, second = layout.works
                lines = [Line("vertical on the second", True, fat=3, at=x, color=RED,
                              knob_type=ROUND, placement=FREE, pos=300, work_area=second),
                         Line("vertical on the primary", True, fat=1, at=600, color=GREEN,
                              work_area=primary),
                         Line("horizontal on the second", False, fat=2, at=400, color=BLUE,
                              work_area=second)]
                windows = self.start_on(layout, lines)
                # On the screen too: the shapes of the lines that cross no other in their
                # colours (the horizontal line, made last, lies above the vertical one it
                # crosses).
                self.display.move_pointer(primary[2] - 1, primary[3] - 1)
                self.assert_pixels({line: (windows[line], self.expected_rows(line))
                                    for line in lines[1:]}, background=None)
                self.exit_quillo()

    def test_a_drag_carries_a_line_to_the_second_monitor_and_back_and_it_stays_there(self):
        primary, second = RIGHT.works
        line = Line("line", True, fat=3, at=1200, color=RED, work_area=primary)
        hwnd = self.start_on(RIGHT, [line])[line]["hwnd"]

        self.display.move_pointer(1201, 300)
        with self.dragging(hwnd):
            for x in (1241, 1281, 1401, 1501):
                self.display.move_pointer(x, 300 + x % 5)
            there = moved(line, 1500, second)
            self.wait_for_rect(hwnd, there.bounds(), "the line on the second monitor at 1500")
        self.wait_managed(hwnd)
        self.assert_line_window(there, self.window(hwnd))
        # Its distances are measured on the second monitor: from its work area's left edge and
        # to its right edge.
        self.wait_for_hint((1501, 400), (1501, 410), there.hint((1500 - 1280, 2304 - 1503)))

        self.display.move_pointer(1501, 300)
        with self.dragging(hwnd):
            for x in (1401, 1281, 1201, 1101):
                self.display.move_pointer(x, 300 + x % 5)
            back = moved(line, 1100, primary)
            self.wait_for_rect(hwnd, back.bounds(), "the line back on the primary at 1100")
        self.wait_managed(hwnd)

        self.display.move_pointer(1101, 300)
        with self.dragging(hwnd):
            for x in (1301, 1701):
                self.display.move_pointer(x, 300)
            again = moved(line, 1700, second)
            self.wait_for_rect(hwnd, again.bounds(), "the line on the second monitor at 1700")

        self.exit_quillo()
        keys = dict(read_sections(self.settings_path())["Line0001"])
        self.assertEqual((keys["X"], keys["Y"]), ("1700", str(second[1])))
        self.quillo = self.session.start(self.session.folder / "quillo.exe")
        window = self.wait_for_lines([again])[again]
        self.assert_line_window(again, window)

    def assert_lines(self, lines: list[Line], what: str) -> None:
        """Exactly `lines` show, each where it should be."""
        def shown():
            windows = self.line_windows()
            return len(windows) == len(lines) and all(
                any(w["rect"] == line.bounds() for w in windows) for line in lines)
        self.wait_for(shown, what)

    def assert_saved(self, lines: list[Line]) -> None:
        """The settings file holds `lines` at their places, in order."""
        sections = read_sections(self.settings_path())
        for number, line in enumerate(lines, start=1):
            keys = dict(sections[f"Line{number:04d}"])
            expected = line_keys(line)
            self.assertEqual((keys["X"], keys["Y"]), (str(expected["X"]), str(expected["Y"])),
                             line.name)

    def test_the_second_monitor_detached_and_attached_again_takes_its_lines_back(self):
        primary, second = RIGHT.works
        lines = [Line("vertical on the second", True, fat=3, at=1500, color=RED,
                      work_area=second),
                 Line("horizontal on the second", False, fat=2, at=400, color=BLUE,
                      work_area=second),
                 Line("vertical on the primary", True, fat=1, at=600, color=GREEN,
                      work_area=primary)]
        self.start_on(RIGHT, lines)
        # The system's own display settings, changed by another program, announce themselves.
        self.session.probe("detach", SECOND_DEVICE)
        single = harness.Layout((RIGHT.monitors[0],), (primary,))
        self.wait_for_monitors(single)
        onto_primary = [moved(lines[0], 220, primary), moved(lines[1], 400, primary), lines[2]]
        self.assert_lines(onto_primary, "every line on the primary, the second's at its offset")
        for line in onto_primary:
            self.assert_line_window(line, next(w for w in self.line_windows()
                                               if w["rect"] == line.bounds()))

        # Attached again (a monitor back from its sleep): its lines go back to their places.
        self.session.probe("reset")
        self.wait_for_monitors(RIGHT)
        self.assert_lines(lines, "the second monitor's lines back on it where they were")
        for line in lines:
            self.assert_line_window(line, next(w for w in self.line_windows()
                                               if w["rect"] == line.bounds()))
        self.exit_quillo()
        self.assert_saved(lines)

    def test_a_smaller_mode_for_a_while_leaves_every_line_its_place(self):
        primary, second = RIGHT.works
        lines = [Line("vertical far right", True, fat=3, at=2200, color=RED, work_area=second),
                 Line("vertical near the left", True, fat=1, at=1500, color=GREEN,
                      work_area=second),
                 Line("horizontal low down", False, fat=2, at=700, color=BLUE, work_area=second),
                 Line("vertical on the primary", True, fat=1, at=600, color=GREEN,
                      work_area=primary)]
        self.start_on(RIGHT, lines)
        # A full-screen program's lower resolution on the second monitor.
        smaller = [1280, 0, 2080, 600]
        self.session.probe("setmode", SECOND_DEVICE, 800, 600, 1280, 0)
        changed = self.wait_for(
            lambda: next((m for m in self.session.probe("monitors") if m["monitor"] == smaller),
                         None), "the second monitor at 800 x 600")
        work = tuple(changed["work"])
        # Each line there shows on it meanwhile: those whose place is beyond it as near as they
        # show, the others where they were.
        self.assert_lines([moved(lines[0], 2080 - lines[0].depth, work),
                           moved(lines[1], 1500, work),
                           moved(lines[2], 600 - lines[2].depth, work), lines[3]],
                          "the lines of the smaller monitor on it")

        self.session.probe("reset")
        self.wait_for_monitors(RIGHT)
        self.assert_lines(lines, "every line back at its place once the mode is back")
        self.exit_quillo()
        self.assert_saved(lines)

    def test_a_layout_changed_from_the_x_side_takes_the_lines_along(self):
        primary, second = RIGHT.works
        line = Line("vertical on the second", True, fat=3, at=1500, color=RED, work_area=second)
        horizontal = Line("horizontal on the primary", False, fat=1, at=300, color=BLUE,
                          work_area=primary)
        self.start_on(RIGHT, [line, horizontal])
        # No display-change message comes from the X side: the display devices' notices do.
        self.use_layout(LEFT)
        left_primary, left_second = LEFT.works
        self.assert_lines([moved(line, -1024 + 220, left_second),
                           moved(horizontal, 300, left_primary)],
                          "the line on the second monitor, now at the left, at its offset")
        self.use_layout(harness.Layout((LEFT.monitors[0],), (left_primary,)))
        self.assert_lines([moved(line, 220, left_primary), moved(horizontal, 300, left_primary)],
                          "the line on the primary once the second monitor is gone")
        self.exit_quillo()


if __name__ == "__main__":
    harness.main()
