"""What the art review tools share: sprite sheets read from our plist format, image sizes and data
URIs, places given as window-centre offsets, and SVG rasterised with rsvg-convert.

    import imagetools
    texture, frames = imagetools.load_sheet("build/resources/game_scene.plist")
    x, y = imagetools.window_point(1340, (-316, -123))     # SVG coordinates of that offset
    imagetools.rasterise(svg, "road.png")

Python standard library only; rasterising needs rsvg-convert (librsvg2-bin).
"""

import base64
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The game's logical height; the width follows the screen's shape.
HEIGHT = 640
# The game's faces by family name: Chinese in Kai, everything else in Quicksand Bold.
ZH_FACE, EN_FACE = "AR PL UKai CN", "Quicksand"


def _tool():
    return os.path.splitext(os.path.basename(sys.argv[0]))[0]


def read_sheet(path):
    """(texture, {frame: (x, y, w, h)}) of a sheet in our plist format, or None for another plist."""
    try:
        root = ET.parse(path).getroot().find("dict")
    except ET.ParseError:
        return None
    if root is None:
        return None
    items = list(root)
    top = {items[i].text: items[i + 1] for i in range(0, len(items) - 1, 2)}
    if "frames" not in top or "texture" not in top:
        return None
    frames = {}
    entries = list(top["frames"])
    for i in range(0, len(entries), 2):
        fields = list(entries[i + 1])
        values = {fields[j].text: int(fields[j + 1].text) for j in range(0, len(fields), 2)}
        frames[entries[i].text] = (values["x"], values["y"], values["w"], values["h"])
    return top["texture"].text, frames


def load_sheet(path):
    """read_sheet for a file that must be a sheet: the tool stops, naming it, when it is not."""
    sheet = read_sheet(path)
    if sheet is None:
        sys.exit(f"{_tool()}: {path} is not a sprite sheet")
    return sheet


def image_size(path):
    """(width, height) of a PNG or JPEG file, read from its header."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    if data[:2] == b"\xff\xd8":
        i = 2  # walk the segments to the start of frame
        while i + 9 <= len(data):
            marker, length = data[i + 1], int.from_bytes(data[i + 2:i + 4], "big")
            if marker in (0xC0, 0xC1, 0xC2):
                return int.from_bytes(data[i + 7:i + 9], "big"), int.from_bytes(data[i + 5:i + 7], "big")
            i += 2 + length
    sys.exit(f"{_tool()}: cannot read the size of {path}")


def data_uri(path):
    kind = "jpeg" if path.endswith(".jpg") else "png"
    with open(path, "rb") as f:
        return f"data:image/{kind};base64," + base64.b64encode(f.read()).decode("ascii")


def window_point(width, offset):
    """The SVG point (y down) of the window centre plus `offset` (y up) on a `width` x 640 picture."""
    return width / 2 + offset[0], HEIGHT / 2 - offset[1]


def frame_svg(texture_id, rect, x=None, y=None):
    """The frame `rect` of the texture defined as `texture_id`, cut out as its own small picture."""
    fx, fy, w, h = rect
    at = "" if x is None else f'x="{x}" y="{y}" '
    return f'<svg {at}width="{w}" height="{h}" viewBox="{fx} {fy} {w} {h}"><use href="#{texture_id}"/></svg>'


def rasterise(svg, out):
    """Writes the SVG text `svg` as the PNG file `out`."""
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg)
    try:
        subprocess.run(["rsvg-convert", f.name, "-o", out], check=True)
    finally:
        os.remove(f.name)
