"""Kills of quillo.exe while it writes a file, as TerminateProcess or a power cut ends it, for the
tests of interrupted saves: the kill after a random delay from the opening of the save's temporary
file (seen through inotify), the file on disk sorted into the whole old file, the whole new one
or a file lost, and the figures.

QUILLO_KILL_RANDOM sets the random sequence and QUILLO_KILL_VERBOSE=1 prints every kill."""

from __future__ import annotations

import os
import random
import re
import signal
import subprocess
import time
import unittest
from dataclasses import dataclass, field
from pathlib import Path

import harness
from program import MAIN_FORM_CLASS

# A whole-file write goes through a temporary file of this name beside its target: the writing
# process's id and a count of its writes.
_TEMPORARY_NAME = re.compile(r"~quillo-[0-9a-f]{1,8}-[0-9a-f]{1,8}\.tmp")


def is_temporary(name: str) -> bool:
    """Whether `name` is the name of a temporary file of the program's whole-file writes."""
    return _TEMPORARY_NAME.fullmatch(name) is not None


def temporary_files(folder: Path) -> list[str]:
    return sorted(p.name for p in folder.iterdir() if is_temporary(p.name))


def start_after_kill(session: harness.WineSession, exe: Path) -> subprocess.Popen:
    """Starts `exe` once no main form of a program killed before is left. The Wine server takes
    a moment to clean up after a kill, the longer the more windows the program had: meanwhile its
    windows are still listed and its instance block still held, so a new start could end as a
    second instance, and a test could take the dead program's windows for the new one's."""
    harness.wait_until(lambda: not session.windows(MAIN_FORM_CLASS),
                       "no window left of the program killed before", timeout=60)
    return session.start(exe)


# The test build of the program whose writes pause halfway (slowsave.exe), and how long: long
# against the rest of a write, so that kills land inside writes for certain.
SLOW_PROGRAM = "slowsave.exe"
WRITE_PAUSE_MS = 150


def install_slow_quillo(session: harness.WineSession, program: Path) -> Path:
    """slowsave.exe in the session's folder under the program's name, its pause set for every
    program the session starts."""
    os.environ["QUILLO_WRITE_PAUSE_MS"] = str(WRITE_PAUSE_MS)
    target = session.folder / "quillo.exe"
    target.write_bytes(program.read_bytes())
    return target


def varied_line(index: int, x: int, knob_pos: int) -> dict[str, int]:
    """The keys of line `index` (0-based) of a killed program's set: vertical at `x`, its knob at
    height `knob_pos`, and a look of its own, so that every line section of the file differs."""
    return {"Color": (index * 2654435761) & 0xFFFFFF, "Fat": 1 + index % 3, "Aspect": 0,
            "ShowKnob": index % 2, "KnobType": index % 3, "KnobSize": 5 + 5 * (index % 3),
            "HKnobPosType": 1, "HKnobPos": 100 + index, "VKnobPosType": 2, "VKnobPos": knob_pos,
            "X": x, "Y": 0}


def kill_count(variable: str, default: int) -> int:
    return int(os.environ.get(variable, str(default)))


@dataclass
class KillFigures:
    tried: int = 0
    lost: int = 0
    kept_old: int = 0
    written_new: int = 0
    ended_first: int = 0  # the program ended by itself before its kill (the save at exit)
    left_over: int = 0  # a temporary file was there after the kill
    started: float = field(default_factory=time.monotonic)

    def summary(self, what: str, save_time: float) -> str:
        ended = f"; {self.ended_first} exits before their kill" if self.ended_first else ""
        return (f"{what}: kills tried {self.tried}, files lost {self.lost} (old file kept "
                f"{self.kept_old}, new file in place {self.written_new}, temporary file left "
                f"behind {self.left_over}{ended}; a save takes {save_time * 1000:.1f} ms; "
                f"{time.monotonic() - self.started:.0f} s)")


class SaveKiller:
    """Kills a program that has just begun to write `target` through its temporary file, at a
    random moment from the first byte of the save to as long again after its end."""

    def __init__(self, target: Path, save_time: float, keep_folder: Path) -> None:
        self.target = target
        self.save_time = save_time
        self.keep_folder = keep_folder
        self.chance = random.Random(int(os.environ.get("QUILLO_KILL_RANDOM", "20261213")))
        self.verbose = os.environ.get("QUILLO_KILL_VERBOSE") == "1"
        self.figures = KillFigures()

    def assert_kills_inside_writes(self, test: "unittest.TestCase") -> None:
        """Some kills landed inside a write (the old file kept): a test whose kills all came after
        the writes could not have seen a write that is not whole."""
        test.assertGreater(self.figures.kept_old, 0, "no kill landed inside a write: "
                           + self.figures.summary("kills", self.save_time))

    def kill(self, process: subprocess.Popen, start: int, old: bytes | None, new: bytes) -> None:
        """Kills `process` after the random delay and sorts what `target` holds then: `old`
        (None: no file before the save) or `new`, else the file counts as lost and is kept."""
        delay = self.chance.uniform(0, 2 * self.save_time)
        time.sleep(delay)
        figures = self.figures
        if process.poll() is None:
            os.kill(process.pid, signal.SIGKILL)
            figures.tried += 1
        else:
            figures.ended_first += 1
        process.wait(60)
        data = self.target.read_bytes() if self.target.exists() else None
        if data == old:
            figures.kept_old += 1
            outcome = "old"
        elif data == new:
            figures.written_new += 1
            outcome = "new"
        else:
            figures.lost += 1
            outcome = "LOST"
            kept = self.keep_folder / f"lost-{start}-{self.target.name}"
            kept.write_bytes(data or b"")
            print(f"start {start}: {self.target.name} is neither the old nor the new file "
                  f"({'missing' if data is None else f'{len(data)} bytes'}), kept as {kept}")
        left = bool(temporary_files(self.target.parent))
        if left:
            figures.left_over += 1
        if self.verbose:
            print(f"start {start}: killed {delay * 1000:.1f} ms into the save: {outcome} file"
                  f"{', temporary file left' if left else ''}", flush=True)
