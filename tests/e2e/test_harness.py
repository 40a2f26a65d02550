#!/usr/bin/env python3
"""The harness's own arithmetic, which every end-to-end verdict rests on: regions as rows of
spans, screenshots decoded into pixels, pixel comparison, monitor layouts and their coordinates,
the PE reader, and the PNG files of the guide's pictures. No Wine needed."""

import struct
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import png  # noqa: E402
from lines import BOTTOM_OR_RIGHT, FREE, ROUND, TOP_OR_LEFT, TRIANGLE, Line  # noqa: E402
from test_quillo_exe import read_pe  # noqa: E402


class RegionRowsTest(unittest.TestCase):

    def test_touching_and_overlapping_rectangles_merge_per_row(self):
        rows = harness.region_rows([[0, 0, 3, 2], [3, 1, 5, 3], [10, 1, 12, 2], [11, 1, 15, 2]])
        self.assertEqual(rows, {0: [(0, 3)], 1: [(0, 5), (10, 15)], 2: [(3, 5)]})

    def test_clip_cuts_and_drops_empty_parts(self):
        rows = harness.region_rows([[-7, 720, 13, 721], [-5, 721, -1, 722]], clip=(0, 0, 13, 800))
        self.assertEqual(rows, {720: [(0, 13)]})

    def test_rows_contain_follows_the_half_open_rule(self):
        rows = harness.region_rows([[0, 0, 3, 10]])
        self.assertTrue(harness.rows_contain(rows, 2, 9))
        self.assertFalse(harness.rows_contain(rows, 3, 0))
        self.assertFalse(harness.rows_contain(rows, 0, 10))

    def test_describe_groups_equal_consecutive_rows(self):
        rows = harness.region_rows([[0, 0, 3, 720], [0, 720, 5, 721]])
        self.assertEqual(harness.describe_rows(rows), "y 0-719: [0,3)\ny 720: [0,5)")


class ImageTest(unittest.TestCase):

    def test_ppm_with_comment_decodes_pixels_in_row_order(self):
        pixels = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3])
        image = harness.Image.from_ppm(b"P6\n# made by hand\n2 2\n255\n" + pixels)
        self.assertEqual((image.width, image.height), (2, 2))
        self.assertEqual(image.pixel(1, 0), (0, 255, 0))
        self.assertEqual(image.pixel(1, 1), (1, 2, 3))

    def test_truncated_or_sixteen_bit_images_are_refused(self):
        with self.assertRaises(ValueError):
            harness.Image.from_ppm(b"P6\n2 2\n255\n" + bytes(5))
        with self.assertRaises(ValueError):
            harness.Image.from_ppm(b"P6\n1 1\n65535\n" + bytes(6))

    def test_colour_values_are_bgr(self):
        self.assertEqual(harness.rgb(0x00336699), (0x99, 0x66, 0x33))

    def test_window_comparison_finds_a_wrong_pixel_inside_and_outside(self):
        red, white = (255, 0, 0), harness.WHITE
        # A 3 x 2 screen: window at (0, 0), shape = column 0.
        good = [red, white, white, red, white, white]
        image = harness.Image(3, 2, b"".join(bytes(p) for p in good))
        rows = harness.region_rows([[0, 0, 1, 2]])
        self.assertEqual(harness.compare_window_pixels(image, (0, 0, 3, 2), rows, red), [])
        bad = list(good)
        bad[3], bad[2] = white, red
        image = harness.Image(3, 2, b"".join(bytes(p) for p in bad))
        problems = harness.compare_window_pixels(image, (0, 0, 3, 2), rows, red)
        self.assertEqual(len(problems), 2)
        self.assertIn("screen (2,0)", problems[0])
        self.assertIn("screen (0,1)", problems[1])
        self.assertEqual(len(harness.compare_window_pixels(image, (0, 0, 3, 2), rows, red,
                                                           outside=None)), 1)


