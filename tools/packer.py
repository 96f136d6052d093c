#!/usr/bin/env python3
"""Packs PNG images into one sprite sheet: NAME.png plus NAME.plist in the format of
docs/sprite-sheets.md.

    tools/packer.py --name game_scene --out build/resources a/car0.png a/stone.png ...

Each frame is named after its file ("car0.png"). Frames are placed tallest first (ties by width,
then name), each as high up as the frames before it leave room for (a skyline), 2 pixels apart
and 2 from the edges, at the width (a multiple of 4, at most --max) that gives the smallest
texture; the texture is only as tall as its frames reach (a multiple of 4 rows, at most --max),
because every pixel it has beyond its frames would be decoded, uploaded and kept for nothing. The game draws sheets of any size (no mipmaps, edges
clamped, as OpenGL ES 2 allows for them). The edge pixels of each frame are repeated once into
the gap, so a scaled or rotated sprite never blends in its neighbour or the empty space.

The texture is composed by rsvg-convert from the frame PNGs themselves (embedded as data), which
copies their pixels unchanged; only the Python standard library is needed. The same inputs give
the same bytes.

The texture's image data is then deflated again, flushed every BAND_ROWS rows, and a private
"baND" chunk before it lists where each band's data starts in the zlib stream (a 4-byte row
count, then a 4-byte offset for each band, big-endian). Each band then inflates on its own, so
the game can fill a texture band by band without holding the whole picture; every other reader
sees an ordinary PNG with the same pixels.
"""

import argparse
import base64
import os
import struct
import subprocess
import sys
import zlib
from xml.sax.saxutils import escape

PAD = 2
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
BAND_ROWS = 64


def fail(message):
    sys.exit(f"packer: {message}")


def png_size(path):
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError as e:
        fail(f"cannot read {path}: {e.strerror}")
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        fail(f"{path} is not a PNG")
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def skyline_pack(sizes, width):
    """Positions for sizes [(name, w, h)] (already in packing order) in a texture of the given
    width, each frame put where its bottom edge is highest up (then leftmost) on the skyline of
    the frames placed before it, and the height used; None when a frame is wider than the
    texture. Every frame keeps PAD pixels from its neighbours and the edges."""
    sky = [(PAD, PAD, width - 2 * PAD)]  # (x, y, w): the lowest free row over [x, x + w)
    spots = {}
    used = 0
    for name, w, h in sizes:
        if w + 2 * PAD > width:
            return None, 0
        span = w + PAD  # the frame and the gap after it
        best = None
        for i, (x, _, _) in enumerate(sky):
            if x + w + PAD > width:
                break
            top, reach, j = 0, x, i
            while reach < x + span and j < len(sky):
                top = max(top, sky[j][1])
                reach = sky[j][0] + sky[j][2]
                j += 1
            if reach < x + w:
                continue
            if best is None or (top + h, x) < (best[1] + h, best[0]):
                best = (x, top)
        if best is None:
            return None, 0
        x, y = best
        spots[name] = (x, y)
        used = max(used, y + h + PAD)
        end = min(x + span, width - PAD)
        cut = []
        for sx, sy, sw in sky:
            if sx + sw <= x or sx >= end:
                cut.append((sx, sy, sw))
                continue
            if sx < x:
                cut.append((sx, sy, x - sx))
            if sx + sw > end:
                cut.append((end, sy, sx + sw - end))
        cut.append((x, y + h + PAD, end - x))
        sky = []
        for seg in sorted(cut):
            if sky and sky[-1][1] == seg[1] and sky[-1][0] + sky[-1][2] == seg[0]:
                sky[-1] = (sky[-1][0], seg[1], sky[-1][2] + seg[2])
            else:
                sky.append(seg)
    return spots, used


def check_apart(sizes, spots, width, height):
    """Fails unless every frame lies inside the texture, PAD from its edges and from the others."""
    boxes = sorted((spots[n][0], spots[n][1], w, h, n) for n, w, h in sizes)
    for i, (x, y, w, h, n) in enumerate(boxes):
        if x < PAD or y < PAD or x + w + PAD > width or y + h + PAD > height:
            fail(f"{n} is placed too near the texture's edge")
        for x2, y2, w2, h2, n2 in boxes[i + 1:]:
            if x2 >= x + w + PAD:
                break
            if y2 < y + h + PAD and y < y2 + h2 + PAD:
                fail(f"{n} and {n2} are placed too close")


