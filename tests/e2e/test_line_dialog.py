#!/usr/bin/env python3
"""The line settings dialog of quillo.exe under real input from xdotool: it opens from a line's
context menu with its left edge on the line and its middle at the pointer's height; a colour
picked from the palette and a thickness typed show on the line at once; Cancel puts the line back;
OK keeps what the line shows, and the settings file has it after the exit; while the colour
popup is open the keys are its own (arrows and Return choose a colour, Escape closes the popup and
leaves the dialog), another program becoming active closes it, and Alt+F4 closes it and the
dialog; a thickness typed out of range is clamped when OK is clicked or Alt+F4 closes the dialog;
erasing all lines from the tray closes the dialog and the program goes on, and the exit from the
tray saves what the line shows; at 144 dpi the dialog is one and a half times larger and the line
unchanged. Runs on a desktop with a window manager (openbox), as the lines' own tests do."""

import dataclasses
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import (LINE_MENU, LINE_CLASS, YES, QuilloDesktop,  # noqa: E402
                         read_sections)
from lines import FREE, ROUND, Line  # noqa: E402

DIALOG_CLASS = "TfrmLineOption"
PICKER_CLASS = "QuilloControl"
POPUP_CLASS = "TColorPopup"
RED, BLUE, WHITE, PURPLE = 0x0000FF, 0xFF0000, 0xFFFFFF, 0x800080
RED_CELL = (19, 49)        # "赤" in the popup, from its top-left corner
OTHER_COLORS = (40, 109)   # the custom cell "その他の色..."
COMB_CENTRE = (73, 187)    # the centre hexagon of the colour comb
# The client area at 96 dpi.
CLIENT_96 = (361, 142)
LINE = Line("vertical line", True, fat=3, at=300, color=BLUE, knob_type=ROUND, knob_size=10,
            placement=FREE, pos=400)
ON_LINE = (301, 60)  # a pixel of the line well above where the dialog opens


