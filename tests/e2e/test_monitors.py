#!/usr/bin/env python3
"""Several monitors under Wine: the display of two monitors (Xorg's dummy driver) that the tests of
this script run on. Programs in the session see both monitors, their places and work areas, in
the layouts to the right and to the left of the primary; a layout changed from the X side while
a program runs reaches it as new answers with no message for it, and as changes of the registry
keys of the display devices; windows, screenshots and the pointer meet at the same points, also
at negative coordinates; and a program inside the session can take the second monitor away and
bring it back, which every top-level window is told of."""

import json
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402

# The two layouts with work areas of their own on each monitor, as panels would leave them.
RIGHT = harness.LAYOUTS["right"].with_work_areas((0, 0, 1280, 760), (1280, 30, 2304, 768))
LEFT = harness.LAYOUTS["left"].with_work_areas((0, 0, 1280, 770), (-1024, 0, 0, 740))
SECOND_DEVICE = r"\\.\DISPLAY2"
PROBE_WINDOW = "QuilloProbeWindow"
WM_DISPLAYCHANGE = 0x007E
WATCH_SECONDS = 20  # bounds every wait on the watching probe's output


def reads(layout: harness.Layout):
    """Whether the last event of a watching probe is its reading of `layout`."""
    want = harness.layout_facts(layout)
    return lambda events: harness.monitor_facts(events[-1].get("layout", [])) == want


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
                # The running program reads the new layout too, with no message for it; the
                # registry keys of the display devices change, which a program can wait on.
                events = self.watched_until(watch, reads(layout))

                def registry_changed(events: list[dict]) -> bool:
                    return any("registry" in e and e["t"] >= changed for e in events)
                if not registry_changed(events):
                    self.watched_until(watch, registry_changed)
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


if __name__ == "__main__":
    harness.main()