def choose_layout(sizes, limit):
    """The smallest texture the frames fit in: every width, in steps of 4, from the widest
    frame's to `limit`; the height is what the frames use (a multiple of 4 rows). Ties go to
    the squarer texture, then the narrower."""
    best = None
    widest = max(w for _, w, _ in sizes) + 2 * PAD
    for width in range((widest + 3) // 4 * 4, limit + 1, 4):
        spots, used = skyline_pack(sizes, width)
        height = (used + 3) // 4 * 4
        if spots is None or height > limit:
            continue
        key = (width * height, max(width, height), width)
        if best is None or key < best[0]:
            best = (key, width, height, spots)
    if best is None:
        fail(f"the frames do not fit in {limit} x {limit}")
    check_apart(sizes, best[3], best[1], best[2])
    return best[1], best[2], best[3]


def texture_svg(frames, spots, width, height):
    """An SVG that draws every frame at its place, plus a 1-pixel repeat of its edges."""
    defs, body = [], []
    for i, (name, path, w, h) in enumerate(frames):
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        defs.append(f'<image id="f{i}" width="{w}" height="{h}" href="data:image/png;base64,{data}"/>')
        x, y = spots[name]
        # (shift of the copy, clip rectangle) for the four edges and the four corners.
        rings = [((-1, 0), (x - 1, y, 1, h)), ((1, 0), (x + w, y, 1, h)),
                 ((0, -1), (x, y - 1, w, 1)), ((0, 1), (x, y + h, w, 1)),
                 ((-1, -1), (x - 1, y - 1, 1, 1)), ((1, -1), (x + w, y - 1, 1, 1)),
                 ((-1, 1), (x - 1, y + h, 1, 1)), ((1, 1), (x + w, y + h, 1, 1))]
        for j, ((dx, dy), (cx, cy, cw, ch)) in enumerate(rings):
            defs.append(f'<clipPath id="c{i}_{j}"><rect x="{cx}" y="{cy}" width="{cw}" height="{ch}"/></clipPath>')
            body.append(f'<g clip-path="url(#c{i}_{j})"><use href="#f{i}" x="{x + dx}" y="{y + dy}"/></g>')
        body.append(f'<use href="#f{i}" x="{x}" y="{y}"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{"".join(defs)}</defs>{"".join(body)}</svg>\n')


def plist_text(texture, width, height, frames, spots):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<plist version="1.0">', "<dict>",
             "  <key>format</key><string>stage-sheet/1</string>",
             f"  <key>texture</key><string>{escape(texture)}</string>",
             f"  <key>width</key><integer>{width}</integer>",
             f"  <key>height</key><integer>{height}</integer>",
             "  <key>frames</key>", "  <dict>"]
    for name, _, w, h in sorted(frames):
        x, y = spots[name]
        lines += [f"    <key>{escape(name)}</key>", "    <dict>",
                  f"      <key>x</key><integer>{x}</integer>", f"      <key>y</key><integer>{y}</integer>",
                  f"      <key>w</key><integer>{w}</integer>", f"      <key>h</key><integer>{h}</integer>",
                  "    </dict>"]
    lines += ["  </dict>", "</dict>", "</plist>", ""]
    return "\n".join(lines)


def png_chunks(data):
    at = len(PNG_SIGNATURE)
    while at + 12 <= len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def chunk_bytes(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def banded_png(data, rows=BAND_ROWS):
    """The same PNG with its filtered rows deflated again in bands of `rows` rows, and the
    "baND" chunk that says where each band starts."""
    if not data.startswith(PNG_SIGNATURE):
        fail("rsvg-convert wrote something that is not a PNG")
    chunks = list(png_chunks(data))
    header = dict(chunks)[b"IHDR"]
    width, height, depth, colour = struct.unpack(">IIBB", header[:10])
    if depth != 8 or colour not in (2, 6) or header[12] != 0:
        fail(f"rsvg-convert wrote a PNG of another kind (depth {depth}, colour type {colour})")
    row_bytes = 1 + width * (4 if colour == 6 else 3)
    filtered = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    if len(filtered) != row_bytes * height:
        fail("rsvg-convert wrote image data of the wrong size")
    deflater = zlib.compressobj(9)
    stream = bytearray()
    starts = []
    for first in range(0, height, rows):
        # Everything before was flushed: the band starts here (the first after the zlib header).
        starts.append(len(stream) if stream else 2)
        stream += deflater.compress(filtered[first * row_bytes:(first + rows) * row_bytes])
        stream += deflater.flush(zlib.Z_FULL_FLUSH if first + rows < height else zlib.Z_FINISH)
    if zlib.decompress(bytes(stream)) != filtered:
        fail("the banded image data does not inflate back")
    out = bytearray(PNG_SIGNATURE)
    for kind, body in chunks:
        if kind == b"IDAT" or kind == b"baND":
            continue
        if kind == b"IEND":
            out += chunk_bytes(b"baND", struct.pack(f">I{len(starts)}I", rows, *starts))
            for at in range(0, len(stream), 1 << 20):
                out += chunk_bytes(b"IDAT", bytes(stream[at:at + (1 << 20)]))
        out += chunk_bytes(kind, body)
    return bytes(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--name", required=True, help="sheet name: writes NAME.png and NAME.plist")
    ap.add_argument("--out", required=True, help="folder to write into")
    ap.add_argument("--max", type=int, default=4096, help="largest texture side")
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("images", nargs="+")
    args = ap.parse_args()

    frames = []
    seen = {}
    for path in args.images:
        name = os.path.basename(path)
        if name in seen:
            fail(f"two frames named {name}: {seen[name]} and {path}")
        seen[name] = path
        w, h = png_size(path)
        frames.append((name, path, w, h))
    order = sorted(frames, key=lambda f: (-f[3], -f[2], f[0]))
    width, height, spots = choose_layout([(n, w, h) for n, _, w, h in order], args.max)

    os.makedirs(args.out, exist_ok=True)
    texture = args.name + ".png"
    svg_path = os.path.join(args.out, args.name + ".sheet.svg")
    png_tmp = os.path.join(args.out, texture + ".tmp")
    with open(svg_path, "w", encoding="ascii") as f:
        f.write(texture_svg(order, spots, width, height))
    result = subprocess.run([args.rsvg, svg_path, "-o", png_tmp], stderr=subprocess.PIPE, text=True)
    os.remove(svg_path)
    if result.returncode != 0:
        if os.path.exists(png_tmp):
            os.remove(png_tmp)
        fail(f"cannot compose {texture}: {result.stderr.strip()}")
    with open(png_tmp, "rb") as f:
        composed = f.read()
    with open(png_tmp, "wb") as f:
        f.write(banded_png(composed))
    plist_tmp = os.path.join(args.out, args.name + ".plist.tmp")
    with open(plist_tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(texture, width, height, frames, spots))
    os.replace(png_tmp, os.path.join(args.out, texture))
    os.replace(plist_tmp, os.path.join(args.out, args.name + ".plist"))


if __name__ == "__main__":
    main()
