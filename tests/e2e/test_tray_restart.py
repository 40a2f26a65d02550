#!/usr/bin/env python3
"""quillo.exe under Wine when the shell announces, again and again, that the task bar has started
("TaskbarCreated" broadcast to every top-level window): the program keeps following the mouse,
and once the burst is over its icon is in the tray exactly once, with its tip, and a double
click on it adds a line.

Without a window manager, Wine's tray waits about 2 s inside the call each time it hides or
shows its window, which a removal and an addition of the last icon both do; a program that
answered every announcement that way would not follow a drag for minutes."""

import dataclasses
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import TRAY_ICON, QuilloDesktop  # noqa: E402
from lines import FREE, ROUND, Line  # noqa: E402
from program import ProgramChecks, count_tip  # noqa: E402

LINE = Line("vertical line", True, fat=3, at=300, color=0x0000FF, knob_type=ROUND, knob_size=10,
            placement=FREE, pos=400)
BROADCASTS = 100
# Far beyond what a program that handles the burst at once needs, far below the minutes that
# 100 removals and additions of the icon would take.
PROMPT = 5.0


def at(line: Line, position: int) -> Line:
    return dataclasses.replace(line, at=position)


class TrayRestartTest(QuilloDesktop, ProgramChecks, harness.WineTestCase):

    def drag_step(self, hwnd: int, line: Line, step: int, timeout: float) -> Line:
        """One step of a drag from the line's left column; fails unless the line follows
        within `timeout` seconds."""
        y = harness.SCREEN_HEIGHT // 4
        self.display.move_pointer(line.at, y)
        moved = at(line, line.at + step)
        with self.button_held():
            harness.wait_until(lambda: self.session.probe("input", hwnd)["capture"] == hwnd,
                               "the line holding the mouse capture", timeout)
            self.display.move_pointer(moved.at, y)
            harness.wait_until(lambda: self.window(hwnd)["rect"] == moved.bounds(),
                               f"the line following the drag to {moved.at}", timeout)
        return moved

    def test_a_burst_of_taskbar_created_leaves_one_icon_and_never_stops_the_lines(self):
        window = self.start_quillo([LINE])[LINE]
        hwnd = window["hwnd"]
        self.wait_for(lambda: len(self.tray_icons()) == 1, "the tray icon")
        # Under Wine the first drag of a line only activates it (see test_line_interaction).
        line = self.drag_step(hwnd, LINE, 5, timeout=15)

        started = time.monotonic()
        self.assertEqual(self.session.probe("taskbar", BROADCASTS), {"posted": BROADCASTS})
        # Input is handled after the messages posted before it: once the line follows, the
        # program has been through the whole burst.
        line = self.drag_step(hwnd, line, 20, timeout=PROMPT)
        self.assertLess(time.monotonic() - started, PROMPT, "the burst handled promptly")

        self.assert_running()
        self.wait_for(lambda: len(self.tray_icons()) == 1, "one tray icon", timeout=PROMPT)
        # The icon is put back once, after the burst: it stays single and in place.
        self.assert_stays(lambda: len(self.tray_icons()) == 1, "exactly one tray icon",
                          seconds=2.0)
        self.assertEqual(self.tray_tip(), count_tip(1))

        # The icon put back works: a double click on it adds one line, and the tip counts it.
        # The new line stands at the pointer: the double click keeps it off the column where
        # the tip is read.
        self.click((8, TRAY_ICON[1]), repeat=2)
        self.wait_for(lambda: len(self.all_line_windows()) == 2, "a second line")
        self.assert_stays(lambda: len(self.all_line_windows()) == 2, "exactly one line added",
                          seconds=1.0)
        self.wait_for(lambda: self.tray_tip() == count_tip(2), "the tip counting two lines")
        self.assertEqual(self.window(hwnd)["rect"], line.bounds(), "the dragged line in place")

        self.close_main_form()
        self.assertEqual(self.wait_exit(), 0, "exit code")


if __name__ == "__main__":
    harness.main()
