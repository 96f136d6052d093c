#!/usr/bin/env python3
"""Puts a system font into the game's resources under the name the game asks for.

    install_font.py --package fonts-arphic-ukai --face 0 \\
        /usr/share/fonts/truetype/arphic/ukai.ttc resources/fzktjt.ttf
    install_font.py --package fonts-lxgw-wenkai --subset build/fzktjt.chars.txt \\
        --rename "Knotwork Kai" --pyftsubset /usr/bin/pyftsubset \\
        /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf resources/fzktjt.ttf

A TrueType collection (.ttc) is unpacked: the chosen face becomes a standalone
.ttf with its own table directory, so every loader (which may not know about
collections) opens it as a plain font. A plain font file is copied as it is.

With --subset, the face keeps only the glyphs of the characters in that UTF-8 file
(font_characters.py writes it), and whatever its layout tables reach from them.
Everything that shapes the letters stays as it was: outlines, advances, vertical
metrics, hinting, the 'gasp' table, every layout feature, and the .notdef glyph
with its outline, so a character outside the subset shows the face's own
missing-glyph box.

With --rename, the names the font presents to users (family, full, unique and
PostScript names, in every language) become the one given; the copyright, licence
and version strings stay. The fonts' licence lets a modified version (a subset is
one) be bundled, but not under the original's reserved names.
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


def read_tables(font, offset=0):
    """The sfnt version and the (tag, bytes) tables of the face whose directory is at `offset`."""
    version, num_tables = struct.unpack(">IH", font[offset : offset + 6])
    tables = []
    for i in range(num_tables):
        entry = offset + 12 + 16 * i
        tag, _, table_offset, length = struct.unpack(">4sIII", font[entry : entry + 16])
        if table_offset + length > len(font):
            raise ValueError("table %r runs past the end of the file" % tag)
        tables.append((tag, font[table_offset : table_offset + length]))
    return version, tables


def build_font(version, tables):
    """A plain font file of `tables`: sorted directory, checksums, and the head table's
    whole-file checksum adjustment."""
    tables = sorted(tables, key=lambda t: t[0])
    tables = [(t, d[:8] + b"\0\0\0\0" + d[12:] if t == b"head" else d) for t, d in tables]
    num_tables = len(tables)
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


def extract_face(ttc, face):
    tag, _, count = struct.unpack(">4sII", ttc[:12])
    if tag != b"ttcf":
        raise ValueError("not a TrueType collection")
    if not 0 <= face < count:
        raise ValueError("the collection has %d faces, no face %d" % (count, face))
    (offset,) = struct.unpack(">I", ttc[12 + 4 * face : 16 + 4 * face])
    return build_font(*read_tables(ttc, offset))


# Name IDs that present the font's name to users: family, unique ID, full name,
# PostScript name, typographic and WWS family.
FAMILY_IDS = (1, 4, 16, 18, 21)


def rename(font, family):
    """`font` with the name it presents to users changed to `family` in every platform
    and language; the copyright, licence, version and style names stay as they are."""
    version, tables = read_tables(font)
    names = dict(tables).get(b"name")
    if names is None:
        raise ValueError("the font has no name table")
    fmt, count, storage = struct.unpack(">HHH", names[:6])
    if fmt != 0:
        raise ValueError("name table format %d cannot be renamed" % fmt)
    postscript = family.replace(" ", "") + "-Regular"
    records, strings = [], b""
    for i in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack(
            ">6H", names[6 + 12 * i : 18 + 12 * i])
        text = names[storage + offset : storage + offset + length]
        wide = platform in (0, 3)
        new = None
        if name_id in FAMILY_IDS:
            new = family
        elif name_id == 3:
            old = text.decode("utf-16-be" if wide else "latin-1")
            new = family + (old[old.index(":"):] if ":" in old else "")
        elif name_id == 6:
            new = postscript
        if new is not None:
            # Every platform's encodings agree with ASCII, which the new names are.
            text = new.encode("utf-16-be" if wide else "ascii")
        records.append(struct.pack(">6H", platform, encoding, language, name_id, len(text), len(strings)))
        strings += text
    table = struct.pack(">HHH", 0, count, 6 + 12 * count) + b"".join(records) + strings
    return build_font(version, [(t, table if t == b"name" else d) for t, d in tables])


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
    ap.add_argument("--rename", help="the family name of the subset (a modified font)")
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
        if args.rename:
            with open(tmp, "rb") as f:
                renamed = rename(f.read(), args.rename)
            with open(tmp, "wb") as f:
                f.write(renamed)
        os.replace(tmp, args.output)
    except (OSError, ValueError, struct.error, subprocess.CalledProcessError) as e:
        if os.path.exists(tmp):
            os.remove(tmp)
        sys.stderr.write('font "%s" from %s failed: %s\n' % (os.path.basename(args.output), args.input, e))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
