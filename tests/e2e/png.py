"""Pictures of the screen as PNG files: a part of a harness.Image cut out, made smaller, and
written with zlib alone (8-bit RGB, no time stamp or other ancillary chunk, so that the same
pixels always give the same bytes); and two pictures compared pixel by pixel.

Python standard library only.
"""

from __future__ import annotations

import struct
import zlib
from pathlib import Path

import harness

Rect = tuple[int, int, int, int]  # left, top, right, bottom in screen coordinates

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind: bytes, data: bytes) -> bytes:
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def _paeth(a: int, b: int, c: int) -> int:
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _rows(image: harness.Image) -> bytes:
    """Each row with the filter byte 0 in front: the bytes as they are, which zlib packs well
    for the flat colours of a screen."""
    stride = image.width * 3
    return b"".join(b"\x00" + image.data[y * stride:(y + 1) * stride]
                    for y in range(image.height))


def encode(image: harness.Image) -> bytes:
    """The PNG file of the image: 8 bits per channel, RGB, not interlaced."""
    if image.width <= 0 or image.height <= 0:
        raise ValueError(f"an empty picture ({image.width} x {image.height})")
    if len(image.data) != image.width * image.height * 3:
        raise ValueError("the pixel data does not match the size")
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)
    return (PNG_SIGNATURE + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(_rows(image), 9)) + _chunk(b"IEND", b""))


def decode(data: bytes) -> harness.Image:
    """A PNG file as `encode` writes it (8-bit RGB, any filter), back into an Image."""
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG file")
    pos, width, height, compressed = len(PNG_SIGNATURE), 0, 0, b""
    while pos < len(data):
        (length,), kind = struct.unpack(">I", data[pos:pos + 4]), data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (checksum,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if checksum != zlib.crc32(kind + body):
            raise ValueError(f"bad checksum of chunk {kind!r}")
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, color, interlace) != (8, 2, 0):
                raise ValueError("only 8-bit RGB pictures without interlacing")
        elif kind == b"IDAT":
            compressed += body
        pos += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * 3
    rows: list[bytes] = []
    previous = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up = previous[i]
            upper_left = previous[i - 3] if i >= 3 else 0
            predictor = (0, left, up, (left + up) // 2, _paeth(left, up, upper_left))[kind]
            line[i] = (line[i] + predictor) & 0xFF
        rows.append(bytes(line))
        previous = bytes(line)
    return harness.Image(width, height, b"".join(rows))


def crop(image: harness.Image, rect: Rect) -> harness.Image:
    """The part of the image inside `rect` (screen coordinates), cut to the image's own bounds."""
    left, top = max(rect[0], image.left), max(rect[1], image.top)
    right, bottom = min(rect[2], image.right), min(rect[3], image.bottom)
    if left >= right or top >= bottom:
        raise ValueError(f"{rect} lies outside the picture")
    stride = image.width * 3
    rows = [image.data[(y - image.top) * stride + (left - image.left) * 3:
                       (y - image.top) * stride + (right - image.left) * 3]
            for y in range(top, bottom)]
    return harness.Image(right - left, bottom - top, b"".join(rows), left, top)


def shrink(image: harness.Image, factor: int) -> harness.Image:
    """The image `factor` times smaller each way, every pixel the average of the square it
    stands for (rounded down); rows and columns beyond a whole square are left out."""
    width, height = image.width // factor, image.height // factor
    stride, area = image.width * 3, factor * factor
    out = bytearray()
    for y in range(height):
        rows = [image.data[(y * factor + dy) * stride:(y * factor + dy + 1) * stride]
                for dy in range(factor)]
        for x in range(width):
            for channel in range(3):
                total = sum(row[(x * factor + dx) * 3 + channel]
                            for row in rows for dx in range(factor))
                out.append(total // area)
    return harness.Image(width, height, bytes(out), image.left // factor, image.top // factor)


def fill(image: harness.Image, rect: Rect, color: tuple[int, int, int]) -> harness.Image:
    """A copy of the image with `rect` (screen coordinates, cut to the image) in one colour."""
    data = bytearray(image.data)
    left, top = max(rect[0], image.left), max(rect[1], image.top)
    right, bottom = min(rect[2], image.right), min(rect[3], image.bottom)
    for y in range(top, bottom):
        start = ((y - image.top) * image.width + left - image.left) * 3
        data[start:start + (right - left) * 3] = bytes(color) * max(0, right - left)
    return harness.Image(image.width, image.height, bytes(data), image.left, image.top)


def write(path: Path, image: harness.Image) -> None:
    path.write_bytes(encode(image))


def read(path: Path) -> harness.Image:
    return decode(path.read_bytes())


# Two pictures compared

MARK = (255, 0, 255)  # a differing pixel in the picture of the differences


def differences(old: harness.Image, new: harness.Image) -> list[tuple[int, int]]:
    """The pixels, (x, y) from the top-left corner, where the two pictures differ, row by row.
    Pictures of different sizes are laid on each other by that corner: a pixel that only one of
    them has differs."""
    width, height = max(old.width, new.width), max(old.height, new.height)
    found = []
    for y in range(height):
        old_row = old.data[y * old.width * 3:(y + 1) * old.width * 3] if y < old.height else b""
        new_row = new.data[y * new.width * 3:(y + 1) * new.width * 3] if y < new.height else b""
        if old_row == new_row:
            continue
        for x in range(width):
            if old_row[x * 3:x * 3 + 3] != new_row[x * 3:x * 3 + 3]:
                found.append((x, y))
    return found


def bounds(points: list[tuple[int, int]]) -> Rect:
    """The smallest rectangle (left, top, right, bottom) that holds every point."""
    return (min(x for x, _ in points), min(y for _, y in points),
            max(x for x, _ in points) + 1, max(y for _, y in points) + 1)


def marked(old: harness.Image, new: harness.Image,
           points: list[tuple[int, int]]) -> harness.Image:
    """The picture of the differences: the new picture paled to a third of its contrast, as large
    as the larger of the two, with every differing point in MARK."""
    width, height = max(old.width, new.width), max(old.height, new.height)
    data = bytearray(bytes((255, 255, 255)) * (width * height))
    for y in range(new.height):
        for x in range(new.width):
            i, j = (y * new.width + x) * 3, (y * width + x) * 3
            data[j:j + 3] = bytes(170 + value // 3 for value in new.data[i:i + 3])
    for x, y in points:
        data[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(MARK)
    return harness.Image(width, height, bytes(data))
