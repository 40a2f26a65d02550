#!/usr/bin/env python3
"""The program's own message box under Wine, through msgboxdemo.exe: its caption, text and
buttons are exactly the program's texts, it is modal, topmost and centred, and real keys and
clicks answer it as the box says (default button, Escape, accelerators, the close box)."""

import json
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402

EXIT_QUESTION = ("Quilloを終了しますか？\r\n\r\nはい：Quilloを終了する。\r\n"
                 "いいえ：線を消してQuilloは終了しない。トレイに常駐する。")
ERASE_ALL_QUESTION = "すべての線を消します。よろしいですか"
YES, NO, OK = "はい(&Y)", "いいえ(&N)", "OK"
DIALOG_CLASS = "#32770"


def demo_text(text: str) -> str:
    """msgboxdemo's spelling of a line break."""
    return text.replace("\r\n", "\\n")


class MessageBoxTest(harness.WineTestCase):
    needs_programs = ("probe.exe", "msgboxdemo.exe")

    def show(self, *args: str) -> tuple[subprocess.Popen, dict]:
        """Starts msgboxdemo and waits until its box is open and has the keyboard. With no window
        manager X gives the keys to the window under the pointer, and Wine loses the first key
        after the pointer has entered a window, so the pointer waits where the box will open:
        the middle of the screen."""
        self.display.move_pointer(harness.SCREEN_WIDTH // 2, harness.SCREEN_HEIGHT // 2)
        demo = subprocess.Popen(["wine", str(self.program("msgboxdemo.exe")), *args],
                                env=self.session.env(), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        self.session.processes.append(demo)
        box = self.wait_for(lambda: self.session.visible_windows(DIALOG_CLASS), "the box")[0]
        self.wait_for(lambda: (self.session.probe("foreground") or {}).get("hwnd") == box["hwnd"],
                      "the box in the foreground")
        return demo, box

    def answers(self, demo: subprocess.Popen) -> list[dict]:
        """What msgboxdemo printed once its box has closed; the box is gone from the screen."""
        try:
            out, err = demo.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            demo.kill()
            demo.communicate()
            self.fail("the box did not close")
        finally:
            self.wait_for(lambda: not self.session.visible_windows(DIALOG_CLASS),
                          "no box on the screen")
        self.assertEqual(demo.returncode, 0, err.decode("utf-8", "replace"))
        return [json.loads(line) for line in out.decode("utf-8").splitlines() if line.strip()]

    def children(self, box: dict) -> list[dict]:
        return self.session.probe("children", box["hwnd"])  # type: ignore[return-value]

    def test_boxes_show_exactly_the_programs_texts(self):
        cases = [
            (("question", demo_text(EXIT_QUESTION)), "情報", EXIT_QUESTION, [YES, NO]),
            (("error", "C:\\x\\Tervo.Ini に書き込めません"), "Quillo",
             "C:\\x\\Tervo.Ini に書き込めません.", [OK]),
            (("warning", "a.qdf\\nこのファイルは他のプログラムで使用中です。"), "警告",
             "a.qdf\r\nこのファイルは他のプログラムで使用中です。", [OK]),
        ]
        for args, caption, text, buttons in cases:
            with self.subTest(caption=caption):
                demo, box = self.show(*args)
                self.assertEqual(box["caption"], caption)
                self.assertTrue(box["topmost"])
                controls = self.children(box)
                self.assertEqual([c["text"] for c in controls if c["class"] == "Static" and c["text"]],
                                 [text])
                self.assertEqual([c["text"] for c in controls if c["class"] == "Button"], buttons)
                # An icon beside the text, left of it.
                icon = [c for c in controls if c["class"] == "Static" and not c["text"]]
                self.assertEqual(len(icon), 1)
                self.session.probe("close", box["hwnd"])
                self.answers(demo)

    def test_box_is_centred_on_the_screen_and_sized_to_its_text(self):
        demo, box = self.show("question", demo_text(EXIT_QUESTION))
        left, top, right, bottom = box["rect"]
        self.assertLessEqual(abs((left + right) - harness.SCREEN_WIDTH), 1, box["rect"])
        self.assertLessEqual(abs((top + bottom) - harness.SCREEN_HEIGHT), 1, box["rect"])
        controls = self.children(box)
        for control in controls:
            cl, ct, cr, cb = control["rect"]
            self.assertTrue(left <= cl < cr <= right and top <= ct < cb <= bottom, control)
        # Four lines of text (one empty) in a control that holds them: taller than two lines.
        text = next(c for c in controls if c["text"] == EXIT_QUESTION)
        self.assertGreater(text["rect"][3] - text["rect"][1], 3 * 12)
        # The text is drawn: dark pixels inside its control.
        image = self.display.screenshot()
        tl, tt, tr, tb = text["rect"]
        dark = sum(1 for y in range(tt, tb) for x in range(tl, tr)
                   if max(image.pixel(x, y)) < 96)
        self.assertGreater(dark, 200)
        self.session.probe("close", box["hwnd"])
        self.answers(demo)

    def test_keys_clicks_and_close_box_answer_as_the_box_says(self):
        def click(name: str):
            def act(box: dict) -> None:
                button = next(c for c in self.children(box) if c["text"] == name)
                l, t, r, b = button["rect"]
                self.display.xdotool("mousemove", (l + r) // 2, (t + b) // 2, "click", 1)
            return act

        def keys(*names: str):
            return lambda box: self.display.xdotool("key", *names)

        question = ("question", ERASE_ALL_QUESTION)
        # The reversed box: "いいえ(&N)" is the default and Escape answers "はい(&Y)".
        reversed_box = ("box", "情報", "reversed", "question", "1", "0", YES + "=yes",
                        NO + "=no")
        cases = [
            ("Enter takes the default button", question, keys("Return"), "yes"),
            ("Escape takes the escape button", question, keys("Escape"), "no"),
            ("Alt+Y", question, keys("alt+y"), "yes"),
            ("N alone", question, keys("n"), "no"),
            ("Tab moves the default to No", question, keys("Tab", "Return"), "no"),
            ("a click on No", question, click(NO), "no"),
            ("the close box", question,
             lambda box: self.session.probe("close", box["hwnd"]), "no"),
            ("Enter on the reversed box", reversed_box, keys("Return"), "no"),
            ("Escape on the reversed box", reversed_box, keys("Escape"), "yes"),
            ("Escape on the error box", ("error", "x"), keys("Escape"), "ok"),
        ]
        for name, args, act, result in cases:
            with self.subTest(name):
                demo, box = self.show(*args)
                act(box)
                self.assertEqual(self.answers(demo)[-1], {"result": result})

    def test_box_is_modal_and_above_topmost_windows(self):
        demo, box = self.show("--other-window", "question", ERASE_ALL_QUESTION)
        order = self.session.windows()
        zorder = {w["class"]: w["zorder"] for w in reversed(order)}
        self.assertLess(zorder[DIALOG_CLASS], zorder["QuilloMsgBoxDemoOther"])
        # The demo reports the other window's state from inside the box's modal loop.
        assert demo.stdout is not None
        self.assertEqual(json.loads(demo.stdout.readline()), {"otherWindowEnabled": False})
        self.display.xdotool("key", "Escape")
        self.assertEqual(self.answers(demo), [{"otherWindowEnabledAfter": True},
                                              {"result": "no"}])


if __name__ == "__main__":
    harness.main()
