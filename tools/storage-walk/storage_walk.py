#!/usr/bin/python3
"""Walks a storage file of numbered tables and prints what it holds.

usage: storage_walk.py FILE [saved|committed]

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


class StorageFile:
    def __init__(self, data, version):
        self.data = data
        if len(data) < HEADER:
            raise Fault('shorter than a header')
        mark, = struct.unpack_from('<H', data, 6)
        if mark != 0x99FF:
            raise Fault('byte-order mark %#x' % mark)
        self.end, = struct.unpack_from('<I', data, 22)
        self.class_count = data[42]
        root_at = {'saved': 44, 'committed': 54}[version]
        self.root = self.index_record(data[root_at:root_at + 10], 'header root')
        table_at, = struct.unpack_from('<I', data, 86)
        self.classes = [DESCRIPTOR.unpack_from(data, table_at + 14 * i) for i in range(self.class_count)]
        count, offset = struct.unpack_from('<HI', data, 102)
        self.extents = [EXTENT.unpack_from(data, offset + 10 * i) for i in range(count)]
        self.chunks = []

    def record_size(self, cls):
        if cls >= len(self.classes):
            raise Fault('class %d of %d' % (cls, len(self.classes)))
        return self.classes[cls][3]

    @staticmethod
    def index_record(raw, where):
        flags, cls, count, offset, cache = INDEX.unpack(raw)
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
            raw_root, flags, cls, checked_out = ENTRY.unpack_from(directory, 16 * tid)
            if not flags & 1:
                continue
            if checked_out != 0:
                raise Fault('table %d: checked-out word %#x on disk' % (tid, checked_out))
            where = 'table %d' % tid
            root = self.index_record(raw_root, where + ' root')
            body = self.records(root, bool(flags & 2), where)
            size = self.record_size(cls)
            yield tid, cls, size, len(body) // size if size else 0, body

    def check_overlaps(self):
        spans = sorted(self.chunks)
        for (a, alen, awhere), (b, _, bwhere) in zip(spans, spans[1:]):
            if a + alen > b:
                raise Fault('%s and %s overlap at %d' % (awhere, bwhere, b))


def main():
    path = sys.argv[1]
    version = sys.argv[2] if len(sys.argv) > 2 else 'saved'
    try:
        storage = StorageFile(open(path, 'rb').read(), version)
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
