#!/usr/bin/env python3
"""Writes the resources' manifest: one line per runtime file under the folder, its
CRC-32 (zlib's), its size and its name, so that the game can tell at start which
installed file is damaged or missing. The file is rewritten only when it changes.

    manifest.py RESOURCES_FOLDER [--leave-out GLOB ...] [--out FILE]

A build that ships only part of the folder (the browser's download) lists only what it
ships: --leave-out drops the names that match GLOB, and --out writes the list elsewhere
(default: manifest.txt in the folder).
"""
import argparse
import fnmatch
import os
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
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("root")
    parser.add_argument("--leave-out", action="append", default=[])
    parser.add_argument("--out")
    args = parser.parse_args()
    root = args.root
    lines = [HEADER]
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if relative == NAME or relative.endswith(".tmp"):
                continue
            if any(fnmatch.fnmatch(relative, glob) for glob in args.leave_out):
                continue
            lines.append(f"{crc_of(path):08x} {os.path.getsize(path)} {relative}")
    text = "\n".join(lines) + "\n"
    target = args.out or os.path.join(root, NAME)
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
