#!/usr/bin/env python3
"""The information window of quillo.exe under real input from xdotool: the table of lines read
from outside the program, the blue mark on the screen following the row chosen by a click and by
a drag through the rows, the cursor coordinates following the pointer without the table painted
again (Wine's trace of the messages tells which windows paint), deleting lines down to one, and
no line left blue after the window closes."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import LINE_MENU, QuilloDesktop  # noqa: E402
from lines import Line  # noqa: E402

RED = 0x0000FF
WS_DISABLED = 0x08000000
ON_SCREEN_RED, ON_SCREEN_BLUE = (255, 0, 0), (0, 0, 255)
# Numbered 1, 2, 3 in the order the settings file restores them; none of them under the window,
# which opens at (375, 207).
FIRST = Line("line 1", True, fat=3, at=100, color=RED)
SECOND = Line("line 2", False, fat=3, at=60, color=RED)
THIRD = Line("line 3", True, fat=3, at=300, color=RED)
LINES = [FIRST, SECOND, THIRD]
# A point on each line's body, clear of the window and of the knobs.
ON_LINE = {1: (101, 150), 2: (700, 61), 3: (301, 150)}
WS_CLIPCHILDREN = 0x02000000
MARK_MESSAGE = 0x8123  # WM_APP + 0x123: no window of the program answers it
HEADERS = ("Index", "向き", "X", "Y")
ROWS = [["1", "縦", "100", ""], ["2", "横", "", "60"], ["3", "縦", "300", ""]]


class InfoWindowTest(QuilloDesktop, harness.WineTestCase):
    window_manager = True
    present: set[int] = set(ON_LINE)  # the lines not deleted yet

    # The window and its controls

    def open_info(self) -> dict:
        self.tray_command("情報...")
        return self.wait_for(lambda: self.session.visible_windows("TfrmInfo"),
                             "the information window")[0]

    def controls(self, form: dict) -> list[dict]:
        return self.session.probe("children", form["hwnd"])  # type: ignore[return-value]

    def child(self, form: dict, cls: str, text: str | None = None) -> dict:
        return next(c for c in self.controls(form)
                    if c["class"] == cls and (text is None or c["text"] == text))

    def table(self, form: dict) -> dict:
        """The list's rows, columns and selection (its column widths apart, see widths)."""
        table = self.session.probe("listview", self.child(form, "SysListView32")["hwnd"])
        table.pop("widths")
        return table

    def widths(self, form: dict) -> list[int]:
        return self.session.probe("listview", self.child(form, "SysListView32")["hwnd"])["widths"]

    def row_points(self, form: dict) -> list[tuple[int, int]]:
        """A point in the middle columns of each body row. Rows are 13 to 20 pixels high at this
        font; these offsets below the header lie inside rows 0, 1 and 2 for every such height,
        and the selection read back after each click tells if one did not."""
        header = self.child(form, "SysHeader32")
        left, _, _, bottom = header["rect"]
        return [(left + 48, bottom + offset) for offset in (6, 24, 41)]

    # The lines on the screen

    def blue_lines(self) -> list[int]:
        """The numbers of the lines still there that show blue on the screen."""
        image = self.display.screenshot()
        colours = {n: image.pixel(*p) for n, p in ON_LINE.items() if n in self.present}
        unexpected = {n: c for n, c in colours.items() if c not in (ON_SCREEN_RED, ON_SCREEN_BLUE)}
        self.assertEqual(unexpected, {}, "line pixels neither in their colour nor blue")
        return sorted(n for n, c in colours.items() if c == ON_SCREEN_BLUE)

    def wait_blue(self, numbers: list[int], what: str) -> None:
        self.wait_for(lambda: self.blue_lines() == numbers, what)

    def select_by_click(self, form: dict, row: int) -> None:
        self.click(self.row_points(form)[row])
        self.wait_for(lambda: self.table(form)["selected"] == row, f"row {row} selected")

    def test_rows_chosen_by_click_and_by_drag_turn_their_line_blue_and_closing_clears_it(self):
        self.start_quillo(LINES)
        form = self.open_info()
        self.assertEqual(form["caption"], "情報")
        self.assertEqual(form["rect"][:2], [375, 207])
        self.assertEqual(self.table(form),
                         {"count": 3, "columns": 4, "selected": 0, "rows": ROWS})
        # Each column 32 pixels, or as wide as its header's text in the form's font with the
        # header's margins: "Index" reads whole.
        for header, width in zip(HEADERS, self.widths(form)):
            text = self.session.probe("font", "ＭＳ Ｐゴシック", header)["width"]
            self.assertGreaterEqual(width, max(32, text + 12), header)
        self.assertGreater(self.widths(form)[0], 32, "Index is wider than 32 pixels")
        self.assertEqual(self.blue_lines(), [])
        self.assertTrue(self.child(form, "Button", "削除")["enabled"])

        self.select_by_click(form, 1)
        self.wait_blue([2], "line 2 blue after a click on its row")
        self.select_by_click(form, 2)
        self.wait_blue([3], "line 3 blue, line 2 in its own colour again")

        # Down the rows with the left button held, and back up.
        points = self.row_points(form)
        self.display.move_pointer(*points[0])
        self.press_apart(1, points[0])
        self.display.xdotool("mousedown", 1)
        try:
            self.wait_blue([1], "line 1 blue on the press")
            for row in (1, 2, 1):
                self.display.move_pointer(points[row][0] + 1, points[row][1])
                self.display.move_pointer(*points[row])
                self.wait_blue([row + 1], f"the drag on row {row}")
        finally:
            self.display.xdotool("mouseup", 1)
        self.assertEqual(self.table(form)["selected"], 1)

        # The coordinates follow the pointer.
        for point in ((520, 640), (130, 700)):
            self.display.move_pointer(*point)
            self.wait_for(lambda p=point: {f"X = {p[0]}", f"Y = {p[1]}"} <= {
                c["text"] for c in self.controls(form) if c["class"] == "Static"},
                f"the coordinates {point}")

        ok = self.child(form, "Button", "Ok")
        left, top, right, bottom = ok["rect"]
        self.click(((left + right) // 2, (top + bottom) // 2))
        self.wait_for(lambda: not self.session.visible_windows("TfrmInfo"), "the window closed")
        self.wait_blue([], "every line in its own colour after closing")
        self.assertEqual(len(self.line_windows()), 3)

    def test_delete_removes_the_selected_line_and_is_disabled_at_one_line(self):
        self.start_quillo(LINES)
        form = self.open_info()
        self.select_by_click(form, 2)
        self.wait_blue([3], "line 3 blue")
        self.press(form, "削除")
        self.wait_for(lambda: len(self.line_windows()) == 2, "line 3 gone")
        self.present = {1, 2}
        self.assertEqual(self.table(form),
                         {"count": 2, "columns": 4, "selected": 1, "rows": ROWS[:2]})
        self.assertTrue(self.child(form, "Button", "削除")["enabled"])
        self.assertEqual(self.blue_lines(), [])

        self.select_by_click(form, 0)
        self.wait_blue([1], "line 1 blue")
        self.press(form, "削除")
        self.wait_for(lambda: len(self.line_windows()) == 1, "line 1 gone")
        self.present = {2}
        self.assertEqual(self.table(form),
                         {"count": 1, "columns": 4, "selected": 0, "rows": [ROWS[1]]})
        self.assertFalse(self.child(form, "Button", "削除")["enabled"])
        self.press(form, "削除")
        self.assert_stays(lambda: len(self.line_windows()) == 1, "the last line stays")
        self.session.probe("close", form["hwnd"])
        self.wait_for(lambda: not self.session.visible_windows("TfrmInfo"), "the window closed")
        self.assertFalse(self.session.visible_windows("#32770"), "no question came")

    def test_a_line_dialog_ended_under_the_window_leaves_the_lines_disabled_until_it_closes(self):
        self.start_quillo(LINES)
        self.choose(self.line_menu(ON_LINE[1]), LINE_MENU, "線の設定...")
        self.wait_for(lambda: self.session.visible_windows("TfrmLineOption"), "the line dialog")
        self.wait_for(lambda: self.enabled_lines() == [], "every line disabled by the dialog")
        form = self.open_info()
        self.select_by_click(form, 0)
        self.press(form, "削除")
        # The line goes, and its dialog with it, while this window stays open.
        self.wait_for(lambda: len(self.line_windows()) == 2, "line 1 gone")
        self.present = {2, 3}
        self.wait_for(lambda: not self.session.visible_windows("TfrmLineOption"),
                      "the line dialog ended")
        self.assertTrue(self.session.visible_windows("TfrmInfo"))
        self.assert_stays(lambda: self.enabled_lines() == [],
                          "the other lines disabled while the window is open", seconds=0.5)
        self.press(form, "Ok")
        self.wait_for(lambda: not self.session.visible_windows("TfrmInfo"), "the window closed")
        self.wait_for(lambda: len(self.enabled_lines()) == 2, "both lines enabled again")

    def enabled_lines(self) -> list[int]:
        """The handles of the line windows that take input."""
        return [w["hwnd"] for w in self.line_windows() if not w["style"] & WS_DISABLED]

    def press(self, form: dict, text: str) -> None:
        left, top, right, bottom = self.child(form, "Button", text)["rect"]
        self.click(((left + right) // 2, (top + bottom) // 2))

    def test_the_coordinates_change_without_repainting_the_table(self):
        # Wine's trace of the messages each window of the program handles.
        self.start_quillo(LINES, wine_debug="+message")
        form = self.open_info()
        self.assertTrue(form["style"] & WS_CLIPCHILDREN, "the window clips its controls")
        log = self.session.log_of(self.quillo)
        table = f"(0x{self.child(form, 'SysListView32')['hwnd']:x})"
        labels = {f"(0x{c['hwnd']:x})" for c in self.controls(form) if c["class"] == "Static"}

        # A message of no meaning marks where the trace goes on from.
        self.session.probe("post", form["hwnd"], MARK_MESSAGE, 0)
        marker = f"[{MARK_MESSAGE:04x}]"
        self.wait_for(lambda: marker in log.read_text(errors="replace"), "the mark in the trace")
        for point in ((520, 640), (130, 700), (610, 90)):
            self.display.move_pointer(*point)
            self.wait_for(lambda p=point: {f"X = {p[0]}", f"Y = {p[1]}"} <= {
                c["text"] for c in self.controls(form) if c["class"] == "Static"},
                f"the coordinates {point}")

        def painted() -> set[str]:
            """The windows that painted since the mark, as the trace names them: "(0x...)"."""
            trace = log.read_text(errors="replace")
            return {"(" + line.split("(", 1)[1].split(")", 1)[0] + ")"
                    for line in trace[trace.index(marker):].splitlines()
                    if "spy_enter_message" in line and "WM_PAINT" in line}

        self.wait_for(lambda: painted() & labels, "the labels painted")
        self.assertNotIn(table, painted(), "the table not painted again")

    def test_the_coordinates_show_whole_as_their_length_changes(self):
        self.start_quillo(LINES)
        form = self.open_info()
        labels = [c for c in self.controls(form)
                  if c["class"] == "Static" and c["text"][:1] in ("X", "Y")]
        self.assertEqual(len(labels), 2, "the two coordinate labels")
        left = min(c["rect"][0] for c in labels)
        top = min(c["rect"][1] for c in labels)
        bottom = max(c["rect"][3] for c in labels)
        client = self.session.probe("client", form["hwnd"])["client"]  # type: ignore[index]
        # Room for the longest coordinates, right of where the labels start.
        area = (left, top, min(left + 90, client[2]), bottom)

        def shown() -> list[tuple[int, int, int]]:
            image = self.display.screenshot()
            return [image.pixel(x, y) for y in range(area[1], area[3])
                    for x in range(area[0], area[2])]

        def differences(a: list, b: list) -> str:
            width = area[2] - area[0]
            wrong = [i for i, (p, q) in enumerate(zip(a, b)) if p != q]
            if not wrong:
                return ""
            x, y = area[0] + wrong[0] % width, area[1] + wrong[0] // width
            return (f"{len(wrong)} pixels differ, the first at ({x}, {y}): "
                    f"{a[wrong[0]]} shown, {b[wrong[0]]} painted whole")

        def settled() -> list[tuple[int, int, int]]:
            """The labels' pixels once two screenshots in a row agree."""
            previous: list[list] = [[]]

            def same() -> list | None:
                now = shown()
                agreed = now if now == previous[0] else None
                previous[0] = now
                return agreed
            return self.wait_for(same, "the labels painted")

        # Texts that grow and shrink by one or more digits, each a label resizing itself.
        for point in ((5, 7), (700, 500), (12, 9), (1000, 700), (640, 40), (3, 600), (888, 88)):
            self.display.move_pointer(*point)
            self.wait_for(lambda p=point: {f"X = {p[0]}", f"Y = {p[1]}"} <= {
                c["text"] for c in self.controls(form) if c["class"] == "Static"},
                f"the coordinates {point}")
            before = settled()
            self.session.probe("redraw", form["hwnd"])
            self.assertEqual(differences(before, settled()), "",
                             f"the coordinates {point} against the window painted whole again")


if __name__ == "__main__":
    harness.main()
