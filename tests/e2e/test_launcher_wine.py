#!/usr/bin/env python3
"""install-desktop with the real Wine, as a new Linux user meets it: a home with no Wine prefix,
the menu entry started on a desktop with a window manager (openbox). Quillo starts in a prefix of
its own under the user's data folder, and no window but Quillo's appears on the way (beside Wine's
tray, where no panel holds tray icons, and Wine's note that it is making the prefix): no
installer of Wine's Mono or Gecko (Debian's Wine never offers their downloads; the check stands
for the Wine builds that do), no menu entries of Wine's. install-desktop --remove then takes away
what it wrote."""

import os
import shlex
import shutil
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402

SCRIPT = harness.ROOT / "scripts" / "install-desktop"
# The X window classes that may show while the entry starts Quillo: its own windows, Wine's tray
# window, which Wine's explorer shows where no panel takes tray icons, and the note "Wine" that
# Wine's wineboot shows while it makes the prefix at the first start (it asks nothing).
ALLOWED_CLASSES = {"quillo.exe", "explorer.exe", "wineboot.exe"}
FIRST_START_SECONDS = 240  # making a prefix takes a minute or more on a loaded machine


class LauncherWineTest(harness.WineTestCase):
    window_manager = True
    needs_programs = ("quillo.exe",)

    def setUp(self) -> None:
        super().setUp()
        self.home = self.workdir / "home"
        self.home.mkdir()
        folder = self.workdir / "Quillo"
        folder.mkdir()
        self.exe = folder / "quillo.exe"
        shutil.copy(self.program("quillo.exe"), self.exe)
        # The user's environment: the display and the path, no prefix and no XDG folders named.
        self.env = {"HOME": str(self.home), "PATH": os.environ["PATH"],
                    "DISPLAY": self.display.env()["DISPLAY"], "LANG": "ja_JP.UTF-8"}
        self.addCleanup(harness.guarded(self.end_wine))

    def own_prefix(self) -> Path:
        return self.home / ".local" / "share" / "quillo" / "wine"

    def end_wine(self) -> None:
        prefix = self.own_prefix()
        if prefix.is_dir():
            subprocess.run(["wineserver", "-k"], env=dict(self.env, WINEPREFIX=str(prefix)),
                           capture_output=True, timeout=60)
            subprocess.run(["wineserver", "-w"], env=dict(self.env, WINEPREFIX=str(prefix)),
                           capture_output=True, timeout=60)

    def run_script(self, *args: str) -> None:
        subprocess.run([str(SCRIPT), *args], env=self.env, check=True, capture_output=True,
                       timeout=60)

    def files_under_home(self) -> set[Path]:
        return {p.relative_to(self.home) for p in self.home.rglob("*")
                if not p.is_relative_to(self.own_prefix())}

    def managed_windows(self) -> list[tuple[str, str]]:
        """(class, name) of every window the window manager manages now."""
        env = self.display.env()
        out = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], env=env, text=True,
                             capture_output=True, timeout=30).stdout
        ids = [w.strip().rstrip(",") for w in out.partition("#")[2].split()]
        windows = []
        for window in ids:
            props = subprocess.run(["xprop", "-id", window, "WM_CLASS", "WM_NAME"], env=env,
                                   text=True, capture_output=True, timeout=30).stdout
            values = dict(line.split(" = ", 1) for line in props.splitlines() if " = " in line)
            classes = values.get("WM_CLASS(STRING)", "").replace('"', "").split(", ")
            windows.append((classes[-1] if classes else "", values.get("WM_NAME(STRING)", "")
                            or values.get("WM_NAME(UTF8_STRING)", "")))
        return windows

    def quillo_shown(self) -> bool:
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "quillo.exe"],
                                env=self.display.env(), capture_output=True, text=True,
                                timeout=30)
        return bool(result.stdout.split())

    def test_the_entry_starts_quillo_in_its_own_prefix_with_no_other_window(self):
        before = self.files_under_home()
        self.run_script(str(self.exe))
        written = {p for p in self.files_under_home() - before if (self.home / p).is_file()}
        self.assertTrue(written, "install-desktop wrote nothing")
        entry = self.home / ".local" / "share" / "applications" / "quillo.desktop"
        fields = dict(line.split("=", 1) for line in entry.read_text().splitlines()
                      if "=" in line and not line.startswith("["))
        command = shlex.split(fields["Exec"])
        self.assertFalse(self.own_prefix().exists(), "no prefix before the first start")

        # The menu starts the entry's command in the entry's folder, as a desktop does.
        log = open(self.workdir / "entry.log", "wb")
        process = subprocess.Popen(command, cwd=fields["Path"], env=self.env, stdout=log,
                                   stderr=subprocess.STDOUT, preexec_fn=harness._die_with_parent)
        log.close()
        self.addCleanup(harness.guarded(lambda: harness._terminate(process)))
        seen: set[tuple[str, str]] = set()
        deadline = time.monotonic() + FIRST_START_SECONDS
        while not self.quillo_shown():
            seen.update(self.managed_windows())
            if process.poll() is not None and not self.quillo_shown():
                self.fail("the entry's command ended before Quillo showed:\n"
                          + (self.workdir / "entry.log").read_text(errors="replace"))
            if time.monotonic() > deadline:
                self.fail(f"Quillo did not show within {FIRST_START_SECONDS} s; windows seen: "
                          f"{sorted(seen)}\n"
                          + (self.workdir / "entry.log").read_text(errors="replace"))
            time.sleep(0.2)
        # A few seconds more: an installer Wine offers comes after the prefix is made.
        settle = time.monotonic() + 5
        while time.monotonic() < settle:
            seen.update(self.managed_windows())
            time.sleep(0.2)
        others = sorted(w for w in seen if w[0] not in ALLOWED_CLASSES)
        self.assertEqual(others, [], "windows that are not Quillo's")
        self.assertTrue((self.own_prefix() / "drive_c").is_dir(), "its own prefix made")
        self.assertTrue((self.own_prefix() / "quillo-ready").is_file(), "the fonts applied")
        self.assertFalse((self.home / ".wine").exists(), "Wine's default prefix left alone")
        # What Wine's menu builder makes in the user's folders for a new prefix.
        menus = [".config/menus", ".local/share/mime", ".local/share/desktop-directories",
                 ".local/share/applications/wine"]
        self.assertEqual([m for m in menus if (self.home / m).exists()], [],
                         "menu entries of Wine's")

        self.end_wine()
        process.wait(60)
        self.run_script("--remove")
        left = sorted(str(p) for p in written if (self.home / p).exists())
        self.assertEqual(left, [], "install-desktop --remove leaves files it wrote")

if __name__ == "__main__":
    harness.main()
