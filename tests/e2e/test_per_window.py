#!/usr/bin/env python3
"""The per-window mode of quillo.exe under Wine with real input: two ordinary windows of another
program, each keeping its own lines. Clicking a window puts the lines of the window left into its
file in the folder temp and brings back the set of the window clicked; the tray icon, used to add
lines, does not count as a window of its own. The information window open over a switch lists the
set of the window clicked."""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import (DIALOG_CLASS, TRAY_ICON, QuilloDesktop, read_sections,  # noqa: E402
                         settings_bytes)
from program import windows_path, write_error  # noqa: E402

WINDOW_A = (200, 120, 500, 420)
WINDOW_B = (650, 420, 950, 720)
GREEN, BLUE = 0x008000, 0xC08040
START_X = 1100  # where the pointer is at the start, and so the line a first start shows
WM_APPHOOK = 0x465
CTRL, ALT = 2, 4  # the modifiers of a hotkey as the settings file stores them


def centre(rect: tuple[int, int, int, int]) -> tuple[int, int]:
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def temp_name(hwnd: int) -> str:
    """The file of a window: "qo_", the handle as "%8d" (padded with spaces) and ".tmp"."""
    return f"qo_{hwnd:8d}.tmp"


class PerWindowTest(QuilloDesktop, harness.WineTestCase):
    window_manager = True

    def visible_lines(self) -> list[dict]:
        return [w for w in self.all_line_windows() if w["visible"]]

    def wait_for_line_lefts(self, lefts: list[int], what: str) -> None:
        """Waits until the lines on the screen have exactly these left edges (none: no line)."""
        self.wait_for(lambda: sorted(w["rect"][0] for w in self.visible_lines()) == sorted(lefts),
                      what)

    def foreground(self) -> dict | None:
        return self.session.probe("foreground")  # type: ignore[return-value]

    def click_window(self, rect: tuple[int, int, int, int], hwnd: int) -> None:
        self.click(centre(rect))
        self.wait_for(lambda: (self.foreground() or {}).get("hwnd") == hwnd,
                      f"window {hwnd} the foreground window")

    def other_program(self) -> tuple[int, int]:
        """Two windows of another program, A and B, there before the program starts; B, made
        last, is the foreground window."""
        _, a = self.session.start_probe("own-window", *WINDOW_A, GREEN, "Window A")
        _, b = self.session.start_probe("own-window", *WINDOW_B, BLUE, "Window B")
        self.wait_for(lambda: (self.foreground() or {}).get("hwnd") == b["hwnd"], "B in front")
        return a["hwnd"], b["hwnd"]

    def start_with(self, general: list[tuple[str, str]],
                   extra: list[tuple[str, str]] | None = None) -> Path:
        """Starts the program with this General section (and Extra section); its folder."""
        exe = self.session.install(self.program("quillo.exe"))
        sections = [("General", general)] + ([("Extra", extra)] if extra else [])
        (exe.parent / "Tervo.Ini").write_bytes(settings_bytes(sections))
        self.display.move_pointer(START_X, 400)
        self.quillo = self.session.start(exe)
        return exe.parent

    def add_tray_line(self, count: int, x: int) -> None:
        """A double click on the tray icon at `x` (within the icon) adds the count-th line there.
        Each new line stands at the pointer's x across the icon, one pixel wide, so the next
        double click goes a few pixels beside it."""
        self.tray_icon()  # the icon comes last at start, and later still on a loaded machine
        self.click((x, TRAY_ICON[1]), repeat=2)
        self.wait_for(lambda: len(self.visible_lines()) == count, f"{count} lines")

    def post_app_hook(self, hwnd: int) -> None:
        """WM_APPHOOK naming `hwnd`, posted by another program."""
        self.session.probe("post", "TfrmTervoMain", WM_APPHOOK, hwnd)

    def test_each_window_keeps_its_own_lines(self):
        hwnd_a, hwnd_b = self.other_program()
        folder = self.start_with([("AppHook", "1")])
        # No lines saved: the first start shows one new line at the pointer.
        self.wait_for_line_lefts([START_X], "the new line of the first start")
        self.wait_for(lambda: self.session.windows("TfrmTervoMain"), "the main form")
        temp = folder / "temp"
        self.wait_for(temp.is_dir, "the folder temp created beside the program")
        file_a, file_b = temp / temp_name(hwnd_a), temp / temp_name(hwnd_b)

        # A becomes active: the line shown before any switch belongs to no window yet, and A
        # takes it; nothing is written.
        self.click_window(WINDOW_A, hwnd_a)
        self.assert_stays(lambda: len(self.visible_lines()) == 1, "the line kept for A",
                          seconds=1.0)
        self.wait_for_line_lefts([START_X], "the line of the start still there")
        self.assertEqual(sorted(p.name for p in temp.iterdir()), [])

        # Two more lines through double clicks on the tray icon: the tray is no window of A's or
        # anybody's, so the set stays A's.
        self.add_tray_line(2, TRAY_ICON[0] - 4)
        self.add_tray_line(3, TRAY_ICON[0] + 4)
        # The clicks made Wine's tray window the foreground window, and still the set is A's.
        self.assertNotEqual((self.foreground() or {}).get("hwnd"), hwnd_a)
        self.assert_stays(lambda: len(self.visible_lines()) == 3 and not file_a.exists(),
                          "the three lines stay with A", seconds=1.5)
        lefts = sorted(w["rect"][0] for w in self.visible_lines())

        # B becomes active: A's three lines go into A's file, and B has none.
        self.click_window(WINDOW_B, hwnd_b)
        self.wait_for_line_lefts([], "the screen cleared for B")
        self.wait_for(file_a.exists, f"A's file {file_a.name}")
        sections = read_sections(file_a)
        self.assertEqual(sections["LineCommon"], {"LineCount": "3"})
        self.assertEqual(sorted(int(sections[f"Line000{i}"]["X"]) for i in (1, 2, 3)), lefts)

        # A again: the lines come back where they were; B, which had no lines, has no file.
        self.click_window(WINDOW_A, hwnd_a)
        self.wait_for_line_lefts(lefts, "A's three lines back")
        self.assert_stays(lambda: not file_b.exists(), "no file for B", seconds=0.5)
        self.assertTrue(file_a.exists(), "A's file is read, not deleted")
        self.assert_running()


    def test_another_programs_message_switches_also_with_the_mode_off(self):
        hwnd_a, hwnd_b = self.other_program()
        folder = self.start_with([("AppHook", "0"), ("SaveIni", "1"), ("ZeroIni", "1")])
        self.wait_for(lambda: self.session.windows("TfrmTervoMain"), "the main form")
        temp = folder / "temp"
        self.add_tray_line(1, TRAY_ICON[0] - 4)

        # No watcher without the mode: clicking A keeps the line, and no folder is made.
        self.click_window(WINDOW_A, hwnd_a)
        self.assert_stays(lambda: len(self.visible_lines()) == 1 and not temp.exists(),
                          "the line stays and nothing is written", seconds=1.5)

        # The message itself switches all the same: A takes the line shown before any switch,
        # and the next switch puts it away and asks nothing when the last line goes.
        left = self.visible_lines()[0]["rect"][0]
        self.post_app_hook(hwnd_a)
        self.assert_stays(lambda: len(self.visible_lines()) == 1, "the line kept for A",
                          seconds=0.5)
        self.post_app_hook(hwnd_b)
        self.wait_for_line_lefts([], "the screen cleared for B")
        file_a = temp / temp_name(hwnd_a)
        self.wait_for(file_a.exists, f"A's file {file_a.name}, its folder made on the way")
        self.assertEqual(read_sections(file_a)["LineCommon"], {"LineCount": "1"})
        self.post_app_hook(hwnd_a)
        self.wait_for_line_lefts([left], "A's line back")
        self.assertEqual(self.session.visible_windows(DIALOG_CLASS), [])
        self.assert_running()

    def test_turning_the_mode_on_keeps_the_lines_on_the_screen(self):
        hwnd_a, hwnd_b = self.other_program()
        folder = self.start_with([("SaveIni", "1")])
        self.wait_for_line_lefts([START_X], "the new line of the first start")
        self.tray_icon()
        self.add_tray_line(2, TRAY_ICON[0] - 4)
        lefts = sorted(w["rect"][0] for w in self.visible_lines())

        # The general settings dialog turns the mode on.
        self.tray_command("全般的な設定...")
        dialog = self.wait_for(lambda: self.session.visible_windows("TfrmGeneralOption"),
                               "the general settings dialog")[0]
        self.click_control(dialog, "ｱｸﾃｨﾌﾞｳｲﾝﾄﾞｳを監視")
        self.click_control(dialog, "OK")
        self.wait_for(lambda: not self.session.visible_windows("TfrmGeneralOption"),
                      "the dialog closed")
        temp = folder / "temp"
        self.wait_for(temp.is_dir, "the folder temp")

        # The first window that becomes active takes the lines: B, in front before the dialog.
        self.click_window(WINDOW_B, hwnd_b)
        self.assert_stays(lambda: sorted(w["rect"][0] for w in self.visible_lines()) == lefts,
                          "the lines kept for B", seconds=1.0)
        self.click_window(WINDOW_A, hwnd_a)
        self.wait_for_line_lefts([], "the screen cleared for A")
        file_b = temp / temp_name(hwnd_b)
        self.wait_for(file_b.exists, f"B's file {file_b.name}")
        self.assertEqual(read_sections(file_b)["LineCommon"], {"LineCount": "2"})
        self.click_window(WINDOW_B, hwnd_b)
        self.wait_for_line_lefts(lefts, "B's lines back")
        self.assert_running()

    def choose_mode(self, caption: str) -> None:
        """The general settings dialog, the start-up mode `caption` chosen, and OK."""
        self.tray_command("全般的な設定...")
        dialog = self.wait_for(lambda: self.session.visible_windows("TfrmGeneralOption"),
                               "the general settings dialog")[0]
        self.click_control(dialog, caption)
        self.click_control(dialog, "OK")
        self.wait_for(lambda: not self.session.visible_windows("TfrmGeneralOption"),
                      "the dialog closed")

    def test_the_mode_turned_off_and_on_again_shows_a_windows_set_once(self):
        hwnd_a, hwnd_b = self.other_program()
        folder = self.start_with([("AppHook", "1"), ("SaveIni", "0")])
        temp = folder / "temp"
        self.wait_for(temp.is_dir, "the folder temp")
        file_a = temp / temp_name(hwnd_a)
        self.click_window(WINDOW_A, hwnd_a)
        self.assert_stays(lambda: (self.foreground() or {}).get("hwnd") == hwnd_a,
                          "A in front", seconds=0.6)
        self.add_tray_line(1, TRAY_ICON[0] - 4)
        lefts = [self.visible_lines()[0]["rect"][0]]
        self.click_window(WINDOW_B, hwnd_b)
        self.wait_for(file_a.exists, f"A's file {file_a.name}")
        self.click_window(WINDOW_A, hwnd_a)
        self.wait_for_line_lefts(lefts, "A's line back")

        # Off and on again, twice: A's line is there once, and stays A's.
        for round in range(2):
            with self.subTest(round=round):
                self.choose_mode("終了時の状態を復元する")
                self.wait_for_line_lefts(lefts, "the line kept with the mode off")
                self.choose_mode("ｱｸﾃｨﾌﾞｳｲﾝﾄﾞｳを監視")
                self.click_window(WINDOW_A, hwnd_a)
                self.assert_stays(lambda: sorted(w["rect"][0] for w in self.visible_lines())
                                  == lefts, "A's one line", seconds=1.0)
                self.click_window(WINDOW_B, hwnd_b)
                self.wait_for_line_lefts([], "the screen cleared for B")
                self.wait_for(file_a.exists, f"A's file {file_a.name}")
                self.assertEqual(read_sections(file_a)["LineCommon"], {"LineCount": "1"})
                self.click_window(WINDOW_A, hwnd_a)
                self.wait_for_line_lefts(lefts, "A's one line back")
        self.assert_running()

    def test_an_open_information_window_lists_the_set_of_the_window_clicked(self):
        hwnd_a, hwnd_b = self.other_program()
        # As the general settings dialog leaves the mode: no line at the start. Ctrl+Alt+V adds
        # a line at the pointer and leaves the window in front where it is.
        folder = self.start_with([("AppHook", "1"), ("SaveIni", "0")],
                                 [("HotkeyAddVertical", str((CTRL | ALT) << 8 | ord("V")))])
        self.wait_for(lambda: self.session.windows("TfrmTervoMain"), "the main form")
        # The folder is made as the watcher starts. A window already in front then is not a
        # change, so A clicked before would never be handed on, and the line made for it would
        # still belong to no window when B came: B would take it.
        self.wait_for((folder / "temp").is_dir, "the folder temp, as the watcher starts")
        # A line for A, then one for B, each numbered 1 in its set. A line added from the tray
        # would take the foreground from the window just clicked: one the watcher had not yet
        # looked at (it looks every 250 ms) would never be handed on.
        lefts = []
        for rect, hwnd in ((WINDOW_A, hwnd_a), (WINDOW_B, hwnd_b)):
            self.click_window(rect, hwnd)
            self.wait_for_line_lefts([], "the screen cleared")
            self.display.xdotool("key", "ctrl+alt+v")
            self.wait_for(lambda: len(self.visible_lines()) == 1, "the window's line")
            lefts.append(self.visible_lines()[0]["rect"][0])
        left_a, left_b = lefts
        self.assertNotEqual(left_a, left_b)

        self.tray_command("情報...")
        form = self.wait_for(lambda: self.session.visible_windows("TfrmInfo"),
                             "the information window")[0]
        grid = next(c for c in self.session.probe("children", form["hwnd"])  # type: ignore
                    if c["class"] == "SysListView32")

        def rows() -> list[list[str]]:
            return self.session.probe("listview", grid["hwnd"])["rows"]  # type: ignore

        self.assertEqual(rows(), [["1", "縦", str(left_b), ""]])
        self.wait_for(lambda: (self.foreground() or {}).get("hwnd") == form["hwnd"],
                      "the information window in front")
        # A part of A beside the window: A's set takes the screen, and the table lists it.
        self.click((WINDOW_A[0] + 40, WINDOW_A[3] - 40))
        self.wait_for(lambda: (self.foreground() or {}).get("hwnd") == hwnd_a, "A in front")
        self.wait_for_line_lefts([left_a], "A's line back")
        self.wait_for(lambda: rows() == [["1", "縦", str(left_a), ""]], "the table of A's set")
        self.session.probe("close", form["hwnd"])
        self.wait_for(lambda: not self.session.visible_windows("TfrmInfo"), "the window closed")
        self.assert_running()

    def click_control(self, dialog: dict, text: str) -> None:
        controls = self.session.probe("children", dialog["hwnd"])
        control = next(c for c in controls if c["text"] == text)  # type: ignore[union-attr]
        left, top, right, bottom = control["rect"]
        self.click(((left + right) // 2, (top + bottom) // 2))

    def test_a_set_that_cannot_be_put_away_stays_on_the_screen(self):
        hwnd_a, hwnd_b = self.other_program()
        # As the general settings dialog leaves the mode: no line at the start.
        folder = self.start_with([("AppHook", "1"), ("SaveIni", "0")])
        temp = folder / "temp"
        self.wait_for(temp.is_dir, "the folder temp")
        # The folder made read-only for real: an empty read-only file system mounted on it.
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=16k", "tmpfs", str(temp)],
                                 capture_output=True, text=True)
        if mounted.returncode != 0:
            self.skipTest("mounting is not permitted here: " + mounted.stderr.strip())

        def unmount() -> None:
            self.session.close()
            subprocess.run(["umount", "-l", str(temp)], capture_output=True)
        self.addCleanup(harness.guarded(unmount))

        self.click_window(WINDOW_A, hwnd_a)
        # A stays in front long enough to be seen before the tray takes the foreground.
        self.assert_stays(lambda: (self.foreground() or {}).get("hwnd") == hwnd_a,
                          "A in front", seconds=0.6)
        self.wait_for_line_lefts([], "the screen cleared for A")
        self.add_tray_line(1, TRAY_ICON[0] - 4)
        left = self.visible_lines()[0]["rect"][0]
        file_a = temp / temp_name(hwnd_a)

        # B: A's set cannot be written. The error box (which takes the foreground at once) names
        # the file, and the line stays.
        self.click(centre(WINDOW_B))
        box, controls = self.wait_for_box()
        self.assertEqual(box["caption"], "Quillo")
        texts = [c["text"] for c in controls if c["class"] == "Static" and c["text"]]
        self.assertEqual(texts, [write_error(windows_path(file_a))])
        self.press_button(controls, "OK")
        # B in front again is no new switch: the box does not come back by itself.
        self.assert_stays(lambda: not self.session.visible_windows(DIALOG_CLASS),
                          "no second error box", seconds=1.0)
        self.wait_for_line_lefts([left], "A's line still on the screen")
        self.assertEqual(sorted(p.name for p in temp.iterdir()), [], "no part of a file left")

        # Writable again: the failed switch is tried again while B stays in front, with no
        # click, and puts the set away quietly.
        done = subprocess.run(["umount", str(temp)], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.wait_for_line_lefts([], "the screen cleared for B")
        self.wait_for(file_a.exists, f"A's file {file_a.name}")
        self.assertFalse(self.session.visible_windows(DIALOG_CLASS), "no box")
        self.click_window(WINDOW_A, hwnd_a)
        self.wait_for_line_lefts([left], "A's line back")
        self.assert_running()


if __name__ == "__main__":
    harness.main()
