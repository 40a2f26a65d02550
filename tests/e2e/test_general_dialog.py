#!/usr/bin/env python3
"""The general settings dialog of quillo.exe under real input from xdotool: it opens centred from
the tray menu with the tray icon deaf meanwhile, "常に０本で起動する" disables the zero-lines box, a
thickness typed beyond the range is stored at its bound, the next new line takes the new template
while the existing one stays, and the settings file and the next start follow the new choices."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import LINE_MENU, TRAY_ICON, QuilloDesktop, read_sections  # noqa: E402
from lines import FREE, ROUND, TRIANGLE, Line  # noqa: E402
from program import MAIN_FORM_CLASS  # noqa: E402

DIALOG = "TfrmGeneralOption"
RED = 0x0000FF
EXISTING = Line("existing line", True, fat=3, at=300, color=RED, knob_type=ROUND, knob_size=10,
                placement=FREE, pos=400)
ZERO_START = "常に０本で起動する"
SAVE_INI = "終了時の状態を復元する"
APP_HOOK = "ｱｸﾃｨﾌﾞｳｲﾝﾄﾞｳを監視"
ZERO_INI = "0本で終了したときは次回も0本で起動する"


class GeneralDialogTest(QuilloDesktop, harness.WineTestCase):
    window_manager = True

    def open_dialog(self) -> dict:
        self.tray_command("全般的な設定...")
        return self.wait_for(lambda: self.session.visible_windows(DIALOG), "the dialog")[0]

    def test_the_new_template_makes_the_next_line_and_the_mode_rules_the_next_start(self):
        existing = self.start_quillo([EXISTING])[EXISTING]
        dialog = self.open_dialog()

        # Centred on the screen, the start-up modes as the settings file has them.
        left, top, right, bottom = dialog["rect"]
        self.assertLessEqual(abs(left - (harness.SCREEN_WIDTH - (right - left)) // 2), 1)
        self.assertLessEqual(abs(top - (harness.SCREEN_HEIGHT - (bottom - top)) // 2), 1)
        self.assertTrue(self.control(dialog, "Button", SAVE_INI)["checked"])
        self.assertFalse(self.control(dialog, "Button", ZERO_START)["checked"])
        hook = self.control(dialog, "Button", APP_HOOK)
        self.assertTrue(hook["visible"] and not hook["checked"], hook)
        self.assertTrue(self.control(dialog, "Button", ZERO_INI)["enabled"])

        # The tray icon takes no clicks while the dialog is open: no menu comes.
        self.click(TRAY_ICON, button=3)
        self.assert_stays(self.no_menu, "no tray menu while the dialog is open")

        # "Always start with no lines" disables the zero-lines box at once.
        self.click_control(self.control(dialog, "Button", ZERO_START))
        self.wait_for(lambda: not self.control(dialog, "Button", ZERO_INI)["enabled"],
                      "the zero-lines box disabled")
        self.assertTrue(self.control(dialog, "Button", ZERO_START)["checked"])
        self.assertFalse(self.control(dialog, "Button", SAVE_INI)["checked"])

        # 25 typed into the thickness; OK takes the focus from it first.
        self.click_control(self.control(dialog, "Edit", "1"))
        self.display.xdotool("key", "End", "BackSpace", "BackSpace")
        self.display.xdotool("type", "25")
        self.wait_for(lambda: [c for c in self.controls(dialog) if c["text"] == "25"],
                      "25 in the thickness field")
        self.click_control(self.control(dialog, "Button", "OK"))
        self.wait_for(lambda: not self.session.visible_windows(DIALOG), "the dialog closed")

        # The next double click on the tray icon makes a 20-pixel line; the old one stays.
        new = Line("new line", True, fat=20, at=8, color=0x000000, knob_type=TRIANGLE,
                   knob_size=10)
        self.click((8, TRAY_ICON[1]), repeat=2)
        windows = self.wait_for_lines([EXISTING, new])
        self.assertEqual(windows[EXISTING]["hwnd"], existing["hwnd"])
        self.assertEqual(windows[EXISTING]["rect"], EXISTING.bounds())
        self.assertEqual(windows[new]["rect"], new.bounds())

        # Exit through the old line's menu (the wide new line covers the tray icon): the settings
        # file holds the new template and mode, and no lines.
        self.choose(self.line_menu((301, 200)), LINE_MENU, "終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")
        sections = read_sections(self.settings_path())
        general = sections["General"]
        self.assertEqual((general["Fat"], general["ZeroStart"], general["SaveIni"],
                          general["AppHook"]), ("20", "1", "0", "0"), general)
        self.assertNotIn("LineCommon", sections)

        # The next start shows no line.
        self.quillo = self.session.start(self.session.folder / "quillo.exe")
        self.wait_for(lambda: self.session.windows(MAIN_FORM_CLASS), "the main form")
        self.wait_for(lambda: self.app_window(), "the application window")
        self.assert_stays(lambda: not self.all_line_windows() and self.quillo.poll() is None,
                          "no line after the start", seconds=2)

    def test_at_144_dpi_the_dialog_is_one_and_a_half_times_its_size(self):
        self.start_quillo([EXISTING])
        dialog = self.open_dialog()
        client96 = self.session.probe("client", dialog["hwnd"])["client"]
        ok96 = self.control(dialog, "Button", "OK")["rect"]
        self.assertEqual((client96[2] - client96[0], client96[3] - client96[1]), (373, 203))
        self.click_control(self.control(dialog, "Button", "キャンセル"))
        self.wait_for(lambda: not self.session.visible_windows(DIALOG), "the dialog closed")
        self.choose(self.line_menu((301, 200)), LINE_MENU, "終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")

        self.session.set_dpi(144)
        self.start_quillo([EXISTING])
        dialog = self.open_dialog()
        client = self.session.probe("client", dialog["hwnd"])["client"]
        # 373 × 203 at 1.5 times, halves away from zero.
        self.assertEqual((client[2] - client[0], client[3] - client[1]), (560, 305))
        ok = self.control(dialog, "Button", "OK")["rect"]
        self.assertEqual([ok[0] - client[0], ok[1] - client[1]],
                         [round((ok96[0] - client96[0]) * 1.5),
                          round((ok96[1] - client96[1]) * 1.5)])
        left, top, right, bottom = dialog["rect"]
        self.assertLessEqual(abs(left - (harness.SCREEN_WIDTH - (right - left)) // 2), 1)
        self.assertLessEqual(abs(top - (harness.SCREEN_HEIGHT - (bottom - top)) // 2), 1)
        self.click_control(self.control(dialog, "Button", "キャンセル"))
        self.wait_for(lambda: not self.session.visible_windows(DIALOG), "the dialog closed")


if __name__ == "__main__":
    harness.main()
