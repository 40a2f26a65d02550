"""Events of one folder through Linux's inotify (ctypes, standard library only): a test waits for
a program under Wine to open, create or rename a file there, to the millisecond, without polling."""

from __future__ import annotations

import ctypes
import os
import select
import struct
import time
from pathlib import Path
from typing import Callable

IN_OPEN = 0x00000020
IN_MOVED_FROM = 0x00000040
IN_MOVED_TO = 0x00000080
IN_CREATE = 0x00000100
_IN_NONBLOCK = 0x00000800
_IN_CLOEXEC = 0x00080000
_EVENT = struct.Struct("iIII")  # watch, mask, cookie, length of the name that follows


class FolderEvents:
    """Openings, creations and renames in a folder, in the order they happened."""

    def __init__(self, folder: Path) -> None:
        libc = ctypes.CDLL(None, use_errno=True)
        self._fd = libc.inotify_init1(_IN_NONBLOCK | _IN_CLOEXEC)
        if self._fd < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1")
        watch = libc.inotify_add_watch(self._fd, str(folder).encode(),
                                       IN_OPEN | IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO)
        if watch < 0:
            error = ctypes.get_errno()
            os.close(self._fd)
            raise OSError(error, f"inotify_add_watch {folder}")
        self._pending: list[tuple[int, str]] = []

    def close(self) -> None:
        if self._fd >= 0:
            os.close(self._fd)
            self._fd = -1

    def _read(self, timeout: float) -> None:
        ready, _, _ = select.select([self._fd], [], [], max(timeout, 0))
        if not ready:
            return
        data = os.read(self._fd, 65536)
        pos = 0
        while pos + _EVENT.size <= len(data):
            _, mask, _, length = _EVENT.unpack_from(data, pos)
            pos += _EVENT.size
            name = data[pos:pos + length].split(b"\0", 1)[0].decode("utf-8", "replace")
            pos += length
            self._pending.append((mask, name))

    def drain(self) -> None:
        """Forgets the events so far."""
        self._read(0)
        self._pending.clear()

    def wait(self, mask: int, name: str | Callable[[str], bool],
             timeout: float) -> float | None:
        """The monotonic time at which an event of `mask` on `name` (or on a name for which
        `name` answers True) was read, or None when none came within `timeout` seconds. Earlier
        events of other kinds are dropped."""
        matches = name if callable(name) else name.__eq__
        deadline = time.monotonic() + timeout
        while True:
            while self._pending:
                got, got_name = self._pending.pop(0)
                if got & mask and matches(got_name):
                    return time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            self._read(min(left, 0.5))
