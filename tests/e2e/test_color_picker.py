#!/usr/bin/env python3
"""The colour picker button under Wine, through pickerdemo.exe: a press on the button drops the
popup down one pixel left of the button's bottom-left corner and it stays open after the release;
a click on "赤" closes it and the swatch shows red on the screen; "その他の色..." enlarges the popup
in place; a click on the comb's centre chooses white; another program becoming active closes it
without a change; near the screen's bottom right corner the popup opens above the button and
shifted left, inside the whole screen. The popup's 3-D edges on the screen have the corner pixels
the headless canvas gives them."""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402

POPUP_CLASS = "TColorPopup"
HOST_CLASS = "PickerDemo"
# The popup laid out as the dialogs use it, at an edge width of 2: 164 wide, 124 high closed up
# and 276 with the colour comb.
WIDTH, CLOSED_HEIGHT, COMB_HEIGHT = 164, 124, 276
RED_CELL = (19, 49)        # "赤", row 2, column 0
OTHER_COLORS = (40, 109)   # the custom cell "その他の色..."
COMB_CENTRE = (73, 187)    # the centre hexagon of the colour comb
SWATCH = (10, 10)          # inside the button's colour swatch


class ColorPickerTest(harness.WineTestCase):
    needs_programs = ("probe.exe", "pickerdemo.exe")

    def demo_output(self) -> list[str]:
        lines = []
        for log in sorted(self.workdir.glob("pickerdemo-*.log")):
            lines += log.read_text(errors="replace").splitlines()
        return lines

    def start_demo(self, *at: int) -> tuple[int, tuple[int, int, int, int]]:
        self.session.start(self.program("pickerdemo.exe"), *map(str, at))
        ready = self.wait_for(
            lambda: next((line for line in self.demo_output() if line.startswith("ready")), None),
            "the demo's window")
        found = re.search(r"hwnd=0x([0-9a-f]+) button=(-?\d+),(-?\d+),(-?\d+),(-?\d+)", ready)
        assert found is not None, ready
        hwnd = int(found.group(1), 16)
        button = tuple(int(found.group(i)) for i in range(2, 6))
        self.wait_for(lambda: self.session.visible_windows(HOST_CLASS), "the demo's window shown")
        return hwnd, button  # type: ignore[return-value]

    def system_colors(self) -> dict[str, int]:
        line = self.wait_for(
            lambda: next((line for line in self.demo_output() if line.startswith("colors")), None),
            "the demo's system colours")
        return {key: int(value, 16) for key, value in re.findall(r"(\w+)=0x([0-9a-f]+)", line)}

    def popup(self) -> dict:
        return self.session.windows(POPUP_CLASS)[0]

    def visible_popup(self, rect: list[int]) -> dict:
        return self.wait_for(
            lambda: next((w for w in self.session.visible_windows(POPUP_CLASS)
                          if w["rect"] == rect), None),
            f"the popup shown at {rect}")

    def wait_capture(self, popup: dict, what: str) -> None:
        hwnd = popup["hwnd"]
        self.wait_for(lambda: self.session.probe("input", hwnd)["capture"] == hwnd, what)

    def wait_closed(self) -> None:
        self.wait_for(lambda: not self.session.visible_windows(POPUP_CLASS), "the popup closed")

    def click(self, point: tuple[int, int]) -> None:
        self.display.move_pointer(*point)
        self.display.xdotool("click", 1)

    def wait_pixel(self, point: tuple[int, int], colorref: int, what: str) -> None:
        self.wait_for(lambda: self.display.screenshot().pixel(*point) == harness.rgb(colorref),
                      what)

    def test_the_popup_opens_chooses_red_enlarges_in_place_and_takes_white_from_the_comb(self):
        _, button = self.start_demo()
        left, top, right, bottom = button
        closed = [left - 1, bottom, left - 1 + WIDTH, bottom + CLOSED_HEIGHT]

        # A press opens the popup below the button; after the release it is still open and holds
        # the mouse.
        self.display.move_pointer(left + 26, top + 11)
        self.display.xdotool("mousedown", 1)
        try:
            popup = self.visible_popup(closed)
        finally:
            self.display.xdotool("mouseup", 1)
        self.wait_capture(popup, "the popup holding the mouse after the release")
        self.assertTrue(self.popup()["visible"])
        self.assertTrue(self.popup()["topmost"])
        self.wait_pixel((closed[0] + RED_CELL[0], closed[1] + RED_CELL[1]), 0x0000FF,
                        "the red cell on the screen")
        self.check_edges(closed)

        # "赤" closes it with red, and the swatch shows red.
        self.click((closed[0] + RED_CELL[0], closed[1] + RED_CELL[1]))
        self.wait_closed()
        self.wait_for(lambda: "change color=0x0000ff" in self.demo_output(), "red chosen")
        self.wait_pixel((left + SWATCH[0], top + SWATCH[1]), 0x0000FF, "the red swatch")

        # "その他の色..." enlarges the popup where it is and keeps it open.
        self.click((left + 20, top + 8))
        self.visible_popup(closed)
        self.click((closed[0] + OTHER_COLORS[0], closed[1] + OTHER_COLORS[1]))
        self.visible_popup([closed[0], closed[1], closed[2], closed[1] + COMB_HEIGHT])
        self.wait_pixel((closed[0] + COMB_CENTRE[0], closed[1] + COMB_CENTRE[1]), 0xFFFFFF,
                        "the comb's white centre on the screen")

        # The comb's centre chooses white.
        self.click((closed[0] + COMB_CENTRE[0], closed[1] + COMB_CENTRE[1]))
        self.wait_closed()
        self.wait_for(lambda: "change color=0xffffff" in self.demo_output(), "white chosen")
        self.wait_pixel((left + SWATCH[0], top + SWATCH[1]), 0xFFFFFF, "the white swatch")

    def check_edges(self, popup: list[int]) -> None:
        """The popup's raised edge and the sunken edge of its selected cell (black, cell 0 at
        (10, 4)-(28, 22)) as the headless canvas draws them: the top right and bottom left corner
        pixels belong to the bottom and right sides."""
        colors = self.system_colors()
        x, y = popup[0], popup[1]
        w, h = popup[2] - popup[0], popup[3] - popup[1]
        expected = {
            (0, 0): colors["light3d"], (1, 1): colors["highlight"],
            (w - 1, 0): colors["dark3d"], (0, h - 1): colors["dark3d"],
            (w - 1, h - 1): colors["dark3d"], (w - 2, 1): colors["shadow"],
            (10, 4): colors["shadow"], (27, 4): colors["highlight"], (10, 21): colors["highlight"],
            (27, 21): colors["highlight"], (11, 5): colors["highlight"], (13, 7): 0x808080,
            (14, 8): 0x000000,
        }
        image = self.display.screenshot()
        wrong = {}
        for (px, py), colorref in expected.items():
            if image.pixel(x + px, y + py) != harness.rgb(colorref):
                wrong[(px, py)] = image.pixel(x + px, y + py)
        self.assertEqual(wrong, {})

    def test_another_program_becoming_active_closes_the_popup_without_a_change(self):
        hwnd, button = self.start_demo()
        left, top, _, bottom = button
        self.wait_for(lambda: (self.session.probe("foreground") or {}).get("hwnd") == hwnd,
                      "the demo's window in the foreground")
        self.click((left + 26, top + 11))
        popup = self.visible_popup([left - 1, bottom, left - 1 + WIDTH, bottom + CLOSED_HEIGHT])
        self.wait_capture(popup, "the popup holding the mouse")
        _, other = self.session.start_probe("own-window", 600, 400, 800, 600, 0x00A000, "Other")
        self.wait_for(lambda: (self.session.probe("foreground") or {}).get("hwnd") == other["hwnd"],
                      "the other program's window in the foreground")
        self.wait_closed()
        self.wait_for(lambda: "closed" in self.demo_output(), "the drop-down ended")
        self.assertFalse([line for line in self.demo_output() if line.startswith("change")])

    def test_near_the_screen_corner_the_popup_opens_above_the_button_and_shifted_left(self):
        # The button at (1240, 758)-(1293, 780): partly off the right edge, 20 px above the bottom.
        _, button = self.start_demo(harness.SCREEN_WIDTH - 60, harness.SCREEN_HEIGHT - 62)
        left, top, _, _ = button
        self.click((left + 20, top + 11))
        above = [harness.SCREEN_WIDTH - WIDTH, top - CLOSED_HEIGHT, harness.SCREEN_WIDTH, top]
        self.visible_popup(above)
        # Enlarged, it is placed again by the same rule: still above the button.
        self.click((above[0] + OTHER_COLORS[0], above[1] + OTHER_COLORS[1]))
        self.visible_popup([above[0], top - COMB_HEIGHT, above[2], top])


if __name__ == "__main__":
    harness.main()
