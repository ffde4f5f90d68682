#!/usr/bin/env python3
"""Compiler and decoder of host resources.

hostres.py compile <plugin.hostres> --out <folder> --name <name> [--prefix <P> --plugin-id <ID>]
    checks the plug-in ID and that every implementation ID carries the prefix, and writes one .bin per resource, resources.rc (for windres), registrations.gen.h
    and registrations.gen.cpp. An error in a source stops with "file:line: message".
hostres.py --decode <plug-in DLL>
    reads the PE file's resource section and prints every host resource as text.

The source is line based; '#' starts a comment; a block's entries are the indented
lines below its head:

    plugin <ID>
    version "<text>" host <major>.<minor> sdk <major>.<minor> format <major>.<minor> products <code>...
    copyright "<text>"                    (LegalCopyright of the file's version resource; printable ASCII)
    depends <plug-in ID> "<name>" <major>.<minor>
    implementations                       (the 518 list, in order)
        <ID> <C++ class> [persistent] [stub]
    class <class ID> parent <class ID>    (kind 1; 0: no parent)
        <interface ID> <implementation ID>
    addin <host class ID>                 (kind 2)
        <interface ID> <implementation ID>
    alias <own implementation ID> <host implementation ID>
    errors <resource ID>
        <code> <string-table key>
    locale <resource ID> type <indexed type>
        <feature-set selector> <language selector> <resource ID>
    strings <resource ID> language <code> second <code> file <path of a .strings file>
    selection <resource ID> class <host class ID>
        <suite implementation ID> <extension implementation ID>
    raw <type> <ID> file <path>          (for type 596 the ID may be a name: letters, digits, '_')
    schema <ID> file <path>               (LINTEL_SCHEMA: older persistent formats, UTF-8 text)
    script <ID> file <path>               (LINTEL_SCRIPT: the scripting vocabulary, UTF-8 text)
    icon <type 578 or 579> <ID> file <path>
    menus <resource ID>                   (the 507 list, in order; action 0 names a submenu)
        <action ID> "<menu path>" <position>
    actions <resource ID>                 (the 509 list, in order)
        <class ID> <action ID> "<string key>" "<shortcut area>" <enabling word> <selection interface ID> [hidden]
      (hidden: left out of the shortcut editor)
    view <resource ID> root <class ID>    (a 501 view; one line per block, in order)
        block <interface ID> <type>:<value>...
        widget <class ID>                 (a child widget: its blocks and children indented below it)
            block <interface ID> <type>:<value>...
      types: u8, u16, u32, i32, bool (16-bit 0 or 1), real (64-bit), text (i32 unit count, UTF-16LE);
      the block layout each interface reads is in host/sdk/docs/resources.md
    tips <resource ID>                    (a 510 tips list: widget and string key)
        <widget ID> "<string key>"
    panels <resource ID>                  (a 502 panel list, in order)
        <panel ID> <view plug-in ID> <view resource ID> "<menu path>" "<title key>" <icon resource ID>
    panellist <resource ID>               (a 528 panel list, the versioned layout, in order)
        <view index ID> <plug-in ID> "<Window-menu key>" <icon ID> <icon plug-in ID>

--prefix takes one prefix or several separated by commas.

A .strings file holds "key = text" lines in UTF-8; '#' lines are comments.
Blanks around the text are dropped, so a text that starts or ends with one is
written in double quotes: the quotes go, everything between them stays. A line
break of the text is written \\n, and a backslash before n or another
backslash is doubled; any other backslash stands for itself.
"""
import hashlib
import os
import shlex
import struct
import sys

ERROR_STRINGS, VERSION, LOCALE_INDEX, STRING_TABLE = 107, 119, 503, 504
IMPLEMENTATION_LIST, DEPENDENCIES, ALIASES, CLASS_TABLE, SELECTION = 518, 521, 527, 529, 530
MENUS, ACTIONS, VIEWS, PANELS, TIPS = 507, 509, 501, 502, 510
VERSIONED_PANELS = 528
VERSIONED_PANELS_VERSION = 4
VERSIONED_PANEL_MARK = b'SNPC'
RAW_DATA = 596
VIEW_BLOCK_MARK = 0x3333
VIEW_WIDGET_MARK = 0x5757


class SourceError(Exception):
    pass


# The resources of a named type, by their entry word.
NAMED_TYPES = {'schema': 'LINTEL_SCHEMA', 'script': 'LINTEL_SCRIPT'}


def u16(value):
    return struct.pack('<H', value)


def u32(value):
    return struct.pack('<I', value)


def host_string(text):
    data = text.encode('utf-8')
    if len(data) > 0xFFFF:
        raise SourceError('string longer than 65535 bytes')
    return u32(1) + u16(len(data)) + data


