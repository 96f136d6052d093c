#!/usr/bin/env python3
"""Writes the resources' manifest: one line per runtime file under the folder, its
CRC-32 (zlib's), its size and its name, so that the game can tell at start which
installed file is damaged or missing. The file is rewritten only when it changes.

    manifest.py RESOURCES_FOLDER
"""
import os
import sys
import zlib

HEADER = "knotwork-resources 1 crc32"
NAME = "manifest.txt"


def crc_of(path):
    crc = 0
    with open(path, "rb") as f:
        while True:
            block = f.read(1 << 20)
            if not block:
                return crc
            crc = zlib.crc32(block, crc)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    lines = [HEADER]
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if relative == NAME or relative.endswith(".tmp"):
                continue
            lines.append(f"{crc_of(path):08x} {os.path.getsize(path)} {relative}")
    text = "\n".join(lines) + "\n"
    target = os.path.join(root, NAME)
    try:
        with open(target, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(target + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(target + ".tmp", target)


if __name__ == "__main__":
    main()
