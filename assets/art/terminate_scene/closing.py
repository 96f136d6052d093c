"""The ending's closing picture, in pieces the game places and moves:

- "cloud0_1.png" to "cloud0_3.png" at (-332, 156): a cloud with a face that smiles, winks and
  laughs (1.44 s a frame, for ever);
- "cloud1.png" to "cloud4.png" at (-253, 119), (-17, 167), (145, 138), (368, 139): plain clouds
  of four sizes that drift up to 20 either way;
- "carFlying1.png", "carFlying2.png" at (-122, 93): the car grown wings, flapping (0.16 s);
- "street_sign.png" at (327, 29): a signpost on the far cliff, its foot on the cliff's grass;
- "rift_valley.png" / "rift_valley_en.png" at (7, -154): the land at the bottom, where the road
  runs out at a rift; its name board on the near cliff carries the text.

The rift valley picture is 1440 x 388 (x -713..727, y -348..40): the near cliff's top is at
y -58 up to the edge at x -20, the far cliff's at -62 from x 160; the gap between is the rift,
where the other-versions button (0, -185) hangs; the home and level-list buttons (y -248) and
the badge stand on the cliffs' faces either side.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import car  # noqa: E402
import clouds  # noqa: E402
import controls  # noqa: E402
import lettering as t  # noqa: E402
import screens as s  # noqa: E402

PLAIN = [(18, 42, 15), (38, 28, 20), (62, 22, 22), (84, 34, 16), (52, 44, 15), (74, 46, 12), (30, 48, 10)]
ROUND = [(20, 40, 16), (42, 26, 21), (66, 28, 19), (84, 42, 13), (54, 44, 16), (32, 48, 11)]


def face_cloud(n):
    w, h = 160, 96
    circles = clouds.fit(PLAIN, w, h)
    defs, body = k.blob(circles, "cloud", f"cloud0_{n}")
    cx, cy = w * 0.52, h * 0.55
    ink = k.INK
    parts = [body]
    if n == 1:
        parts.append(clouds.face(cx, cy, "calm", s=1.0))
    elif n == 2:   # a wink
        parts.append(k.path(f"M{k.num(cx - 19)},{k.num(cy)} Q{k.num(cx - 14)},{k.num(cy - 6)} {k.num(cx - 9)},{k.num(cy)}",
                            line=ink, width=2.6))
        parts.append(k.ellipse(cx + 14, cy - 1, 3.2, 4, fill=ink))
        parts.append(k.path(f"M{k.num(cx - 6)},{k.num(cy + 8)} Q{k.num(cx + 1)},{k.num(cy + 14)} {k.num(cx + 7)},{k.num(cy + 7)}",
                            line=ink, width=2.4))
    else:          # laughing, eyes shut tight
        for side in (-1, 1):
            x = cx + side * 14
            parts.append(k.path(f"M{k.num(x - 5)},{k.num(cy - 3)} L{k.num(x + side * 1)},{k.num(cy)} L{k.num(x - 5)},{k.num(cy + 3)}"
                                if side < 0 else
                                f"M{k.num(x + 5)},{k.num(cy - 3)} L{k.num(x - 1)},{k.num(cy)} L{k.num(x + 5)},{k.num(cy + 3)}",
                                line=ink, width=2.4))
        parts.append(k.path(f"M{k.num(cx - 8)},{k.num(cy + 6)} Q{k.num(cx)},{k.num(cy + 20)} {k.num(cx + 8)},{k.num(cy + 6)} Z",
                            fill="#c0392b", line=ink, width=2.2))
    if n != 1:
        for side in (-1, 1):
            parts.append(k.ellipse(cx + side * 23, cy + 7, 5, 3, fill=k.BLUSH, opacity="0.8"))
    return k.document(w, h, "".join(parts), defs)


def plain_cloud(name, w, h, lumps):
    circles = clouds.fit(lumps, w, h)
    defs, body = k.blob(circles, "cloud", name)
    return k.document(w, h, body, defs)


def wing(x, y, up, back=False):
    """A feathered wing rooted at (x, y), swept back (to the left): five feathers fanned out, raised
    or lowered, and a round shoulder over their roots. The far wing is drawn a shade darker."""
    fill, hi, shade, line = k.tone("cloud")
    if back:
        fill, hi = "#e4eef7", "#f3f8fc"
    spread = (198, 212, 226, 240, 254) if up else (166, 178, 190, 202, 214)
    lengths = (46, 58, 66, 62, 50)
    parts = []
    for a, length in zip(reversed(spread), reversed(lengths)):
        rad = math.radians(a)
        cx, cy = x + math.cos(rad) * length * 0.5, y + math.sin(rad) * length * 0.5
        parts.append(k.ellipse(cx, cy, length * 0.5, 9, fill=fill, line=line, width=2.4,
                               transform=f"rotate({k.num(a)} {k.num(cx)} {k.num(cy)})"))
    parts.append(k.ellipse(x - 6, y - (6 if up else 0), 17, 12, fill=fill, line=line, width=2.4))
    parts.append(k.ellipse(x - 10, y - (10 if up else 4), 7, 3.5, fill=hi))
    return "".join(parts)


def flying_car(n):
    w, h = 200, 130
    sc = 0.76
    cw, ch = car.W * sc, car.H * sc
    up = n == 1
    x0, y0 = (w - cw) / 2 + 8, 44 if up else 48
    rx, ry = x0 + 92 * sc, y0 + 50 * sc
    parts = [wing(rx + 10, ry - 8, up, back=True)]
    parts.append(s.embed(car.draw(ident=f"flyCar{n}"), x0, y0, f"fc{n}", scale=sc, rotate=-6))
    parts.append(wing(rx, ry, up))
    # Speed lines behind it.
    for dy, length in ((ch * 0.55, 22), (ch * 0.8, 14)):
        yy = y0 + dy + (0 if up else 3)
        parts.append(k.path(f"M{k.num(x0 - 4)},{k.num(yy)} h{-length}", line=k.tone("cloud")[3], width=2.6))
    return k.document(w, h, "".join(parts))


def street_sign():
    """A signpost of the far side: a round sign with a cloud on it (the road goes up), and two
    arrow blades, a star and a question mark, pointing on down the road."""
    w, h = 130, 176
    chrome = k.tone("chrome")
    blue = controls.tone("blue")
    gold = controls.tone("gold")
    board = k.tone("board")
    px = 62
    parts = [k.rect(px - 5, 58, 10, h - 58, rx=3, fill=chrome[0], line=chrome[3], width=2.5),
             k.rect(px - 3, 60, 3, h - 62, fill=chrome[1])]
    # The round sign.
    parts.append(k.circle(px, 36, 32, fill=blue[2], line=blue[3]))
    parts.append(k.circle(px, 33, 32, fill=blue[0], line=blue[3]))
    parts.append(k.circle(px, 33, 26, line=k.WHITE, width=3))
    # On it, a cloud: this road goes up into the sky.
    for cx_, cy_, r in ((px - 10, 38, 9), (px + 1, 31, 11), (px + 12, 38, 8)):
        parts.append(k.circle(cx_, cy_, r + 1.5, fill=blue[3]))
    for cx_, cy_, r in ((px - 10, 38, 9), (px + 1, 31, 11), (px + 12, 38, 8)):
        parts.append(k.circle(cx_, cy_, r, fill=k.WHITE))
    parts.append(k.rect(px - 18, 38, 36, 8.5, rx=4, fill=k.WHITE))
    # Two blades pointing right.
    for i, (y, tone) in enumerate(((86, board), (120, gold))):
        fill, hi, shade, line = tone
        d = (f"M{k.num(px - 34)},{k.num(y - 13)} H{k.num(px + 44)} L{k.num(px + 60)},{k.num(y)} "
             f"L{k.num(px + 44)},{k.num(y + 13)} H{k.num(px - 34)} Z")
        parts.append(k.path(d, fill=shade, line=line, transform="translate(0,3)"))
        parts.append(k.path(d, fill=fill, line=line))
        if i == 0:
            parts.append(s.star(px + 10, y, 9, width=2))
        else:
            parts.append(t.line(px + 10, y, "?", 22, "en", fill=line))
    return k.document(w, h, "".join(parts))


# Rift valley.
RV_W, RV_H = 1440, 388
RV_LEFT, RV_TOP = -713, 40
NEAR_TOP, NEAR_EDGE = -58, -20
FAR_TOP, FAR_EDGE = -62, 160
TEXTS = {"zh": ("断崖谷", "路到尽头，飞过去吧！"), "en": ("Rift Valley", "The road ends here. Fly!")}


def rv(x, y):
    return x - RV_LEFT, RV_TOP - y


def cliff(x0, x1, top, edge_side, ident):
    """A cliff: grass on its top, the road on it, its rock face in layers, a jagged edge towards
    the rift on edge_side (-1: its left end, 1: its right end)."""
    rock = [("#d59a6a", "#a8714a"), ("#c2865a", "#94603e"), ("#a8714a", "#7a4e31")]
    bottom = RV_TOP - RV_H - 10
    edge = x1 if edge_side > 0 else x0
    # The face's outline: straight at the screen side, jagged down the rift.
    jag = []
    for i in range(9):
        yy = top - i * (top - bottom) / 8
        wob = (10 * math.sin(i * 1.9 + x0) + 6 * math.sin(i * 3.7)) * (1 if i else 0)
        jag.append((edge - edge_side * (i * 4) + wob * edge_side * -1, yy))
    if edge_side > 0:
        pts = [(x0, top)] + jag + [(x0, bottom)]
    else:
        pts = [(x1, top), (x1, bottom)] + list(reversed(jag))
    shape = k.poly([rv(*p) for p in pts]).d()
    parts = [k.clip(ident, k.path(shape)), k.path(shape, fill=rock[0][0])]
    layers = []
    for j, (fill, line) in enumerate(rock[1:], start=1):
        base = top - 70 * j - 10
        wave = [(x, base + 8 * math.sin(x / 53 + j) + 5 * math.sin(x / 21 + 2 * j)) for x in range(int(x0) - 10, int(x1) + 12, 8)]
        band = [rv(*p) for p in wave] + [rv(x1 + 20, bottom), rv(x0 - 20, bottom)]
        layers.append(k.path(k.poly(band).d(), fill=fill))
        layers.append(k.path(k.poly([rv(*p) for p in wave], closed=False).d(), line=line, width=2, opacity="0.6"))
    # Pebbles and cracks in the face.
    for i in range(int((x1 - x0) / 26)):
        px = x0 + 13 + i * 26 + 10 * k.hash01(i, int(x0), 1)
        py = top - 30 - (top - bottom - 50) * k.hash01(i, int(x0), 2)
        if k.hash01(i, int(x0), 3) < 0.5:
            r = 4 + 5 * k.hash01(i, int(x0), 4)
            layers.append(k.ellipse(*rv(px, py), r, r * 0.65, fill="#e6bb86", line="#8a5a34", width=1.5))
    # A lit strip down the rift side, shade under the top.
    sx = edge
    layers.append(k.rect(*rv(min(sx, sx - edge_side * 26), top), 26, top - bottom, fill="#2a3340", opacity="0.12"))
    parts.append(k.group(*layers, clip_path=f"url(#{ident})"))
    parts.append(k.path(shape, line="#6e4428", width=3))
    # Grass along the top, with tufts hanging over the rim.
    grass = k.tone("grass")
    gx0, gy = rv(x0 - 10, top)
    gx1, _ = rv(x1 + (8 if edge_side > 0 else -8), top)
    gx0, gx1 = min(gx0, gx1), max(gx0, gx1)
    parts.append(k.rect(gx0, gy - 14, gx1 - gx0, 18, rx=8, fill=grass[0], line=grass[3], width=2.5))
    parts.append(k.rect(gx0 + 4, gy - 12, gx1 - gx0 - 8, 5, rx=2.5, fill=grass[1]))
    for i in range(int((gx1 - gx0) / 22)):
        tx = gx0 + 10 + i * 22 + 8 * k.hash01(i, int(x0), 9)
        th = 5 + 6 * k.hash01(i, int(x0), 8)
        parts.append(k.path(f"M{k.num(tx - 5)},{k.num(gy - 12)} Q{k.num(tx)},{k.num(gy - 14 - th)} {k.num(tx + 5)},{k.num(gy - 12)} Z",
                            fill=grass[2]))
    return "".join(parts)


def road_on(x0, x1, top):
    """The road along a cliff top (seen from the side, as in the levels)."""
    asphalt = k.tone("asphalt")
    ax, ay = rv(x0, top + 4)
    w = x1 - x0
    parts = [k.rect(ax, ay - 3, w, 14, fill=asphalt[0], line=asphalt[3], width=2),
             k.rect(ax + 2, ay - 2, w - 4, 3, fill=asphalt[1])]
    for i in range(int(x0 // 64), int(x1 // 64) + 1):
        dx = i * 64 + 12
        if x0 + 4 < dx < x1 - 34:
            parts.append(k.rect(*rv(dx, top + 1), 26, 3.5, rx=1.7, fill="#f3efe2"))
    return "".join(parts)


def barrier(x, top):
    """A red and white road-end barrier at the near cliff's edge."""
    red = k.tone("red")
    bx, by = rv(x, top)
    parts = [k.rect(bx - 34, by - 44, 7, 36, rx=2, fill="#d9dfe6", line="#5a6270", width=2),
             k.rect(bx + 27, by - 44, 7, 36, rx=2, fill="#d9dfe6", line="#5a6270", width=2)]
    d = k.rect(bx - 42, by - 50, 84, 18, rx=4, fill=k.WHITE, line=red[3], width=2.5)
    stripes = "".join(k.path(f"M{k.num(bx - 42 + i * 21)},{k.num(by - 32)} l12,-18 h9 l-12,18 Z", fill=red[0])
                      for i in range(4))
    return "".join(parts) + d + k.group(stripes, clip_path="url(#barrierClip)") + k.rect(bx - 42, by - 50, 84, 18, rx=4, line=red[3], width=2.5)


