#!/usr/bin/env python3
"""A line's very first input after the start, under real input from xdotool: the first drag
follows the mouse all the way, a click lets the arrow keys reach the line key after key, and the
second press of a double click, held, turns the line and then drags it. Each runs on a desktop
with a window manager (openbox), as users' desktops have, and the drag and the double click also
on a bare display."""

import dataclasses
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import QuilloDesktop  # noqa: E402
from lines import FREE, ROUND, Line  # noqa: E402

RED = 0x0000FF
VERTICAL = Line("vertical line", True, fat=3, at=400, color=RED, knob_type=ROUND, knob_size=10,
                placement=FREE, pos=400)


def at(line: Line, position: int) -> Line:
    return dataclasses.replace(line, at=position)


class FirstInput(QuilloDesktop):
    """The tests shared by both desktops."""

    def test_the_first_drag_follows_the_mouse_there_and_back(self):
        hwnd = self.start_quillo([VERTICAL])[VERTICAL]["hwnd"]
        self.display.move_pointer(400, 200)
        with self.button_held():
            self.display.move_pointer(450, 200)
            self.wait_for_rect(hwnd, at(VERTICAL, 450).bounds(), "the left edge at 450")
            self.display.move_pointer(400, 210)
            self.wait_for_rect(hwnd, VERTICAL.bounds(), "the left edge back at 400")
        self.assert_stays(lambda: self.window(hwnd)["rect"] == VERTICAL.bounds(),
                          "the line stays at 400 after the release")
        # The line has the activation now, and a second drag follows as well.
        self.display.move_pointer(401, 300)
        with self.button_held():
            self.display.move_pointer(331, 300)
            self.wait_for_rect(hwnd, at(VERTICAL, 330).bounds(), "the left edge at 330")

    def test_a_held_double_click_turns_the_line_and_drags_it_from_the_second_press(self):
        hwnd = self.start_quillo([VERTICAL])[VERTICAL]["hwnd"]
        self.display.move_pointer(401, 300)
        self.display.xdotool("click", 1)
        self.display.xdotool("mousedown", 1)
        try:
            horizontal = dataclasses.replace(VERTICAL, vertical=False, at=300)
            self.wait_for_rect(hwnd, horizontal.bounds(), "a horizontal line with its top at 300")
            self.display.move_pointer(420, 315)
            self.display.move_pointer(430, 330)
            self.wait_for_rect(hwnd, at(horizontal, 330).bounds(), "the top at 330")
        finally:
            self.display.xdotool("mouseup", 1)
        self.assert_stays(lambda: self.window(hwnd)["rect"] == at(horizontal, 330).bounds(),
                          "the line stays with its top at 330")


class WithWindowManager(FirstInput, harness.WineTestCase):
    window_manager = True

    def test_after_one_click_every_arrow_key_reaches_the_line(self):
        hwnd = self.start_quillo([VERTICAL])[VERTICAL]["hwnd"]
        self.click((401, 200))
        self.wait_managed(hwnd)
        # The window manager gives the line the X keyboard focus once it has mapped it anew.
        self.wait_for(lambda: self.x_focus_rect() == VERTICAL.bounds(),
                      "the keyboard focus on the line's X window")
        self.wait_for(lambda: self.session.probe("input", hwnd)["foreground"] == hwnd,
                      "the clicked line as the foreground window")
        self.display.move_pointer(900, 700)  # keys reach the line wherever the pointer is
        for key in ("Right", "Right", "Right", "shift+Right", "Left"):
            self.display.xdotool("key", key)
        seen: list[list[int]] = []

        def moved_by_seven() -> bool:
            seen[:] = [self.window(hwnd)["rect"]]
            return seen[0] == at(VERTICAL, 407).bounds()
        try:
            self.wait_for(moved_by_seven, "the left edge at 400 + 3 + 5 - 1")
        except AssertionError as error:
            raise AssertionError(f"{error}\nthe line's window at the end: {seen}") from None
        self.assert_stays(lambda: self.window(hwnd)["rect"] == at(VERTICAL, 407).bounds(),
                          "no further move")


class BareDisplay(FirstInput, harness.WineTestCase):
    window_manager = False


if __name__ == "__main__":
    harness.main()
