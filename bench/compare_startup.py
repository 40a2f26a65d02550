#!/usr/bin/env python3
"""How soon quillo.exe shows its lines, against a bare Win32 program, measured in one run under Wine.

On a virtual X display with one Wine prefix, it starts in turn:
  - quillo.exe with no saved lines (it shows one new line) and with 30, 100 and 300 saved lines
    in its settings file, and
  - barelines.exe (tests/e2e/programs), which shows 1, 30, 100 or 300 shaped topmost tool windows
    with plain Win32 calls and nothing else,
several times each, interleaved, and times from the start of `wine PROGRAM` until the last of
its line windows is mapped on the X display (MapNotify on the root window, read from xev as it
happens; which windows are lines is decided afterwards from their geometry). It prints the median
of each and the ratio quillo / bare per count, and the same for the fastest run of each.

Between runs the desktop settles: quillo.exe is ended the ordinary way (WM_CLOSE to its main
window, through probe.exe), barelines.exe is killed, and the next start waits until Wine's tray
window has gone and --settle seconds have passed, since Wine delays the next program's start by
about 2 s after a program with a tray icon ends.

Exit code 0 when every ratio is at most --max-ratio, 1 when one is above or a run ended (an
error at start) or hung before all its lines showed, 77 when Wine, the X tools or a program is
missing.

    bench/compare_startup.py [--build build/windows] [--runs 5] [--settle 2.5] [--max-ratio 1.5]
                             [--counts 1,30,100,300] [--quillo OTHER/quillo.exe]
"""

from __future__ import annotations

import argparse
import contextlib
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import harness  # noqa: E402

COUNTS = (1, 30, 100, 300)
LINE_SECTION = ("Color=0\r\nFat=1\r\nAspect=0\r\nShowKnob=1\r\nKnobType=1\r\nKnobSize=10\r\n"
                "HKnobPosType=2\r\nHKnobPos=0\r\nVKnobPosType=2\r\nVKnobPos=0\r\nX={x}\r\nY=0\r\n")
TRAY_NAME = "Wine System Tray"


def settings_file(lines: int) -> str:
    """A settings file with that many saved lines; none: the program shows one new line."""
    text = "[General]\r\nSaveIni=1\r\nZeroIni=0\r\n"
    if lines:
        text += f"[LineCommon]\r\nLineCount={lines}\r\n"
        for i in range(lines):
            text += f"[Line{i + 1:04d}]\r\n" + LINE_SECTION.format(x=20 + (i * 4) % 1240)
    return text


