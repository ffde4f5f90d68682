#!/usr/bin/python3
"""Judges a binary Han database written from a merged Unicode Han database
text: parses the binary form on its own (struct) and checks the header, that
the blocks are exactly the runs of consecutive code points of the text, and
every record against the text. Usage: radixa_binary_check.py BINARY MERGED."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import unihan_expect  # noqa: E402

MAGIC = b"tolvo radixa binary"


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.at)
        self.at += struct.calcsize("<" + fmt)
        return values

    def text(self):
        (size,) = self.take("B")
        raw = self.data[self.at:self.at + size]
        self.at += size
        return raw.decode("utf-8")


def read_block(reader):
    first, last, r_count, p_count, h_count = reader.take("iiHHH")
    block = {"first": first, "last": last, "rs": [], "readings": [], "positions": []}
    for _ in range(r_count):
        total, flags, pairs, entries = reader.take("BBBB")
        pair_list = [reader.take("Bb") for _ in range(pairs)]  # strokes are signed
        for _ in range(entries):
            reader.take("HBBB")
        block["rs"].append((total, flags, pair_list))
    for _ in range(p_count):
        counts = reader.take("BBBB")
        block["readings"].append([[reader.text() for _ in range(n)] for n in counts])
    for _ in range(h_count):
        block["positions"].append(reader.take("BHBB"))
    return block


def expected_pairs(record):
    """Pairs in stored order: Unicode, KangXi (the only sources of the real data), then the second Unicode value."""
    pairs = record["unicode"][:1] + ([record["kangxi"]] if record["kangxi"] else []) + record["unicode"][1:2]
    flags = (1 if record["unicode"] else 0) | (2 if record["kangxi"] else 0) | (0x80 if len(record["unicode"]) > 1 else 0)
    return flags, [tuple(p) for p in pairs]


def main():
    data = open(sys.argv[1], "rb").read()
    table = unihan_expect.read_properties(sys.argv[2])
    problems = []
    if data[:19] != MAGIC:
        sys.exit("wrong magic")
    reader = Reader(data)
    reader.at = 19
    flag, major, minor, count = reader.take("BHHH")
    if (flag, major, minor) != (0, 1, 3):
        problems.append("header %r" % ((flag, major, minor),))
    blocks = [read_block(reader) for _ in range(count)]
    if reader.at != len(data):
        problems.append("%d bytes after the last block" % (len(data) - reader.at))
    runs = unihan_expect.runs_of(table)
    if [[b["first"], b["last"]] for b in blocks] != runs:
        problems.append("blocks are not the runs of the text: %d blocks, %d runs" % (len(blocks), len(runs)))
    for block in blocks:
        size = block["last"] - block["first"] + 1
        if not (len(block["rs"]) == len(block["readings"]) == len(block["positions"]) == size):
            problems.append("block %X-%X holds lists of other lengths" % (block["first"], block["last"]))
            continue
        for i in range(size):
            cp = block["first"] + i
            record = unihan_expect.record_of(table.get(cp, {}))
            flags, pairs = expected_pairs(record)
            got = (block["rs"][i], block["readings"][i], block["positions"][i])
            want = ((record["total"], flags, pairs), record["readings"], record["hanyu"])
            if got != want:
                problems.append("U+%X: %r instead of %r" % (cp, got, want))
    for problem in problems[:20]:
        print(problem)
    print("%d blocks checked, %d problems" % (len(blocks), len(problems)))
    sys.exit(1 if problems else 0)


main()
