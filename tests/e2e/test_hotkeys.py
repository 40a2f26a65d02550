#!/usr/bin/env python3
"""System-wide hotkeys of quillo.exe under real keys from xdotool: one hides every line and
shows them again as they were, one adds a vertical line at the pointer, and a combination
another program holds is told by name while the others still work.

Under Wine a key reaches the system's hotkeys only while a window of the Wine session has the X
keyboard focus: the keys are typed with the other program's window active, on a desktop with a
window manager (openbox), as a user works in another program."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import (DIALOG_CLASS, SETTINGS_FILE, WS_MINIMIZE, QuilloDesktop,  # noqa: E402
                         read_sections, settings_file)
from lines import BOTTOM_OR_RIGHT, ROUND, TRIANGLE, Line  # noqa: E402

# Modifier bits as the settings file keeps them, and the platform's MOD_ flags.
SHIFT, CTRL, ALT, WIN = 1, 2, 4, 8
MOD_ALT, MOD_CONTROL = 0x1, 0x2

RED = 0x0000FF
VERTICAL = Line("vertical line", True, fat=3, at=300, color=RED, knob_type=ROUND, knob_size=10,
                placement=BOTTOM_OR_RIGHT)
EXTRA_DIALOG = "TfrmExtraOption"
HOLDER_RECT = (900, 500, 1200, 700)  # the other program's window, which holds Ctrl+Alt+G


def hotkey(modifiers: int, key: str) -> int:
    """A hotkey as the settings file stores it: the modifiers above the virtual-key code."""
    return modifiers << 8 | ord(key)


def new_line(x: int) -> Line:
    """A line of the built-in template, its left edge at x."""
    return Line("new line", True, fat=1, at=x, color=0x000000, knob_type=TRIANGLE, knob_size=10,
                placement=BOTTOM_OR_RIGHT)


class HotkeysTest(QuilloDesktop, harness.WineTestCase):
    window_manager = True

    def start_with_hotkeys(self, lines: list[Line], extra: dict[str, int]) -> dict[Line, dict]:
        exe = self.session.install(self.program("quillo.exe"))
        keys = "".join(f"{key}={value}\r\n" for key, value in extra.items())
        (exe.parent / SETTINGS_FILE).write_bytes(
            settings_file(lines) + b"[Extra]\r\n" + keys.encode("ascii"))
        self.quillo = self.session.start(exe)
        return self.wait_for_lines(lines)

    def holder_hotkeys(self, hwnd: int) -> int:
        return self.presses(hwnd)["hotkeys"]

    def activate_holder(self, hwnd: int) -> None:
        """A click on the other program's window, which makes it the active one."""
        left, top, right, bottom = HOLDER_RECT
        self.click(((left + right) // 2, (top + bottom) // 2))
        self.wait_for(lambda: (self.session.probe("foreground") or {}).get("hwnd") == hwnd,
                      "the other program's window active")

    def assert_hotkeys_idle(self, holder: int, presses: int) -> None:
        """The program's hotkey for a new line does nothing now, while the other program's
        hotkey, typed right after it, arrives (its `presses`-th press)."""
        lines = len(self.all_line_windows())
        self.display.xdotool("key", "ctrl+alt+v")
        self.display.xdotool("key", "ctrl+alt+g")
        self.wait_for(lambda: self.holder_hotkeys(holder) == presses,
                      "the other program's hotkey pressed")
        self.assert_stays(lambda: len(self.all_line_windows()) == lines, "no line added")

    def test_a_letter_alone_in_the_file_is_no_hotkey_and_stays_with_other_programs(self):
        # "V" alone would take the letter from every program: the program does not ask for it,
        # and tells nothing.
        self.start_with_hotkeys([VERTICAL], {"HotkeyAddVertical": ord("V")})
        self.tray_icon()
        _, holder = self.session.start_probe("hotkey", *HOLDER_RECT, 0x00A000, 0, ord("V"))
        self.assertTrue(holder["hotkey"], "another program can hold V")
        self.assertFalse(self.session.visible_windows("#32770"), "no warning")
        self.activate_holder(holder["hwnd"])
        self.display.xdotool("key", "v")
        self.wait_for(lambda: self.holder_hotkeys(holder["hwnd"]) == 1,
                      "V reaching the other program")
        self.assert_stays(lambda: len(self.all_line_windows()) == 1, "no line added")

    def test_a_win_combination_from_the_file_is_shown_by_name_and_kept_through_ok(self):
        # The platform's hotkey control cannot hold Win: the field shows the combination by its
        # name, and OK with the field untouched keeps it.
        win_f7 = WIN << 8 | 0x76
        self.start_with_hotkeys([VERTICAL], {"HotkeyLock": win_f7})
        self.tray_icon()
        self.tray_command("拡張設定...")
        dialog = self.wait_for(lambda: self.session.visible_windows(EXTRA_DIALOG), "the dialog")[0]
        children = self.controls(dialog)
        lock = next(children[i + 1] for i, child in enumerate(children[:-1])
                    if child["text"] == "ロック")
        self.assertEqual((lock["class"], lock["text"]), ("msctls_hotkey32", "Win+F7"))
        self.click_control(self.control(dialog, "Button", "OK"))
        self.wait_for(lambda: not self.session.visible_windows(EXTRA_DIALOG), "the dialog closed")
        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")
        self.assertEqual(read_sections(self.settings_path())["Extra"]["HotkeyLock"], str(win_f7))

    def test_hotkeys_hide_and_show_every_line_and_add_one_and_a_held_one_is_told(self):
        _, holder = self.session.start_probe("hotkey", *HOLDER_RECT, 0x00A000,
                                             MOD_CONTROL | MOD_ALT, ord("G"))
        self.assertTrue(holder["hotkey"], "the other program holds Ctrl+Alt+G")
        shown = self.start_with_hotkeys([VERTICAL], {
            "HotkeyShowHide": hotkey(CTRL | ALT, "H"),
            "HotkeyAddVertical": hotkey(CTRL | ALT, "V"),
            "HotkeyLock": hotkey(CTRL | ALT, "G")})

        # The one held by the other program is told by name, once.
        box, controls = self.wait_for_box()
        self.assertEqual(box["caption"], "警告")
        text = "\n".join(c["text"] for c in controls if c["class"] == "Static" and c["text"])
        self.assertIn("Ctrl+Alt+G", text)
        self.assertIn("ほかのプログラム", text)
        self.assertNotIn("Ctrl+Alt+H", text)
        # While the box is open a hotkey does nothing; the keys do reach the system, since the
        # other program's one is pressed.
        self.assert_hotkeys_idle(holder["hwnd"], 1)
        self.press_button(controls, "OK")
        self.tray_icon()

        # The user works in the other program: its window has the keyboard.
        self.activate_holder(holder["hwnd"])

        # Inside the tray menu too.
        self.tray_menu()
        self.assert_hotkeys_idle(holder["hwnd"], 2)
        self.click((700, 200))
        self.wait_for(self.no_menu, "the tray menu closed")
        self.activate_holder(holder["hwnd"])

        # Hide every line, and show them again where they were.
        self.display.xdotool("key", "ctrl+alt+h")
        self.wait_for(lambda: self.app_window()["style"] & WS_MINIMIZE and
                      not self.line_windows(), "minimised with every line hidden")
        self.display.xdotool("key", "ctrl+alt+h")
        back = self.wait_for_lines([VERTICAL])
        self.wait_for(lambda: not self.app_window()["style"] & WS_MINIMIZE, "restored")
        self.assertEqual(back[VERTICAL]["hwnd"], shown[VERTICAL]["hwnd"], "the same line window")
        self.assertEqual(back[VERTICAL]["rect"], VERTICAL.bounds(), "where it was")

        # A vertical line at the pointer.
        self.display.move_pointer(700, 300)
        self.display.xdotool("key", "ctrl+alt+v")
        added = self.wait_for_lines([VERTICAL, new_line(700)])
        self.assertEqual(len(self.line_windows()), 2, "exactly one line added")
        self.assert_line_window(new_line(700), added[new_line(700)])

        # The held combination goes to the program that holds it, and turns no lock here.
        self.display.xdotool("key", "ctrl+alt+g")
        self.wait_for(lambda: self.holder_hotkeys(holder["hwnd"]) == 3,
                      "the other program's hotkey pressed")
        self.assertFalse(self.session.visible_windows(DIALOG_CLASS), "told only once")

        self.close_main_form()
        self.assertEqual(self.wait_exit(), 0)
        sections = read_sections(self.settings_path())
        self.assertEqual(sections["General"]["LockUse"], "0", "the lock untouched")
        self.assertEqual(sections["LineCommon"]["LineCount"], "2")

    def close_main_form(self) -> None:
        self.session.probe("close", "TfrmTervoMain")


if __name__ == "__main__":
    harness.main()
