"""The level map's 75 tiles: for each level 1 to 25 an open tile ("cloudStar%d.png": a white cloud
with its number and a gold star), a locked one ("cloudLock%d.png": a grey cloud, its number faded,
a padlock) and a pressed one ("cloudPress%d.png", shown for open and locked tiles alike: the cloud
sunk onto its shadow, tinted blue).

Every tile is 92 x 52: the tiles closest together are 5 and 7 (28 across, 53 down), 11 and 12 (8
across, 58 down) and 2 and 3 (97 across), so tiles of this size never overlap. Like the buttons,
a tile stands on a darker lip that the pressed picture sinks onto.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import clouds  # noqa: E402
import screens as s  # noqa: E402

W, H = 92, 52
LIP = 4
LUMPS = [(18, 40, 15), (34, 28, 19), (55, 22, 21), (76, 29, 18), (88, 41, 12), (62, 44, 15), (40, 46, 13),
         (24, 48, 9), (80, 48, 9)]
KINDS = {
    # fill, light, shade (lip), outline, number fill, number outline
    "star": ("#ffffff", "#ffffff", "#b9d3ea", "#7d9fc0", "#2f93e0", "#ffffff"),
    "lock": ("#e3e7ed", "#f3f5f8", "#b6bec9", "#8a94a3", "#9aa3af", "#f3f5f8"),
    "press": ("#cfe6f7", "#cfe6f7", "#b9d3ea", "#6f93b6", "#1f7acb", "#eaf5fd"),
}


def outline_of(circles, dy, fill, line, width=k.LINE):
    return ("".join(k.circle(x, y + dy, r, line, line, width * 2) for x, y, r in circles)
            + "".join(k.circle(x, y + dy, r, fill) for x, y, r in circles))


def tile(tag, kind):
    fill, hi, shade, line, num_fill, num_line = KINDS[kind]
    circles = clouds.fit(LUMPS, W, H - LIP, margin=0.5)
    sink = LIP if kind == "press" else 0
    ident = f"tile{kind}{tag}"
    parts = []
    if kind != "press":
        parts.append(outline_of(circles, LIP, shade, line))
    parts.append(outline_of(circles, sink, fill, line))
    if kind != "press":
        # A soft shade along the bottom, a glint on the top left, as on every cloud.
        inner = "".join(k.circle(x + r * 0.15, y + r * 0.34, r * 0.92, shade) for x, y, r in circles)
        again = "".join(k.circle(x - r * 0.05, y - r * 0.1, r * 0.86, fill) for x, y, r in circles)
        parts.append(k.group(k.group(inner, opacity="0.55"), again, clip_path=f"url(#{ident})"))
        parts.append(k.ellipse(28, 15, 8, 3.6, fill=k.WHITE if kind == "star" else hi, opacity="0.9",
                               transform="rotate(-25 28 15)"))
    number = str(tag)
    size = 27 if tag < 10 else 25
    nx = 40 if kind != "press" else 44
    ny = 28 + sink
    parts.append(k.text(nx, s.baseline(ny, size), number, size, fill=num_fill, stroke=num_line, stroke_width=5,
                        stroke_linejoin="round", paint_order="stroke"))
    if kind == "star":
        parts.append(s.star(69, 25, 11.5, width=2.4))
    elif kind == "lock":
        parts.append(s.padlock(68, 28, 21))
    defs = k.clip(ident, "".join(k.circle(x, y + sink, r) for x, y, r in circles))
    return k.document(W, H, "".join(parts), defs)


IMAGES = {}
for _tag in range(1, 26):
    for _kind, _stem in (("star", "cloudStar"), ("lock", "cloudLock"), ("press", "cloudPress")):
        IMAGES[f"{_stem}{_tag}.png"] = (lambda t=_tag, kd=_kind: tile(t, kd))

k.main(IMAGES)