class Source:
    """The parsed source of one plug-in."""

    def __init__(self):
        self.plugin_id = None
        self.version = None
        self.copyright = None
        self.dependencies = []
        self.implementations = []  # (id, class, persistent, stub)
        self.classes = []  # (kind, class, parent, pairs)
        self.aliases = []
        self.error_tables = []  # (resource id, [(code, key)])
        self.tips = []  # (resource id, [(widget, key)])
        self.panels = []  # (resource id, [(panel, plug-in, view, menu path, title key, icon)])
        self.panel_lists = []  # (resource id, [(view index, plug-in, menu key, icon, icon plug-in)])
        self.views = []  # (resource id, root widget); a widget is (class, [(interface, data)], [children])
        self.locale_indexes = []  # (resource id, type, [(feature, language, id)])
        self.string_tables = []  # (resource id, language, second, [(key, text)])
        self.selections = []  # (resource id, class, pairs)
        self.raw = []  # (type, id, bytes)
        self.named = []  # (type name, id, bytes): LINTEL_SCHEMA and LINTEL_SCRIPT
        self.menus = []  # (resource id, [(action, path, position)])
        self.actions = []  # (resource id, [(class, action, key, area, enabling, selection interface, shown)])


def resource_name(token):
    """A number, or a text name as the resource compiler keeps it: upper case."""
    if token[:1].isdigit():
        return number(token)
    if not token.replace('_', 'A').isalnum() or not token.isascii() or len(token) > 64:
        raise SourceError('not a resource name: %r' % token)
    return token.upper()


def resource_order(key):
    """Numbered resources first, then named ones, as a PE resource directory orders them."""
    resource_type, resource_id = key
    return (resource_type, 1, 0, resource_id) if isinstance(resource_id, str) else (resource_type, 0, resource_id, '')


def bin_name(resource_type, resource_id):
    return '%d_%s.bin' % (resource_type, resource_id)


def number(token):
    try:
        value = int(token, 0)
    except ValueError:
        raise SourceError('not a number: %r' % token)
    if not 0 <= value <= 0xFFFFFFFF:
        raise SourceError('number out of range: %s' % token)
    return value


def version_pair(token):
    parts = token.split('.')
    if len(parts) != 2:
        raise SourceError('not a <major>.<minor> version: %r' % token)
    return number(parts[0]), number(parts[1])


def keyword_values(words, names):
    """Reads 'name value' pairs of a head line; 'products' takes the rest."""
    values = {}
    i = 0
    while i < len(words):
        name = words[i]
        if name not in names:
            raise SourceError('unknown word %r' % name)
        if name == 'products':
            values[name] = [number(w) for w in words[i + 1:]]
            break
        if i + 1 >= len(words):
            raise SourceError('%s needs a value' % name)
        values[name] = words[i + 1]
        i += 2
    missing = [n for n in names if n not in values and n != 'products']
    if missing:
        raise SourceError('missing ' + ', '.join(missing))
    return values


def read_strings_file(path):
    entries = []
    with open(path, encoding='utf-8') as f:
        for line_number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            if '=' not in line:
                raise SourceError('%s:%d: expected "key = text"' % (path, line_number))
            key, text = line.split('=', 1)
            text = text.strip()
            if len(text) >= 2 and text[0] == text[-1] == '"':
                text = text[1:-1]
            entries.append((key.strip(), unescape_text(text)))
    return entries


def unescape_text(text):
    out, at = [], 0
    while at < len(text):
        pair = text[at:at + 2]
        if pair in ('\\n', '\\\\'):
            out.append('\n' if pair == '\\n' else '\\')
            at += 2
        else:
            out.append(text[at])
            at += 1
    return ''.join(out)


def escape_text(text):
    """The .strings form of a text, which unescape_text reads back."""
    out, at = [], 0
    while at < len(text):
        unit = text[at]
        if unit == '\n':
            out.append('\\n')
        elif unit == '\\' and text[at + 1:at + 2] in ('n', '\\', '\n'):
            out.append('\\\\')
        else:
            out.append(unit)
        at += 1
    return ''.join(out)


def parse(path):
    source = Source()
    folder = os.path.dirname(os.path.abspath(path))
    block = None
    with open(path, encoding='utf-8') as f:
        lines = f.readlines()
    for line_number, line in enumerate(lines, 1):
        try:
            words = shlex.split(line, comments=True)
            if not words:
                continue
            if line[0] in ' \t':
                if block is None:
                    raise SourceError('indented line outside a block')
                if getattr(block, 'takes_indent', False):
                    block(words, len(line) - len(line.lstrip(' \t')))
                else:
                    block(words)
                continue
            block = parse_head(source, words, folder)
        except SourceError as error:
            raise SourceError('%s:%d: %s' % (path, line_number, error))
        except ValueError as error:
            raise SourceError('%s:%d: %s' % (path, line_number, error))
    check(source, path)
    return source