def name_board(cx, cy, lang):
    """The valley's name board, nailed to the near cliff's face."""
    wood = k.tone("wood")
    w, h = 300, 112
    bx, by = rv(cx, cy)
    x0, y0 = bx - w / 2, by - h / 2
    title, line2 = TEXTS[lang]
    parts = [k.rect(x0 + 4, y0 + 8, w, h, rx=14, fill="#5e3a20", opacity="0.35"),
             k.rect(x0, y0, w, h, rx=14, fill=wood[0], line=wood[3]),
             k.rect(x0 + 8, y0 + 8, w - 16, h - 16, rx=9, fill=wood[1], line=wood[2], width=2),
             k.path(f"M{k.num(x0 + 10)},{k.num(y0 + h * 0.52)} H{k.num(x0 + w - 10)}", line=wood[2], width=2, opacity="0.5")]
    for nx, ny in ((x0 + 16, y0 + 16), (x0 + w - 16, y0 + 16), (x0 + 16, y0 + h - 16), (x0 + w - 16, y0 + h - 16)):
        parts.append(k.circle(nx, ny, 4, fill="#b7c0cb", line="#5a6270", width=1.5))
    ink = "#5e3a20"
    tsize = t.fit(title, lang, w - 70, 42 if lang == "zh" else 36)
    parts.append(t.heavy(bx, y0 + 38, title, tsize, lang, fill=k.tone("red")[0], outline=k.WHITE, outline_width=6))
    lsize = t.fit(line2, lang, w - 40, 22 if lang == "zh" else 19)
    parts.append(t.line(bx, y0 + 82, line2, lsize, lang, fill=ink))
    return "".join(parts)


