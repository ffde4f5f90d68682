#!/usr/bin/env python3
"""Writes the built-in colour-theme keyframes from their one source.

usage: generate_theme_keyframes.py [source] [colour header] [table output] [document output]
(defaults, under canvas/toolkit/theme: BuiltinThemeKeyframes.txt,
include/canvas_theme/ThemeColors.h, BuiltinThemeKeyframes.inc, ZELCOLORTHEMESV2.xml)

The table holds one record per line of the source that changes a track, in the
source's order: {colour id, operation, position, h, s, v, a, hold}, where the
operation clears the colour's track before its keyframes are added. The document
says the same in the theme XML: its DTD names every colour, position and value,
the Theme elements come first, then the keyframes grouped under comments naming
the control they serve. Both copy each number's text from the source, so the
compiler and a stream reading the document make the same float of it.

The source is refused, and nothing is written, when it does not name every colour
as the header does, uses an entity it does not define, or gives a keyframe a hue
without saturation: such a grey comes out black, never as the grey of its value.
"""

import os
import pathlib
import re
import sys

NUMBER = re.compile(r"-?\d+(\.\d+)?")
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
COMPONENTS = ("h", "s", "v", "a")
DEFAULTS = {"h": "0", "s": "0", "a": "1"}
ROW = re.compile(r"\s*ROW\((\w+),")


class SourceError(Exception):
    pass


class Keyframe:
    def __init__(self, color, position, hold, components, in_theme):
        self.color = color
        self.position = position
        self.hold = hold
        self.components = components  # component -> number text or entity name
        self.in_theme = in_theme


class Source:
    def __init__(self):
        self.positions = {}  # entity -> number text, in order
        self.values = {}
        self.colors = {}  # id -> name
        self.order = []  # colour ids in source order
        self.groups = {}  # colour id -> comment opening its group
        self.tracks = {}  # colour id -> [Keyframe]

    def number(self, token):
        """The number text a component or position token stands for."""
        if NUMBER.fullmatch(token):
            return token
        if token in self.values:
            return self.values[token]
        raise SourceError(f"'{token}' is neither a number nor a value entity")


def read_color_names(header):
    names = [match.group(1) for match in map(ROW.match, header.read_text().splitlines()) if match]
    return {index: "kColor_" + name for index, name in enumerate(names)}


def parse_components(source, words):
    components = {}
    for word in words:
        key, _, token = word.partition("=")
        if key not in COMPONENTS or not token or key in components:
            raise SourceError(f"bad component '{word}'")
        source.number(token)
        components[key] = token
    if "v" not in components:
        raise SourceError("a keyframe needs its v")
    hue = float(source.number(components.get("h", "0")))
    saturation = float(source.number(components.get("s", "0")))
    if saturation == 0 and hue != 0:
        raise SourceError("a keyframe with s 0 and a hue comes out black")
    return components


def define(table, words, kind):
    if len(words) != 2 or not NAME.fullmatch(words[0]) or not NUMBER.fullmatch(words[1]):
        raise SourceError(f"{kind} needs an entity name and a number")
    if words[0] in table:
        raise SourceError(f"{kind} '{words[0]}' defined twice")
    table[words[0]] = words[1]


def add_keyframe(source, color, words, in_theme):
    if color is None:
        raise SourceError("a keyframe before any colour")
    if not words or words[0] not in source.positions:
        raise SourceError("a keyframe needs a position entity")
    hold = len(words) > 1 and words[1] == "hold"
    components = parse_components(source, words[2 if hold else 1 :])
    source.tracks.setdefault(color, []).append(Keyframe(color, words[0], hold, components, in_theme))


def read_source(path):
    source = Source()
    color = None
    group = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        statement = line.split("#", 1)[0].strip()
        if not statement:
            continue
        keyword, *words = statement.split()
        try:
            if keyword == "position":
                define(source.positions, words, "position")
            elif keyword == "value":
                define(source.values, words, "value")
            elif keyword == "group":
                group = " ".join(words)
                if not group or "--" in group:
                    raise SourceError("a group needs a text without '--'")
            elif keyword == "color":
                if len(words) != 2 or not words[0].isdigit() or int(words[0]) in source.colors:
                    raise SourceError("a colour needs a new id and a name")
                color = int(words[0])
                source.colors[color] = words[1]
                source.order.append(color)
                if group is not None:
                    source.groups[color] = group
                    group = None
            elif keyword in ("key", "theme"):
                add_keyframe(source, color, words, keyword == "theme")
            else:
                raise SourceError(f"unknown statement '{keyword}'")
        except SourceError as error:
            raise SourceError(f"{path}:{number}: {error}") from None
    return source


