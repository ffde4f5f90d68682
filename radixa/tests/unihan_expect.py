#!/usr/bin/python3
"""Reads a merged Unicode Han database text on its own and writes what the
database should answer: one "run FIRST LAST" line per run of consecutive code
points that have a known property, then one tab-separated line per code point:
code point, total strokes, Unicode radical and strokes, number of Unicode
values, second Unicode radical and strokes, KangXi radical and strokes, the
dictionary position, then the Hanyu Pinlu, Japanese kun, Japanese on and
Mandarin readings. Usage: unihan_expect.py MERGED OUT."""
import re
import sys

KNOWN = {
    "kRSUnicode", "kRSKangXi", "kRSKanWa", "kRSKorean", "kRSJapanese", "kRSTolvo_Japan1_6",
    "kTotalStrokes", "kHanyuPinlu", "kJapaneseKun", "kJapaneseOn", "kMandarin", "kHanYu",
}
READINGS = ["kHanyuPinlu", "kJapaneseKun", "kJapaneseOn", "kMandarin"]


def radical_stroke(value):
    match = re.fullmatch(r"([+-]?\d+)'?\.([+-]?\d+)", value)
    if not match:
        sys.exit("unexpected radical-stroke value " + value)
    # The radical is an unsigned byte; the additional strokes a signed one ("96.-1").
    strokes = (int(match.group(2)) + 0x80) % 0x100 - 0x80
    return int(match.group(1)) & 0xFF, strokes


def dictionary_position(value):
    match = re.fullmatch(r"(\d)(\d{4})\.(\d{2})(\d)", value)
    if not match:
        sys.exit("unexpected dictionary position " + value)
    return tuple(int(g) for g in match.groups())


def read_properties(path):
    """{code point: {property: value text}} for the known properties."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 3 or fields[1] not in KNOWN:
                continue
            table.setdefault(int(fields[0][2:], 16), {})[fields[1]] = fields[2]
    return table


def runs_of(code_points):
    runs = []
    for cp in sorted(code_points):
        if runs and cp == runs[-1][1] + 1:
            runs[-1][1] = cp
        else:
            runs.append([cp, cp])
    return runs


def record_of(props):
    """What the database holds for one code point, as plain values."""
    values = props.get("kRSUnicode", "").split()
    unicode_pairs = [radical_stroke(v) for v in values[:2]]
    kangxi = props.get("kRSKangXi", "").split()
    total = props.get("kTotalStrokes", "").split()
    hanyu = props.get("kHanYu", "").split()
    readings = []
    for name in READINGS:
        tokens = props.get(name, "").split()
        if name == "kHanyuPinlu":
            tokens = [t.split("(")[0] for t in tokens]
        readings.append(tokens)
    return {
        "total": int(total[0]) & 0xFF if total else 0,
        "unicode": unicode_pairs,
        "kangxi": radical_stroke(kangxi[0]) if kangxi else None,
        "hanyu": dictionary_position(hanyu[0]) if hanyu else (0, 0, 0, 0),
        "readings": readings,
    }


def line_of(cp, record):
    first = record["unicode"][0] if record["unicode"] else (-1, -1)
    second = record["unicode"][1] if len(record["unicode"]) > 1 else (-1, -1)
    kangxi = record["kangxi"] or (-1, -1)
    fields = ["%X" % cp, str(record["total"]), "%d %d" % first, "2" if len(record["unicode"]) > 1 else "0",
              "%d %d" % second, "%d %d" % kangxi, "%d %d %d %d" % record["hanyu"]]
    fields += [" ".join(tokens) for tokens in record["readings"]]
    return "\t".join(fields)


def main():
    table = read_properties(sys.argv[1])
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        for first, last in runs_of(table):
            out.write("run %X %X\n" % (first, last))
        for cp in sorted(table):
            out.write(line_of(cp, record_of(table[cp])) + "\n")
    print(len(table), "code points,", len(runs_of(table)), "runs")


if __name__ == "__main__":
    main()