def rift_valley(lang):
    defs = [k.clip("barrierClip", k.rect(*rv(-62, NEAR_TOP + 50), 84, 18, rx=4))]
    parts = []
    # The rift: far walls in blue shade, a river at the bottom, mist.
    deep_top = NEAR_TOP + 4
    far_wall = k.poly([rv(NEAR_EDGE - 20, deep_top), rv(FAR_EDGE + 20, deep_top), rv(FAR_EDGE + 20, -360),
                       rv(NEAR_EDGE - 20, -360)]).d()
    parts.append(k.path(far_wall, fill="#9b7fa6"))
    for j, (y, colour) in enumerate(((-110, "#8a6f98"), (-170, "#7a6189"), (-240, "#6b557a"))):
        pts = [(x, y + 10 * math.sin(x / 17 + j)) for x in range(int(NEAR_EDGE - 20), int(FAR_EDGE + 28), 8)]
        parts.append(k.path(k.poly([rv(*p) for p in pts] + [rv(FAR_EDGE + 20, -360), rv(NEAR_EDGE - 20, -360)]).d(),
                            fill=colour))
    river = k.tone("glass")
    parts.append(k.rect(*rv(NEAR_EDGE - 20, -300), FAR_EDGE - NEAR_EDGE + 40, 70, fill="#6fb6de"))
    for i in range(4):
        x = NEAR_EDGE + 20 + i * 40
        parts.append(k.path(f"M{k.num(rv(x, -312)[0])},{k.num(rv(x, -312)[1])} q10,-5 20,0", line=river[1], width=2.5))
    for i, (x, y, r) in enumerate(((10, -200, 34), (70, -214, 40), (130, -196, 30))):
        parts.append(k.ellipse(*rv(x, y), r * 1.6, r * 0.5, fill=k.WHITE, opacity="0.35"))
    # The two cliffs, the road on them, the barrier where it ends.
    parts.append(cliff(RV_LEFT - 10, NEAR_EDGE, NEAR_TOP, 1, f"nearCliff{lang}"))
    parts.append(cliff(FAR_EDGE, RV_LEFT + RV_W + 10, FAR_TOP, -1, f"farCliff{lang}"))
    parts.append(road_on(RV_LEFT - 10, NEAR_EDGE - 6, NEAR_TOP))
    parts.append(road_on(FAR_EDGE + 6, RV_LEFT + RV_W + 10, FAR_TOP))
    parts.append(barrier(-62, NEAR_TOP))
    parts.append(name_board(-400, -178, lang))
    return k.document(RV_W, RV_H, "".join(parts), "".join(defs))


k.main({
    "cloud0_1.png": lambda: face_cloud(1),
    "cloud0_2.png": lambda: face_cloud(2),
    "cloud0_3.png": lambda: face_cloud(3),
    "cloud1.png": lambda: plain_cloud("cloud1", 120, 68, ROUND),
    "cloud2.png": lambda: plain_cloud("cloud2", 150, 84, PLAIN),
    "cloud3.png": lambda: plain_cloud("cloud3", 96, 56, ROUND),
    "cloud4.png": lambda: plain_cloud("cloud4", 110, 60, PLAIN),
    "carFlying1.png": lambda: flying_car(1),
    "carFlying2.png": lambda: flying_car(2),
    "street_sign.png": street_sign,
    "rift_valley.png": lambda: rift_valley("zh"),
    "rift_valley_en.png": lambda: rift_valley("en"),
})
