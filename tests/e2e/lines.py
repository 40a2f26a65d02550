"""Line windows as the end-to-end tests expect them: bounds and shape as functions of the line's
settings and the work area, and the facts to compare them with."""

from __future__ import annotations

from dataclasses import dataclass

import harness

WS_POPUP = 0x80000000
WS_CAPTION = 0x00C00000
WS_THICKFRAME = 0x00040000
WS_EX_TOPMOST = 0x00000008
WS_EX_TOOLWINDOW = 0x00000080
WS_EX_APPWINDOW = 0x00040000

ROUND, TRIANGLE, RECTANGLE = 0, 1, 2
TOP_OR_LEFT, FREE, BOTTOM_OR_RIGHT = 0, 1, 2
WORK_AREA = (0, 0, harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT)  # Wine shows no task bar


@dataclass(frozen=True)
class Line:
    """One line's settings; `at` is its left edge (vertical) or top edge (horizontal)."""
    name: str
    vertical: bool
    fat: int
    at: int
    color: int
    knob_type: int = TRIANGLE
    knob_size: int = 10
    placement: int = BOTTOM_OR_RIGHT
    pos: int = 0
    show_knob: bool = True
    # The work area of the line's monitor (Windows coordinates), which the line spans.
    work_area: tuple[int, int, int, int] = WORK_AREA

    def argument(self) -> str:
        """The line as one command-line argument of linedemo.exe."""
        return (f"aspect={0 if self.vertical else 1} fat={self.fat} knobtype={self.knob_type} "
                f"knobsize={self.knob_size} hpostype={self.placement} hpos={self.pos} "
                f"vpostype={self.placement} vpos={self.pos} color={self.color} "
                f"showknob={int(self.show_knob)} "
                f"x={self.at if self.vertical else self.work_area[0]} "
                f"y={self.work_area[1] if self.vertical else self.at}")

    @property
    def depth(self) -> int:
        """The window's size across the line."""
        return self.fat + (self.knob_size if self.show_knob else 0)

    @property
    def length(self) -> int:
        left, top, right, bottom = self.work_area
        return bottom - top if self.vertical else right - left

    def bounds(self) -> list[int]:
        left, top, right, bottom = self.work_area
        if self.vertical:
            return [self.at, top, self.at + self.depth, bottom]
        return [left, self.at, right, self.at + self.depth]

    def knob_centre(self) -> int:
        if self.placement == TOP_OR_LEFT:
            return self.knob_size
        if self.placement == BOTTOM_OR_RIGHT:
            return self.length - self.knob_size
        return self.pos

    def shape_parts(self) -> list[str | int]:
        """probe.exe "shape" arguments that build the expected region with the platform's own
        functions, clipped to the window."""
        f, s, p = self.fat, self.knob_size, self.knob_centre()
        width = self.depth if self.vertical else self.length
        height = self.length if self.vertical else self.depth
        parts: list[str | int] = ["rect", 0, 0, *((f, height) if self.vertical else (width, f))]
        if self.show_knob:
            if self.vertical:
                knobs = {ROUND: ["ellipse", f - s, p - s, f + s, p + s],
                         TRIANGLE: ["polygon", 3, f, p - s, f + s, p, f, p + s],
                         RECTANGLE: ["rect", f, p - s, f + s, p + s]}
            else:
                knobs = {ROUND: ["ellipse", p - s, f - s, p + s, f + s],
                         TRIANGLE: ["polygon", 3, p - s, f, p, f + s, p + s, f],
                         RECTANGLE: ["rect", p - s, f, p + s, f + s]}
            parts += knobs.get(self.knob_type, [])
        return parts + ["clip", 0, 0, width, height]

    def hint(self, gaps: tuple[int, int] | None = None) -> str:
        """The line's hint: its position, then, where `gaps` are given, the pixels between the
        line and what faces it before and after it (left and right, or above and below)."""
        text = f"X = {self.at}" if self.vertical else f"Y = {self.at}"
        if gaps is not None:
            before, after = ("←", "→") if self.vertical else ("↑", "↓")
            text += f"  {before} {gaps[0]} | {gaps[1]} {after}"
        return text

    def alone_hint(self, screen: tuple[int, int] = (1280, 800)) -> str:
        """The hint of the only line on a screen whose work area is the whole screen."""
        extent = screen[0] if self.vertical else screen[1]
        return self.hint((self.at, extent - self.at - self.fat))


