#!/usr/bin/env python3
"""Draws Quillo's application icon "ICON1" and writes it as a 16-colour .ico file.

Two images, 32 x 32 and 16 x 16, 4 bits per pixel in the standard 16-colour palette: on black, a
white sheet with short cyan marks down its left edge, a red and a green upright bar across it and
a yellow slanting bar over them.

    tools/make_icon.py [OUTPUT]          (default: src/resources/quillo.ico)
    tools/make_icon.py --check [OUTPUT]  exits 1 if OUTPUT differs from what this script draws
    tools/make_icon.py --png OUTPUT [SIZE]
                                         the icon SIZE pixels square (default 32) as a PNG file,
                                         for the Linux launcher

The PNG sizes are the ones desktops ask of an application icon, 16 to 256: each is one of the two
pictures scaled up by a whole number, every pixel a square block (nearest neighbour), which keeps
this pixel art sharp where smoothing would blur it. A size that is a multiple of 32 comes from the
32 x 32 picture (32, 64, 128, 256), the others from the 16 x 16 one (16, 48): the small picture
is drawn with fewer, thicker marks and reads better at those sizes.
"""

import pathlib
import struct
import sys
import zlib

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, GREEN, RED, YELLOW, CYAN, WHITE = 0, 2, 9, 11, 14, 15


class Picture:
    def __init__(self, size):
        self.size = size
        self.pixels = [[BLACK] * size for _ in range(size)]

    def fill(self, left, top, right, bottom, colour):
        """Fills columns left..right-1 of rows top..bottom-1."""
        for y in range(max(top, 0), min(bottom, self.size)):
            for x in range(max(left, 0), min(right, self.size)):
                self.pixels[y][x] = colour

    def slant(self, bottom_left, top_right, width, colour):
        """A bar of `width` pixels per row from the bottom-left point up to the top-right one."""
        (x0, y0), (x1, y1) = bottom_left, top_right
        for y in range(y1, y0 + 1):
            x = x0 + (x1 - x0) * (y0 - y) / (y0 - y1)
            left = int(round(x - (width - 1) / 2))
            self.fill(left, y, left + width, y + 1, colour)


def draw(size):
    pic = Picture(size)
    if size == 32:
        pic.fill(5, 3, 27, 29, WHITE)                     # the sheet
        for y in range(6, 28, 4):
            pic.fill(7, y, 10, y + 1, CYAN)               # marks down its left edge
            pic.fill(22, y, 25, y + 1, CYAN)              # and its right edge
        pic.fill(11, 1, 14, 31, RED)                      # upright bars
        pic.fill(17, 1, 20, 31, GREEN)
        pic.slant((8, 30), (24, 1), 3, YELLOW)            # slanting bar over them
    else:
        pic.fill(2, 1, 14, 15, WHITE)
        for y in range(3, 14, 3):
            pic.fill(3, y, 5, y + 1, CYAN)
            pic.fill(11, y, 13, y + 1, CYAN)
        pic.fill(6, 0, 8, 16, RED)
        pic.fill(9, 0, 11, 16, GREEN)
        pic.slant((4, 15), (12, 0), 2, YELLOW)
    return pic


def scaled(size):
    """The icon `size` pixels square: the 32 or the 16 picture with each pixel made a block."""
    if size <= 0 or size % 16:
        raise ValueError(f"an icon size is a multiple of 16, not {size}")
    base = draw(32 if size % 32 == 0 else 16)
    factor = size // base.size
    pic = Picture(size)
    pic.pixels = [[colour for colour in row for _ in range(factor)]
                  for row in base.pixels for _ in range(factor)]
    return pic


def bitmap(pic):
    """The icon image: header, palette, 4-bit colour rows and the 1-bit mask, bottom row first."""
    size = pic.size
    xor_row = ((size * 4 + 31) // 32) * 4
    and_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         (xor_row + and_row) * size, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    colours = bytearray()
    for row in reversed(pic.pixels):
        packed = bytearray((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        colours += packed + bytes(xor_row - len(packed))
    mask = bytes(and_row * size)  # every pixel opaque: the black is part of the picture
    return header + palette + bytes(colours) + mask


def icon_file(pictures):
    images = [bitmap(p) for p in pictures]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for pic, image in zip(pictures, images):
        out += struct.pack("<BBBBHHII", pic.size % 256, pic.size % 256, 16, 0, 1, 4,
                           len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def png_file(pic):
    """The picture as an 8-bit RGB PNG, without time stamps or other optional chunks."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(c for x in row for c in PALETTE[x]) for row in pic.pixels)
    header = struct.pack(">IIBBBBB", pic.size, pic.size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main(argv):
    if argv[:1] == ["--png"]:
        if len(argv) not in (2, 3) or (len(argv) == 3 and not argv[2].isdigit()):
            print("usage: tools/make_icon.py --png OUTPUT [SIZE]", file=sys.stderr)
            return 2
        try:
            pic = scaled(int(argv[2]) if len(argv) == 3 else 32)
        except ValueError as error:
            print(error, file=sys.stderr)
            return 2
        pathlib.Path(argv[1]).write_bytes(png_file(pic))
        return 0
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = pathlib.Path(__file__).resolve().parent.parent
    target = pathlib.Path(args[0]) if args else root / "src" / "resources" / "quillo.ico"
    data = icon_file([draw(32), draw(16)])
    if check:
        if not target.exists() or target.read_bytes() != data:
            print(f"{target} is not what tools/make_icon.py draws", file=sys.stderr)
            return 1
        return 0
    target.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
