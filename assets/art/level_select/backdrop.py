"""The level map's backdrop ("background.png" of level_select.plist): the countryside seen from
above, with the road winding from a garage at the top left through the places of the 25 tiles
(window-centre offsets of levels 1..25, in order) to the finish flag. The cloud tiles float over
the road; each casts a soft shadow on the ground below it, so they read as clouds in the air.

1440 x 640 (no edge up to 2.25:1). Kept free for the screen's buttons: the top row (y 242 and
up, x -430..230), the add-coins button at (-372, -115), the back button at (-386, -280) and the
more-games button at (311, -198).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import backdrops as b  # noqa: E402

TILES = [(-318, 156), (-179, 160), (-82, 134), (55, 134), (199, 124), (345, 106), (227, 71), (93, 57),
         (-51, 65), (-187, 60), (-326, 49), (-334, -9), (-204, -28), (-75, -33), (50, -43), (174, -25),
         (234, -94), (109, -115), (-52, -115), (-228, -121), (-329, -194), (-224, -262), (-112, -261),
         (11, -236), (132, -203)]
START = (-470, 172)       # the garage the road leaves from
FINISH_ROAD = (192, -200)  # where the road ends
FINISH = (206, -188)       # the flag there

MEADOW = "#9ad67e"
MEADOW_LIGHT = "#b3e291"
MEADOW_DARK = "#86c96c"
GRASS_LINE = "#5f9f55"


def at(x, y):
    return b.at(x, y)


def road_points():
    """The road's course: out of the garage, through every tile in order, round the hairpins with
    a little room, and on to the flag."""
    pts = [START, (-400, 162)]
    for i, p in enumerate(TILES):
        pts.append(p)
        # Swing a little wider at the ends of each row, so the hairpins stay round.
        bend = {6: [(392, 88)], 11: [(-366, 20)], 16: [(222, -52)], 20: [(-300, -146)], 21: [(-296, -246)]}
        pts += bend.get(i + 1, [])
    pts.append(FINISH_ROAD)
    return [at(x, y) for x, y in pts]


def ground():
    parts = [k.rect(0, 0, b.W, b.H, fill=MEADOW)]
    # Big soft patches of lighter and darker grass, so the field is not flat.
    for i in range(26):
        x = b.W * k.hash01(i, 11)
        y = b.H * k.hash01(i, 12)
        r = 50 + 90 * k.hash01(i, 13)
        colour = MEADOW_LIGHT if i % 2 else MEADOW_DARK
        parts.append(k.ellipse(x, y, r * 1.5, r, fill=colour, opacity="0.45"))
    # Tufts scattered over the meadow.
    for i in range(140):
        x = b.W * k.hash01(i, 21)
        y = b.H * k.hash01(i, 22)
        parts.append(k.path(f"M{k.num(x - 5)},{k.num(y)} Q{k.num(x - 3)},{k.num(y - 7)} {k.num(x)},{k.num(y - 9)} "
                            f"Q{k.num(x + 1)},{k.num(y - 4)} {k.num(x + 5)},{k.num(y - 8)} Q{k.num(x + 4)},{k.num(y - 3)} "
                            f"{k.num(x + 5)},{k.num(y)} Z", fill=MEADOW_DARK))
    return "".join(parts)


def field(x0, y0, w, h, turn, colours, ident):
    """A ploughed field: stripes in two colours, rounded corners, a soft edge."""
    cx, cy = x0 + w / 2, y0 + h / 2
    rows = []
    n = int(h / 14)
    for i in range(n):
        rows.append(k.rect(x0, y0 + i * h / n, w, h / n * 0.55, fill=colours[1]))
    shape = k.rect(x0, y0, w, h, rx=14)
    return k.group(k.clip(ident, shape), k.rect(x0, y0, w, h, rx=14, fill=colours[0], line=colours[2], width=2.5),
                   k.group(*rows, clip_path=f"url(#{ident})"),
                   k.rect(x0, y0, w, h, rx=14, line=colours[2], width=2.5),
                   transform=f"rotate({turn} {k.num(cx)} {k.num(cy)})")


def tree(x, y, r, tone_name):
    """A tree seen from above: its shadow, then the round crown lit on the top left."""
    fill, hi, shade, line = k.tone(tone_name)
    sx, sy = at(x, y)
    return (k.ellipse(sx + r * 0.35, sy + r * 0.45, r * 1.05, r * 0.8, fill="#4f8f45", opacity="0.35")
            + k.circle(sx, sy, r, fill=fill, line=line, width=2.5)
            + k.circle(sx + r * 0.18, sy + r * 0.2, r * 0.72, fill=shade, opacity="0.5")
            + k.circle(sx - r * 0.08, sy - r * 0.1, r * 0.72, fill=fill)
            + k.circle(sx - r * 0.34, sy - r * 0.36, r * 0.26, fill=hi))


def house(x, y, w, h, roof):
    """A cottage from above: the two slopes of its roof, a chimney."""
    fill, hi, shade, line = k.tone(roof)
    sx, sy = at(x, y)
    x0, y0 = sx - w / 2, sy - h / 2
    return (k.rect(x0 + 6, y0 + 8, w, h, rx=4, fill="#3f6f38", opacity="0.3")
            + k.rect(x0, y0, w, h / 2, rx=3, fill=hi, line=line, width=2.5)
            + k.rect(x0, sy, w, h / 2, rx=3, fill=shade, line=line, width=2.5)
            + k.path(f"M{k.num(x0)},{k.num(sy)} H{k.num(x0 + w)}", line=line, width=3)
            + k.rect(x0 + w * 0.7, y0 + 3, 9, 9, rx=2, fill="#b7c0cb", line="#5a6270", width=2))


def pond(x, y, rx, ry):
    sx, sy = at(x, y)
    water = k.tone("glass")
    lumps = [(sx - rx * 0.45, sy, ry * 0.95), (sx + rx * 0.1, sy - ry * 0.2, ry * 1.05), (sx + rx * 0.55, sy + ry * 0.1, ry * 0.85),
             (sx, sy + ry * 0.35, ry * 0.8)]
    defs, body = k.blob(lumps, "glass", "pond", light=False)
    ripples = "".join(k.path(f"M{k.num(px - 12)},{k.num(py)} q12,-6 24,0", line=water[1], width=2.5)
                      for px, py in ((sx - rx * 0.3, sy - 6), (sx + rx * 0.25, sy + 14), (sx + rx * 0.1, sy - ry * 0.5)))
    reeds = "".join(k.path(f"M{k.num(px)},{k.num(py)} v-14", line="#4f9f47", width=2.5)
                    + k.ellipse(px, py - 16, 2.6, 5, fill="#b07444")
                    for px, py in ((sx - rx * 0.9, sy + 8), (sx - rx * 0.82, sy + 14), (sx + rx * 1.02, sy - 4)))
    return defs, body + ripples + reeds


def flowers(x, y, n, seed):
    out = []
    for i in range(n):
        fx, fy = at(x + 40 * (k.hash01(seed, i, 1) - 0.5), y + 26 * (k.hash01(seed, i, 2) - 0.5))
        colour = ("#ffffff", "#ffb3c1", "#ffe066")[i % 3]
        out.append(k.circle(fx, fy, 3.6, fill=colour, line="#c88a9a" if i % 3 == 1 else "#b9b18a", width=1.2))
        out.append(k.circle(fx, fy, 1.4, fill="#f2a81e"))
    return "".join(out)


def fence(x0, y0, x1, y1, n):
    wood = k.tone("wood")
    p0, p1 = at(x0, y0), at(x1, y1)
    out = [k.path(f"M{k.num(p0[0])},{k.num(p0[1] - 6)} L{k.num(p1[0])},{k.num(p1[1] - 6)}", line=wood[3], width=5),
           k.path(f"M{k.num(p0[0])},{k.num(p0[1] - 6)} L{k.num(p1[0])},{k.num(p1[1] - 6)}", line=wood[0], width=2.5)]
    for i in range(n + 1):
        t = i / n
        px, py = p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t
        out.append(k.rect(px - 3.5, py - 12, 7, 14, rx=2, fill=wood[0], line=wood[3], width=2))
    return "".join(out)


def garage(x, y):
    """Where the road begins: a little garage with a red roof and an open door."""
    sx, sy = at(x, y)
    red = k.tone("red")
    return (k.rect(sx - 36, sy - 26, 72, 52, rx=5, fill="#3f6f38", opacity="0.3", transform="translate(6,8)")
            + k.rect(sx - 36, sy - 26, 72, 26, rx=4, fill=red[1], line=red[3], width=2.5)
            + k.rect(sx - 36, sy, 72, 26, rx=4, fill=red[2], line=red[3], width=2.5)
            + k.path(f"M{k.num(sx - 36)},{k.num(sy)} H{k.num(sx + 36)}", line=red[3], width=3)
            + k.rect(sx + 30, sy - 16, 12, 32, rx=3, fill="#5f6673", line="#363b45", width=2))


def finish(x, y):
    """The end of the road: a checkered flag on a pole, seen from above and a little aside."""
    sx, sy = at(x, y)
    parts = [k.ellipse(sx + 10, sy + 4, 14, 5, fill="#3f6f38", opacity="0.35"),
             k.rect(sx - 2.5, sy - 58, 5, 60, rx=2, fill="#d9dfe6", line="#5a6270", width=2)]
    fx, fy, cw = sx + 2, sy - 58, 9
    for r in range(3):
        for c in range(4):
            colour = "#2a3340" if (r + c) % 2 == 0 else "#ffffff"
            parts.append(k.rect(fx + c * cw, fy + r * cw, cw, cw, fill=colour))
    parts.append(k.rect(fx, fy, 4 * cw, 3 * cw, rx=2, line="#2a3340", width=2))
    parts.append(k.circle(sx, sy - 60, 4, fill="#ffd23f", line="#9a6412", width=1.6))
    return "".join(parts)


def road(points):
    line = k.smooth(points, closed=False, tension=0.55).d()
    asphalt = ("#6c7380",) + k.tone("asphalt")[1:]
    gravel = k.tone("gravel")
    return (k.path(line, line="#5f9f55", width=52, opacity="0.35")       # a worn verge
            + k.path(line, line=gravel[3], width=44)
            + k.path(line, line=gravel[0], width=40)
            + k.path(line, line=asphalt[3], width=31)
            + k.path(line, line=asphalt[0], width=27)
            + k.path(line, line="#f3efe2", width=3, stroke_dasharray="12 12"))


def cloud_shadows():
    """A soft shadow on the ground under every tile, down and right of it."""
    out = []
    for x, y in TILES:
        sx, sy = at(x + 10, y - 30)
        out.append(k.ellipse(sx, sy, 40, 11, fill="#2f5a2b", opacity="0.18"))
    return "".join(out)


def background():
    defs, parts = [], [ground()]
    parts.append(field(*at(-700, 120), 180, 110, -8, ("#e6c27a", "#d4a95c", "#a7803f"), "fieldA"))
    parts.append(field(*at(470, -150), 200, 120, 6, ("#c3ea86", "#9bd25a", "#6f9f3a"), "fieldB"))
    parts.append(field(*at(-690, -210), 150, 100, 10, ("#f3c892", "#e6a866", "#a7703f"), "fieldC"))
    d, p = pond(560, 60, 90, 52)
    defs.append(d)
    parts.append(p)
    parts.append(fence(420, 200, 700, 214, 9))
    parts.append(fence(-700, -40, -480, -30, 7))
    parts.append(road(road_points()))
    parts.append(cloud_shadows())
    parts.append(garage(*START))
    parts.append(finish(*FINISH))
    for x, y, w, h, roof in ((470, -40, 54, 44, "red"), (640, -60, 48, 40, "orange"), (-540, 30, 50, 42, "blue"),
                             (-610, -10, 44, 38, "red")):
        parts.append(house(x, y, w, h, roof))
    for i, (x, y, r, t) in enumerate(((-620, 220, 24, "leaf"), (-560, 250, 18, "lime"), (-680, 280, 20, "pine"),
                                      (-470, 250, 16, "leaf"), (300, 270, 20, "leaf"), (360, 250, 16, "lime"),
                                      (660, 250, 24, "pine"), (600, 290, 18, "leaf"), (680, 130, 20, "lime"),
                                      (440, 140, 16, "leaf"), (690, -10, 18, "leaf"), (430, -270, 22, "pine"),
                                      (520, -290, 18, "leaf"), (620, -250, 24, "lime"), (690, -300, 18, "leaf"),
                                      (-520, -110, 20, "leaf"), (-470, -60, 15, "lime"), (-600, -120, 17, "pine"),
                                      (-560, -280, 22, "leaf"), (-480, -300, 16, "lime"), (-660, -300, 18, "pine"),
                                      (-430, 100, 14, "lime"), (290, -300, 16, "lime"), (-140, -300, 14, "leaf"),
                                      (80, -310, 16, "lime"), (390, 20, 15, "leaf"), (-10, 220, 14, "lime"),
                                      (150, 215, 16, "leaf"))):
        parts.append(tree(x, y, r, t))
    for i, (x, y) in enumerate(((-130, 100), (140, 95), (-270, 10), (110, -80), (-150, -75), (-280, -230),
                                (60, -300), (300, 20), (-420, -170), (520, 180))):
        parts.append(flowers(x, y, 6, i))
    return k.document(b.W, b.H, "".join(parts), "".join(defs))


k.main({"background.png": background})
