#!/usr/bin/env python3
"""Quillo in English under Wine started in an English locale: the tray menu, a line's menu, the
tray tip, both settings dialogs, "拡張設定", "位置...", the version box, the information window
and a warning box read in English; started in the Japanese locale the same menus and tip read
exactly as the Japanese program's always have. The menus are read by menutexts.exe, the whole
program in one process, from the platform's menus while they show (another process cannot
read them); the windows by the probe from quillo.exe itself."""

import json
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import LINE_MENU, TRAY_MENU, QuilloDesktop  # noqa: E402
from lines import Line  # noqa: E402

JAPANESE_SCRIPT = re.compile("[\u3000-\u30ff\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]")
LINE = Line("line", True, fat=3, at=400, color=0x000000)
ON_LINE = (401, 300)  # on the line's body, clear of its knob

ENGLISH_TRAY_MENU = [
    "Settings...", "Add line", "Lock", "Minimize", "Delete all lines", "-",
    {"caption": "Data file", "items": ["Export...", "Import..."]}, "-",
    "Information...", "Advanced settings...", "About Quillo...", "-", "Exit"]
ENGLISH_LINE_MENU = [
    "Line settings...", "Position...",
    {"caption": "Direction", "items": ["Vertical", "Horizontal"]},
    "Add line", "Minimize", "-", "Delete this line", "-", "Exit"]
JAPANESE_TRAY_MENU = [
    "全般的な設定...", "線の追加", "ロック", "最小化", "すべての線を消す", "-",
    {"caption": "データファイル", "items": ["書き出し...", "読み込み..."]}, "-",
    "情報...", "拡張設定...", "バージョン情報...", "-", "終了"]
JAPANESE_LINE_MENU = [
    "線の設定...", "位置...", {"caption": "線の向き", "items": ["縦", "横"]},
    "線の追加", "最小化", "-", "この線を消す", "-", "終了"]


class MenuTextsTest(harness.WineTestCase):
    """The menus and the tip in the locale's language."""

    needs_programs = ("probe.exe", "menutexts.exe")
    locale = harness.ENGLISH_LOCALE
    expected = {"tray": ENGLISH_TRAY_MENU, "line": ENGLISH_LINE_MENU, "tip": "Quillo (1 line)"}

    def test_the_tray_menu_a_lines_menu_and_the_tip(self):
        exe = self.session.install(self.program("menutexts.exe"))
        result = subprocess.run(["wine", str(exe)], env=self.session.env(), cwd=str(exe.parent),
                                capture_output=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr.decode("utf-8", "replace"))
        read = {}
        for line in result.stdout.decode("utf-8").splitlines():
            if line.startswith("{"):
                record = json.loads(line)
                if "menu" in record:
                    read[record["menu"]] = record["items"]
                else:
                    read["tip"] = record["tip"]
        self.assertEqual(read, self.expected)


class JapaneseMenuTextsTest(MenuTextsTest):
    locale = harness.JAPANESE_LOCALE
    expected = {"tray": JAPANESE_TRAY_MENU, "line": JAPANESE_LINE_MENU,
                "tip": "Quillo (現在 1 Line)"}


