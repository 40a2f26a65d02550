#!/usr/bin/env python3
"""The system's file dialog of "書き出し..." shows above the program's lines under a window manager
(openbox, and xfwm4 of another family), as the program's own dialogs do: a thick line through its
cancel button leaves the dialog out, the button looks as it does with no line there and a click
there presses it; the line shows below the dialog all along, and takes its whole shape back once
the dialog has closed."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
from interaction import DIALOG_CLASS  # noqa: E402
from test_data_files import EXPORT, DataFileSteps  # noqa: E402
from test_dialogs_above_lines import LINE_RGB, DialogSteps, thick_line  # noqa: E402

CANCEL = "キャンセル"


class FileDialogAboveLines(DialogSteps, DataFileSteps):

    def open_file_dialog(self) -> tuple[dict, list[int]]:
        """The export's file dialog, once drawn, and its cancel button."""
        self.data_file_command(EXPORT)
        dialog, _ = self.wait_for_file_dialog()
        cancel = self.control(dialog, "Button", CANCEL)["rect"]
        return dialog, cancel

    def drawn(self, rect: list[int]) -> list[tuple[int, int, int]]:
        """The pixels of `rect` once two screenshots agree."""
        return self.wait_for(lambda: (p := self.button_pixels(rect)) == self.button_pixels(rect)
                             and p, "the button drawn")

    def test_a_thick_line_through_the_file_dialogs_button_leaves_the_dialog_whole(self):
        # The cancel button with the line far from the dialog: its place and its pixels.
        self.start_quillo([thick_line(1200)])
        dialog, cancel = self.open_file_dialog()
        self.assertLess(dialog["rect"][2], 1200 - 20, dialog)
        alone = self.drawn(cancel)
        self.assertNotIn(LINE_RGB, alone)
        self.answer_file_dialog(None)
        self.end_quillo()

        # The next start has the line through the middle of the button.
        centre = ((cancel[0] + cancel[2]) // 2, (cancel[1] + cancel[3]) // 2)
        line = thick_line(centre[0] - 10)
        self.start_quillo([line])
        self.assertEqual(self.display.screenshot().pixel(*centre), LINE_RGB,
                         "the line through the button's place before the dialog opens")
        dialog, moved = self.open_file_dialog()
        self.assertEqual(moved, cancel, "the file dialog opens where it did")
        left, _, right, bottom = dialog["rect"]
        self.assertTrue(left < line.at and line.at + line.fat < right, (dialog, line))
        self.wait_for(lambda: self.button_pixels(cancel) == alone,
                      "the button's pixels as with no line, the line crossing it")
        # Wine opens it at the top of the screen: the line shows below it.
        image = self.display.screenshot()
        self.assertEqual(image.pixel(centre[0], (bottom + harness.SCREEN_HEIGHT) // 2), LINE_RGB,
                         "the line below the dialog")

        # A click there presses the button: the dialog closes, no file is written, and the line
        # takes its whole shape back.
        files = sorted(p.name for p in self.session.folder.iterdir())
        self.click(centre)
        self.wait_for(lambda: dialog["hwnd"] not in
                      [w["hwnd"] for w in self.session.visible_windows(DIALOG_CLASS)],
                      "the file dialog closed by its cancel button")
        self.wait_for(lambda: self.display.screenshot().pixel(*centre) == LINE_RGB,
                      "the line whole again")
        self.assert_no_box()
        self.assertEqual(sorted(p.name for p in self.session.folder.iterdir()), files,
                         "no export written")


class UnderOpenbox(FileDialogAboveLines, harness.WineTestCase):
    window_manager = "openbox"


class UnderXfwm4(FileDialogAboveLines, harness.WineTestCase):
    window_manager = "xfwm4"


if __name__ == "__main__":
    harness.main()