def view_field(word):
    kind, colon, value = word.partition(':')
    if not colon:
        raise SourceError('field %r is not <type>:<value>' % word)
    try:
        if kind == 'text':
            # As a stream transfers a string, since ReadWrite reads the block: i32 units, UTF-16LE.
            units = value.encode('utf-16-le')
            return struct.pack('<i', len(units) // 2) + units
        if kind == 'real':
            return struct.pack('<d', float(value))
        if kind == 'bool':
            if value not in ('0', '1', 'true', 'false'):
                raise SourceError('bool field %r is not 0, 1, true or false' % word)
            return u16(1 if value in ('1', 'true') else 0)
        formats = {'u8': '<B', 'u16': '<H', 'u32': '<I', 'i32': '<i'}
        if kind not in formats:
            raise SourceError('unknown field type %r' % kind)
        return struct.pack(formats[kind], int(value, 0))
    except ValueError:
        raise SourceError('field %r is not a number' % word)
    except struct.error:
        raise SourceError('field %r is out of range' % word)


def view_widget_bytes(widget, depth):
    """A widget's blocks, then each child's mark, depth, class and bytes, depth first."""
    _, blocks, children = widget
    data = b''.join(u16(VIEW_BLOCK_MARK) + u32(interface) + u32(len(block)) + block for interface, block in blocks)
    for child in children:
        if depth + 1 > 0xFFFF:
            raise SourceError('widgets nested too deep')
        data += u16(VIEW_WIDGET_MARK) + u16(depth + 1) + u32(child[0]) + view_widget_bytes(child, depth + 1)
    return data


def pairs_block(pairs):
    def entry(words):
        if len(words) != 2:
            raise SourceError('expected two IDs')
        pairs.append((number(words[0]), number(words[1])))
    return entry


def parse_head(source, words, folder):
    head, rest = words[0], words[1:]
    if head == 'plugin':
        if len(rest) != 1:
            raise SourceError('plugin <ID>')
        source.plugin_id = number(rest[0])
    elif head == 'version':
        if not rest:
            raise SourceError('version "<text>" ...')
        values = keyword_values(rest[1:], ['host', 'sdk', 'format', 'products'])
        source.version = dict(text=rest[0], host=version_pair(values['host']), sdk=version_pair(values['sdk']),
                              format=version_pair(values['format']), products=values.get('products', []))
    elif head == 'copyright':
        if len(rest) != 1:
            raise SourceError('copyright "<text>"')
        # The resource compiler reads its script in a code page of its own, and
        # a double quote would end the value early.
        if not all(' ' <= c <= '~' for c in rest[0]) or '"' in rest[0]:
            raise SourceError('a copyright is printable ASCII without double quotes: %r' % rest[0])
        source.copyright = rest[0]
    elif head == 'depends':
        if len(rest) != 3:
            raise SourceError('depends <plug-in ID> "<name>" <major>.<minor>')
        source.dependencies.append((number(rest[0]), rest[1], version_pair(rest[2])))
    elif head == 'implementations':
        def entry(words):
            if len(words) < 2 or any(w not in ('persistent', 'stub') for w in words[2:]):
                raise SourceError('<ID> <class> [persistent] [stub]')
            if not words[1].isidentifier():
                raise SourceError('class name %r is not a C++ identifier' % words[1])
            source.implementations.append((number(words[0]), words[1], 'persistent' in words, 'stub' in words))
        return entry
    elif head in ('class', 'addin'):
        if head == 'class':
            if len(rest) != 3 or rest[1] != 'parent':
                raise SourceError('class <ID> parent <ID>')
            kind, parent = 1, number(rest[2])
        else:
            if len(rest) != 1:
                raise SourceError('addin <class ID>')
            kind, parent = 2, 0
        pairs = []
        source.classes.append((kind, number(rest[0]), parent, pairs))
        return pairs_block(pairs)
    elif head == 'alias':
        if len(rest) != 2:
            raise SourceError('alias <own ID> <host ID>')
        source.aliases.append((number(rest[0]), number(rest[1])))
    elif head == 'errors':
        if len(rest) != 1:
            raise SourceError('errors <resource ID>')
        entries = []
        source.error_tables.append((number(rest[0]), entries))

        def entry(words):
            if len(words) != 2:
                raise SourceError('<code> <key>')
            if len(words[1].encode('utf-8')) > 255:
                raise SourceError('key longer than 255 bytes')
            entries.append((number(words[0]), words[1]))
        return entry
    elif head == 'locale':
        if len(rest) != 3 or rest[1] != 'type':
            raise SourceError('locale <resource ID> type <indexed type>')
        entries = []
        source.locale_indexes.append((number(rest[0]), number(rest[2]), entries))

        def entry(words):
            if len(words) != 3:
                raise SourceError('<feature-set selector> <language selector> <resource ID>')
            feature, language = number(words[0]), number(words[1])
            if feature > 0xFFFF or language > 0xFFFF:
                raise SourceError('selectors are 16-bit')
            entries.append((feature, language, number(words[2])))
        return entry
    elif head == 'strings':
        values = keyword_values(rest[1:], ['language', 'second', 'file'])
        entries = read_strings_file(os.path.join(folder, values['file']))
        source.string_tables.append((number(rest[0]), number(values['language']), number(values['second']),
                                     entries))
    elif head == 'selection':
        if len(rest) != 3 or rest[1] != 'class':
            raise SourceError('selection <resource ID> class <host class ID>')
        pairs = []
        source.selections.append((number(rest[0]), number(rest[2]), pairs))
        return pairs_block(pairs)
    elif head == 'menus':
        if len(rest) != 1:
            raise SourceError('menus <resource ID>')
        entries = []
        source.menus.append((number(rest[0]), entries))

        def entry(words):
            if len(words) != 3:
                raise SourceError('<action ID> "<menu path>" <position>')
            entries.append((number(words[0]), words[1], float(words[2])))
        return entry
    elif head == 'actions':
        if len(rest) != 1:
            raise SourceError('actions <resource ID>')
        entries = []
        source.actions.append((number(rest[0]), entries))

        def entry(words):
            if len(words) not in (6, 7) or (len(words) == 7 and words[6] != 'hidden'):
                raise SourceError('<class ID> <action ID> "<key>" "<shortcut area>" <enabling word> <interface ID>'
                                  ' [hidden]')
            entries.append((number(words[0]), number(words[1]), words[2], words[3], number(words[4]),
                            number(words[5]), len(words) == 6))
        return entry
    elif head == 'tips':
        if len(rest) != 1:
            raise SourceError('tips <resource ID>')
        entries = []
        source.tips.append((number(rest[0]), entries))

        def entry(words):
            if len(words) != 2:
                raise SourceError('<widget ID> "<string key>"')
            entries.append((number(words[0]), words[1]))
        return entry
    elif head == 'panels':
        if len(rest) != 1:
            raise SourceError('panels <resource ID>')
        entries = []
        source.panels.append((number(rest[0]), entries))

        def entry(words):
            if len(words) != 6:
                raise SourceError('<panel ID> <plug-in ID> <view ID> "<menu path>" "<title key>" <icon ID>')
            if number(words[0]) == 0:
                raise SourceError('a panel needs an ID')
            entries.append((number(words[0]), number(words[1]), number(words[2]), words[3], words[4],
                            number(words[5])))
        return entry
    elif head == 'panellist':
        if len(rest) != 1:
            raise SourceError('panellist <resource ID>')
        entries = []
        source.panel_lists.append((number(rest[0]), entries))

        def entry(words):
            if len(words) != 5:
                raise SourceError('<view index ID> <plug-in ID> "<Window-menu key>" <icon ID> <icon plug-in ID>')
            entries.append((number(words[0]), number(words[1]), words[2], number(words[3]), number(words[4])))
        return entry
    elif head == 'view':
        if len(rest) != 3 or rest[1] != 'root':
            raise SourceError('view <resource ID> root <class ID>')
        if number(rest[2]) == 0:
            raise SourceError('a view needs a root class')
        root = (number(rest[2]), [], [])
        source.views.append((number(rest[0]), root))
        # The widgets whose lines enclose the next one, by indentation: (indent, widget).
        open_widgets = [(-1, root)]

        def entry(words, indent):
            while open_widgets[-1][0] >= indent:
                open_widgets.pop()
            owner = open_widgets[-1][1]
            if len(words) == 2 and words[0] == 'widget':
                if number(words[1]) == 0:
                    raise SourceError('a widget needs a class')
                widget = (number(words[1]), [], [])
                owner[2].append(widget)
                open_widgets.append((indent, widget))
                return
            if len(words) < 2 or words[0] != 'block':
                raise SourceError('block <interface ID> <type>:<value>... or widget <class ID>')
            owner[1].append((number(words[1]), b''.join(view_field(w) for w in words[2:])))
        entry.takes_indent = True
        return entry
    elif head in NAMED_TYPES:
        if len(rest) != 3 or rest[1] != 'file':
            raise SourceError('%s <ID> file <path>' % head)
        with open(os.path.join(folder, rest[2]), 'rb') as f:
            source.named.append((NAMED_TYPES[head], number(rest[0]), f.read()))
    elif head in ('raw', 'icon'):
        if len(rest) != 4 or rest[2] != 'file':
            raise SourceError('%s <type> <ID> file <path>' % head)
        resource_type = number(rest[0])
        resource_id = resource_name(rest[1]) if head == 'raw' and resource_type == RAW_DATA else number(rest[1])
        with open(os.path.join(folder, rest[3]), 'rb') as f:
            source.raw.append((resource_type, resource_id, f.read()))
    else:
        raise SourceError('unknown entry %r' % head)
    return None


def check(source, path):
    def fail(message):
        raise SourceError('%s: %s' % (path, message))
    if source.plugin_id is None:
        fail('no "plugin" line')
    if source.version is None:
        fail('no "version" line')
    ids = [i[0] for i in source.implementations]
    if len(set(ids)) != len(ids):
        fail('an implementation is listed twice')
    names = [i[1] for i in source.implementations]
    if len(set(names)) != len(names):
        fail('a class is listed twice')


def compile_resources(source):
    """Every resource as {(type, id): bytes}."""
    resources = {}
    v = source.version
    text = v['text'].encode('utf-8')
    resources[(VERSION, 1)] = (u32(0) + u32(source.plugin_id) + u32(v['host'][0]) + u32(v['host'][1]) +
                               u32(v['sdk'][0]) + u32(v['sdk'][1]) + u32(v['format'][0]) + u32(v['format'][1]) +
                               u32(len(v['products'])) + b''.join(u32(p) for p in v['products']) + u32(1) +
                               u16(0xFFFE) + u16(len(text)) + text)
    resources[(IMPLEMENTATION_LIST, 128)] = (u32(0x103) + u32(len(source.implementations)) +
                                             b''.join(u32(i[0]) for i in source.implementations))
    if source.dependencies:
        resources[(DEPENDENCIES, 1)] = u16(0xFFFE) + u32(len(source.dependencies)) + b''.join(
            u32(d[0]) + host_string(d[1]) + u32(d[2][0]) + u32(d[2][1]) for d in source.dependencies)
    if source.classes:
        body = b''
        for kind, class_id, parent, pairs in source.classes:
            body += u16(kind) + u32(class_id) + u32(parent) + u32(len(pairs)) + b''.join(
                u32(a) + u32(b) for a, b in pairs)
        resources[(CLASS_TABLE, 1)] = u32(len(source.classes)) + body
    if source.aliases:
        resources[(ALIASES, 1)] = u32(len(source.aliases)) + b''.join(u32(a) + u32(b) for a, b in source.aliases)
    for resource_id, entries in source.error_tables:
        resources[(ERROR_STRINGS, resource_id)] = u16(len(entries)) + b''.join(
            u32(code) + bytes([len(key.encode())]) + key.encode() for code, key in entries)
    for resource_id, indexed_type, entries in source.locale_indexes:
        resources[(LOCALE_INDEX, resource_id)] = u32(indexed_type) + u32(len(entries)) + b''.join(
            u16(f) + u16(l) + u32(r) for f, l, r in entries)
    for resource_id, language, second, entries in source.string_tables:
        resources[(STRING_TABLE, resource_id)] = u32(language) + u32(second) + u32(len(entries)) + b''.join(
            host_string(k) + host_string(t) for k, t in entries)
    for resource_id, class_id, pairs in source.selections:
        resources[(SELECTION, resource_id)] = u32(class_id) + u32(len(pairs)) + b''.join(
            u32(a) + u32(b) for a, b in pairs)
    for resource_id, entries in source.menus:
        resources[(MENUS, resource_id)] = u32(len(entries)) + b''.join(
            u32(action) + host_string(path) + struct.pack('<d', position) + u16(0)
            for action, path, position in entries)
    for resource_id, entries in source.actions:
        resources[(ACTIONS, resource_id)] = u32(len(entries)) + b''.join(
            u32(class_id) + u32(action) + host_string(key) + host_string(area) + u16(0) + u32(enabling) +
            u32(interface) + u16(1 if shown else 0)
            for class_id, action, key, area, enabling, interface, shown in entries)
    for resource_id, entries in source.tips:
        resources[(TIPS, resource_id)] = u32(len(entries)) + b''.join(
            u32(widget) + host_string(key) for widget, key in entries)
    for resource_id, entries in source.panels:
        resources[(PANELS, resource_id)] = u32(len(entries)) + b''.join(
            u32(panel) + u32(plugin) + u32(view) + host_string(path) + host_string(title) + u32(icon)
            for panel, plugin, view, path, title, icon in entries)
    for resource_id, entries in source.panel_lists:
        resources[(VERSIONED_PANELS, resource_id)] = u16(VERSIONED_PANELS_VERSION) + u32(len(entries)) + b''.join(
            u16(view) + u32(plugin) + u16(1) + u32(plugin) + host_string(key) + u32(1) + bytes(10) + u16(icon) +
            u32(icon_plugin) + VERSIONED_PANEL_MARK for view, plugin, key, icon, icon_plugin in entries)
    for resource_id, root in source.views:
        if (VIEWS, resource_id) in resources:
            raise SourceError('view %d given twice' % resource_id)
        resources[(VIEWS, resource_id)] = u32(root[0]) + view_widget_bytes(root, 0)
    for resource_type, resource_id, data in source.raw:
        if (resource_type, resource_id) in resources:
            raise SourceError('resource %d %s given twice' % (resource_type, resource_id))
        resources[(resource_type, resource_id)] = data
    return resources


def rc_text(source, resources, folder, name):
    # The build knows only this file, not the .bin files it names: a digest of their
    # bytes makes it change, and so recompile, whenever one of them does.
    digest = hashlib.sha1()
    for key in sorted(resources, key=resource_order):
        digest.update(repr(key).encode() + resources[key])
    for type_name, resource_id, data in source.named:
        digest.update(b'%s %d' % (type_name.encode(), resource_id) + data)
    lines = ['// Generated by hostres.py from plugin.hostres; do not edit.',
             '// resources digest ' + digest.hexdigest(), 'LANGUAGE 0, 0', '']
    for (resource_type, resource_id) in sorted(resources, key=resource_order):
        path = os.path.join(folder, bin_name(resource_type, resource_id)).replace('\\', '/')
        lines.append('%s %d "%s"' % (resource_id, resource_type, path))
    for type_name, resource_id, data in source.named:
        path = os.path.join(folder, '%s_%d.bin' % (type_name, resource_id)).replace('\\', '/')
        write_if_changed(path, data)
        lines.append('%d %s "%s"' % (resource_id, type_name, path))
    parts = [int(p) if p.isdigit() else 0 for p in (source.version['text'].split('.') + ['0'] * 4)[:4]]
    numbers = ','.join(str(p) for p in parts)
    text = source.version['text'].replace('"', '')
    lines += ['', '1 VERSIONINFO', 'FILEVERSION ' + numbers, 'PRODUCTVERSION ' + numbers, 'FILEOS 0x4',
              'FILETYPE 0x2', 'BEGIN', '  BLOCK "StringFileInfo"', '  BEGIN', '    BLOCK "000004B0"', '    BEGIN',
              '      VALUE "FileVersion", "%s"' % text, '      VALUE "ProductVersion", "%s"' % text] + (
                  ['      VALUE "LegalCopyright", "%s"' % source.copyright] if source.copyright is not None else []) + [
              '      VALUE "InternalName", "%s"' % name, '      VALUE "OriginalFilename", "%s.dll"' % name,
              '    END', '  END', '  BLOCK "VarFileInfo"', '  BEGIN', '    VALUE "Translation", 0x0, 1200',
              '  END', 'END', '']
    return '\n'.join(lines)


def registrations_header(source):
    lines = ['// Generated by hostres.py from plugin.hostres; do not edit.', '#pragma once', '',
             '#include <cstdint>', '', 'namespace plugin_shell::generated {', '',
             'struct ListedImplementation {', '    std::uint32_t id;', '    bool persistent;',
             '    const char* className;', '};', '',
             '// The implementation list, in its order.',
             'inline constexpr ListedImplementation kListedImplementations[] = {']
    for impl_id, class_name, persistent, stub in source.implementations:
        lines.append('    {0x%X, %s, "%s"},' % (impl_id, 'true' if persistent else 'false', class_name))
    if not source.implementations:
        lines.append('    {0, false, ""},')
    lines += ['};', '', '}  // namespace plugin_shell::generated', '']
    return '\n'.join(lines)


OBSERVER_IID = 0x11A
ACTION_COMPONENT_IID = 0xD201


def registrations_source(source):
    lines = ['// Generated by hostres.py from plugin.hostres; do not edit.',
             '#include "lintel/CTSUnknown.h"', '#include "lintel/ISubject.h"',
             '#include "shell/RegisterImplementation.h"', '']
    stubs = [i for i in source.implementations if i[3]]
    # The host attaches a widget's observer when its panel shows: a stub a class
    # names as its observer must be one, an observer that ignores everything.
    observers = {impl for _, _, _, pairs in source.classes for iid, impl in pairs if iid == OBSERVER_IID}
    # The action manager asks a class's action component for the states of its
    # actions: a stub named as one answers with the host's base, which leaves
    # them disabled and performs nothing.
    components = {impl for _, _, _, pairs in source.classes for iid, impl in pairs
                  if iid == ACTION_COMPONENT_IID}
    if any(i[0] in components for i in stubs):
        lines.insert(2, '#include "trellis/IActionComponent.h"')
    if stubs:
        lines.append('// Implementations not written yet: they do nothing, so the host still gets the whole list.')
    for impl_id, class_name, persistent, stub in stubs:
        if impl_id in components:
            lines += ['class %s final : public CActionComponent {' % class_name, 'public:',
                      '    using CActionComponent::CActionComponent;']
            base = None
        else:
            base = 'IObserver' if impl_id in observers else 'ITSUnknown'
            lines += ['class %s final : public CTSUnknown<%s> {' % (class_name, base), 'public:',
                      '    using CTSUnknown::CTSUnknown;']
        if base == 'IObserver':
            lines.append('    void Update(MessageID, ISubject*, TSIID, void*) override {}')
        if persistent:
            lines.append('    void ReadWrite(ITSStream*, ImplementationID) {}')
        lines += ['};', 'REGISTER_IMPLEMENTATION(%s, 0x%X, %s);' % (class_name, impl_id,
                                                                   'true' if persistent else 'false'), '']
    listed = [i for i in source.implementations]
    for impl_id, class_name, persistent, stub in listed:
        if not stub:
            lines.append('extern ImplementationRegistration kRegistration_%s;' % class_name)
    lines += ['', 'namespace plugin_shell {', '',
              'extern const ImplementationRegistration* const kKeptRegistrations[] = {']
    lines += ['    &kRegistration_%s,' % i[1] for i in listed]
    lines += ['    nullptr,', '};', 'extern const int kKeptRegistrationCount = %d;' % len(listed), '',
              '}  // namespace plugin_shell', '']
    return '\n'.join(lines)


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode('utf-8')
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    with open(path, 'wb') as f:
        f.write(data)


def check_identity(source, source_path, options):
    """The plug-in ID and prefix the build gives must be those of the source."""
    if '--plugin-id' in options and source.plugin_id != number(options['--plugin-id']):
        raise SourceError('%s: plug-in ID 0x%X, but the build says %s' % (source_path, source.plugin_id,
                                                                          options['--plugin-id']))
    if '--prefix' in options:
        prefixes = [number(p) for p in options['--prefix'].split(',')]
        for impl_id, class_name, _, _ in source.implementations:
            if impl_id >> 8 not in prefixes:
                raise SourceError('%s: implementation 0x%X (%s) lacks the prefix %s' % (
                    source_path, impl_id, class_name, ' or '.join('0x%X' % p for p in prefixes)))


def compile_main(arguments):
    usage = 'usage: hostres.py compile <plugin.hostres> --out <folder> --name <name> [--prefix P --plugin-id ID]'
    options = dict(zip(arguments[1::2], arguments[2::2]))
    if len(arguments) % 2 != 1 or '--out' not in options or '--name' not in options or not set(options) <= {
            '--out', '--name', '--prefix', '--plugin-id'}:
        print(usage, file=sys.stderr)
        return 2
    source_path, folder, name = arguments[0], os.path.abspath(options['--out']), options['--name']
    try:
        source = parse(source_path)
        check_identity(source, source_path, options)
        resources = compile_resources(source)
    except (SourceError, OSError) as error:
        print('error: %s' % error, file=sys.stderr)
        return 1
    os.makedirs(folder, exist_ok=True)
    for (resource_type, resource_id), data in resources.items():
        write_if_changed(os.path.join(folder, bin_name(resource_type, resource_id)), data)
    write_if_changed(os.path.join(folder, 'resources.rc'), rc_text(source, resources, folder, name))
    write_if_changed(os.path.join(folder, 'registrations.gen.h'), registrations_header(source))
    write_if_changed(os.path.join(folder, 'registrations.gen.cpp'), registrations_source(source))
    return 0


# --- decoding ---------------------------------------------------------------

def pe_resources(data):
    """{(type, id): bytes} of every resource of a numeric type in a PE file; an ID is a
    number or, for a named resource, its name."""
    if data[:2] != b'MZ':
        raise ValueError('not a PE file')
    pe = struct.unpack_from('<I', data, 0x3C)[0]
    if data[pe:pe + 4] != b'PE\0\0':
        raise ValueError('no PE signature')
    sections, optional_size = struct.unpack_from('<H', data, pe + 6)[0], struct.unpack_from('<H', data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from('<H', data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resource_rva = struct.unpack_from('<I', data, directories + 2 * 8)[0]
    table = optional + optional_size
    mapping = []
    for i in range(sections):
        at = table + 40 * i
        virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from('<IIII', data, at + 8)
        mapping.append((virtual_address, max(virtual_size, raw_size), raw_pointer))

    def offset_of(rva):
        for address, size, pointer in mapping:
            if address <= rva < address + size:
                return rva - address + pointer
        raise ValueError('RVA 0x%X outside every section' % rva)

    base = offset_of(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from('<HH', data, base + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from('<II', data, base + directory + 16 + 8 * i)
            yield name, target

    found = {}
    for type_name, type_target in entries(0):
        if type_name & 0x80000000:
            continue
        for id_name, id_target in entries(type_target & 0x7FFFFFFF):
            if id_name & 0x80000000:
                at = base + (id_name & 0x7FFFFFFF)
                length = struct.unpack_from('<H', data, at)[0]
                id_name = data[at + 2:at + 2 + 2 * length].decode('utf-16-le')
            for _, language_target in entries(id_target & 0x7FFFFFFF):
                rva, size = struct.unpack_from('<II', data, base + (language_target & 0x7FFFFFFF))
                found[(type_name, id_name)] = data[offset_of(rva):offset_of(rva) + size]
    return found


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        value = struct.unpack_from(fmt, self.data, self.at)
        self.at += struct.calcsize(fmt)
        return value[0] if len(value) == 1 else value

    def bytes(self, count):
        value = self.data[self.at:self.at + count]
        self.at += count
        return value

    def string(self):
        self.take('<I')
        return self.bytes(self.take('<H')).decode('utf-8', 'replace')


def quoted(text):
    return '"%s"' % text.replace('"', '\\"')


def decode_resource(resource_type, resource_id, data):
    r = Reader(data)
    if isinstance(resource_id, str):
        return ['raw %d %s (%d bytes)' % (resource_type, resource_id, len(data))]
    if resource_type == VERSION:
        r.take('<I')
        plugin, hmaj, hmin, smaj, smin, fmaj, fmin = r.take('<7I')
        products = [r.take('<I') for _ in range(r.take('<I'))]
        r.take('<I')
        r.take('<H')
        text = r.bytes(r.take('<H')).decode('utf-8', 'replace')
        return ['plugin 0x%X' % plugin,
                'version %s host %d.%d sdk %d.%d format %d.%d products %s' % (
                    quoted(text), hmaj, hmin, smaj, smin, fmaj, fmin, ' '.join('0x%X' % p for p in products))]
    if resource_type == IMPLEMENTATION_LIST:
        r.take('<I')
        return ['implementations'] + ['    0x%X' % r.take('<I') for _ in range(r.take('<I'))]
    if resource_type == DEPENDENCIES:
        r.take('<H')
        lines = []
        for _ in range(r.take('<I')):
            plugin = r.take('<I')
            name = r.string()
            major, minor = r.take('<II')
            lines.append('depends 0x%X %s %d.%d' % (plugin, quoted(name), major, minor))
        return lines
    if resource_type == CLASS_TABLE:
        lines = []
        for _ in range(r.take('<I')):
            kind, class_id, parent, count = r.take('<HIII')
            lines.append('class 0x%X parent 0x%X' % (class_id, parent) if kind == 1 else 'addin 0x%X' % class_id)
            lines += ['    0x%X 0x%X' % r.take('<II') for _ in range(count)]
        return lines
    if resource_type == ALIASES:
        return ['alias 0x%X 0x%X' % r.take('<II') for _ in range(r.take('<I'))]
    if resource_type == ERROR_STRINGS:
        lines = ['errors %d' % resource_id]
        for _ in range(r.take('<H')):
            code = r.take('<I')
            lines.append('    0x%X %s' % (code, r.bytes(r.take('<B')).decode('utf-8', 'replace')))
        return lines
    if resource_type == LOCALE_INDEX:
        lines = ['locale %d type %d' % (resource_id, r.take('<I'))]
        lines += ['    0x%X 0x%X %d' % r.take('<HHI') for _ in range(r.take('<I'))]
        return lines
    if resource_type == STRING_TABLE:
        language, second = r.take('<II')
        lines = ['strings %d language %d second %d' % (resource_id, language, second)]
        for _ in range(r.take('<I')):
            key = r.string()
            lines.append('    %s = %s' % (key, escape_text(r.string())))
        return lines
    if resource_type == SELECTION:
        lines = ['selection %d class 0x%X' % (resource_id, r.take('<I'))]
        lines += ['    0x%X 0x%X' % r.take('<II') for _ in range(r.take('<I'))]
        return lines
    if resource_type == MENUS:
        lines = ['menus %d' % resource_id]
        for _ in range(r.take('<I')):
            action = r.take('<I')
            path = r.string()
            position = r.take('<d')
            r.take('<H')
            lines.append('    0x%X %s %r' % (action, quoted(path), position))
        return lines
    if resource_type == ACTIONS:
        lines = ['actions %d' % resource_id]
        for _ in range(r.take('<I')):
            class_id, action = r.take('<II')
            key, area = r.string(), r.string()
            r.take('<H')
            enabling, interface = r.take('<II')
            shown = r.take('<H')
            lines.append('    0x%X 0x%X %s %s 0x%X 0x%X%s' % (class_id, action, quoted(key), quoted(area), enabling,
                                                            interface, '' if shown else ' hidden'))
        return lines
    if resource_type == TIPS:
        lines = ['tips %d' % resource_id]
        for _ in range(r.take('<I')):
            widget = r.take('<I')
            lines.append('    0x%X %s' % (widget, quoted(r.string())))
        return lines
    if resource_type == PANELS:
        lines = ['panels %d' % resource_id]
        for _ in range(r.take('<I')):
            panel, plugin, view = r.take('<III')
            path, title = r.string(), r.string()
            lines.append('    0x%X 0x%X %d %s %s %d' % (panel, plugin, view, quoted(path), quoted(title),
                                                     r.take('<I')))
        return lines
    if resource_type == VERSIONED_PANELS:
        lines = ['panellist %d' % resource_id]
        if r.take('<H') != VERSIONED_PANELS_VERSION:
            raise struct.error('panel list version')
        for _ in range(r.take('<I')):
            view, plugin, one, again = r.take('<HIHI')
            key = r.string()
            r.take('<I')
            r.bytes(10)
            icon, icon_plugin = r.take('<HI')
            if r.bytes(4) != VERSIONED_PANEL_MARK or one != 1 or again != plugin:
                raise struct.error('panel list entry')
            lines.append('    %d 0x%X %s %d 0x%X' % (view, plugin, quoted(key), icon, icon_plugin))
        return lines
    if resource_type == VIEWS:
        lines = ['view %d root 0x%X' % (resource_id, r.take('<I'))]
        depth = 0
        while r.at < len(data):
            if r.take('<H') == VIEW_WIDGET_MARK:
                depth, widget_class = r.take('<HI')
                lines.append('    ' * depth + 'widget 0x%X' % widget_class)
                continue
            interface, size = r.take('<II')
            lines.append('    ' * depth + '    block 0x%X (%d bytes) %s' % (interface, size, r.bytes(size).hex()))
        return lines
    return ['raw %d %s (%d bytes)' % (resource_type, resource_id, len(data))]


def decode_main(path):
    with open(path, 'rb') as f:
        data = f.read()
    try:
        resources = pe_resources(data)
    except (ValueError, struct.error) as error:
        print('error: %s: %s' % (path, error), file=sys.stderr)
        return 1
    standard = set(range(1, 25))
    for (resource_type, resource_id) in sorted(resources, key=resource_order):
        if resource_type in standard:
            continue
        try:
            lines = decode_resource(resource_type, resource_id, resources[(resource_type, resource_id)])
        except struct.error:
            lines = ['malformed %d %d' % (resource_type, resource_id)]
        print('\n'.join(lines))
    return 0


def main(arguments):
    if len(arguments) == 2 and arguments[0] == '--decode':
        return decode_main(arguments[1])
    if arguments and arguments[0] == 'compile':
        return compile_main(arguments[1:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