def check(source, names):
    if source.colors != names:
        wrong = sorted(set(source.colors.items()) ^ set(names.items()))
        raise SourceError(f"the colours differ from the header's: {wrong[:4]}")
    seen_key = False
    for color in source.order:
        for keyframe in source.tracks.get(color, []):
            if keyframe.in_theme and seen_key:
                raise SourceError("theme keyframes must come before every other keyframe")
            seen_key = seen_key or not keyframe.in_theme


def float_literal(text):
    return (text if "." in text else text + ".0") + "f"


def table_lines(source):
    lines = [
        "// Generated by tools/themekeyframes/generate_theme_keyframes.py from",
        "// BuiltinThemeKeyframes.txt; do not edit. Per colour its clearing record, then",
        "// its keyframes: {id, operation, position, h, s, v, a, hold}.",
    ]
    for color in source.order:
        if color not in source.tracks:
            continue
        lines.append(f"{{{color}, kClear, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0}},")
        for keyframe in source.tracks[color]:
            numbers = [source.positions[keyframe.position]]
            numbers += [source.number(keyframe.components.get(c, DEFAULTS.get(c))) for c in COMPONENTS]
            fields = ", ".join(float_literal(n) for n in numbers)
            lines.append(f"{{{color}, kSet, {fields}, {int(keyframe.hold)}}},")
    return lines


def entity(name):
    return f"&{name};"


def keyframe_element(source, keyframe):
    attributes = [f'name="{entity(source.colors[keyframe.color])}"']
    if not keyframe.in_theme:
        attributes.append(f't="{entity(keyframe.position)}"')
    for component in COMPONENTS:
        token = keyframe.components.get(component)
        if token is not None:
            attributes.append(f'{component}="{token if NUMBER.fullmatch(token) else entity(token)}"')
    if keyframe.hold:
        attributes.append('hold="true"')
    return "<KeyFrame " + " ".join(attributes) + "/>"


def document_lines(source):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!DOCTYPE ThemeColors [",
        "<!ELEMENT ThemeColors (Theme | KeyFrame)*>",
        "<!ELEMENT Theme (KeyFrame)+>",
        "<!ATTLIST Theme t CDATA #REQUIRED>",
        "<!ELEMENT KeyFrame EMPTY>",
        "<!ATTLIST KeyFrame",
        "    name CDATA #REQUIRED",
        "    t CDATA #IMPLIED",
        "    v CDATA #REQUIRED",
        "    h CDATA #IMPLIED",
        "    s CDATA #IMPLIED",
        "    a CDATA #IMPLIED",
        '    hold (true | false) "false">',
    ]
    lines += [f'<!ENTITY {name} "{color}">' for color, name in sorted(source.colors.items())]
    lines += [f'<!ENTITY {name} "{text}">' for name, text in source.positions.items()]
    lines += [f'<!ENTITY {name} "{text}">' for name, text in source.values.items()]
    lines += ["]>", "<ThemeColors>"]
    for color in source.order:
        for keyframe in source.tracks.get(color, []):
            if keyframe.in_theme:
                lines.append(f'    <Theme t="{entity(keyframe.position)}">')
                lines.append("        " + keyframe_element(source, keyframe))
                lines.append("    </Theme>")
    # A group's comment stands before its first keyframe; a group of colours
    # without tracks leaves none.
    comment = None
    for color in source.order:
        comment = source.groups.get(color, comment)
        keyframes = [k for k in source.tracks.get(color, []) if not k.in_theme]
        if keyframes and comment:
            lines += ["", f"    <!-- {comment} -->"]
            comment = None
        lines += ["    " + keyframe_element(source, k) for k in keyframes]
    lines.append("</ThemeColors>")
    return lines


def main():
    here = pathlib.Path(__file__).resolve().parents[2] / "canvas/toolkit/theme"
    arguments = sys.argv[1:] + [None] * (4 - len(sys.argv[1:]))
    source_path = pathlib.Path(arguments[0] or here / "BuiltinThemeKeyframes.txt")
    header = pathlib.Path(arguments[1] or here / "include/canvas_theme/ThemeColors.h")
    table = pathlib.Path(arguments[2] or here / "BuiltinThemeKeyframes.inc")
    document = pathlib.Path(arguments[3] or here / "ZELCOLORTHEMESV2.xml")
    try:
        source = read_source(source_path)
        check(source, read_color_names(header))
        table_text = "\n".join(table_lines(source)) + "\n"
        document_text = "\n".join(document_lines(source)) + "\n"
    except SourceError as error:
        sys.exit(f"generate_theme_keyframes: {error}")
    # Each output appears whole or not at all: a failed write leaves no part of one
    # in place of the file.
    for path, text, encoding in ((table, table_text, "ascii"), (document, document_text, "utf-8")):
        partial = path.with_name(path.name + ".partial")
        partial.write_text(text, encoding=encoding)
        os.replace(partial, path)
    print(f"{table_text.count(chr(10)) - 3} records written to {table}, the document to {document}")


if __name__ == "__main__":
    main()
