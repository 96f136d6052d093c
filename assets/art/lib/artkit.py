"""The drawing kit every art generator shares: the palette, the outline hand and SVG output.

A generator is a small script beside the images it makes:

    import artkit as k
    def cloud():
        return k.document(160, 96, k.blob([(50, 50, 30), (90, 40, 36)], "cloud"))
    k.main({"cloud.png": cloud})

`python3 gen.py --list` prints the image names; `python3 gen.py OUTDIR` writes OUTDIR/<stem>.svg.
Only the Python standard library is used, and the output depends on nothing but the code.
"""

import math
import os
import sys

# Every colour of the game. A "tone" is (fill, light, shade, line): the flat fill, the highlight
# drawn towards the top left, the shade towards the bottom right, and the soft outline.
TONES = {
    "car": ("#ff6450", "#ff9a85", "#e0453a", "#8e2f2a"),
    "glass": ("#bfe8fb", "#ecf9ff", "#93d0ee", "#3f6f8c"),
    "tyre": ("#454b57", "#656c7a", "#30343d", "#23262d"),
    "hub": ("#e3e8ee", "#ffffff", "#b7c0cb", "#5a6270"),
    "chrome": ("#d9dfe6", "#f6f8fa", "#aab4bf", "#5a6270"),
    "lamp": ("#ffe066", "#fff5c2", "#f4c430", "#9a6b12"),
    "taillamp": ("#ff9f43", "#ffc98f", "#e67e22", "#8e4a1a"),
    "stone": ("#a8b0ba", "#d2d8de", "#858e99", "#535b66"),
    "wood": ("#e6a866", "#f3c892", "#c4834a", "#7a4a26"),
    "board": ("#ffe6a8", "#fff4d4", "#f5cd7a", "#8a5a2b"),
    "leaf": ("#6cc35b", "#9ee27f", "#4f9f47", "#2f6b33"),
    "pine": ("#3fae72", "#6fd092", "#2e8c5a", "#1f5e40"),
    "lime": ("#9bd25a", "#c3ea86", "#78b043", "#45702a"),
    "trunk": ("#b07444", "#cf9461", "#8e5a33", "#5e3a20"),
    "cloud": ("#ffffff", "#ffffff", "#e4eef7", "#9db5cc"),
    "raincloud": ("#d3e5f5", "#eef6fd", "#aac6e0", "#5f82a6"),
    "madcloud": ("#98a3bd", "#bcc6dc", "#76819c", "#3f4862"),
    "thundercloud": ("#7b8597", "#9aa4b4", "#5d6677", "#363c49"),
    "asphalt": ("#5f6673", "#8c95a2", "#4b515c", "#363b45"),
    "gravel": ("#cdb89b", "#e3d3bb", "#ad987b", "#7d6a52"),
    "soil": ("#c98b55", "#e0aa74", "#b07442", "#6e4428"),
    "deep": ("#8a5634", "#a06a42", "#6d4127", "#40261a"),
    "pebble": ("#e6bb86", "#f6d9b0", "#c99a63", "#8a5a34"),
    "grass": ("#86cc6a", "#a7df8a", "#67b152", "#3f7d38"),
    "card": ("#fffaf0", "#ffffff", "#fbe8c8", "#e39a3b"),
    "smoke": ("#dde1e7", "#f5f7f9", "#bcc3cd", "#7d8592"),
    "green": ("#5fd068", "#8fe693", "#3fae4e", "#24733a"),
    "orange": ("#ffb340", "#ffd27e", "#f08c1c", "#9a5310"),
    "blue": ("#4fb6ff", "#93d3ff", "#2f93e0", "#1d5a8c"),
    "red": ("#ff6b6b", "#ff9f9f", "#e04848", "#8e2a2a"),
    "face": ("#3a4657", "#5c6b80", "#2a3340", "#2a3340"),
}

SKY_TOP = "#79c7ee"
SKY_LOW = "#d6f0fb"
HILL_FAR = "#bfe3cf"
HILL_MID = "#a3d9a0"
HILL_NEAR = "#8dcf7f"
SUN = "#ffe28a"
INK = "#2a3340"       # eyes, mouths, small marks
BLUSH = "#ff9d9d"
WHITE = "#ffffff"

LINE = 3.0            # the outline of every shape at 1:1 (design units = pixels)
DETAIL = 2.0          # inner lines: panel seams, cracks, window frames

ZH_FONT = "LXGW WenKai"
EN_FONT = "Quicksand"


def tone(name):
    return TONES[name]


