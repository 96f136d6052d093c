#!/usr/bin/env python3
"""Renders every image of the game, named, onto a few PNG pages for review.

    tools/contact_sheet.py build/resources build/contact_sheet
    cmake --build build --target contact_sheet          # the same, after building the assets

Frames are cut out of each sprite sheet in the resource folder (sheet by sheet), then the loose
image files follow. Each tile shows the picture (shrunk to fit if large) over a light ground so
white shapes stay visible, with its name and real size beneath. Needs ImageMagick.
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

import imagetools

PER_PAGE = 30
COLUMNS = 6
FONT = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("resources")
    ap.add_argument("out")
    args = ap.parse_args()
    for tool in ("convert", "montage"):
        if shutil.which(tool) is None:
            sys.exit(f"contact_sheet: {tool} not found; install the Debian package imagemagick")

    groups = []  # (title, [(label, png)])
    textures = set()
    work = tempfile.mkdtemp(prefix="contact_sheet.")
    try:
        for plist in sorted(glob.glob(os.path.join(args.resources, "*.plist"))):
            sheet = imagetools.read_sheet(plist)
            if sheet is None:
                continue
            texture, frames = sheet
            textures.add(texture)
            name = os.path.basename(plist)
            folder = os.path.join(work, name)
            os.makedirs(folder)
            cmd = ["convert", os.path.join(args.resources, texture)]
            tiles = []
            for i, (frame, (x, y, w, h)) in enumerate(sorted(frames.items())):
                png = os.path.join(folder, f"{i:03d}.png")
                cmd += ["(", "+clone", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-write", png, "+delete", ")"]
                tiles.append((f"{frame}\n{w} x {h}", png))
            subprocess.run(cmd + ["null:"], check=True)
            groups.append((f"{name}  ({texture})", tiles))

        loose = []
        for path in sorted(glob.glob(os.path.join(args.resources, "*.png")) +
                           glob.glob(os.path.join(args.resources, "*.jpg"))):
            name = os.path.basename(path)
            if name in textures:
                continue
            w, h = imagetools.image_size(path)
            loose.append((f"{name}\n{w} x {h}", path))
        if loose:
            groups.append(("loose files", loose))

        os.makedirs(args.out, exist_ok=True)
        for old in glob.glob(os.path.join(args.out, "contact_*.png")):
            os.remove(old)
        page = 0
        for title, tiles in groups:
            chunks = [tiles[i:i + PER_PAGE] for i in range(0, len(tiles), PER_PAGE)]
            for n, chunk in enumerate(chunks, 1):
                page += 1
                cmd = ["montage", "-depth", "8", "-font", FONT, "-pointsize", "13", "-background", "#dde6ee",
                       "-fill", "#2a3340", "-geometry", "240x170>+10+10", "-tile", f"{COLUMNS}x",
                       "-title", f"{title}   {n}/{len(chunks)}"]
                for label, png in chunk:
                    cmd += ["-label", label, png]
                out = os.path.join(args.out, f"contact_{page:02d}.png")
                subprocess.run(cmd + [out], check=True)
                print(out)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
