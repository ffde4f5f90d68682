#!/usr/bin/python3
"""Walks a storage file of numbered tables and prints what it holds.

usage: storage_walk.py FILE [saved|committed]

Files written on a machine of the other byte order (mark 0xFF99) are read in
that order, their records printed as they stand; files of the older storage
generation (format word below 256) are read by their own layout: the 262-byte
header, the 10-byte class descriptors, the chunk directory of 24-byte entries,
the table directory of 10-byte records and the older index chunks of chunk
numbers. A table of an older file whose chunk has another class than the
table, or lies outside the file or its chunk directory, is printed empty.

Prints one line per table in use:
    table TID class CLASS size RECORD_SIZE count COUNT HEX_OF_ALL_RECORDS
and one line per extent-list entry:
    extent OWNERS OFFSET LENGTH
It exits with 1 and names the fault when an index record or directory entry on
disk carries run-time state, when a chunk reaches past the end of space, or
when two chunks of the version walked overlap. Standard library only.
"""
import struct
import sys

HEADER = 154
INDEX = struct.Struct('<BBHIH')
ENTRY = struct.Struct('<10sBBI')
DESCRIPTOR = struct.Struct('<HBBHHHI')
EXTENT = struct.Struct('<HII')


class Fault(Exception):
    pass


def in_order(layout, order):
    return struct.Struct(order + layout.format[1:])