def find_line_window(windows: list[dict], line: Line) -> dict | None:
    """The visible line window that stands for `line`: the one at its coordinate across it."""
    for window in windows:
        if not window["visible"]:
            continue
        left, top, right, bottom = window["rect"]
        if line.vertical and left == line.at and bottom - top > right - left:
            return window
        if not line.vertical and top == line.at and right - left > bottom - top:
            return window
    return None


class LineChecks:
    """Assertions on line windows for a harness.WineTestCase."""

    maxDiff = None

    session: harness.WineSession
    display: harness.Display

    def line_windows(self) -> list[dict]:
        return self.session.visible_windows("TfrmLine")

    def wait_for_lines(self, lines: list[Line]) -> dict[Line, dict]:
        def all_shown():
            windows = self.line_windows()
            found = {line: find_line_window(windows, line) for line in lines}
            return found if all(found.values()) else None
        try:
            return self.wait_for(all_shown, f"{len(lines)} visible line windows (TfrmLine)")
        except AssertionError as error:
            shown = [(w["rect"], w["visible"]) for w in self.line_windows()]
            raise AssertionError(f"{error}\nwanted: {[line.bounds() for line in lines]}"
                                 f"\nshown: {shown}") from None

    def expected_rows(self, line: Line) -> harness.Rows:
        return harness.region_rows(self.session.probe("shape", *line.shape_parts()))

    def actual_rows(self, window: dict) -> harness.Rows:
        region = self.session.probe("region", window["hwnd"])
        self.assertNotEqual(region["type"], "none", "the line window has no region")
        left, top, right, bottom = window["rect"]
        return harness.region_rows(region["rects"], clip=(0, 0, right - left, bottom - top))

    def assert_line_window(self, line: Line, window: dict) -> harness.Rows:
        """Class, caption, styles, bounds and region; returns the expected region rows."""
        self.assertEqual(window["class"], "TfrmLine")
        self.assertEqual(window["caption"], "Quillo")
        self.assertEqual(window["rect"], line.bounds(), "window bounds")
        self.assertTrue(window["exstyle"] & WS_EX_TOOLWINDOW, "a tool window (no task bar button)")
        self.assertFalse(window["exstyle"] & WS_EX_APPWINDOW, "no task bar button")
        self.assertTrue(window["topmost"], "topmost")
        self.assertTrue(window["style"] & WS_POPUP, "a popup window")
        self.assertFalse(window["style"] & (WS_CAPTION | WS_THICKFRAME), "no caption, no frame")
        expected = self.expected_rows(line)
        actual = self.actual_rows(window)
        self.assertEqual(actual, expected,
                         f"region of {line.name}\n-- got:\n{harness.describe_rows(actual)}"
                         f"\n-- expected:\n{harness.describe_rows(expected)}")
        return expected

    def pixel_problems(self, shown: dict[Line, tuple[dict, harness.Rows]],
                       background: tuple[int, int, int] | None) -> dict[str, list[str]]:
        image = self.display.screenshot()
        problems = {}
        for line, (window, rows) in shown.items():
            found = harness.compare_window_pixels(image, tuple(window["rect"]), rows,
                                                  inside=harness.rgb(line.color),
                                                  outside=background)
            if found:
                problems[line.name] = found
        return problems

    def assert_pixels(self, shown: dict[Line, tuple[dict, harness.Rows]],
                      background: tuple[int, int, int] | None = harness.WHITE) -> None:
        """Every pixel of every window rectangle: the line's colour inside its shape, the
        background outside (unchecked when None). Waits for painting, then reports what is
        still wrong."""
        try:
            self.wait_for(lambda: not self.pixel_problems(shown, background),
                          "the lines' pixels on screen", timeout=10)
        except AssertionError:
            pass
        problems = self.pixel_problems(shown, background)
        self.assertEqual(problems, {}, "screen pixels differ from the lines' shapes")
