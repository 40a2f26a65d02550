#!/usr/bin/env python3
"""Lines and the tray icon of quillo.exe under real input from xdotool: dragging a line, the hint
that follows it, flipping it by a double click, its context menu adding and erasing lines, the
question when the last line goes, the lock from the tray menu with Shift as the way through it,
a double click on the tray icon, and minimising to the task bar and back.

The lines' tests run on a desktop with a window manager (openbox). The lock's test runs on a bare
display: Shift must reach Wine while the pointer is on a line, and under a window manager the X
keyboard focus may then be in a window outside Wine."""

import dataclasses
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import (EXIT_QUESTION, LINE_MENU, NO, TRAY_ICON, TRAY_MENU,  # noqa: E402
                         WS_MINIMIZE, YES, QuilloDesktop, check_marked, read_sections,
                         settings_file)
from lines import (BOTTOM_OR_RIGHT, FREE, ROUND, TRIANGLE, WS_EX_TOOLWINDOW,  # noqa: E402
                   Line)

RED, BLUE, GREEN = 0x0000FF, 0xFF0000, 0x008000
VERTICAL = Line("vertical line", True, fat=3, at=300, color=RED, knob_type=ROUND, knob_size=10,
                placement=FREE, pos=400)
HORIZONTAL = Line("horizontal line", False, fat=3, at=500, color=BLUE, knob_type=ROUND,
                  knob_size=10, placement=FREE, pos=400)
GENERAL_KEYS = {"AppHook", "ZeroStart", "SaveIni", "ZeroIni", "LockUse", "NewLineColor", "Fat",
                "ShowKnob", "KnobType", "KnobSize", "HKnobPosType", "VKnobPosType"}


def at(line: Line, position: int) -> Line:
    return dataclasses.replace(line, at=position)


def flipped(line: Line, position: int) -> Line:
    return dataclasses.replace(line, vertical=not line.vertical, at=position)


def template_line(x: int) -> Line:
    """A new line of the built-in template: vertical, black, one pixel, a triangular knob of
    size 10 at the bottom."""
    return Line("new line", True, fat=1, at=x, color=0x000000, knob_type=TRIANGLE, knob_size=10,
                placement=BOTTOM_OR_RIGHT)


class LineSteps(QuilloDesktop):

    def first_drag(self, window: dict, line: Line, step: int = 5) -> Line:
        """One step to the right from the line's left column; the line where it ends."""
        y = harness.SCREEN_HEIGHT // 4
        self.display.move_pointer(line.at, y)
        with self.dragging(window["hwnd"]):
            self.display.move_pointer(line.at + step, y)
            self.wait_for_rect(window["hwnd"], at(line, line.at + step).bounds(),
                               "the line one step further")
        self.wait_managed(window["hwnd"])
        return at(line, line.at + step)

