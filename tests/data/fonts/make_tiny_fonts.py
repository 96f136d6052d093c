#!/usr/bin/env python3
"""Writes the two tiny font files the font-metrics tests measure exactly.

tiny4.ttf  one face, a format 4 character map only.
tiny.ttc   a collection; face 0 has a format 12 map (with a character outside the
           Basic Multilingual Plane) and a format 4 one; face 1 has 2000 units per em,
           so a reader that picks the wrong face measures everything at half size.

Both: 1000 units per em (face 1: 2000), ascender 800, descender -200, line gap 100;
glyph advances 600 (.notdef), 250, 500, 750, and glyphs 4..7 share the last, 750.
  'A' 'B' 'C' -> glyphs 1, 2, 3 (by delta)
  'a'         -> glyph 4 (through the glyph id array); 'b' -> 0 (listed as missing)
  U+4E00      -> glyph 5
  U+1F600     -> glyph 6 (format 12 only)
Run it from this folder: python3 make_tiny_fonts.py
"""
import struct

ADVANCES = [600, 250, 500, 750]
NUM_GLYPHS = 8


def cmap4():
    # segments: (start, end, delta, glyph ids or None)
    segs = [(0x41, 0x43, (1 - 0x41) & 0xFFFF, None),
            (0x61, 0x62, 0, [4, 0]),
            (0x4E00, 0x4E00, (5 - 0x4E00) & 0xFFFF, None),
            (0xFFFF, 0xFFFF, 1, None)]
    n = len(segs)
    ends = [s[1] for s in segs]
    starts = [s[0] for s in segs]
    deltas = [s[2] for s in segs]
    glyph_array = []
    range_offsets = []
    for i, s in enumerate(segs):
        if s[3] is None:
            range_offsets.append(0)
        else:
            # bytes from this idRangeOffset entry to its first glyph id
            range_offsets.append(2 * (n - i) + 2 * len(glyph_array))
            glyph_array += s[3]
    body = struct.pack('>%dH' % n, *ends) + b'\0\0' + struct.pack('>%dH' % n, *starts)
    body += struct.pack('>%dH' % n, *deltas) + struct.pack('>%dH' % n, *range_offsets)
    body += struct.pack('>%dH' % len(glyph_array), *glyph_array)
    length = 14 + len(body)
    return struct.pack('>7H', 4, length, 0, 2 * n, 4, 1, 0) + body


def cmap12():
    groups = [(0x41, 0x43, 1), (0x61, 0x61, 4), (0x4E00, 0x4E00, 5), (0x1F600, 0x1F600, 6)]
    body = b''.join(struct.pack('>3I', *g) for g in groups)
    return struct.pack('>HHIII', 12, 0, 16 + len(body), 0, len(groups)) + body


def cmap_table(with12):
    subs = [(3, 1, cmap4())] + ([(3, 10, cmap12())] if with12 else [])
    header = struct.pack('>HH', 0, len(subs))
    offset = 4 + 8 * len(subs)
    records, data = b'', b''
    for platform, encoding, sub in subs:
        records += struct.pack('>HHI', platform, encoding, offset + len(data))
        data += sub
    return header + records + data


def tables(units_per_em, with12):
    head = struct.pack('>IIIIHH', 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, units_per_em) + b'\0' * 36
    hhea = struct.pack('>Ihhh', 0x00010000, 800, -200, 100) + b'\0' * 24 + struct.pack('>H', len(ADVANCES))
    maxp = struct.pack('>IH', 0x00005000, NUM_GLYPHS)
    hmtx = b''.join(struct.pack('>Hh', a, 0) for a in ADVANCES) + b'\0\0' * (NUM_GLYPHS - len(ADVANCES))
    return {b'cmap': cmap_table(with12), b'head': head, b'hhea': hhea, b'hmtx': hmtx, b'maxp': maxp}


def face(tabs, base):
    """A table directory and its tables, placed as if the face starts at `base`."""
    tags = sorted(tabs)
    directory_size = 12 + 16 * len(tags)
    out_dir = struct.pack('>IHHHH', 0x00010000, len(tags), 0, 0, 0)
    data = b''
    for tag in tags:
        body = tabs[tag]
        out_dir += struct.pack('>4sIII', tag, 0, base + directory_size + len(data), len(body))
        data += body + b'\0' * (-len(body) % 4)
    return out_dir + data


with open('tiny4.ttf', 'wb') as f:
    f.write(face(tables(1000, with12=False), 0))

header_size = 12 + 4 * 2
face0 = face(tables(1000, with12=True), header_size)
face1 = face(tables(2000, with12=True), header_size + len(face0))
with open('tiny.ttc', 'wb') as f:
    f.write(struct.pack('>4sIIII', b'ttcf', 0x00010000, 2, header_size, header_size + len(face0)))
    f.write(face0 + face1)