def num(v):
    """A number as short, stable text (2 decimals at most)."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        out.append(f' {name}="{value}"')
    return "".join(out)


def element(tag, body=None, **kw):
    if body is None:
        return f"<{tag}{_attrs(kw)}/>"
    return f"<{tag}{_attrs(kw)}>{body}</{tag}>"


def _paint(fill, line, width):
    kw = {"fill": fill or "none"}
    if line:
        kw.update(stroke=line, stroke_width=float(width), stroke_linejoin="round", stroke_linecap="round")
    return kw


def path(d, fill=None, line=None, width=LINE, **kw):
    return element("path", d=d, **_paint(fill, line, width), **kw)


def circle(cx, cy, r, fill=None, line=None, width=LINE, **kw):
    return element("circle", cx=float(cx), cy=float(cy), r=float(r), **_paint(fill, line, width), **kw)


def ellipse(cx, cy, rx, ry, fill=None, line=None, width=LINE, **kw):
    return element("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry),
                   **_paint(fill, line, width), **kw)


def rect(x, y, w, h, rx=0, fill=None, line=None, width=LINE, **kw):
    return element("rect", x=float(x), y=float(y), width=float(w), height=float(h), rx=float(rx),
                   **_paint(fill, line, width), **kw)


def group(*parts, **kw):
    return element("g", "".join(parts), **kw)


def clip(ident, *shapes):
    return element("clipPath", "".join(shapes), id=ident)


def text(x, y, s, size, lang="en", fill=INK, anchor="middle", **kw):
    family = ZH_FONT if lang == "zh" else EN_FONT
    weight = kw.pop("font_weight", None if lang == "zh" else "bold")
    body = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return element("text", body, x=float(x), y=float(y), font_family=family, font_weight=weight,
                   font_size=float(size), fill=fill, text_anchor=anchor, **kw)


def document(w, h, body, defs=""):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">')
    return head + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>\n"


class Path:
    """A path built from points, so a generator can bend a whole drawing through one function.

        p = Path().M(0, 0).C((10, -5), (20, -5), (30, 0)).Z()
        squashed = p.mapped(lambda x, y: (x, 100 - (100 - y) * 0.6))
    """

    def __init__(self, steps=None):
        self.steps = list(steps or [])

    def M(self, x, y):
        self.steps.append(("M", (x, y)))
        return self

    def L(self, x, y):
        self.steps.append(("L", (x, y)))
        return self

    def Q(self, c, p):
        self.steps.append(("Q", c, p))
        return self

    def C(self, c1, c2, p):
        self.steps.append(("C", c1, c2, p))
        return self

    def Z(self):
        self.steps.append(("Z",))
        return self

    def flattened(self, step=3.0):
        """The same outline as short straight pieces, so that a bend can ripple it."""
        out = []
        here = (0.0, 0.0)
        start = here
        for s in self.steps:
            if s[0] == "M":
                here = start = s[1]
                out.append(s)
            elif s[0] == "Z":
                out.append(s)
                here = start
            else:
                ctrl = (here,) + s[1:]
                length = sum(math.dist(ctrl[i], ctrl[i + 1]) for i in range(len(ctrl) - 1))
                n = max(1, int(math.ceil(length / step)))
                for i in range(1, n + 1):
                    out.append(("L", _bezier(ctrl, i / n)))
                here = s[-1]
        return Path(out)

    def mapped(self, f):
        return Path([(s[0],) + tuple(f(*pt) for pt in s[1:]) for s in self.steps])

    def d(self):
        out = []
        for s in self.steps:
            out.append(s[0] + " ".join(f"{num(x)},{num(y)}" for x, y in s[1:]))
        return " ".join(out)


def _bezier(ctrl, t):
    pts = list(ctrl)
    while len(pts) > 1:
        pts = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for a, b in zip(pts, pts[1:])]
    return pts[0]


def poly(points, closed=True):
    """A Path through points, straight segments."""
    p = Path().M(*points[0])
    for pt in points[1:]:
        p.L(*pt)
    return p.Z() if closed else p


def smooth(points, closed=True, tension=0.5):
    """A Path through points with round corners (Catmull-Rom turned into cubic curves)."""
    n = len(points)
    p = Path().M(*points[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else p2
        t = tension / 3.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        p.C(c1, c2, p2)
    return p.Z() if closed else p


def blob(circles, tone_name, ident, light=True, width=LINE):
    """A soft lumpy shape (cloud, canopy, bush) made of overlapping circles, outlined as one.

    The outline pass draws every circle with a double-width stroke; the fill pass covers the
    inner half, so only the outer edge of the union keeps its line. `ident` names the clip path
    that keeps the highlight and shade inside the shape.
    """
    fill, hi, shade, line = TONES[tone_name]
    outline = "".join(circle(x, y, r, line, line, width * 2) for x, y, r in circles)
    body = "".join(circle(x, y, r, fill) for x, y, r in circles)
    shapes = "".join(circle(x, y, r) for x, y, r in circles)
    inner = ""
    if light:
        # Shade along the bottom right, light on the top left of each lump.
        shade_part = "".join(circle(x + r * 0.18, y + r * 0.32, r * 0.95, shade) for x, y, r in circles)
        body_again = "".join(circle(x - r * 0.06, y - r * 0.1, r * 0.86, fill) for x, y, r in circles)
        big = sorted(circles, key=lambda c: -c[2])[:2]
        light_part = "".join(
            ellipse(x - r * 0.42, y - r * 0.42, r * 0.3, r * 0.16, hi,
                    transform=f"rotate(-40 {num(x - r * 0.42)} {num(y - r * 0.42)})") for x, y, r in big)
        inner = group(shade_part, body_again, light_part, clip_path=f"url(#{ident})")
    return clip(ident, shapes), outline + body + inner


def hash01(*ints):
    """A stable pseudo-random number in [0, 1) from integers (no global random state)."""
    h = 0x9E3779B97F4A7C15
    for v in ints:
        h ^= (v + 0x632BE59BD9B4E019 + (h << 6) + (h >> 2)) & 0xFFFFFFFFFFFFFFFF
        h = (h * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        h ^= h >> 31
    return (h & 0xFFFFFFFF) / 2.0**32


def main(images):
    """Entry point of a generator: images maps an image name ("car0.png") to a function
    returning that image's SVG text."""
    args = sys.argv[1:]
    if args == ["--list"]:
        for name in images:
            print(name)
        return
    if len(args) != 1:
        sys.exit(f"usage: {os.path.basename(sys.argv[0])} --list | OUTDIR")
    outdir = args[0]
    os.makedirs(outdir, exist_ok=True)
    for name, make in images.items():
        stem = os.path.splitext(name)[0]
        target = os.path.join(outdir, stem + ".svg")
        with open(target + ".tmp", "w", encoding="utf-8", newline="\n") as f:
            f.write(make())
        os.replace(target + ".tmp", target)
