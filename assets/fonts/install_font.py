#!/usr/bin/env python3
"""Puts a system font into the game's resources under the name the game asks for.

    install_font.py --package fonts-arphic-ukai --face 0 \\
        /usr/share/fonts/truetype/arphic/ukai.ttc resources/fzktjt.ttf
    install_font.py --package fonts-lxgw-wenkai --subset build/fzktjt.chars.txt \\
        --pyftsubset /usr/bin/pyftsubset \\
        /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf resources/fzktjt.ttf

A TrueType collection (.ttc) is unpacked: the chosen face becomes a standalone
.ttf with its own table directory, so every loader (which may not know about
collections) opens it as a plain font. A plain font file is copied as it is.

With --subset, the face keeps only the glyphs of the characters in that UTF-8 file
(font_characters.py writes it), and whatever its layout tables reach from them.
Everything that shapes the letters stays as it was: outlines, advances, vertical
metrics, hinting, the 'gasp' table, every layout feature, the names, and the
.notdef glyph with its outline, so a character outside the subset shows the face's
own missing-glyph box.
The output depends only on the input, byte for byte.

A missing input stops the build with the Debian package that provides it.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys

# pyftsubset options that keep the face looking as it did: only glyphs go.
SUBSET_OPTIONS = [
    "--layout-features=*",
    "--glyph-names",
    "--symbol-cmap",
    "--legacy-cmap",
    "--notdef-glyph",
    "--notdef-outline",
    "--recommended-glyphs",
    "--name-IDs=*",
    "--name-legacy",
    "--name-languages=*",
    "--legacy-kern",
    "--hinting",
    "--no-prune-unicode-ranges",
]


def checksum(data):
    padded = data + b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF


def extract_face(ttc, face):
    tag, _, count = struct.unpack(">4sII", ttc[:12])
    if tag != b"ttcf":
        raise ValueError("not a TrueType collection")
    if not 0 <= face < count:
        raise ValueError("the collection has %d faces, no face %d" % (count, face))
    (offset,) = struct.unpack(">I", ttc[12 + 4 * face : 16 + 4 * face])
    version, num_tables = struct.unpack(">IH", ttc[offset : offset + 6])
    tables = []
    for i in range(num_tables):
        entry = offset + 12 + 16 * i
        tag, _, table_offset, length = struct.unpack(">4sIII", ttc[entry : entry + 16])
        tables.append((tag, ttc[table_offset : table_offset + length]))
    tables.sort(key=lambda t: t[0])

    # The head table's whole-file checksum is recomputed below.
    tables = [(t, d[:8] + b"\0\0\0\0" + d[12:] if t == b"head" else d) for t, d in tables]

    power = 1
    while power * 2 <= num_tables:
        power *= 2
    entry_selector = power.bit_length() - 1
    header = struct.pack(">IHHHH", version, num_tables, power * 16, entry_selector, num_tables * 16 - power * 16)
    directory, body = b"", b""
    data_start = 12 + 16 * num_tables
    head_at = None
    for tag, data in tables:
        if tag == b"head":
            head_at = data_start + len(body)
        directory += struct.pack(">4sIII", tag, checksum(data), data_start + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    if head_at is not None:
        adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
        font[head_at + 8 : head_at + 12] = struct.pack(">I", adjustment)
    return bytes(font)


def subset(pyftsubset, path, text_file):
    """Cuts the font at `path` down to the characters of `text_file`, in place."""
    cut = path + ".subset"
    try:
        subprocess.run([pyftsubset, path, "--text-file=" + text_file, "--output-file=" + cut] + SUBSET_OPTIONS,
                       check=True, stdout=subprocess.DEVNULL)
        os.replace(cut, path)
    finally:
        if os.path.exists(cut):
            os.remove(cut)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--package", required=True, help="the Debian package that provides the input")
    ap.add_argument("--face", type=int, default=0, help="face to take from a collection")
    ap.add_argument("--subset", help="keep only the characters of this UTF-8 file")
    ap.add_argument("--pyftsubset", default="pyftsubset", help="the subsetter (Debian: fonttools)")
    ap.add_argument("input")
    ap.add_argument("output")
    args = ap.parse_args()

    if not os.path.isfile(args.input):
        sys.stderr.write('font "%s" is missing: install the Debian package %s (tools/setup.sh does)\n'
                         % (args.input, args.package))
        return 1
    tmp = args.output + ".part"
    try:
        with open(args.input, "rb") as f:
            data = f.read()
        if data[:4] == b"ttcf":
            with open(tmp, "wb") as f:
                f.write(extract_face(data, args.face))
        else:
            shutil.copyfile(args.input, tmp)
        if args.subset:
            subset(args.pyftsubset, tmp, args.subset)
        os.replace(tmp, args.output)
    except (OSError, ValueError, struct.error, subprocess.CalledProcessError) as e:
        if os.path.exists(tmp):
            os.remove(tmp)
        sys.stderr.write('font "%s" from %s failed: %s\n' % (os.path.basename(args.output), args.input, e))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
