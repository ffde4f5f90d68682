#!/usr/bin/env python3
"""Writes the placeholder cursors 10 to 21 of the canvas module: 32 x 32 monochrome
cursors, each an arrow outline with (id - 9) marks beside it, so that the cursors
tell each other apart on screen. Run it again only to change the drawings; the
resource script takes in the .cur files it writes."""

import struct
from pathlib import Path

SIZE = 32


def drawing(marks):
    """Rows of 32 pixels: 1 black, 0 white, None transparent."""
    rows = [[None] * SIZE for _ in range(SIZE)]
    for y in range(16):
        for x in range(y // 2 + 1):
            edge = x == 0 or x == y // 2 or y == 15
            rows[y][x] = 1 if edge else 0
    for mark in range(marks):
        top = 2 + mark * 2
        for x in range(14, 14 + 1 + mark % 4 * 3):
            rows[top][x] = 1
    return rows


def cursor_file(marks):
    rows = drawing(marks)
    stride = SIZE // 8
    xor_mask = bytearray()
    and_mask = bytearray()
    for row in reversed(rows):  # bottom-up, as bitmaps are stored
        xor_bits = and_bits = 0
        for x, pixel in enumerate(row):
            bit = 1 << (SIZE - 1 - x)
            if pixel is None:
                and_bits |= bit
            elif pixel == 0:
                xor_bits |= bit
        xor_mask += xor_bits.to_bytes(stride, "big")
        and_mask += and_bits.to_bytes(stride, "big")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = header + palette + bytes(xor_mask) + bytes(and_mask)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, 0, 0, len(image), 6 + 16)
    return directory + entry + image


def main():
    here = Path(__file__).resolve().parent
    for cursor_id in range(10, 22):
        (here / f"cursor{cursor_id}.cur").write_bytes(cursor_file(cursor_id - 9))


if __name__ == "__main__":
    main()
