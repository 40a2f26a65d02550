#!/usr/bin/env python3
"""The dialog "拡張設定" of quillo.exe under real input from xdotool: it opens from the tray menu
with the platform's hotkey controls, each named by the label created right before it; the options
chosen are kept in the section Extra of the settings file and come back at the next start, where
the dialog is laid out for 144 dpi; the start at logon writes the per-user run entry with the
executable's quoted path, corrects an entry naming another path at the start, and takes the entry
away again."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import QuilloDesktop, read_sections  # noqa: E402
from lines import Line  # noqa: E402
from program import windows_path  # noqa: E402

DIALOG = "TfrmExtraOption"
HOTKEY_CLASS = "msctls_hotkey32"
LINE = Line("line", True, fat=1, at=400, color=0x000000)
DISTANCES = "距離を表示する"
SNAP = "ドラッグ中に吸着する"
LOGON = "ログオン時に起動する"
HOTKEY_LABELS = ("表示/非表示", "縦線の追加", "横線の追加", "ロック")
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
# Ctrl+Shift+V in the file: the modifier bits (Shift 1, Control 2) above the key code 0x56.
CTRL_SHIFT_V = (2 | 1) << 8 | 0x56


def scaled(pixels: int) -> int:
    """96-dpi pixels at 144 dpi, halves away from zero."""
    return int(pixels * 1.5 + 0.5)


class ExtraSettingsTest(QuilloDesktop, harness.WineTestCase):
    window_manager = True

    def open_dialog(self) -> dict:
        self.tray_command("拡張設定...")
        return self.wait_for(lambda: self.session.visible_windows(DIALOG), "the dialog")[0]

    def close_with(self, dialog: dict, button: str) -> None:
        self.click_control(self.control(dialog, "Button", button))
        self.wait_for(lambda: not self.session.visible_windows(DIALOG), "the dialog closed")

    def run_entry(self) -> str | None:
        """The data of the run entry "Quillo", or None when there is none."""
        result = subprocess.run(["wine", "reg", "query", RUN_KEY, "/v", "Quillo"],
                                env=self.session.env(), capture_output=True, timeout=60)
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[0] == "Quillo" and parts[1].startswith("REG_"):
                return parts[2].strip()
        return None

    def hotkey_fields(self, dialog: dict) -> list[tuple[dict, dict]]:
        """Each hotkey control with the child window created right before it."""
        children = self.controls(dialog)
        return [(children[i - 1], child) for i, child in enumerate(children)
                if child["class"] == HOTKEY_CLASS]

    def exit_program(self) -> None:
        self.tray_command("終了")
        self.assertEqual(self.wait_exit(), 0, "exit code")

    def test_options_survive_a_restart_at_144_dpi_and_the_run_entry_follows_the_box(self):
        self.start_quillo([LINE])
        exe = self.session.folder / "quillo.exe"
        self.assertIsNone(self.run_entry(), "no run entry before the box is checked")
        dialog = self.open_dialog()

        # The four hotkey fields are the platform's own, each right after its label.
        fields = self.hotkey_fields(dialog)
        self.assertEqual([label["text"] for label, _ in fields], list(HOTKEY_LABELS))
        self.assertTrue(all(label["class"] == "Static" for label, _ in fields), fields)
        self.assertTrue(self.control(dialog, "Button", DISTANCES)["checked"])
        self.assertFalse(self.control(dialog, "Button", SNAP)["checked"])
        client96 = self.session.probe("client", dialog["hwnd"])["client"]
        field96 = fields[1][1]["rect"]

        self.click_control(self.control(dialog, "Button", DISTANCES))
        self.click_control(self.control(dialog, "Button", SNAP))
        self.click_control(self.control(dialog, "Button", LOGON))
        self.click_control(fields[1][1])
        self.display.xdotool("key", "ctrl+shift+v")
        self.close_with(dialog, "OK")

        self.assertEqual(self.run_entry(), f'"{windows_path(exe)}"', "the quoted path")
        self.exit_program()
        extra = read_sections(self.settings_path())["Extra"]
        # The options the user changed, and no others.
        self.assertEqual(extra, {"Distances": "0", "Snap": "1",
                                 "HotkeyAddVertical": str(CTRL_SHIFT_V), "StartAtLogon": "1"})

        # The next start, at 144 dpi and with an entry that names another path (as if the
        # program had been moved): the entry is corrected, the options come back, the dialog is
        # one and a half times its size, and the box unchecked takes the entry away.
        self.session.set_dpi(144)
        subprocess.run(["wine", "reg", "add", RUN_KEY, "/v", "Quillo", "/t", "REG_SZ", "/d",
                        r'"C:\Moved\quillo.exe"', "/f"], env=self.session.env(), check=True,
                       capture_output=True, timeout=60)
        self.assertEqual(self.run_entry(), r'"C:\Moved\quillo.exe"')
        self.quillo = self.session.start(exe)
        self.wait_for_lines([LINE])
        self.tray_icon()
        self.wait_for(lambda: self.run_entry() == f'"{windows_path(exe)}"', "the entry corrected")
        dialog = self.open_dialog()
        self.assertFalse(self.control(dialog, "Button", DISTANCES)["checked"])
        self.assertTrue(self.control(dialog, "Button", SNAP)["checked"])
        self.assertTrue(self.control(dialog, "Button", LOGON)["checked"])
        client = self.session.probe("client", dialog["hwnd"])["client"]
        self.assertEqual((client[2] - client[0], client[3] - client[1]),
                         (scaled(client96[2] - client96[0]), scaled(client96[3] - client96[1])))
        field = self.hotkey_fields(dialog)[1][1]["rect"]
        expected = [scaled(field96[0] - client96[0]), scaled(field96[1] - client96[1]),
                    scaled(field96[2] - client96[0]), scaled(field96[3] - client96[1])]
        placed = [field[0] - client[0], field[1] - client[1], field[2] - client[0],
                  field[3] - client[1]]
        self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(placed, expected)),
                        f"{placed} against {expected}")

        self.click_control(self.control(dialog, "Button", LOGON))
        self.close_with(dialog, "OK")
        self.wait_for(lambda: self.run_entry() is None, "the run entry removed")
        self.exit_program()
        extra = read_sections(self.settings_path())["Extra"]
        self.assertEqual((extra["StartAtLogon"], extra["HotkeyAddVertical"], extra["Snap"]),
                         ("0", str(CTRL_SHIFT_V), "1"))


if __name__ == "__main__":
    harness.main()
