#!/usr/bin/env python3
"""Writes the small test pictures of the control tests: uncompressed bottom-up bitmaps at 4 bits per
pixel (16-colour table) or 8 bits per pixel (256-colour table). Run again after a change and commit."""

import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")

FUCHSIA, BLUE, GREEN, RED, WHITE, ORANGE = (255, 0, 255), (0, 0, 255), (0, 128, 0), (255, 0, 0), (255, 255, 255), (255, 128, 0)


def write_bmp(name, width, height, bits, pixel):
    """pixel(x, y) gives an (r, g, b) colour, y counted from the top."""
    colours = sorted({pixel(x, y) for y in range(height) for x in range(width)})
    table_size = 1 << bits
    assert len(colours) <= table_size
    palette = colours + [(0, 0, 0)] * (table_size - len(colours))
    index = {c: i for i, c in enumerate(colours)}
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            i = index[pixel(x, y)]
            if bits == 8:
                row[x] = i
            else:
                row[x // 2] |= i << (4 if x % 2 == 0 else 0)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835, table_size, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + table + pixels)


def keyed(square):
    # A square in the middle of a key colour that fills the rest, bottom-left pixel included.
    return lambda x, y: square if 4 <= x < 12 and 4 <= y < 12 else FUCHSIA


def tile(x, y):
    # A 10 x 6 tile whose corners differ, so that its repeats can be told apart.
    if (x, y) == (0, 0):
        return RED
    if (x, y) == (9, 5):
        return BLUE
    return WHITE


os.makedirs(HERE, exist_ok=True)
write_bmp("keyed_4.bmp", 16, 16, 4, keyed(BLUE))
write_bmp("keyed_256.bmp", 16, 16, 8, keyed(GREEN))
write_bmp("tile_4.bmp", 10, 6, 4, tile)
write_bmp("orange_256.bmp", 12, 7, 8, lambda x, y: ORANGE)
