#!/usr/bin/env python3
"""Dialog forms under Wine, through formdemo.exe: the controls are the system's own, readable from
outside (classes, texts, check states, list view rows); real clicks and keys change their state
and reach the behaviour; the spin edit refuses letters and clamps when it loses the focus; the form's
keyboard rules hold with the system's own events (initial focus, Escape, Alt+F4, the clamp on Tab
and on another program's activation); and on a 144-DPI desktop the form is one and a half times
its size at 96 dpi."""

import json
import queue
import re
import subprocess
import sys
import threading
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402

FORM_CLASS = "TfrmDemo"
# The demo's client area at 96 dpi.
CLIENT_96 = (300, 200)
WS_TABSTOP = 0x10000


def program_version() -> str:
    """The program's version as the Windows build wrote it from the project's (CMakeLists.txt)."""
    header = harness.require_program("program_version.h").read_text(encoding="utf-8")
    found = re.search(r'#define QUILLO_PROGRAM_VERSION "([0-9.]+)"', header)
    if found is None:
        raise AssertionError(f"no version in the build's program_version.h:\n{header}")
    return found.group(1)


class Demo:
    """formdemo.exe running, with its JSON lines read as they come."""

    def __init__(self, process: subprocess.Popen) -> None:
        self.process = process
        self.lines: "queue.Queue[dict]" = queue.Queue()
        self.seen: list[dict] = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self) -> None:
        assert self.process.stdout is not None
        try:
            for raw in self.process.stdout:
                if raw.strip():
                    self.lines.put(json.loads(raw.decode("utf-8")))
        except ValueError:
            pass  # the session closed the pipe

    def next_event(self, wanted: dict, timeout: float = 10.0) -> dict:
        """Waits for the first line not seen yet that holds every key of `wanted` with its
        value (None: any value)."""
        while True:
            try:
                line = self.lines.get(timeout=timeout)
            except queue.Empty:
                raise AssertionError(f"formdemo never printed {wanted}; it printed {self.seen}")
            self.seen.append(line)
            if all(k in line and (v is None or line[k] == v) for k, v in wanted.items()):
                return line


