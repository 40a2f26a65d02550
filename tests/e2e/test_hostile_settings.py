#!/usr/bin/env python3
"""quillo.exe under Wine with a settings file edited by hand into sizes no dialog offers: knobs
far larger than the screen, in a line section and in the General section (the template of lines
the file leaves incomplete). The program starts, keeps running, shows every line, and writes the
stored values back unchanged at exit."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from program import SETTINGS_FILE, ProgramChecks, parse_sections  # noqa: E402

RED, GREEN, BLUE = 0x0000FF, 0x00C000, 0xFF0000
WIDTH, HEIGHT = harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT  # the work area: Wine has no task bar

# Line0001 asks for its knob itself, Line0002 takes the General section's, Line0003 is a
# horizontal line with a knob just past the X server's 32,767-pixel limit. Every knob sits at the
# far end of its line.
HOSTILE = ("[General]\r\nKnobSize=100000\r\nHKnobPosType=2\r\nVKnobPosType=2\r\n"
           "[LineCommon]\r\nLineCount=3\r\n"
           f"[Line0001]\r\nColor={RED}\r\nKnobSize=100000\r\nX=300\r\nY=0\r\n"
           f"[Line0002]\r\nColor={GREEN}\r\nX=700\r\nY=0\r\n"
           f"[Line0003]\r\nColor={BLUE}\r\nAspect=1\r\nKnobSize=32768\r\nX=0\r\nY=200\r\n")

# A knob is drawn no wider than the work area leaves beside the line, so each window is as wide
# (vertical) or as high (horizontal) as the work area: the windows' rectangles on screen.
EXPECTED_RECTS = {
    "Line0001": [300, 0, 300 + WIDTH, HEIGHT],
    "Line0002": [700, 0, 700 + WIDTH, HEIGHT],
    "Line0003": [0, 200, WIDTH, 200 + HEIGHT],
}
# A pixel of each line that no other line's knob covers, and the line's colour.
LINE_PIXELS = {"Line0001": (300, 100, RED), "Line0002": (700, 795, GREEN),
               "Line0003": (100, 200, BLUE)}
STORED_KNOB_SIZES = {"General": "100000", "Line0001": "100000", "Line0002": "100000",
                     "Line0003": "32768"}


class HostileSettingsTest(ProgramChecks, harness.WineTestCase):

    def test_knobs_larger_than_the_screen_neither_end_the_program_nor_change_the_file(self):
        exe = self.install_quillo()
        settings = self.session.folder / SETTINGS_FILE
        settings.write_bytes(HOSTILE.encode("ascii"))
        process = self.start_quillo(exe, 900)

        def shown():
            self.assert_alive(process)
            rects = [w["rect"] for w in self.line_windows()]
            found = all(rect in rects for rect in EXPECTED_RECTS.values())
            return rects if found and self.tray_icons() else None
        rects = self.wait_for(shown, "three line windows of the work area's size and the icon")
        self.assertEqual(len(rects), 3, f"exactly three line windows: {rects}")

        def painted():
            self.assert_alive(process)
            image = self.display.screenshot()
            wrong = {name: image.pixel(x, y) for name, (x, y, color) in LINE_PIXELS.items()
                     if image.pixel(x, y) != harness.rgb(color)}
            return None if wrong else True
        self.wait_for(painted, "each line painted in its colour")
        self.assert_alive(process)  # still running once everything has been shown

        self.close_main_form()
        self.assertEqual(self.wait_exit(process), 0, "exit code")
        sections = dict(parse_sections(settings.read_bytes()))
        self.assertEqual(sections["LineCommon"], [("LineCount", "3")])
        knob_sizes = {name: dict(keys).get("KnobSize") for name, keys in sections.items()
                      if name in STORED_KNOB_SIZES}
        self.assertEqual(knob_sizes, STORED_KNOB_SIZES, "the stored knob sizes written back")
        positions = {name: (dict(sections[name])["X"], dict(sections[name])["Y"])
                     for name in EXPECTED_RECTS}
        self.assertEqual(positions, {"Line0001": ("300", "0"), "Line0002": ("700", "0"),
                                     "Line0003": ("0", "200")})


if __name__ == "__main__":
    harness.main()
