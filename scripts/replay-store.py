#!/usr/bin/env python3
"""Prints the starting store of a sightline replay file as KEY=VALUE lines (for scripts)."""
import struct
import sys


def records(data):
    pos = 12
    while pos + 5 <= len(data):
        kind = data[pos]
        length = struct.unpack_from('<I', data, pos + 1)[0]
        if pos + 9 + length > len(data):
            return
        yield kind, data[pos + 5:pos + 5 + length]
        pos += 9 + length


def main():
    data = open(sys.argv[1], 'rb').read()
    if data[:8] != b'SLREPLAY':
        sys.exit('not a replay')
    for kind, p in records(data):
        if kind != 2:
            continue
        count = struct.unpack_from('<I', p, 0)[0]
        o = 4
        for _ in range(count):
            n = struct.unpack_from('<H', p, o)[0]
            o += 2
            key = p[o:o + n].decode()
            o += n
            t = p[o]
            o += 1
            v = struct.unpack_from('<i' if t == 0 else '<f', p, o)[0]
            o += 4
            print(f'{key}={v}')
        return
    sys.exit('no store in the replay')


main()