class MapWatcher:
    """Every MapNotify and UnmapNotify among the root window's children, with the moment it was
    read, from an xev that runs for the whole measurement."""

    def __init__(self, display: harness.Xvfb) -> None:
        self._process = subprocess.Popen(
            ["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env=display.env(),
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self._lock = threading.Lock()
        self._events: list[tuple[float, str, str]] = []  # (time, "map"/"unmap", window)
        self._changed = threading.Condition(self._lock)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self) -> None:
        assert self._process.stdout is not None
        kind = None
        for line in self._process.stdout:
            now = time.monotonic()
            if line.startswith("MapNotify"):
                kind = "map"
            elif line.startswith("UnmapNotify"):
                kind = "unmap"
            elif kind is not None and "window 0x" in line:
                # "    event 0x..., window 0x..., ..."
                window = line.split("window ", 1)[1].split(",")[0].strip()
                with self._changed:
                    self._events.append((now, kind, window))
                    self._changed.notify_all()
                kind = None
            elif line.strip() == "":
                kind = None

    def mark(self) -> int:
        with self._lock:
            return len(self._events)

    def maps_since(self, mark: int) -> list[tuple[float, str]]:
        with self._lock:
            return [(t, w) for t, kind, w in self._events[mark:] if kind == "map"]

    def wait_for_event(self, timeout: float) -> None:
        with self._changed:
            self._changed.wait(timeout)

    def stop(self) -> None:
        harness._terminate(self._process)


def x_windows(display: harness.Xvfb) -> dict[str, tuple[str, int, int]]:
    """Every child of the root window: name, width and height."""
    out = subprocess.run(["xwininfo", "-root", "-children"], env=display.env(),
                         capture_output=True, text=True, check=True, timeout=30).stdout
    found = {}
    for line in out.splitlines():
        line = line.strip()
        if not line.startswith("0x"):
            continue
        window, rest = line.split(" ", 1)
        name = rest.split(":")[0].strip().strip('"') if '"' in rest.split(":")[0] else ""
        geometry = rest.rsplit(")", 1)[-1].split()
        width, height = (int(v) for v in geometry[0].split("+")[0].split("x"))
        found[window] = (name, width, height)
    return found


def is_line(info: tuple[str, int, int] | None) -> bool:
    if info is None:
        return False
    name, width, height = info
    return name in ("Quillo", "BareLine") and width <= 40 and height >= 400


def tray_shown(display: harness.Xvfb) -> bool:
    return any(w["name"] == TRAY_NAME for w in display.mapped_windows())


class Bench:
    def __init__(self, display: harness.Xvfb, session: harness.WineSession, quillo: pathlib.Path,
                 bare: pathlib.Path, settle: float) -> None:
        self.display = display
        self.session = session
        self.quillo = quillo
        self.bare = bare
        self.settle = settle
        self.watcher = MapWatcher(display)

    def time_until_lines(self, command: list[str], cwd: pathlib.Path, lines: int,
                         timeout: float = 120) -> tuple[float | None, subprocess.Popen]:
        mark = self.watcher.mark()
        start = time.monotonic()
        process = subprocess.Popen(command, env=self.session.env(), cwd=str(cwd),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = start + timeout
        known: dict[str, tuple[str, int, int]] = {}
        while True:
            maps = self.watcher.maps_since(mark)
            first_map: dict[str, float] = {}
            for t, window in maps:
                first_map.setdefault(window, t)
            if len(first_map) >= lines:
                if any(w not in known for w in first_map):
                    known.update(x_windows(self.display))
                shown = sorted(t for w, t in first_map.items() if is_line(known.get(w)))
                if len(shown) >= lines:
                    return shown[lines - 1] - start, process
            if process.poll() is not None or time.monotonic() > deadline:
                # Ended before its lines showed (an error at start), or hung: no time.
                return None, process
            self.watcher.wait_for_event(0.5)

    def wait_settled(self) -> None:
        harness.wait_until(lambda: not tray_shown(self.display), "Wine's tray window to go",
                           timeout=30)
        time.sleep(self.settle)

    def run_quillo(self, saved: int) -> float | None:
        folder = self.quillo.parent
        (folder / "Tervo.Ini").write_bytes(settings_file(saved).encode("ascii"))
        elapsed, process = self.time_until_lines(["wine", str(self.quillo)], folder,
                                                 max(saved, 1))
        if process.poll() is None:
            with contextlib.suppress(RuntimeError):
                self.session.probe("close", "TfrmTervoMain")
            try:
                process.wait(60)
            except subprocess.TimeoutExpired:
                harness._terminate(process)
        self.wait_settled()
        return elapsed

    def run_bare(self, count: int) -> float | None:
        elapsed, process = self.time_until_lines(["wine", str(self.bare), str(count)],
                                                 self.bare.parent, count)
        if process.poll() is None:
            process.kill()
            process.wait()
        harness.wait_until(lambda: not any(w["name"] == "BareLine"
                                           for w in self.display.mapped_windows()),
                           "the bare lines to go", timeout=30)
        self.wait_settled()
        return elapsed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=pathlib.Path, default=harness.windows_build_dir())
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--settle", type=float, default=2.5)
    parser.add_argument("--max-ratio", type=float, default=1.5)
    parser.add_argument("--counts", default=",".join(map(str, COUNTS)))
    parser.add_argument("--quillo", type=pathlib.Path, help="another quillo.exe to measure")
    args = parser.parse_args()
    os.environ["QUILLO_WINDOWS_BUILD_DIR"] = str(args.build)
    counts = [int(c) for c in args.counts.split(",")]

    missing = [t for t in (*harness.X_TOOLS, *harness.WINE_TOOLS, "xev", "stdbuf")
               if shutil.which(t) is None]
    programs = {name: harness.find_program(name)
                for name in ("quillo.exe", "barelines.exe", "probe.exe")}
    if args.quillo is not None:
        programs["quillo.exe"] = args.quillo if args.quillo.is_file() else None
    if missing or not all(programs.values()):
        print("compare_startup: missing " + ", ".join(
            missing + [n for n, p in programs.items() if p is None]), file=sys.stderr)
        return 77

    harness.install_signal_cleanup()
    display = harness.Xvfb().start()
    harness.guarded(display.stop)
    display.move_pointer(640, 300)
    work = pathlib.Path(tempfile.mkdtemp(prefix="quillo-startbench-"))
    harness.guarded(lambda: harness.remove_tree(work))
    template = harness.shared_template(display)
    session = harness.WineSession(template, display, work / "session")
    harness.guarded(session.close)
    session.keep_alive()
    quillo = session.install(programs["quillo.exe"])
    bare = session.install(programs["barelines.exe"])
    bench = Bench(display, session, quillo, bare, args.settle)
    harness.guarded(bench.watcher.stop)

    # One start of each warms Wine's caches and the desktop; it is not counted.
    bench.run_bare(1)
    bench.run_quillo(0)

    results: dict[tuple[str, int], list[float]] = {}
    for run in range(args.runs):
        for count in counts:
            saved = 0 if count == 1 else count
            results.setdefault(("quillo", count), []).append(bench.run_quillo(saved))
            results.setdefault(("bare", count), []).append(bench.run_bare(count))
        print(f"run {run + 1}/{args.runs} done", file=sys.stderr, flush=True)

    failed = False
    for key, values in sorted(results.items()):
        missing_runs = values.count(None)
        if missing_runs:
            failed = True
            print(f"{key[0]} with {key[1]} lines: {missing_runs} of {len(values)} runs ended or "
                  "hung before every line showed")
        results[key] = [v for v in values if v is not None] or [float("nan")]
    print(f"{'lines':>6} {'quillo.exe ms':>14} {'barelines.exe ms':>17} {'ratio':>6}"
          f" {'ms/line q':>10} {'ms/line b':>10} {'best q':>7} {'best b':>7} {'ratio':>6}")
    for count in counts:
        q = statistics.median(results[("quillo", count)]) * 1000
        b = statistics.median(results[("bare", count)]) * 1000
        ratio = q / b
        failed |= ratio > args.max_ratio
        per_line = (f" {q / count:10.1f} {b / count:10.1f}" if count > 1 else f" {'':>10} {'':>10}")
        # The fastest run of each: what the program costs when nothing else on the machine
        # slows it, which a loaded machine blurs in the medians.
        best_q = min(results[("quillo", count)]) * 1000
        best_b = min(results[("bare", count)]) * 1000
        print(f"{count:>6} {q:14.0f} {b:17.0f} {ratio:6.2f}{per_line}"
              f" {best_q:7.0f} {best_b:7.0f} {best_q / best_b:6.2f}")
    print("quillo.exe with no saved lines shows one new line; with N saved lines, the time to "
          "the last. Medians of " + str(args.runs) + " runs each.")
    for key, values in sorted(results.items()):
        print(f"  {key[0]:>6} {key[1]:>4}: " + " ".join(f"{v * 1000:.0f}" for v in values))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