class LineInputTest(LineSteps, harness.WineTestCase):
    window_manager = True

    def test_a_drag_moves_the_line_with_the_pointer_and_its_hint_shows_the_left_edge(self):
        window = self.start_quillo([VERTICAL])[VERTICAL]
        hwnd = window["hwnd"]
        region = self.session.probe("region", hwnd)["rects"]
        line = self.first_drag(window, VERTICAL)

        # Grasped at its second column; every step leaves the 13-pixel window far behind, and
        # the line follows all the same.
        self.display.move_pointer(line.at + 1, 200)
        with self.dragging(hwnd):
            for x in (326, 366, 426, 506, 621):
                self.display.move_pointer(x, 210 + x % 7)
                self.wait_for_rect(hwnd, at(line, x - 1).bounds(), f"the left edge at {x - 1}")
        self.wait_for_hint((621, 300), (621, 310), at(line, 620).alone_hint())

        # Towards the left edge: a step that would bring the left edge to 0 or below is not
        # applied, and the line follows again from the same grip point once it can.
        self.display.move_pointer(621, 400)
        with self.dragging(hwnd):
            self.display.move_pointer(2, 400)
            self.wait_for_rect(hwnd, at(line, 1).bounds(), "the left edge at 1")
            self.display.move_pointer(0, 400)
            self.assert_stays(lambda: self.window(hwnd)["rect"] == at(line, 1).bounds(),
                              "the left edge stays at 1 while the pointer is at 0")
            self.display.move_pointer(201, 400)
            moved = at(line, 200)
            self.wait_for_rect(hwnd, moved.bounds(), "the left edge at 200, the grip point kept")
        self.wait_for_hint((201, 500), (201, 510), moved.alone_hint())

        # A drag step moves the window and nothing else: the same size, shape and styles, and
        # on the screen the line is at its new place and gone from the old one.
        rows = self.assert_line_window(moved, self.window(hwnd))
        self.assertEqual(self.session.probe("region", hwnd)["rects"], region, "the same shape")
        self.display.move_pointer(900, 700)
        self.assert_pixels({moved: (self.window(hwnd), rows)})
        old = harness.compare_window_pixels(self.display.screenshot(), tuple(VERTICAL.bounds()),
                                            {}, inside=harness.WHITE)
        self.assertEqual(old, [], "the old place shows the background")

    def test_after_a_drag_the_hint_reads_the_distances_to_the_neighbours(self):
        right = Line("line at the right", True, fat=1, at=700, color=BLUE)
        window = self.start_quillo([VERTICAL, right])[VERTICAL]
        line = self.first_drag(window, VERTICAL)

        self.display.move_pointer(line.at + 1, 200)
        with self.dragging(window["hwnd"]):
            self.display.move_pointer(501, 210)
            self.wait_for_rect(window["hwnd"], at(line, 500).bounds(), "the left edge at 500")
        # From the work area's left edge, and from the far edge of its 3 pixels to the next line.
        self.wait_for_hint((501, 300), (501, 310), at(line, 500).hint((500, 197)))

    def test_a_double_click_turns_the_line_through_the_pointer(self):
        window = self.start_quillo([VERTICAL])[VERTICAL]
        hwnd = window["hwnd"]

        self.click((301, 250), repeat=2)
        horizontal = flipped(VERTICAL, 250)
        self.wait_for_rect(hwnd, horizontal.bounds(), "a horizontal line with its top at 250")
        self.assert_line_window(horizontal, self.window(hwnd))
        self.wait_for_hint((700, 251), (702, 251), horizontal.alone_hint())

        self.click((702, 251), repeat=2)
        vertical = flipped(horizontal, 702)
        self.wait_for_rect(hwnd, vertical.bounds(), "a vertical line with its left edge at 702")
        self.assert_line_window(vertical, self.window(hwnd))
        self.wait_for_hint((703, 400), (703, 410), vertical.alone_hint())
        self.assertEqual(len(self.line_windows()), 1, "still one line")

    def test_the_context_menu_adds_a_line_of_the_same_direction_through_the_pointer(self):
        # The template makes vertical lines: the new one is horizontal only because this one is.
        general = {"NewLineColor": GREEN, "Fat": 2}
        window = self.start_quillo([HORIZONTAL], general)[HORIZONTAL]

        menu = self.line_menu((600, 501))
        self.assertEqual(menu.rect[:2], (600, 501), "the menu opens at the pointer")
        _, y = self.choose(menu, LINE_MENU, "線の追加")
        new = Line("new line", False, fat=2, at=y, color=GREEN, knob_type=TRIANGLE,
                   knob_size=10, placement=BOTTOM_OR_RIGHT)
        windows = self.wait_for_lines([HORIZONTAL, new])
        self.assertEqual(windows[HORIZONTAL]["hwnd"], window["hwnd"])
        self.assertEqual(len(self.line_windows()), 2, "exactly one line added")
        self.assert_line_window(new, windows[new])
        self.assert_line_window(HORIZONTAL, windows[HORIZONTAL])

    def test_the_position_dialog_moves_the_line_to_a_typed_x(self):
        hwnd = self.start_quillo([VERTICAL])[VERTICAL]["hwnd"]

        self.choose(self.line_menu((301, 200)), LINE_MENU, "位置...")
        dialog = self.wait_for(lambda: self.session.visible_windows("TfrmPosition"),
                               "the dialog")[0]
        self.assertEqual(dialog["caption"], "位置")
        # The field opens with the focus and the line's position selected: typing replaces it.
        self.display.xdotool("type", "812")
        self.display.xdotool("key", "Return")
        self.wait_for(lambda: not self.session.visible_windows("TfrmPosition"),
                      "the dialog closed")
        self.wait_for_rect(hwnd, at(VERTICAL, 812).bounds(), "the left edge at 812")

    def test_erasing_lines_asks_at_the_last_one_and_no_keeps_the_program_in_the_tray(self):
        windows = self.start_quillo([VERTICAL, HORIZONTAL])
        erased = windows[VERTICAL]["hwnd"]

        self.choose(self.line_menu((301, 200)), LINE_MENU, "この線を消す")
        self.wait_for(lambda: [w["hwnd"] for w in self.line_windows()]
                      == [windows[HORIZONTAL]["hwnd"]], "only the horizontal line left")
        self.assertFalse(self.session.visible_windows("#32770"), "no question for this line")
        self.wait_for(lambda: erased not in [w["hwnd"] for w in self.all_line_windows()],
                      "the erased line's window destroyed")

        self.choose(self.line_menu((700, 501)), LINE_MENU, "この線を消す")
        box, controls = self.wait_for_box()
        self.assertEqual(box["caption"], "情報")
        self.assertEqual([c["text"] for c in controls if c["class"] == "Static" and c["text"]],
                         [EXIT_QUESTION])
        self.assertEqual([c["text"] for c in controls if c["class"] == "Button"], [YES, NO])
        self.press_button(controls, NO)

        self.wait_for(lambda: not self.line_windows(), "no line on the screen")
        self.assert_running()
        # Still in the tray: its menu opens, with nothing left to erase.
        menu = self.tray_menu()
        image = self.display.screenshot()

        def dark(index: int) -> bool:
            top, bottom = menu.items[index]
            return any(max(image.pixel(x, y)) < 64 for y in range(top, bottom + 1)
                       for x in range(menu.rect[0], menu.rect[2]))
        self.assertTrue(dark(TRAY_MENU.index("線の追加")))
        self.assertFalse(dark(TRAY_MENU.index("すべての線を消す")), "erasing all is disabled")
        self.click((900, 600))
        self.wait_for(self.no_menu, "the tray menu closed")
        self.assert_running()

    def test_yes_to_the_question_at_the_last_line_ends_the_program_and_saves(self):
        self.start_quillo([VERTICAL])
        self.choose(self.line_menu((301, 200)), LINE_MENU, "この線を消す")
        box, controls = self.wait_for_box()
        self.assertEqual(box["caption"], "情報")
        self.press_button(controls, YES)

        self.assertEqual(self.wait_exit(), 0, "exit code")
        sections = read_sections(self.settings_path())
        self.assertEqual(set(sections["General"]), GENERAL_KEYS, "the settings file rewritten")
        self.assertEqual(sections["LineCommon"], {"LineCount": "0"})
        self.assertNotIn("Line0001", sections)