class PngTest(unittest.TestCase):
    """The guide's pictures: cut out of a screenshot, made smaller, written as PNG."""

    # A 4 x 3 screen whose top-left pixel is the screen point (-2, 10): each pixel's red is its
    # column, its green its row, its blue 200.
    SCREEN = harness.Image(4, 3, bytes(v for y in range(3) for x in range(4) for v in (x, y, 200)),
                           -2, 10)

    def test_a_picture_decodes_to_its_pixels_and_imagemagick_reads_the_same(self):
        data = png.encode(self.SCREEN)
        self.assertTrue(data.startswith(b"\x89PNG\r\n\x1a\n"))
        self.assertEqual(png.decode(data).data, self.SCREEN.data)
        self.assertEqual(png.encode(self.SCREEN), data, "the same pixels give the same bytes")
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "screen.png"
            png.write(path, self.SCREEN)
            read = harness.Image.from_file(path)  # ImageMagick, which the screenshots use too
        self.assertEqual((read.width, read.height, read.data),
                         (4, 3, self.SCREEN.data))

    def test_a_changed_byte_is_caught_by_the_checksum(self):
        data = bytearray(png.encode(self.SCREEN))
        data[-20] ^= 0x01  # inside the pixel data
        with self.assertRaisesRegex(ValueError, "checksum"):
            png.decode(bytes(data))

    def test_crop_takes_screen_coordinates_and_stops_at_the_picture(self):
        part = png.crop(self.SCREEN, (-1, 11, 5, 20))
        self.assertEqual((part.left, part.top, part.width, part.height), (-1, 11, 3, 2))
        self.assertEqual(part.pixel(-1, 11), (1, 1, 200))
        self.assertEqual(part.pixel(1, 12), (3, 2, 200))
        with self.assertRaises(ValueError):
            png.crop(self.SCREEN, (2, 10, 8, 13))  # right of the picture

    def test_shrink_averages_each_square_and_drops_the_remainder(self):
        small = png.shrink(self.SCREEN, 2)
        self.assertEqual((small.width, small.height), (2, 1))
        # Columns 0 and 1, rows 0 and 1: red (0+1+0+1)/4 rounded down, green (0+0+1+1)/4.
        self.assertEqual(small.data, bytes([0, 0, 200, 2, 0, 200]))

    def test_fill_paints_the_rectangle_only(self):
        painted = png.fill(self.SCREEN, (-1, 10, 0, 12), (9, 9, 9))
        self.assertEqual([painted.pixel(x, y) == (9, 9, 9)
                          for y in (10, 11, 12) for x in (-2, -1, 0)],
                         [False, True, False, False, True, False, False, False, False])
        self.assertEqual(self.SCREEN.pixel(-1, 10), (1, 0, 200), "the original is untouched")

    def test_an_empty_picture_is_refused(self):
        with self.assertRaises(ValueError):
            png.encode(harness.Image(0, 3, b""))


class LayoutTest(unittest.TestCase):
    """Windows coordinates of the layouts of several monitors against X's pixels."""

    def test_origin_and_size_are_those_of_the_virtual_screen(self):
        cases = {"right": ((0, 0), (2304, 800)), "left": ((-1024, 0), (2304, 800)),
                 "above": ((0, -768), (1280, 1568)), "single": ((0, 0), (1280, 800))}
        for name, (origin, size) in cases.items():
            with self.subTest(name):
                layout = harness.LAYOUTS[name]
                self.assertEqual((layout.origin, layout.size), (origin, size))
                self.assertEqual(layout.monitors[0], (0, 0, 1280, 800), "the primary at (0, 0)")

    def test_windows_coordinate_is_the_x_pixel_plus_the_origin(self):
        left, above = harness.LAYOUTS["left"], harness.LAYOUTS["above"]
        self.assertEqual(left.to_x(-1024, 0), (0, 0))
        self.assertEqual(left.to_x(0, 0), (1024, 0))
        self.assertEqual(left.to_windows(1023, 5), (-1, 5))
        self.assertEqual(above.to_x(128, -768), (128, 0))
        self.assertEqual(above.rect_to_x((0, 0, 1280, 800)), (0, 768, 1280, 1568))
        for point in ((-1024, 0), (5, 799), (-1, -1)):
            self.assertEqual(left.to_windows(*left.to_x(*point)), point)

    def test_work_areas_default_to_the_monitors(self):
        layout = harness.Layout.pair((800, 600), (1280, 100))
        self.assertEqual(layout.works, ((0, 0, 1280, 800), (1280, 100, 2080, 700)))
        with_panel = layout.with_work_areas((0, 0, 1280, 770), (1280, 100, 2080, 700))
        self.assertEqual(with_panel.works[0], (0, 0, 1280, 770))
        with self.assertRaises(ValueError):
            layout.with_work_areas((0, 0, 1, 1))

    def test_probe_monitors_compare_with_the_layout_whatever_their_order(self):
        layout = harness.LAYOUTS["left"].with_work_areas((0, 0, 1280, 770), (-1024, 0, 0, 740))
        seen = [{"device": "2", "monitor": [-1024, 0, 0, 768], "work": [-1024, 0, 0, 740],
                 "primary": False},
                {"device": "1", "monitor": [0, 0, 1280, 800], "work": [0, 0, 1280, 770],
                 "primary": True}]
        self.assertEqual(harness.monitor_facts(seen), harness.layout_facts(layout))
        seen[0]["work"] = [-1024, 0, 0, 768]
        self.assertNotEqual(harness.monitor_facts(seen), harness.layout_facts(layout))

    def test_a_screenshot_is_addressed_in_windows_coordinates(self):
        red, white = (255, 0, 0), harness.WHITE
        # A 3 x 1 virtual screen whose left pixel is at x = -2: red at -2 and 0.
        raw = b"P6\n3 1\n255\n" + bytes([*red, *white, *red])
        image = harness.Image.from_ppm(raw, origin=(-2, 0))
        self.assertEqual((image.left, image.right), (-2, 1))
        self.assertEqual(image.pixel(-2, 0), red)
        self.assertEqual(image.pixel(-1, 0), white)
        with self.assertRaises(IndexError):
            image.pixel(1, 0)
        rows = harness.region_rows([[0, 0, 1, 1]])
        self.assertEqual(harness.compare_window_pixels(image, (-2, 0, -1, 1), rows, red), [])
        self.assertEqual(len(harness.compare_window_pixels(image, (-1, 0, 0, 1), rows, red)), 1)


