#!/usr/bin/env python3
"""Prints the starting store of a sightline replay file as KEY=VALUE lines (for scripts).

With several files, prints one line for each file that holds a store: the file's name, then its
KEY=VALUE pairs, separated by spaces (keys with spaces in them do not occur in the game's store).
"""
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


def store(data):
    """The (key, value) pairs of the replay's starting store, or None."""
    if data[:8] != b'SLREPLAY':
        return None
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
            yield key, v
        return


def main():
    if len(sys.argv) == 2:
        data = open(sys.argv[1], 'rb').read()
        if data[:8] != b'SLREPLAY':
            sys.exit('not a replay')
        pairs = list(store(data) or [])
        if not pairs:
            sys.exit('no store in the replay')
        for key, v in pairs:
            print(f'{key}={v}')
        return
    for name in sys.argv[1:]:
        try:
            pairs = list(store(open(name, 'rb').read()) or [])
        except (OSError, struct.error, UnicodeDecodeError):
            pairs = []
        if pairs:
            print(name, ' '.join(f'{key}={v}' for key, v in pairs))


main()
