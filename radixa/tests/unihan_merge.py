#!/usr/bin/python3
"""Merges the Unicode Han database files of the machine into one text whose
lines of a code point stand together: decompress, concatenate, sort stably by
code point. Usage: unihan_merge.py OUT [FOLDER]."""
import bz2
import glob
import os
import sys


def main():
    out = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else "/usr/share/unicode"
    names = sorted(glob.glob(os.path.join(folder, "Unihan_*.txt.bz2")))
    if not names:
        sys.exit("no Unihan_*.txt.bz2 in " + folder)
    lines = []
    for name in names:
        with bz2.open(name, "rt", encoding="utf-8") as f:
            lines.extend(line.rstrip("\n") for line in f if line.startswith("U+"))
    lines.sort(key=lambda line: int(line[2:line.index("\t")], 16))
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print(len(names), "files,", len(lines), "lines")


main()
