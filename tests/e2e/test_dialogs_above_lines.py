#!/usr/bin/env python3
"""The program's dialogs show above its lines under a window manager, as on Windows, under openbox
and under xfwm4 (another family): a dialog dragged over a line leaves the line out of its place;
a dialog opened over a thick line shows whole, its button where the line crosses it looks as it
does with no line there, and a click there presses it; with the dialog closed the line shows
whole again, takes the keyboard focus when clicked and moves with the arrow keys; and the lines
stay above another program's window, also once it is clicked."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import QuilloDesktop, TRAY_MENU  # noqa: E402
from lines import RECTANGLE, Line  # noqa: E402

DIALOG = "TfrmGeneralOption"
GENERAL_SETTINGS = TRAY_MENU[0]
RED = 0x0000FF
LINE_RGB = harness.rgb(RED)


def thick_line(x: int) -> Line:
    return Line("thick line", True, fat=20, at=x, color=RED, knob_type=RECTANGLE, knob_size=10)


class DialogSteps(QuilloDesktop):
    """Dialogs over lines: opening, reading and pressing them, and ending the program."""

    def open_dialog(self) -> dict:
        self.tray_command(GENERAL_SETTINGS)
        return self.wait_for(lambda: self.session.visible_windows(DIALOG), "the dialog")[0]

    def ok_button(self, dialog: dict) -> list[int]:
        return self.control(dialog, "Button", "OK")["rect"]

    def button_pixels(self, rect: list[int]) -> list[tuple[int, int, int]]:
        image = self.display.screenshot()
        left, top, right, bottom = rect
        return [image.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]

    def press_ok(self, point: tuple[int, int]) -> None:
        self.click(point)
        self.wait_for(lambda: not self.session.visible_windows(DIALOG),
                      "the dialog closed by its OK button")

    def end_quillo(self) -> None:
        """Ends the program and waits until its tray icon has gone, so that the next start's icon
        is the one the tests find."""
        self.quillo.kill()
        self.quillo.wait(30)
        self.wait_for(lambda: not self.session.tray_icons(), "the tray icon gone")


class DialogsAboveLines(DialogSteps):

    def test_a_dialog_over_a_thick_line_shows_whole_and_takes_the_click_on_its_button(self):
        # The OK button with no line near it: its place and its pixels.
        self.start_quillo([thick_line(100)])
        dialog = self.open_dialog()
        ok = self.ok_button(dialog)
        # The pixels once the dialog is drawn: two screenshots alike.
        alone = self.wait_for(lambda: (p := self.button_pixels(ok)) == self.button_pixels(ok)
                              and p, "the button drawn")
        self.assertNotIn(LINE_RGB, alone)

        # Dragged by its title bar over the line: the line leaves out its new place.
        first = thick_line(100)
        left, top, right, bottom = dialog["rect"]
        grip = ((left + right) // 2, top + 10)
        self.display.move_pointer(*grip)
        with self.button_held():
            # Its left edge to 50, well left of the line.
            for step in (10, 200, left - 50):
                self.display.move_pointer(grip[0] - step, grip[1])
        self.wait_for(lambda: (r := self.window(dialog["hwnd"])["rect"])[0] < first.at - 20
                      and r[2] > first.at + first.fat + 20, "the dialog moved over the line")
        middle = (top + bottom) // 2
        self.wait_for(lambda: LINE_RGB not in [self.display.screenshot().pixel(x, middle)
                                               for x in range(first.at, first.at + first.fat)],
                      "the line leaving out the moved dialog")
        self.assertEqual(self.display.screenshot().pixel(first.at + 10, top // 2), LINE_RGB,
                         "the line above the moved dialog")
        moved_ok = self.ok_button(dialog)
        self.press_ok(((moved_ok[0] + moved_ok[2]) // 2, (moved_ok[1] + moved_ok[3]) // 2))
        self.end_quillo()

        # The next start has the line through the middle of the button.
        centre = ((ok[0] + ok[2]) // 2, (ok[1] + ok[3]) // 2)
        line = thick_line(centre[0] - 10)
        hwnd = self.start_quillo([line])[line]["hwnd"]
        dialog = self.open_dialog()
        self.assertEqual(self.ok_button(dialog), ok, "the dialog opens where it did")
        left, top, right, bottom = dialog["rect"]
        self.assertTrue(left < line.at and line.at + line.fat < right, (dialog, line))
        self.wait_for(lambda: self.button_pixels(ok) == alone,
                      "the button's pixels as with no line, the line crossing it")
        # The line still shows above and below the dialog.
        image = self.display.screenshot()
        self.assertEqual(image.pixel(centre[0], top // 2), LINE_RGB, "the line above the dialog")
        self.assertEqual(image.pixel(centre[0], (bottom + harness.SCREEN_HEIGHT) // 2), LINE_RGB,
                         "the line below the dialog")
        client = self.session.probe("client", dialog["hwnd"])["client"]
        self.press_ok(centre)

        # The line shows whole again, takes the keyboard focus when clicked and moves.
        self.wait_for(lambda: self.display.screenshot().pixel(*centre) == LINE_RGB,
                      "the line whole again")
        # The window manager has given the keyboard focus away from the closed dialog first.
        self.wait_for(lambda: self.x_focus_rect() != client, "the keyboard focus off the dialog")
        self.click((centre[0], 150))
        self.wait_managed(hwnd)
        seen: list[object] = []

        def focused() -> bool:
            seen[:] = [self.x_focus_rect(), self.session.probe("input", hwnd)]
            return seen[0] == line.bounds()
        try:
            self.wait_for(focused, "the keyboard focus on the line's X window")
        except AssertionError as error:
            raise AssertionError(f"{error}\nX focus and input at the end: {seen}\n"
                                 f"{self.session.logs()}") from None
        self.wait_for(lambda: self.session.probe("input", hwnd)["foreground"] == hwnd,
                      "the clicked line as the foreground window")
        self.display.move_pointer(1200, 700)
        for key in ("Right", "Right", "Right"):
            self.display.xdotool("key", key)
        self.wait_for_rect(hwnd, thick_line(line.at + 3).bounds(), "the line 3 pixels right")

        # Another program's window over the line's place: the line stays above it, also once
        # that window is clicked and active.
        x = line.at + 3 + line.fat // 2
        recorder = self.start_recorder((x - 150, 550, x + 150, 750), 0x00A000)
        self.wait_for(lambda: self.display.screenshot().pixel(x - 100, 650) == (0, 160, 0),
                      "the other program's window shown")
        self.assertEqual(self.display.screenshot().pixel(x, 650), LINE_RGB,
                         "the line above the other program's window")
        self.click((x - 100, 650))
        self.wait_for(lambda: self.presses(recorder)["left"] == 1, "the click on the window")
        self.assert_stays(lambda: self.display.screenshot().pixel(x, 650) == LINE_RGB,
                          "the line above the active window of the other program")


class UnderOpenbox(DialogsAboveLines, harness.WineTestCase):
    window_manager = "openbox"


class UnderXfwm4(DialogsAboveLines, harness.WineTestCase):
    window_manager = "xfwm4"


if __name__ == "__main__":
    harness.main()