class LineGeometryTest(unittest.TestCase):
    """The expectations the line tests hold the windows to."""

    def test_vertical_round_knob_at_the_bottom(self):
        line = Line("", True, fat=3, at=250, color=0, knob_type=ROUND, knob_size=10,
                    placement=BOTTOM_OR_RIGHT)
        self.assertEqual(line.bounds(), [250, 0, 263, 800])
        self.assertEqual(line.knob_centre(), 790)
        self.assertEqual(line.shape_parts(), ["rect", 0, 0, 3, 800, "ellipse", -7, 780, 13, 800,
                                              "clip", 0, 0, 13, 800])

    def test_horizontal_triangle_free(self):
        line = Line("", False, fat=2, at=300, color=0, knob_type=TRIANGLE, knob_size=5,
                    placement=FREE, pos=100)
        self.assertEqual(line.bounds(), [0, 300, 1280, 307])
        self.assertEqual(line.shape_parts(), ["rect", 0, 0, 1280, 2,
                                              "polygon", 3, 95, 2, 100, 7, 105, 2,
                                              "clip", 0, 0, 1280, 7])
        self.assertEqual(line.hint(), "Y = 300")

    def test_top_placement_and_no_knob(self):
        top = Line("", True, fat=1, at=0, color=0, knob_size=15, placement=TOP_OR_LEFT)
        self.assertEqual(top.knob_centre(), 15)
        bare = Line("", True, fat=1, at=5, color=0, show_knob=False)
        self.assertEqual(bare.bounds(), [5, 0, 6, 800])
        self.assertEqual(bare.shape_parts(), ["rect", 0, 0, 1, 800, "clip", 0, 0, 1, 800])

    def test_unknown_knob_type_widens_without_a_knob(self):
        line = Line("", True, fat=2, at=0, color=0, knob_type=7, knob_size=10)
        self.assertEqual(line.bounds(), [0, 0, 12, 800])
        self.assertEqual(line.shape_parts(), ["rect", 0, 0, 2, 800, "clip", 0, 0, 12, 800])


class PeReaderTest(unittest.TestCase):

    def write_pe(self, directory: Path, imports: list[str]) -> Path:
        """A minimal PE32+ image: headers, one section holding the import table and names."""
        section_rva, section_raw = 0x1000, 0x200
        names, name_offsets = b"", []
        descriptors_size = 20 * (len(imports) + 1)
        for name in imports:
            name_offsets.append(descriptors_size + len(names))
            names += name.encode() + b"\0"
        descriptors = b"".join(struct.pack("<IIIII", 0, 0, 0, section_rva + off, 0)
                               for off in name_offsets) + bytes(20)
        body = descriptors + names
        optional = bytearray(240)
        struct.pack_into("<H", optional, 0, 0x20B)
        struct.pack_into("<H", optional, 68, 2)
        struct.pack_into("<II", optional, 112 + 8, section_rva, len(descriptors))
        coff = struct.pack("<HHIIIHH", 0x8664, 1, 0, 0, 0, len(optional), 0x22)
        section = struct.pack("<8sIIIIIIHHI", b".idata", len(body), section_rva, len(body),
                              section_raw, 0, 0, 0, 0, 0)
        header = bytearray(0x40)
        header[:2] = b"MZ"
        struct.pack_into("<I", header, 0x3C, 0x40)
        image = bytes(header) + b"PE\0\0" + coff + bytes(optional) + section
        image += bytes(section_raw - len(image)) + body
        path = directory / "sample.exe"
        path.write_bytes(image)
        return path

    def test_reads_machine_subsystem_and_imports(self):
        with tempfile.TemporaryDirectory() as folder:
            pe = read_pe(self.write_pe(Path(folder), ["KERNEL32.dll", "libstdc++-6.dll"]))
        self.assertEqual(pe, {"machine": 0x8664, "magic": 0x20B, "subsystem": 2,
                              "imports": ["KERNEL32.dll", "libstdc++-6.dll"]})

    def test_refuses_a_file_that_is_no_executable(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "text.exe"
            path.write_bytes(b"hello, not a program")
            with self.assertRaises(ValueError):
                read_pe(path)


if __name__ == "__main__":
    harness.main()