class FormTest(harness.WineTestCase):
    needs_programs = ("probe.exe", "formdemo.exe")

    def start(self, *args: str) -> tuple[Demo, dict]:
        # With no window manager X gives keys to the window under the pointer: it waits in the
        # middle of the screen, where the form opens.
        self.display.move_pointer(harness.SCREEN_WIDTH // 2, harness.SCREEN_HEIGHT // 2)
        process = subprocess.Popen(["wine", str(self.program("formdemo.exe")), *args],
                                   env=self.session.env(), stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        self.session.processes.append(process)
        demo = Demo(process)
        form = self.wait_for(lambda: self.session.visible_windows(FORM_CLASS), "the form")[0]
        demo.next_event({"event": "show"})
        return demo, form

    def controls(self, form: dict) -> list[dict]:
        return self.session.probe("children", form["hwnd"])  # type: ignore[return-value]

    def control(self, form: dict, cls: str, text: str) -> dict:
        found = [c for c in self.controls(form) if c["class"] == cls and c["text"] == text]
        self.assertEqual(len(found), 1, f"{cls} {text!r} in {self.controls(form)}")
        return found[0]

    def checked(self, form: dict, text: str) -> bool:
        return self.control(form, "Button", text)["checked"]

    def click(self, control: dict) -> None:
        left, top, right, bottom = control["rect"]
        self.display.xdotool("mousemove", (left + right) // 2, (top + bottom) // 2, "click", 1)

    def finish(self, demo: Demo, form: dict, button: str) -> dict:
        self.click(self.control(form, "Button", button))
        result = demo.next_event({"fat": None})
        demo.process.wait(timeout=30)
        self.assertEqual(demo.process.returncode, 0)
        return result

    def test_controls_are_the_systems_own_and_read_from_outside(self):
        demo, form = self.start()
        self.assertTrue(form["topmost"])
        controls = self.controls(form)
        classes = sorted({c["class"] for c in controls})
        self.assertEqual(classes, ["Button", "Edit", "QuilloControl", "Static", "SysHeader32",
                                   "SysListView32", "msctls_updown32"])
        buttons = {c["text"]: c for c in controls if c["class"] == "Button"}
        for text in ("A", "B", "A1", "A2", "B1", "B2", "サイズ", "小", "中", "大", "つまみを表示",
                     "OK", "キャンセル"):
            self.assertIn(text, buttons)
        self.assertEqual([t for t in ("A1", "A2", "B1", "B2", "小", "中", "大", "つまみを表示")
                          if buttons[t]["checked"]], ["A1", "B1", "中"])
        # Only checked radio buttons are tab stops: the focus arriving on another would check it.
        self.assertEqual([t for t in ("A1", "A2", "B1", "B2", "小", "中", "大")
                          if buttons[t]["style"] & WS_TABSTOP], ["A1", "B1", "中"])
        # The spin edit shows its value: dark pixels inside the field.
        edit = self.control(form, "Edit", "5")
        image = self.display.screenshot()
        el, et, er, eb = edit["rect"]
        dark = sum(1 for y in range(et + 2, eb - 2) for x in range(el + 2, er - 2)
                   if max(image.pixel(x, y)) < 96)
        self.assertGreater(dark, 5)
        self.assertEqual(self.control(form, "Static", "ラベル")["text"], "ラベル")
        view = next(c for c in controls if c["class"] == "SysListView32")
        rows = self.session.probe("listview", view["hwnd"])
        widths = rows.pop("widths")
        self.assertEqual(rows, {"count": 3, "columns": 3, "selected": -1,
                                "rows": [["1", "縦", "100"], ["2", "横", ""], ["3", "縦", "300"]]})
        # No column narrower than its layout's width.
        self.assertEqual(len(widths), 3)
        self.assertTrue(all(width >= 32 for width in widths), widths)
        # Every control lies inside the form.
        left, top, right, bottom = form["rect"]
        for c in controls:
            if c["visible"]:
                cl, ct, cr, cb = c["rect"]
                self.assertTrue(left <= cl <= cr <= right and top <= ct <= cb <= bottom, c)
        # Escape presses the cancel button once a control has the keyboard.
        self.click(self.control(form, "Button", "つまみを表示"))
        demo.next_event({"event": "click"})
        self.display.xdotool("key", "Escape")
        self.assertEqual(demo.next_event({"event": "close"})["result"], 2)
        self.assertEqual(demo.next_event({"fat": None})["result"], 2)

    def test_version_box_shows_the_icon_the_version_and_ok(self):
        self.display.move_pointer(harness.SCREEN_WIDTH // 2, harness.SCREEN_HEIGHT // 2)
        process = subprocess.Popen(["wine", str(self.program("formdemo.exe")), "--about"],
                                   env=self.session.env(), stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        self.session.processes.append(process)
        demo = Demo(process)
        box = self.wait_for(lambda: self.session.visible_windows("TfrmAbout"), "the box")[0]
        self.assertEqual(box["caption"], "バージョン情報")
        self.assertTrue(box["topmost"])
        left, top, right, bottom = box["rect"]
        self.assertLessEqual(abs((left + right) - harness.SCREEN_WIDTH), 1, box["rect"])
        controls = self.controls(box)
        self.assertEqual(sorted((c["class"], c["text"]) for c in controls),
                         [("Button", "OK"), ("Static", ""),
                          ("Static", f"Quillo\r\nVersion {program_version()}")])
        icon = self.control(box, "Static", "")["rect"]
        self.assertEqual((icon[2] - icon[0], icon[3] - icon[1]), (33, 33))
        self.click(self.control(box, "Button", "OK"))
        self.assertEqual(demo.next_event({"result": None}), {"result": 1})

    def test_clicks_change_state_and_reach_the_behaviour(self):
        demo, form = self.start()
        self.click(self.control(form, "Button", "つまみを表示"))
        self.assertEqual(demo.next_event({"event": "click"}),
                         {"event": "click", "control": "chkShow", "checked": True})
        self.assertTrue(self.checked(form, "つまみを表示"))
        # A radio button unchecks its own group only.
        self.click(self.control(form, "Button", "A2"))
        self.assertEqual(demo.next_event({"event": "click"}),
                         {"event": "click", "control": "rbtnA2", "checked": True})
        self.wait_for(lambda: not self.checked(form, "A1"), "A1 unchecked")
        self.assertTrue(self.checked(form, "A2"))
        self.assertTrue(self.checked(form, "B1"))
        # A radio group's item.
        self.click(self.control(form, "Button", "大"))
        self.assertEqual(demo.next_event({"event": "choose"})["index"], 2)
        self.wait_for(lambda: not self.checked(form, "中"), "中 unchecked")
        self.assertTrue(self.checked(form, "大"))
        # A row of the list view.
        view = next(c for c in self.controls(form) if c["class"] == "SysListView32")
        header = next(c for c in self.controls(form) if c["class"] == "SysHeader32")
        row_height = (header["rect"][3] - header["rect"][1])
        self.display.xdotool("mousemove", view["rect"][0] + 20,
                             header["rect"][3] + row_height + row_height // 2, "click", 1)
        self.assertEqual(demo.next_event({"event": "select"})["row"], 1)
        self.assertEqual(self.session.probe("listview", view["hwnd"])["selected"], 1)
        # A click below the rows keeps the selected row, as a grid keeps its current row.
        self.display.xdotool("mousemove", view["rect"][0] + 20, view["rect"][3] - 6, "click", 1)
        self.wait_for(lambda: self.session.probe("listview", view["hwnd"])["selected"] == 1,
                      "the row selected again")
        # The custom control: press, drag, release in its own pixels.
        picker = next(c for c in self.controls(form) if c["class"] == "QuilloControl")
        pl, pt = picker["rect"][0], picker["rect"][1]
        self.display.xdotool("mousemove", pl + 10, pt + 5)
        demo.next_event({"what": "enter"})
        self.display.xdotool("mousedown", 1)
        self.assertEqual(demo.next_event({"what": "down"})["x"], 10)
        self.display.xdotool("mousemove", pl + 20, pt + 7)
        moved = demo.next_event({"what": "move"})
        self.display.xdotool("mouseup", 1)
        up = demo.next_event({"what": "up"})
        self.assertEqual((up["x"], up["y"]), (20, 7))
        self.assertGreaterEqual(moved["x"], 10)
        # The image changes the panel's colour; then OK ends the form with its result.
        self.click(next(c for c in self.controls(form) if c["class"] == "Static" and not c["text"]
                        and c["rect"][2] - c["rect"][0] < 29))
        demo.next_event({"control": "imgKnob"})
        result = self.finish(demo, form, "OK")
        self.assertEqual(result["result"], 1)
        self.assertTrue(result["show"])

    def test_spin_edit_takes_digits_and_clamps_when_it_loses_the_focus(self):
        demo, form = self.start()
        edit = self.control(form, "Edit", "5")
        self.click(edit)
        self.display.xdotool("key", "End", "BackSpace")
        demo.next_event({"event": "change", "text": ""})
        self.display.xdotool("type", "2x5")
        demo.next_event({"event": "change", "text": "2"})
        demo.next_event({"event": "change", "text": "25"})
        self.assertEqual(self.control(form, "Edit", "25")["text"], "25")
        # The check box takes the focus: the value is clamped to the maximum.
        self.click(self.control(form, "Button", "つまみを表示"))
        demo.next_event({"event": "change", "text": "20"})
        self.wait_for(lambda: [c for c in self.controls(form) if c["text"] == "20"],
                      "the clamped text")
        # The spin buttons step within the range: down from 20 gives 19.
        updown = next(c for c in self.controls(form) if c["class"] == "msctls_updown32")
        ul, ut, ur, ub = updown["rect"]
        self.display.xdotool("mousemove", (ul + ur) // 2, ub - 3, "click", 1)
        demo.next_event({"event": "change", "text": "19"})
        result = self.finish(demo, form, "OK")
        self.assertEqual(result["fat"], 19)

    def test_tab_follows_the_tab_order_and_keys_step_the_spin_edit(self):
        demo, form = self.start()
        controls = self.controls(form)

        def handle(cls: str, text: str) -> int:
            return next(c["hwnd"] for c in controls if c["class"] == cls and c["text"] == text)

        view = next(c["hwnd"] for c in controls if c["class"] == "SysListView32")
        focus = lambda: self.session.probe("input", form["hwnd"])["focus"]  # noqa: E731
        # The first control in the tab order has the focus: the checked button of group A.
        self.assertEqual(focus(), handle("Button", "A1"))
        # A click on the label gives the form the keyboard and moves no focus.
        self.click(self.control(form, "Static", "ラベル"))
        self.assertEqual(focus(), handle("Button", "A1"))
        for cls, text in (("Button", "B1"), ("Button", "中"), ("Button", "つまみを表示"),
                          ("Edit", "5"), ("SysListView32", None), ("Button", "OK"),
                          ("Button", "キャンセル"), ("Button", "A1")):
            self.display.xdotool("key", "Tab")
            wanted = view if text is None else handle(cls, text)
            self.wait_for(lambda: focus() == wanted, f"the focus on {text or cls}")
        # Tab on to the spin edit: the up and down keys step it.
        for _ in range(4):
            self.display.xdotool("key", "Tab")
        self.wait_for(lambda: focus() == handle("Edit", "5"), "the focus on the spin edit")
        self.display.xdotool("key", "Up")
        demo.next_event({"event": "change", "text": "6"})
        self.display.xdotool("key", "Down", "Down")
        demo.next_event({"event": "change", "text": "5"})
        demo.next_event({"event": "change", "text": "4"})
        # Enter presses the default button.
        self.display.xdotool("key", "Return")
        result = demo.next_event({"fat": None})
        self.assertEqual((result["result"], result["fat"]), (1, 4))

    def test_form_input_with_the_systems_own_events(self):
        """The keyboard rules of a form where they meet the system's events, one start of the
        demo per case: which control has the focus after the steps, then the key that ends the
        form, its result and the spin edit's value. Elsewhere in this suite: Escape after a click
        (test_controls_are_the_systems_own_and_read_from_outside), the clamp when a click moves
        the focus (test_spin_edit_takes_digits_and_clamps_when_it_loses_the_focus), and in the
        line settings dialog the clamp on OK and on Alt+F4 with openbox taking the key
        (test_line_dialog.py)."""

        def type_25(demo: Demo, form: dict) -> None:
            self.click(self.control(form, "Edit", "5"))
            self.display.xdotool("key", "End", "BackSpace")
            demo.next_event({"event": "change", "text": ""})
            self.display.xdotool("type", "25")
            demo.next_event({"event": "change", "text": "25"})

        def tab_away(demo: Demo, form: dict) -> None:
            type_25(demo, form)
            self.display.xdotool("key", "Tab")
            demo.next_event({"event": "change", "text": "20"})

        def other_program(demo: Demo, form: dict) -> None:
            type_25(demo, form)
            _, other = self.session.start_probe("own-window", 900, 600, 1100, 750, 0x00A000,
                                                "Other")
            self.wait_for(lambda: (self.session.probe("foreground") or {}).get("hwnd")
                          == other["hwnd"], "the other program's window in the foreground")
            demo.next_event({"event": "change", "text": "20"})
            # A click on the label activates the form again: the focus is back in the spin edit.
            self.click(self.control(form, "Static", "ラベル"))

        cases = [
            # name, options, steps, focus (class, text; None: any text), ending key, result, fat
            ("the first group's focus on its checked button, not its first; Escape cancels",
             ("--check", "rbtnA2"), lambda demo, form: None, ("Button", "A2"), "Escape", 2, 5),
            ("Tab clamps the spin edit; Alt+F4 ends the form as the close box does",
             (), tab_away, ("SysListView32", None), "alt+F4", 2, 20),
            ("another program's activation clamps the spin edit; Return presses OK",
             (), other_program, ("Edit", "20"), "Return", 1, 20),
        ]
        for name, options, steps, (cls, text), key, result, fat in cases:
            with self.subTest(name):
                demo, form = self.start(*options)
                steps(demo, form)
                wanted = next(c["hwnd"] for c in self.controls(form)
                              if c["class"] == cls and text in (None, c["text"]))
                self.wait_for(lambda: self.session.probe("input", form["hwnd"])["focus"] == wanted,
                              f"the focus on {text or cls}")
                if cls == "Button":
                    self.assertTrue(self.checked(form, text))
                self.display.xdotool("key", key)
                self.assertEqual(demo.next_event({"event": "close"})["result"], result)
                ended = demo.next_event({"fat": None})
                self.assertEqual((ended["result"], ended["fat"]), (result, fat))
                demo.process.wait(timeout=30)
                self.assertEqual(demo.process.returncode, 0)

    def test_the_dialogs_layouts_fit_their_forms(self):
        cases = [
            ("GeneralOption", "TfrmGeneralOption", "全般的な設定", (373, 203),
             ["常に０本で起動する", "終了時の状態を復元する", "ｱｸﾃｨﾌﾞｳｲﾝﾄﾞｳを監視", "つまみを表示",
              "OK", "キャンセル"], []),
            ("LineOption", "TfrmLineOption", "線の設定", (361, 142),
             ["つまみを表示", "小", "任意", "OK", "キャンセル"], []),
            ("Info", "TfrmInfo", "情報", (246, 180), ["Ok", "削除"], []),
        ]
        for name, cls, caption, size, shown, hidden in cases:
            with self.subTest(name):
                process = subprocess.Popen(
                    ["wine", str(self.program("formdemo.exe")), "--layout", name],
                    env=self.session.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                self.session.processes.append(process)
                demo = Demo(process)
                form = self.wait_for(lambda: self.session.visible_windows(cls), name)[0]
                self.assertEqual(form["caption"], caption)
                cl, ct, cr, cb = self.session.probe("client", form["hwnd"])["client"]
                self.assertEqual((cr - cl, cb - ct), size)
                controls = self.controls(form)
                buttons = {c["text"]: c for c in controls if c["class"] == "Button"}
                for text in shown:
                    self.assertTrue(buttons[text]["visible"], text)
                for text in hidden:
                    self.assertFalse(buttons[text]["visible"], text)
                for c in controls:
                    if c["visible"]:
                        left, top, right, bottom = c["rect"]
                        self.assertTrue(cl <= left <= right <= cr and ct <= top <= bottom <= cb,
                                        (c, (cl, ct, cr, cb)))
                self.session.probe("close", form["hwnd"])
                self.assertEqual(demo.next_event({"result": None}), {"result": 2})
                process.wait(timeout=30)

    def test_a_form_on_a_144_dpi_desktop_is_one_and_a_half_times_its_size(self):
        demo, form = self.start()
        client96 = self.session.probe("client", form["hwnd"])["client"]
        ok96 = self.control(form, "Button", "OK")["rect"]
        label96 = self.control(form, "Static", "ラベル")["rect"]
        self.session.probe("close", form["hwnd"])
        demo.process.wait(timeout=30)
        self.assertEqual((client96[2] - client96[0], client96[3] - client96[1]), CLIENT_96)

        self.session.set_dpi(144)
        demo, form = self.start("--at", "100", "80")
        client = self.session.probe("client", form["hwnd"])["client"]
        self.assertEqual((client[2] - client[0], client[3] - client[1]), (450, 300))
        self.assertEqual(form["rect"][:2], [100, 80])
        ok = self.control(form, "Button", "OK")["rect"]
        # OK at 150, 170, 70 × 23 in the client area: 225, 255, 105 × 35 at 144 dpi (34.5 rounds
        # as the edges do: 255 and 289.5 → 290).
        self.assertEqual([ok[0] - client[0], ok[1] - client[1], ok[2] - ok[0], ok[3] - ok[1]],
                         [225, 255, 105, 35])
        self.assertEqual([ok96[0] - client96[0], ok96[1] - client96[1]], [150, 170])
        # The font grows with the form: the label measured in it is about 1.5 times as high.
        label = self.control(form, "Static", "ラベル")["rect"]
        ratio = (label[3] - label[1]) / (label96[3] - label96[1])
        self.assertTrue(1.3 <= ratio <= 1.7, (label96, label))
        self.session.probe("close", form["hwnd"])
        demo.next_event({"event": "close"})


if __name__ == "__main__":
    harness.main()