class LineDialogTest(QuilloDesktop, harness.WineTestCase):
    window_manager = True

    def open_dialog(self, at_y: int) -> tuple[dict, tuple[int, int]]:
        """Opens the dialog from the line's context menu; the dialog and the point clicked."""
        point = self.choose(self.line_menu((LINE.at + 1, at_y)), LINE_MENU, "線の設定...")
        dialog = self.wait_for(lambda: self.session.visible_windows(DIALOG_CLASS), "the dialog")[0]
        return dialog, point

    def controls(self, dialog: dict) -> list[dict]:
        return self.session.probe("children", dialog["hwnd"])  # type: ignore[return-value]

    def control(self, dialog: dict, cls: str, text: str | None = None) -> dict:
        found = [c for c in self.controls(dialog)
                 if c["class"] == cls and (text is None or c["text"] == text)]
        self.assertEqual(len(found), 1, f"{cls} {text!r} in {self.controls(dialog)}")
        return found[0]

    def press(self, control: dict) -> None:
        left, top, right, bottom = control["rect"]
        self.click(((left + right) // 2, (top + bottom) // 2))

    def wait_closed(self) -> None:
        self.wait_for(lambda: not self.session.visible_windows(DIALOG_CLASS), "the dialog closed")

    def wait_line_color(self, colorref: int, what: str) -> None:
        self.wait_for(lambda: self.display.screenshot().pixel(*ON_LINE) == harness.rgb(colorref),
                      what)

    def drop_down(self, dialog: dict) -> dict:
        """Drops the picker's popup down with a click on the button; the popup."""
        left, top, _, bottom = self.control(dialog, PICKER_CLASS)["rect"]
        self.click((left + 20, top + 8))
        popup = self.wait_for(lambda: self.session.visible_windows(POPUP_CLASS), "the popup")[0]
        self.assertEqual(popup["rect"][:2], [left - 1, bottom], "the popup under the button")
        return popup

    def wait_popup_closed(self, what: str = "the popup closed") -> None:
        self.wait_for(lambda: not self.session.visible_windows(POPUP_CLASS), what)

    def pick(self, dialog: dict, cell: tuple[int, int], *then: tuple[int, int]) -> None:
        """Drops the picker's popup down and clicks the cell, then any further cells."""
        popup = self.drop_down(dialog)
        for x, y in (cell, *then):
            self.click((popup["rect"][0] + x, popup["rect"][1] + y))
        self.wait_popup_closed()

    def type_thickness(self, dialog: dict, old: int, new: int) -> None:
        self.press(self.control(dialog, "Edit", str(old)))
        self.display.xdotool("key", "End", "BackSpace")
        self.display.xdotool("type", str(new))

    def test_changes_show_on_the_line_at_once_cancel_restores_and_ok_keeps_them(self):
        hwnd = self.start_quillo([LINE])[LINE]["hwnd"]
        self.wait_line_color(BLUE, "the blue line")

        dialog, (_, y) = self.open_dialog(250)
        self.assertEqual(dialog["caption"], "線の設定")
        client = self.session.probe("client", dialog["hwnd"])["client"]
        self.assertEqual((client[2] - client[0], client[3] - client[1]), CLIENT_96)
        left, top, _, bottom = dialog["rect"]
        self.assertEqual(left, LINE.at, "the dialog's left edge on the line")
        self.assertEqual(top + (bottom - top) // 2, y, "its middle at the pointer's height")
        self.assertEqual(self.window(hwnd)["rect"], LINE.bounds(), "opening changes nothing")

        # Red from the palette and a thickness of 7 show on the line while the dialog is open.
        self.pick(dialog, RED_CELL)
        self.wait_line_color(RED, "the line red at once")
        self.type_thickness(dialog, 3, 7)
        self.wait_for_rect(hwnd, dataclasses.replace(LINE, fat=7).bounds(), "the line 7 wide")
        self.assertTrue(self.session.visible_windows(DIALOG_CLASS), "the dialog still open")

        # Cancel puts the line back as it was.
        self.press(self.control(dialog, "Button", "キャンセル"))
        self.wait_closed()
        self.wait_for_rect(hwnd, LINE.bounds(), "the line 3 wide again")
        self.wait_line_color(BLUE, "the line blue again")

        # White from the colour comb and a thickness of 5, confirmed with OK, stay.
        dialog, _ = self.open_dialog(300)
        self.pick(dialog, OTHER_COLORS, COMB_CENTRE)
        self.wait_line_color(WHITE, "the line white at once")
        self.type_thickness(dialog, 3, 5)
        kept = dataclasses.replace(LINE, fat=5, color=WHITE)
        self.wait_for_rect(hwnd, kept.bounds(), "the line 5 wide")
        self.press(self.control(dialog, "Button", "OK"))
        self.wait_closed()
        self.assert_stays(lambda: self.window(hwnd)["rect"] == kept.bounds(), "the line kept")
        self.wait_line_color(WHITE, "the line still white")

        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")
        line = read_sections(self.settings_path())["Line0001"]
        self.assertEqual((line["Color"], line["Fat"]), (str(WHITE), "5"))
        self.assertEqual(line["KnobType"], str(ROUND), "the rest as it was")
        self.assertEqual(line["HKnobPos"], str(LINE.pos))

    def test_keys_reach_the_open_popup_first_and_another_program_becoming_active_closes_it(self):
        hwnd = self.start_quillo([LINE])[LINE]["hwnd"]
        self.wait_line_color(BLUE, "the blue line")
        dialog, _ = self.open_dialog(250)
        # The thickness field has the keyboard focus, where typing in it leaves it; its up and
        # down keys would step the line's thickness.
        self.press(self.control(dialog, "Edit", "3"))

        def dialog_open() -> bool:
            return bool(self.session.visible_windows(DIALOG_CLASS))

        def line_as_is() -> bool:
            return self.window(hwnd)["rect"] == LINE.bounds()

        # Right and Down walk the popup from "青" to "紫" and Return takes it; the field sees none
        # of the keys, and the dialog stays.
        self.drop_down(dialog)
        self.display.xdotool("key", "Right", "Down", "Return")
        self.wait_popup_closed("the popup closed by Return")
        self.wait_line_color(PURPLE, "the line purple")
        self.assert_stays(lambda: dialog_open() and line_as_is(), "the dialog and the thickness")

        # Escape closes the popup without a change, and only the popup.
        self.drop_down(dialog)
        self.display.xdotool("key", "Down", "Escape")
        self.wait_popup_closed("the popup closed by Escape")
        self.assert_stays(lambda: dialog_open() and line_as_is(), "the dialog and the thickness")
        self.wait_line_color(PURPLE, "the line still purple")
        # With the popup gone the key is the dialog's, whose buttons leave Escape alone.
        self.display.xdotool("key", "Escape")
        self.assert_stays(dialog_open, "the dialog open after a second Escape")
        self.wait_line_color(PURPLE, "the line purple after a second Escape")

        # Another program's window becoming the active one closes the popup without a change.
        popup = self.drop_down(dialog)
        self.wait_for(lambda: self.session.probe("input", popup["hwnd"])["capture"]
                      == popup["hwnd"], "the popup holding the mouse")
        self.display.xdotool("key", "Right")
        _, other = self.session.start_probe("own-window", 800, 500, 1000, 650, 0x00A000, "Other")
        self.wait_for(lambda: (self.session.probe("foreground") or {}).get("hwnd") == other["hwnd"],
                      "the other program's window in the foreground")
        self.wait_popup_closed("the popup closed by the other program's activation")
        self.assertTrue(dialog_open(), "the dialog stays")
        self.wait_line_color(PURPLE, "the line purple after the popup went")
        self.assertTrue(line_as_is())

        # Cancel puts the line back as it was when the dialog opened.
        self.press(self.control(dialog, "Button", "キャンセル"))
        self.wait_closed()
        self.wait_line_color(BLUE, "the line blue again")

        # Alt+F4 with the popup open closes the popup and the dialog as the close box does: what
        # was applied stays, and the program goes on. (openbox takes the key itself and closes the
        # active window; where the key reaches the dialog, the form closes the popup first.)
        dialog, _ = self.open_dialog(250)
        self.drop_down(dialog)
        self.display.xdotool("key", "Right", "Down", "Return")
        self.wait_line_color(PURPLE, "the line purple once more")
        self.drop_down(dialog)
        self.display.xdotool("key", "Down", "alt+F4")
        self.wait_popup_closed("the popup closed by Alt+F4")
        self.wait_closed()
        self.assert_stays(lambda: self.window(hwnd)["rect"] == LINE.bounds(), "the line stays")
        self.wait_line_color(PURPLE, "the line kept purple")

    def test_a_thickness_out_of_range_is_clamped_when_ok_is_clicked(self):
        hwnd = self.start_quillo([LINE])[LINE]["hwnd"]
        dialog, _ = self.open_dialog(250)
        self.type_thickness(dialog, 3, 25)
        self.wait_for_rect(hwnd, dataclasses.replace(LINE, fat=25).bounds(),
                           "25 applied while typing")
        self.press(self.control(dialog, "Button", "OK"))
        self.wait_closed()
        self.wait_for_rect(hwnd, dataclasses.replace(LINE, fat=20).bounds(), "20 when confirmed")
        # The close box (Alt+F4) keeps what the line shows the same way.
        dialog, _ = self.open_dialog(250)
        self.press(self.control(dialog, "Edit", "20"))
        self.display.xdotool("key", "End", "BackSpace", "BackSpace")
        self.display.xdotool("type", "30")
        self.wait_for_rect(hwnd, dataclasses.replace(LINE, fat=30).bounds(),
                           "30 applied while typing")
        self.display.xdotool("key", "alt+F4")
        self.wait_closed()
        self.wait_for_rect(hwnd, dataclasses.replace(LINE, fat=20).bounds(), "20 when closed")
        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")
        self.assertEqual(read_sections(self.settings_path())["Line0001"]["Fat"], "20")

    def test_erasing_all_lines_from_the_tray_closes_the_dialog_and_the_program_goes_on(self):
        self.start_quillo([LINE])
        self.open_dialog(250)
        self.tray_command("すべての線を消す")
        _, controls = self.wait_for_box()
        self.press_button(controls, YES)
        self.wait_closed()
        self.wait_for(lambda: not self.session.visible_windows(LINE_CLASS), "the line gone")
        self.assert_stays(lambda: self.quillo.poll() is None, "the program still runs")
        # The tray works as before: a new line comes and the exit saves no line.
        self.tray_command("線の追加")
        self.wait_for(lambda: self.session.visible_windows(LINE_CLASS), "a new line")
        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")
        self.assertEqual(read_sections(self.settings_path())["LineCommon"], {"LineCount": "1"})

    def test_exit_from_the_tray_with_the_dialog_open_saves_what_the_line_shows(self):
        hwnd = self.start_quillo([LINE])[LINE]["hwnd"]
        dialog, _ = self.open_dialog(250)
        self.type_thickness(dialog, 3, 6)
        self.wait_for_rect(hwnd, dataclasses.replace(LINE, fat=6).bounds(), "the line 6 wide")
        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")
        self.assertEqual(read_sections(self.settings_path())["Line0001"]["Fat"], "6")

    def test_the_colour_button_looks_as_before_once_the_pointer_left_and_the_popup_closed(self):
        self.start_quillo([LINE])
        dialog, _ = self.open_dialog(250)
        left, top, right, bottom = self.control(dialog, PICKER_CLASS)["rect"]
        away = (right + 200, bottom + 300)  # the desktop, clear of the dialog and of the line

        def look() -> list[tuple[int, int, int]]:
            image = self.display.screenshot()
            return [image.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]

        def shows(wanted: list, what: str) -> None:
            self.wait_for(lambda: look() == wanted or None, what, timeout=5)

        self.display.move_pointer(*away)
        self.wait_for(lambda: self.display.screenshot().pixel(left + 10, top + 10)
                      == harness.rgb(BLUE), "the blue swatch")
        first = look()

        # The raised frame comes with the pointer and goes with it.
        self.display.move_pointer((left + right) // 2, (top + bottom) // 2)
        self.wait_for(lambda: look() != first or None, "the frame of the pointer over the button",
                      timeout=5)
        self.display.move_pointer(*away)
        shows(first, "the button as before once the pointer has left")

        # Opened and closed with Escape, the arrow is back where it was, and once the pointer
        # has left, nothing of the frames stays.
        self.drop_down(dialog)
        self.display.xdotool("key", "Escape")
        self.wait_popup_closed("the popup closed by Escape")
        self.display.move_pointer(*away)
        shows(first, "the button as before once the popup is closed and the pointer has left")

    def test_at_144_dpi_the_dialog_is_one_and_a_half_times_larger_and_the_line_unchanged(self):
        self.session.set_dpi(144)
        hwnd = self.start_quillo([LINE])[LINE]["hwnd"]
        dialog, (_, y) = self.open_dialog(250)
        client = self.session.probe("client", dialog["hwnd"])["client"]
        # 361 x 142 at 96 dpi: 541.5 and 213, the half rounded away from zero.
        self.assertEqual((client[2] - client[0], client[3] - client[1]), (542, 213))
        left, top, _, bottom = dialog["rect"]
        self.assertEqual(left, LINE.at)
        self.assertEqual(top + (bottom - top) // 2, y)
        self.assertEqual(self.window(hwnd)["rect"], LINE.bounds(), "the line as at 96 dpi")
        self.press(self.control(dialog, "Button", "OK"))
        self.wait_closed()
        self.assert_stays(lambda: self.window(hwnd)["rect"] == LINE.bounds(), "the line kept")


if __name__ == "__main__":
    harness.main()