class StorageFile:
    def __init__(self, data, version):
        self.data = data
        if len(data) < HEADER:
            raise Fault('shorter than a header')
        mark, = struct.unpack_from('<H', data, 6)
        if mark not in (0x99FF, 0xFF99):
            raise Fault('byte-order mark %#x' % mark)
        # The other order also allocates a directory entry's flag bits from the top.
        order = '<' if mark == 0x99FF else '>'
        self.in_use, self.two_level = (1, 2) if order == '<' else (0x80, 0x40)
        self.index = in_order(INDEX, order)
        self.entry = in_order(ENTRY, order)
        self.end, = struct.unpack_from(order + 'I', data, 22)
        self.class_count = data[42]
        root_at = {'saved': 44, 'committed': 54}[version]
        self.root = self.index_record(data[root_at:root_at + 10], 'header root')
        table_at, = struct.unpack_from(order + 'I', data, 86)
        descriptor = in_order(DESCRIPTOR, order)
        self.classes = [descriptor.unpack_from(data, table_at + 14 * i) for i in range(self.class_count)]
        count, offset = struct.unpack_from(order + 'HI', data, 102)
        extent = in_order(EXTENT, order)
        self.extents = [extent.unpack_from(data, offset + 10 * i) for i in range(count)]
        self.chunks = []

    def record_size(self, cls):
        if cls >= len(self.classes):
            raise Fault('class %d of %d' % (cls, len(self.classes)))
        return self.classes[cls][3]

    def index_record(self, raw, where):
        flags, cls, count, offset, cache = self.index.unpack(raw)
        if flags != 0 or cache != 0xFFFF:
            raise Fault('%s: run-time state on disk (flags %#x, cache index %#x)' % (where, flags, cache))
        return cls, count, offset

    def chunk(self, record, where):
        cls, count, offset = record
        length = count * self.record_size(cls)
        if offset == 0:
            return b''
        if offset + length > self.end:
            raise Fault('%s: chunk at %d of %d bytes passes the end of space %d' % (where, offset, length, self.end))
        if length:
            self.chunks.append((offset, length, where))
        return self.data[offset:offset + length]

    def records(self, root, two_level, where):
        """The records of a table, through its index when it has one."""
        if not two_level:
            return self.chunk(root, where)
        index = self.chunk(root, where + ' index')
        out = b''
        for i in range(len(index) // 10):
            out += self.chunk(self.index_record(index[10 * i:10 * i + 10], '%s index record %d' % (where, i)),
                              '%s chunk %d' % (where, i))
        return out

    def tables(self):
        directory = self.records(self.root, self.root[0] == 1, 'directory')
        for tid in range(len(directory) // 16):
            raw_root, flags, cls, checked_out = self.entry.unpack_from(directory, 16 * tid)
            if not flags & self.in_use:
                continue
            if checked_out != 0:
                raise Fault('table %d: checked-out word %#x on disk' % (tid, checked_out))
            where = 'table %d' % tid
            root = self.index_record(raw_root, where + ' root')
            body = self.records(root, bool(flags & self.two_level), where)
            size = self.record_size(cls)
            yield tid, cls, size, len(body) // size if size else 0, body

    def check_overlaps(self):
        spans = sorted(self.chunks)
        for (a, alen, awhere), (b, _, bwhere) in zip(spans, spans[1:]):
            if a + alen > b:
                raise Fault('%s and %s overlap at %d' % (awhere, bwhere, b))


class OlderFile:
    """A file of the older storage generation; offsets count blocks."""

    def __init__(self, data):
        if len(data) < 262:
            raise Fault('shorter than an older header')
        self.data = data
        word = lambda at: struct.unpack_from('<H', data, at)[0]
        self.shift = word(44)
        classes, chunks = word(58), word(74)
        descriptors = self.need(word(50) << self.shift, 10 * classes, 'class descriptors')
        self.sizes = [struct.unpack_from('<H', descriptors, 10 * i + 4)[0] for i in range(classes)]
        directory = self.need(word(72) << self.shift, 24 * chunks, 'chunk directory')
        self.directory = [(directory[24 * i + 2],) + struct.unpack_from('<HH', directory, 24 * i + 16)
                          for i in range(chunks)]
        tables = word(260)
        if tables >= chunks:
            raise Fault('table directory %d of %d chunks' % (tables, chunks))
        _, count, block = self.directory[tables]
        self.table_records = self.need(block << self.shift, 10 * count, 'table directory')
        self.extents = []

    def need(self, offset, length, where):
        if offset + length > len(self.data):
            raise Fault('%s passes the end of the file' % where)
        return self.data[offset:offset + length]

    def chunk(self, number, cls, size):
        """The chunk's records, or None when it cannot belong to the table."""
        if number >= len(self.directory):
            return None
        chunk_class, count, block = self.directory[number]
        offset, length = block << self.shift, count * size
        if chunk_class != cls or offset + length > len(self.data):
            return None
        return self.data[offset:offset + length]

    def tables(self):
        for tid in range(len(self.table_records) // 10):
            flags, cls, root = struct.unpack_from('<HBxH', self.table_records, 10 * tid)
            if flags & 1:
                continue
            size = self.sizes[cls] if cls < len(self.sizes) else 0
            if flags & 2:
                body = self.chunk(root, cls, size)
            else:
                index = self.chunk(root, 1, 2)
                parts = [] if index is None else [self.chunk(struct.unpack_from('<H', index, 2 * i)[0], cls, size)
                                                  for i in range(len(index) // 2)]
                body = None if index is None else b''.join(part or b'' for part in parts)
            body = body or b''
            yield tid, cls, size, len(body) // size if size else 0, body

    def check_overlaps(self):
        pass


def open_storage(data, version):
    if len(data) >= 12 and struct.unpack_from('<H', data, 10)[0] < 256:
        return OlderFile(data)
    return StorageFile(data, version)


def main():
    path = sys.argv[1]
    version = sys.argv[2] if len(sys.argv) > 2 else 'saved'
    try:
        storage = open_storage(open(path, 'rb').read(), version)
        lines = ['table %d class %d size %d count %d %s' % (tid, cls, size, count, body.hex())
                 for tid, cls, size, count, body in storage.tables()]
        storage.check_overlaps()
    except Fault as fault:
        print('fault:', fault)
        return 1
    for line in lines:
        print(line)
    for owners, offset, length in storage.extents:
        print('extent %d %d %d' % (owners, offset, length))
    return 0


if __name__ == '__main__':
    sys.exit(main())
