#!/usr/bin/env python3
"""Line windows on a real desktop: bounds, region and on-screen pixels for each knob shape and
placement, the tool-window and topmost styles, staying above another program's active window,
and the hint that shows the line's position.

The lines come from linedemo.exe, which shows real line windows of the toolkit from settings on
its command line."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from lines import (BOTTOM_OR_RIGHT, FREE, RECTANGLE, ROUND, TOP_OR_LEFT,  # noqa: E402
                   TRIANGLE, Line, LineChecks)

VERTICAL_LINES = [
    Line("round knob, free at 730", True, fat=3, at=100, color=0x0000FF, knob_type=ROUND,
         knob_size=10, placement=FREE, pos=730),
    Line("triangle knob, free at 100", True, fat=1, at=250, color=0x008000, knob_type=TRIANGLE,
         knob_size=10, placement=FREE, pos=100),
    Line("rectangle knob at the top", True, fat=5, at=400, color=0xFF0000, knob_type=RECTANGLE,
         knob_size=15, placement=TOP_OR_LEFT),
    Line("small round knob at the bottom", True, fat=2, at=550, color=0x800080, knob_type=ROUND,
         knob_size=5, placement=BOTTOM_OR_RIGHT),
    Line("thick line, large triangle at the bottom", True, fat=20, at=700, color=0x00C0C0,
         knob_type=TRIANGLE, knob_size=15, placement=BOTTOM_OR_RIGHT),
    Line("no knob", True, fat=1, at=850, color=0x000000, show_knob=False),
    Line("unknown knob type: no knob, window still widened", True, fat=2, at=1000,
         color=0x808000, knob_type=7, knob_size=10, placement=FREE, pos=400),
    Line("rectangle knob cut by the top edge", True, fat=4, at=1150, color=0x404040,
         knob_type=RECTANGLE, knob_size=10, placement=FREE, pos=3),
]

HORIZONTAL_LINES = [
    Line("round knob, free at 640", False, fat=3, at=100, color=0x0000FF, knob_type=ROUND,
         knob_size=10, placement=FREE, pos=640),
    Line("small triangle knob, free at 100", False, fat=2, at=200, color=0x008000,
         knob_type=TRIANGLE, knob_size=5, placement=FREE, pos=100),
    Line("rectangle knob at the left", False, fat=5, at=300, color=0xFF0000,
         knob_type=RECTANGLE, knob_size=15, placement=TOP_OR_LEFT),
    Line("large round knob at the right", False, fat=1, at=400, color=0x800080,
         knob_type=ROUND, knob_size=15, placement=BOTTOM_OR_RIGHT),
    Line("triangle knob at the right", False, fat=3, at=500, color=0x00C0C0,
         knob_type=TRIANGLE, knob_size=10, placement=BOTTOM_OR_RIGHT),
    Line("thick line without knob", False, fat=20, at=600, color=0x000000, show_knob=False),
    Line("rectangle knob cut by the right edge", False, fat=2, at=700, color=0x404040,
         knob_type=RECTANGLE, knob_size=5, placement=FREE, pos=1278),
]


class LineWindowTest(LineChecks, harness.WineTestCase):
    needs_programs = ("probe.exe", "linedemo.exe")

    def show(self, lines: list[Line]) -> dict:
        self.session.start(self.program("linedemo.exe"), *(line.argument() for line in lines))
        return self.wait_for_lines(lines)

    def check_lines(self, lines: list[Line]) -> None:
        windows = self.show(lines)
        shown = {}
        for line in lines:
            with self.subTest(line.name):
                shown[line] = (windows[line], self.assert_line_window(line, windows[line]))
        self.assert_pixels(shown)

    def test_vertical_lines_have_the_bounds_region_and_pixels_of_their_geometry(self):
        self.check_lines(VERTICAL_LINES)

    def test_horizontal_lines_have_the_bounds_region_and_pixels_of_their_geometry(self):
        self.check_lines(HORIZONTAL_LINES)

    def test_lines_stay_above_the_active_window_of_another_program(self):
        line = Line("line under test", True, fat=3, at=600, color=0x0000FF, knob_type=ROUND,
                    knob_size=10, placement=FREE, pos=400)
        window = self.show([line])[line]
        rows = self.assert_line_window(line, window)
        green = 0x00A000
        _, other = self.session.start_probe("own-window", 400, 200, 800, 600, green, "Other")
        self.wait_for(lambda: (self.session.probe("foreground") or {}).get("hwnd") == other["hwnd"],
                      "the other program's window in the foreground")
        # Real input too: a click on the other window, away from the line.
        self.display.move_pointer(450, 300)
        self.display.xdotool("click", 1)
        self.display.move_pointer(harness.SCREEN_WIDTH - 1, harness.SCREEN_HEIGHT - 1)

        self.assertEqual(self.session.probe("foreground")["hwnd"], other["hwnd"])
        windows = self.session.windows()
        order = {w["hwnd"]: w["zorder"] for w in windows}
        self.assertLess(order[window["hwnd"]], order[other["hwnd"]],
                        "the line is above the active window in the z-order")
        self.assertTrue(self.session.probe("window", window["hwnd"])["topmost"])
        # On screen: the whole line over the green window, green around it.
        self.assert_pixels({line: (window, rows)}, background=None)

        def green_beside_the_line():
            image = self.display.screenshot()
            return all(image.pixel(x, y) == harness.rgb(green)
                       for x in (400, 599, 600 + line.depth, 799) for y in (200, 300, 599))
        self.wait_for(green_beside_the_line, "the other window's pixels beside the line")

    def test_hint_shows_the_position_of_the_line_under_the_pointer(self):
        vertical = Line("vertical", True, fat=3, at=350, color=0x0000FF)
        horizontal = Line("horizontal", False, fat=3, at=450, color=0xFF0000)
        self.show([vertical, horizontal])

        def visible_hints():
            return [t["text"] for t in self.session.probe("tooltips") if t["visible"]]

        self.display.move_pointer(351, 200)
        self.wait_for(lambda: visible_hints() == ["X = 350"], 'the hint "X = 350"')
        self.display.move_pointer(900, 451)
        self.wait_for(lambda: visible_hints() == ["Y = 450"], 'only the hint "Y = 450"')
        self.display.move_pointer(900, 700)
        self.wait_for(lambda: visible_hints() == [], "no hint away from the lines")


if __name__ == "__main__":
    harness.main()