class SnapTest(LineSteps, harness.WineTestCase):
    """Snapping while dragging, turned on in the settings file. On a bare display, as the lock's
    test, so that Alt reaches Wine while the pointer drags a line."""

    def test_a_drag_snaps_to_another_programs_window_and_alt_drags_freely(self):
        exe = self.session.install(self.program("quillo.exe"))
        (exe.parent / "Tervo.Ini").write_bytes(settings_file([VERTICAL]) + b"[Extra]\r\nSnap=1\r\n")
        # Another program's window whose right edge is at 720.
        self.session.start_probe("own-window", 520, 150, 720, 350, 0x00A000)
        self.wait_for(lambda: self.session.visible_windows("QuilloProbeWindow"),
                      "the other program's window")
        self.quillo = self.session.start(exe)
        window = self.wait_for_lines([VERTICAL])[VERTICAL]
        self.tray_icon()
        hwnd = window["hwnd"]
        line = self.first_drag(window, VERTICAL)

        # Dropped 4 pixels right of the window's edge, the line comes to rest on it, and its
        # hint says on what.
        self.display.move_pointer(line.at + 1, 400)
        with self.dragging(hwnd):
            self.display.move_pointer(725, 400)
            snapped = at(line, 720)
            self.wait_for_rect(hwnd, snapped.bounds(), "the line snapped to the window's edge")
        self.wait_for_hint((721, 500), (721, 510),
                           snapped.alone_hint() + "  [「Probe window」]")

        # The same place with Alt held: the line goes exactly where the pointer takes it.
        self.display.move_pointer(721, 450)
        with self.dragging(hwnd):
            self.display.move_pointer(761, 450)
            self.wait_for_rect(hwnd, at(line, 760).bounds(), "the line at 760")
            with self.key_held("alt"):
                self.display.move_pointer(725, 450)
                free = at(line, 724)
                self.wait_for_rect(hwnd, free.bounds(), "the line at 724 with Alt held")
                self.assert_stays(lambda: self.window(hwnd)["rect"] == free.bounds(),
                                  "no snap while Alt is held")
        self.wait_for_hint((725, 500), (725, 510), free.alone_hint())

        # Alt pressed while the other program is active, before the press on the line: it went
        # to that program, and still the drag is free.
        self.click((620, 250))
        self.wait_for(lambda: (self.session.probe("foreground") or {}).get("class")
                      == "QuilloProbeWindow", "the other program active")
        self.display.move_pointer(free.at + 1, 450)
        with self.key_held("alt"):
            with self.dragging(hwnd):
                self.display.move_pointer(761, 450)
                self.wait_for_rect(hwnd, at(line, 760).bounds(), "the line at 760")
                self.display.move_pointer(727, 450)
                held = at(line, 726)
                self.wait_for_rect(hwnd, held.bounds(), "the line at 726 with Alt held")
                self.assert_stays(lambda: self.window(hwnd)["rect"] == held.bounds(),
                                  "no snap while Alt is held")


