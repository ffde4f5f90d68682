#!/usr/bin/python3
"""Writes a small Han database in its binary form, in the byte order asked for,
independently of the library: usage radixa_fixture.py OUT little|big.
Prints the offset of each block and the file's length."""
import struct
import sys

MAGIC = b"tolvo radixa binary"
LONG_READING = "r" * 70  # longer than the 63 bytes older readers kept

BLOCKS = [
    {
        "first": 0x4E00, "last": 0x4E01,
        "rs": [
            (1, 0x23, [(1, 0), (2, 5)], [(1200, 1, 1, 0), (14000, 4, 2, 3)]),
            (2, 0x81, [(1, 1), (3, 4)], []),
        ],
        "readings": [
            (["yi1"], ["HITOTSU"], ["ICHI", "ITSU"], ["yī"]),
            ([], [], [], ["dīng", LONG_READING]),
        ],
        "positions": [(1, 15, 3, 0), (2, 0x1234, 5, 1)],
    },
    {
        "first": 0x20000, "last": 0x20000,
        "rs": [(0, 0x10, [(9, 8)], [])],
        "readings": [([], [], [], [])],
        "positions": [(0, 0, 0, 0)],
    },
    {
        "first": 0x2A6D0, "last": 0x2A6D0,
        "rs": [(20, 0x21, [(200, 3)], [(23057, 200, 3, 17)])],
        "readings": [([], [], ["KA"], [])],
        "positions": [(8, 0x0102, 9, 0)],
    },
]


def main():
    out, order = sys.argv[1], sys.argv[2]
    e = ">" if order == "big" else "<"
    data = bytearray(MAGIC)
    data += struct.pack(e + "BHHH", 1 if order == "big" else 0, 2, 7, len(BLOCKS))
    offsets = []
    for block in BLOCKS:
        offsets.append(len(data))
        data += struct.pack(e + "iiHHH", block["first"], block["last"], len(block["rs"]),
                            len(block["readings"]), len(block["positions"]))
        for total, flags, pairs, entries in block["rs"]:
            data += struct.pack(e + "BBBB", total, flags, len(pairs), len(entries))
            for radical, strokes in pairs:
                data += struct.pack("BB", radical, strokes)
            for cid, radical, form, residual in entries:
                data += struct.pack(e + "HBBB", cid, radical, form, residual)
        for lists in block["readings"]:
            data += struct.pack("BBBB", *(len(l) for l in lists))
            for l in lists:
                for reading in l:
                    raw = reading.encode("utf-8")
                    data += struct.pack("B", len(raw)) + raw
        for volume, page, place, virtual in block["positions"]:
            data += struct.pack(e + "BHBB", volume, page, place, virtual)
    with open(out, "wb") as f:
        f.write(data)
    print(" ".join(str(o) for o in offsets), len(data))


main()
