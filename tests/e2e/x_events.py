"""What the X server did, in the order it did it, as a client of the display sees it: the top-level
X windows mapped, unmapped and destroyed, and the shape changes of chosen windows. Events reach a
client in the order the server carried the requests out, so the record tells which of two things
happened first on the screen (a line taking its whole shape back, the window manager taking a
dialog's frame away), however fast they followed each other, where screenshots could only catch
them by luck.

Through libX11 and libXext with ctypes: no module beyond Python's own."""

from __future__ import annotations

import ctypes
import ctypes.util
import select
import threading
import time
from dataclasses import dataclass

# Event types (X.h) and masks.
DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY, REPARENT_NOTIFY, CONFIGURE_NOTIFY = 17, 18, 19, 21, 22
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SHAPE_NOTIFY_MASK = 1
SHAPE_BOUNDING = 0
IS_VIEWABLE = 2


class _Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _Rectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort)]


def _libraries() -> tuple[ctypes.CDLL, ctypes.CDLL] | None:
    try:
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xext = ctypes.CDLL(ctypes.util.find_library("Xext") or "libXext.so.6")
    except OSError:
        return None
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.c_ulong),
                               ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                               ctypes.POINTER(ctypes.c_uint)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                         ctypes.POINTER(_Attributes)]
    xext.XShapeQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_int)]
    xext.XShapeSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
    xext.XShapeGetRectangles.restype = ctypes.POINTER(_Rectangle)
    xext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_int)]
    return x11, xext


def available() -> bool:
    return _libraries() is not None


@dataclass(frozen=True)
class Event:
    kind: str  # "map", "unmap", "destroy", "shape"
    window: int
    synthetic: bool = False
    at: float = 0.0  # when the recorder read it (time.monotonic)


@dataclass(frozen=True)
class TopLevel:
    window: int
    rect: tuple[int, int, int, int]
    override_redirect: bool


class Recorder:
    """Records, from start() to stop(), the maps, unmaps and destructions of the root window's
    children and the shape changes of the windows given to watch_shape()."""

    def __init__(self, display: str) -> None:
        libraries = _libraries()
        if libraries is None:
            raise RuntimeError("libX11 or libXext missing")
        self._x11, self._xext = libraries
        self._display = self._x11.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open the display {display}")
        self._root = self._x11.XDefaultRootWindow(self._display)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self._xext.XShapeQueryExtension(self._display, ctypes.byref(event_base),
                                               ctypes.byref(error_base)):
            self._x11.XCloseDisplay(self._display)
            raise RuntimeError("the display has no shape extension")
        self._shape_event = event_base.value
        self._events: list[Event] = []
        self._lock = threading.Lock()
        self._stop = threading.Event()
        self._thread: threading.Thread | None = None

    # Queries, before start() or after stop(): the connection is the recorder's thread's while
    # it records.

    def top_levels(self) -> list[TopLevel]:
        """The root window's mapped children, bottom first."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self._x11.XQueryTree(self._display, self._root, ctypes.byref(root),
                                    ctypes.byref(parent), ctypes.byref(children),
                                    ctypes.byref(count)):
            return []
        windows = [children[i] for i in range(count.value)]
        if children:
            self._x11.XFree(children)
        result = []
        for window in windows:
            attributes = _Attributes()
            if not self._x11.XGetWindowAttributes(self._display, window,
                                                  ctypes.byref(attributes)):
                continue
            if attributes.map_state != IS_VIEWABLE:
                continue
            result.append(TopLevel(window, (attributes.x, attributes.y,
                                            attributes.x + attributes.width,
                                            attributes.y + attributes.height),
                                   bool(attributes.override_redirect)))
        return result

    def shape(self, window: int) -> list[tuple[int, int, int, int]]:
        """The window's bounding shape as rectangles in its own coordinates."""
        count, ordering = ctypes.c_int(), ctypes.c_int()
        rects = self._xext.XShapeGetRectangles(self._display, window, SHAPE_BOUNDING,
                                               ctypes.byref(count), ctypes.byref(ordering))
        result = [(rects[i].x, rects[i].y, rects[i].x + rects[i].width,
                   rects[i].y + rects[i].height) for i in range(count.value)]
        if rects:
            self._x11.XFree(rects)
        return result

    # Recording

    def watch_shape(self, window: int) -> None:
        self._xext.XShapeSelectInput(self._display, window, SHAPE_NOTIFY_MASK)

    def start(self) -> None:
        """From the return on, every event is recorded: the server has taken the selection."""
        self._x11.XSelectInput(self._display, self._root, SUBSTRUCTURE_NOTIFY_MASK)
        self._x11.XSync(self._display, 0)
        self._stop.clear()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def stop(self) -> list[Event]:
        self._stop.set()
        if self._thread is not None:
            self._thread.join(10)
            self._thread = None
        with self._lock:
            return list(self._events)

    def events(self) -> list[Event]:
        with self._lock:
            return list(self._events)

    def close(self) -> None:
        self.stop()
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None

    def _run(self) -> None:
        connection = self._x11.XConnectionNumber(self._display)
        buffer = (ctypes.c_long * 24)()
        while not self._stop.is_set():
            # Everything the server sent so far, then a wait for more.
            self._x11.XSync(self._display, 0)
            while self._x11.XPending(self._display):
                self._x11.XNextEvent(self._display, buffer)
                event = self._decode(bytes(buffer))
                if event is not None:
                    with self._lock:
                        self._events.append(event)
            select.select([connection], [], [], 0.02)

    def _decode(self, raw: bytes) -> Event | None:
        number = int.from_bytes(raw[0:4], "little") & 0x7F
        synthetic = int.from_bytes(raw[16:20], "little") != 0
        if number == self._shape_event:
            window = int.from_bytes(raw[32:40], "little")
            kind = int.from_bytes(raw[40:44], "little")
            return Event("shape", window, at=time.monotonic()) if kind == SHAPE_BOUNDING else None
        names = {MAP_NOTIFY: "map", UNMAP_NOTIFY: "unmap", DESTROY_NOTIFY: "destroy"}
        if number in names:
            return Event(names[number], int.from_bytes(raw[40:48], "little"), synthetic,
                         time.monotonic())
        return None


def containing(top_levels: list[TopLevel], point: tuple[int, int]) -> TopLevel | None:
    """The highest window the window manager manages (no override-redirect) that holds the
    point: a dialog's frame."""
    x, y = point
    held = [t for t in top_levels if not t.override_redirect
            and t.rect[0] <= x < t.rect[2] and t.rect[1] <= y < t.rect[3]]
    return held[-1] if held else None
