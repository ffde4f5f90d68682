#!/usr/bin/env python3
"""Walks a host workspace file (Workspace.bws) by its layout and prints what it finds.

Layout, little-endian: magic 0x31535742, version, object count; per object its
class, UID and block count; per block the implementation, plug-in, major and
minor version, byte length and the bytes. Prints one line per header, object
and block (the bytes in hex), then how far the walk got of the file's length.
A file that ends inside a record is reported and exits 1.
"""
import struct
import sys


def walk(data):
    magic, version, count = struct.unpack_from('<III', data, 0)
    print('header %08x %d %d' % (magic, version, count))
    at = 12
    for _ in range(count):
        cls, uid, blocks = struct.unpack_from('<III', data, at)
        at += 12
        print('object %x %d %d' % (cls, uid, blocks))
        for _ in range(blocks):
            impl, plugin, major, minor, length = struct.unpack_from('<IIIII', data, at)
            at += 20
            if at + length > len(data):
                raise struct.error('block of %d bytes at %d runs past the end' % (length, at))
            print('block %x %x %d.%d %s' % (impl, plugin, major, minor, data[at:at + length].hex()))
            at += length
    print('end %d of %d' % (at, len(data)))


def main():
    if len(sys.argv) != 2:
        print('usage: workspace_walk.py <workspace file>')
        return 2
    with open(sys.argv[1], 'rb') as source:
        data = source.read()
    try:
        walk(data)
    except struct.error as error:
        print('truncated: %s' % error)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
