#!/usr/bin/env python3
"""The platform the end-to-end tests run on: the desktop Wine shows on the virtual display, the
Japanese font of the template prefix, the reference knob regions, and the harness's own readings
(screenshots and window facts) of a window whose place and colour are known."""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402

DATA = Path(__file__).resolve().parent / "data" / "platform_regions.json"


class PlatformTest(harness.WineTestCase):

    def test_work_area_is_the_whole_screen(self):
        desktop = self.session.probe("desktop")
        self.assertEqual(desktop["screen"], [harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT])
        self.assertEqual(desktop["workarea"], [0, 0, harness.SCREEN_WIDTH, harness.SCREEN_HEIGHT])

    def test_cursor_follows_xdotool(self):
        self.display.move_pointer(321, 123)
        self.wait_for(lambda: self.session.probe("desktop")["cursor"] == [321, 123],
                      "the cursor at (321, 123)")

    def test_japanese_form_font_maps_to_ipa_gothic(self):
        for face, wanted in (("ＭＳ Ｐゴシック", "IPAPGothic"), ("MS PGothic", "IPAPGothic"),
                             ("MS UI Gothic", "IPAPGothic")):
            with self.subTest(face=face):
                font = self.session.probe("font", face)
                self.assertEqual(font["family"], wanted)
                self.assertEqual(font["charset"], 128)  # SHIFTJIS_CHARSET

    def test_knob_regions_match_the_reference_rows(self):
        cases = json.loads(DATA.read_text(encoding="utf-8"))["cases"]
        self.assertGreaterEqual(len(cases), 3)
        for case in cases:
            with self.subTest(case["name"]):
                got = harness.region_rows(self.session.probe("shape", *case["shape"]))
                want = {y: [tuple(span) for span in spans] for y, spans in case["rows"]}
                self.assertEqual(got, want, "platform rows:\n" + harness.describe_rows(got))

    def test_shape_command_combines_and_clips(self):
        rows = harness.region_rows(self.session.probe(
            "shape", "rect", 0, 0, 3, 20, "rect", 3, 5, 8, 10, "clip", 1, 0, 6, 8))
        want = {y: [(1, 3)] for y in range(0, 8)}
        want.update({y: [(1, 6)] for y in range(5, 8)})
        self.assertEqual(rows, want)

    def test_screenshot_shows_a_window_exactly_where_and_as_it_is(self):
        color = 0x00336699
        _, answer = self.session.start_probe("own-window", 100, 50, 140, 70, color)
        window = self.wait_for(
            lambda: [w for w in self.session.visible_windows("QuilloProbeWindow")
                     if w["hwnd"] == answer["hwnd"]], "the probe's window")[0]
        self.assertEqual(window["rect"], [100, 50, 140, 70])
        whole = harness.region_rows([[0, 0, 40, 20]])
        around = (95, 45, 145, 75)  # the window and a margin of background around it
        shifted = {y + 5: [(x0 + 5, x1 + 5) for x0, x1 in spans] for y, spans in whole.items()}

        def mismatches():
            return harness.compare_window_pixels(self.display.screenshot(), around, shifted,
                                                 inside=harness.rgb(color))
        self.wait_for(lambda: not mismatches(), "the window's pixels on screen")
        self.assertEqual(mismatches(), [])
        self.assertEqual(self.session.probe("foreground")["hwnd"], answer["hwnd"])


if __name__ == "__main__":
    harness.main()