class LockTest(LineSteps, harness.WineTestCase):

    def test_the_lock_swallows_the_mouse_on_lines_until_shift_is_held(self):
        window = self.start_quillo([VERTICAL])[VERTICAL]
        hwnd = window["hwnd"]
        line = self.first_drag(window, VERTICAL)
        # Another program's window beneath the line, counting the presses that reach it.
        recorder = self.start_recorder((250, 100, 450, 500), 0x00A000)
        order = {w["hwnd"]: w["zorder"] for w in self.session.windows()}
        self.assertLess(order[hwnd], order[recorder], "the line above the recorder")

        menu = self.tray_menu()
        self.assertFalse(check_marked(self.display.screenshot(), menu, TRAY_MENU.index("ロック")))
        self.choose(menu, TRAY_MENU, "ロック")
        menu = self.tray_menu()
        self.assertTrue(check_marked(self.display.screenshot(), menu, TRAY_MENU.index("ロック")),
                        "the lock's check mark")
        self.click((900, 600))
        self.wait_for(self.no_menu, "the tray menu closed")

        def unchanged() -> bool:
            return self.window(hwnd)["rect"] == line.bounds() and self.no_menu()

        grip = line.at + 1
        self.display.move_pointer(grip, 200)
        with self.button_held():
            self.display.move_pointer(grip + 20, 200)
            self.display.move_pointer(grip + 40, 210)
            self.assert_stays(unchanged, "a locked line does not follow a drag")
        self.click((grip, 250), repeat=2)
        self.assert_stays(unchanged, "a locked line does not turn on a double click")
        self.click((grip, 300), button=3)
        self.assert_stays(unchanged, "a locked line opens no menu")
        self.assertEqual(self.presses(recorder), {"left": 0, "right": 0, "middle": 0},
                         "the presses on the line reach nothing beneath it")

        # With Shift held the line follows; a drag begun so goes on when Shift is released.
        # The pointer stays on the line from the right click on: under Wine with no window
        # manager the first key after the pointer enters a window may be lost.
        self.display.move_pointer(grip, 200)
        with self.key_held("shift"), self.dragging(hwnd):
            self.display.move_pointer(grip + 30, 200)
            self.wait_for_rect(hwnd, at(line, line.at + 30).bounds(), "moved with Shift")
            self.display.xdotool("keyup", "shift")
            self.display.move_pointer(grip + 70, 210)
            self.wait_for_rect(hwnd, at(line, line.at + 70).bounds(),
                               "still following after Shift was released")
        self.display.move_pointer(grip + 70, 300)
        with self.button_held():
            self.display.move_pointer(grip + 100, 300)
            self.assert_stays(lambda: self.window(hwnd)["rect"] == at(line, line.at + 70).bounds(),
                              "locked again without Shift")

        # The recorder takes presses where no line covers it.
        self.click((270, 300))
        self.wait_for(lambda: self.presses(recorder)["left"] == 1, "a press on the recorder")

        # "ロック" again: unlocked, the line follows a drag without Shift.
        self.tray_command("ロック")
        self.display.move_pointer(grip + 70, 300)
        with self.dragging(hwnd):
            self.display.move_pointer(grip + 90, 300)
            self.wait_for_rect(hwnd, at(line, line.at + 90).bounds(), "unlocked")