class EnglishWindowsTest(QuilloDesktop, harness.WineTestCase):
    """quillo.exe's windows in English, opened with real input."""

    window_manager = True
    locale = harness.ENGLISH_LOCALE

    def texts(self, window: dict) -> list[str]:
        return [c["text"] for c in self.session.probe("children", window["hwnd"]) if c["text"]]

    def assert_english(self, window: dict, caption: str, *texts: str) -> list[str]:
        """The window's caption, and its controls' texts without Japanese script (but the name
        of the language Japanese, which names itself); returns the texts."""
        self.assertEqual(window["caption"], caption)
        shown = self.texts(window)
        for text in shown:
            if text != "日本語":
                self.assertIsNone(JAPANESE_SCRIPT.search(text), f"{text!r} in {caption}")
        for text in texts:
            self.assertIn(text, shown, caption)
        return shown

    def open_from_tray(self, japanese_item: str, window_class: str) -> dict:
        """The tray menu's item at the place of `japanese_item` (the items keep their order in
        both languages), and the window it opens."""
        self.tray_command(japanese_item)
        return self.wait_for(lambda: self.session.visible_windows(window_class), window_class)[0]

    def close(self, window: dict, window_class: str, button: str) -> None:
        self.click_control(self.control(window, "Button", button))
        self.wait_for(lambda: not self.session.visible_windows(window_class),
                      f"{window_class} closed")

    def tip(self) -> str:
        """The tip Wine's tray shows while the pointer rests on the program's icon."""
        tray = self.session.windows(harness.WINE_TRAY_CLASS)
        owners = {w["hwnd"] for w in tray} | {i["hwnd"] for i in self.session.tray_icons()}
        self.display.move_pointer(harness.SCREEN_WIDTH - 1, harness.SCREEN_HEIGHT - 1)
        self.display.move_pointer(*self.tray_icon())

        def shown():
            tips = [t for t in self.session.probe("tooltips")
                    if t["visible"] and t["owner"] in owners and t["text"]]
            return tips[0]["text"] if tips else None
        return self.wait_for(shown, "the tray icon's tip")

    def test_the_dialogs_the_windows_a_warning_and_the_tip_read_in_english(self):
        self.start_quillo([LINE])
        self.assertEqual(self.tip(), "Quillo (1 line)")

        form = self.open_from_tray("全般的な設定...", "TfrmGeneralOption")
        self.assert_english(form, "Settings", "New lines", "Show knob", "At startup",
                            "Lines per window", "OK", "Cancel")
        self.close(form, "TfrmGeneralOption", "Cancel")

        form = self.open_from_tray("拡張設定...", "TfrmExtraOption")
        self.assert_english(form, "Advanced Settings", "Show distances", "Snap while dragging",
                            "Hotkeys", "Start at logon", "Language", "Automatic", "日本語",
                            "English")
        self.close(form, "TfrmExtraOption", "Cancel")

        form = self.open_from_tray("バージョン情報...", "TfrmAbout")
        self.assert_english(form, "About Quillo", "OK")
        self.close(form, "TfrmAbout", "OK")

        form = self.open_from_tray("情報...", "TfrmInfo")
        self.assert_english(form, "Information", "Mouse cursor", "OK", "Delete")
        view = next(c for c in self.session.probe("children", form["hwnd"])
                    if c["class"] == "SysListView32")
        table = self.session.probe("listview", view["hwnd"])
        self.assertEqual(table["columns"], 4)
        self.assertEqual(table["rows"], [["1", "Vertical", str(LINE.at), ""]])
        self.close(form, "TfrmInfo", "OK")

        self.choose(self.line_menu(ON_LINE), LINE_MENU, "線の設定...")
        form = self.wait_for(lambda: self.session.visible_windows("TfrmLineOption"),
                             "the line's settings")[0]
        self.assert_english(form, "Line Settings", "Show knob", "Size", "Vertical position",
                            "Horizontal position", "OK", "Cancel")
        self.close(form, "TfrmLineOption", "Cancel")

        self.choose(self.line_menu(ON_LINE), LINE_MENU, "位置...")
        form = self.wait_for(lambda: self.session.visible_windows("TfrmPosition"),
                             "the position dialog")[0]
        self.assert_english(form, "Position", "X:", "OK", "Cancel")
        # A position no monitor holds is refused with a warning.
        self.display.xdotool("type", "99999")
        self.display.xdotool("key", "Return")
        box, controls = self.wait_for_box()
        self.assertEqual(box["caption"], "Warning")
        self.assertEqual([c["text"] for c in controls if c["class"] == "Static" and c["text"]],
                         ["X = 99999 is not on any monitor."])
        self.assertEqual([c["text"] for c in controls if c["class"] == "Button"], ["OK"])
        self.press_button(controls, "OK")
        self.close(form, "TfrmPosition", "Cancel")
        self.assert_running()
        self.assertEqual(len(TRAY_MENU), 10)  # the items the tray menu is clicked by


if __name__ == "__main__":
    harness.main()