class TrayTest(QuilloDesktop, harness.WineTestCase):

    def wait_minimised(self) -> None:
        self.wait_for(lambda: self.app_window()["style"] & WS_MINIMIZE and
                      not self.line_windows(), "minimised with every line hidden")

    def test_minimise_hides_every_line_and_a_click_on_the_icon_brings_them_back(self):
        # Two lines that do not cross, so that each one's pixels show nothing of the other.
        lines = [VERTICAL, Line("another vertical line", True, fat=5, at=800, color=GREEN,
                                knob_type=TRIANGLE, knob_size=15, placement=BOTTOM_OR_RIGHT)]
        shown = self.start_quillo(lines)
        self.assertTrue(self.app_window()["exstyle"] & WS_EX_TOOLWINDOW, "no task bar button")

        self.tray_command("最小化")
        self.wait_minimised()
        self.assertFalse(self.app_window()["exstyle"] & WS_EX_TOOLWINDOW,
                         "a task bar button while minimised")
        image = self.display.screenshot()
        for line in lines:
            self.assertEqual(harness.compare_window_pixels(image, tuple(line.bounds()), {},
                                                           inside=harness.WHITE), [],
                             f"{line.name} gone from the screen")

        self.click(TRAY_ICON)
        back = self.wait_for_lines(lines)
        self.wait_for(lambda: not self.app_window()["style"] & WS_MINIMIZE, "restored")
        self.wait_for(lambda: self.app_window()["exstyle"] & WS_EX_TOOLWINDOW,
                      "no task bar button again")
        for line in lines:
            self.assertEqual(back[line]["hwnd"], shown[line]["hwnd"])
        self.assertEqual(len(self.line_windows()), 2)
        self.display.move_pointer(900, 700)
        self.assert_pixels({line: (back[line], self.expected_rows(line)) for line in lines})

    def test_a_double_click_on_the_icon_adds_one_line_and_no_single_click_follows(self):
        self.start_quillo([VERTICAL])
        # Minimised by the line's own command, the same as the tray's.
        self.choose(self.line_menu((301, 200)), LINE_MENU, "最小化")
        self.wait_minimised()
        before = {w["hwnd"] for w in self.all_line_windows()}

        # Beside the icon's centre, so that the new line at the pointer's x leaves the centre
        # free for the click below.
        self.click((8, TRAY_ICON[1]), repeat=2)
        new = self.wait_for(lambda: [w for w in self.all_line_windows()
                                     if w["hwnd"] not in before], "a new line")
        self.assertEqual(len(new), 1, "exactly one new line")
        self.assertEqual(new[0]["rect"], template_line(8).bounds())
        # A single click would restore the program one double-click time (500 ms) and 50 ms
        # after the first release; it must not come.
        self.assert_stays(lambda: self.app_window()["style"] & WS_MINIMIZE and
                          len(self.all_line_windows()) == 2 and
                          not [w for w in self.line_windows() if w["hwnd"] in before],
                          "still minimised with two lines", seconds=1.5)

        # A single click does restore it.
        self.click(TRAY_ICON)
        self.wait_for_lines([VERTICAL, template_line(8)])
        self.wait_for(lambda: not self.app_window()["style"] & WS_MINIMIZE, "restored")


if __name__ == "__main__":
    harness.main()
