"""The title painting, "main-fg.png" (Chinese) and "main-fg_en.png" (English), at (5, -81) over the
launch atlas's sky: the game's road on a summer morning, with the title in the sky.

1440 x 640, so it spans x -715..725 and y -401..239 on screen (the bottom 81 rows lie below the
screen; a 2.25:1 screen shows no edge). The road line is y -103.8, where the title car's wheels
stand; the stone sits under the thunder cloud at x 238, the goal signpost at 440. The play button
(1, -196) and the bottom row (y -275) stand on the meadow in front of the road.

The title: "脑洞小车" with "KNOTWORK" on a ribbon (Chinese), "Knotwork" with "Tricky Road Puzzles"
(English). It keeps left of the thunder cloud (x 127..323, top 128) and under the top row of
buttons (y 242 and up).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import road  # noqa: E402
import screens as s  # noqa: E402
import stone  # noqa: E402
import trees  # noqa: E402

W, H = 1440, 640
LEFT, TOP = -715, 239
ROAD = -103.8


def at(x, y):
    return x - LEFT, TOP - y


def wave(x, base, amp, seed, period=1.0):
    return base + amp * math.sin(x / (97.0 * period) + seed) + amp * 0.5 * math.sin(x / (41.0 * period) + 2 * seed)


def band(base, amp, seed, fill, line=None, bottom=-400, period=1.0):
    xs = [LEFT - 10 + i * 8 for i in range(int((W + 20) / 8) + 2)]
    top = [at(x, wave(x, base, amp, seed, period)) for x in xs]
    d = k.poly(top + [at(xs[-1], bottom), at(xs[0], bottom)]).d()
    out = k.path(d, fill=fill)
    if line:
        out += k.path(k.poly(top, closed=False).d(), line=line, width=2.5, opacity="0.6")
    return out


def little_tree(x, y, sc, tone_name):
    fill, hi, shade, line = k.tone(tone_name)
    tx, ty = at(x, y)
    trunk = k.tone("trunk")
    return (k.rect(tx - 2.5 * sc, ty - 6 * sc, 5 * sc, 12 * sc, rx=2 * sc, fill=trunk[0], line=trunk[3], width=1.5)
            + k.circle(tx, ty - 15 * sc, 11 * sc, fill=fill, line=line, width=2)
            + k.circle(tx - 3.5 * sc, ty - 19 * sc, 3.5 * sc, fill=hi))


def bush(x, y, r, tone_name, ident):
    lumps = [(x - r * 0.8, y - r * 0.35, r * 0.62), (x, y - r * 0.62, r * 0.8), (x + r * 0.85, y - r * 0.3, r * 0.6)]
    circles = [at(cx, cy) + (cr,) for cx, cy, cr in lumps]
    return k.blob(circles, tone_name, ident)


def flower(x, y, sc, petal):
    fx, fy = at(x, y)
    parts = [k.path(f"M{k.num(fx)},{k.num(fy)} v{k.num(12 * sc)}", line=k.tone("grass")[3], width=2)]
    for i in range(5):
        a = math.radians(i * 72 - 90)
        parts.append(k.circle(fx + 4.6 * sc * math.cos(a), fy + 4.6 * sc * math.sin(a), 3.6 * sc, fill=petal,
                              line="#c76a7a" if petal != k.WHITE else "#b9c4cf", width=1.2))
    parts.append(k.circle(fx, fy, 2.8 * sc, fill="#ffd54f", line="#c99a2e", width=1.2))
    return "".join(parts)


def tuft(x, y, sc, colour):
    fx, fy = at(x, y)
    return k.path(f"M{k.num(fx - 7 * sc)},{k.num(fy)} Q{k.num(fx - 5 * sc)},{k.num(fy - 9 * sc)} {k.num(fx - 2 * sc)},{k.num(fy - 13 * sc)} "
                  f"Q{k.num(fx - 1 * sc)},{k.num(fy - 6 * sc)} {k.num(fx + 1 * sc)},{k.num(fy - 3 * sc)} "
                  f"Q{k.num(fx + 3 * sc)},{k.num(fy - 11 * sc)} {k.num(fx + 7 * sc)},{k.num(fy - 14 * sc)} "
                  f"Q{k.num(fx + 6 * sc)},{k.num(fy - 5 * sc)} {k.num(fx + 7 * sc)},{k.num(fy)} Z", fill=colour)


def signpost(x):
    """The goal: the arrow board of the levels' signpost, with a star where the number goes."""
    wood, board = k.tone("wood"), k.tone("board")
    px, py = at(x, ROAD)
    post = k.rect(px - 7, py - 96, 14, 100, rx=3, fill=wood[0], line=wood[3])
    post_light = k.rect(px - 4.5, py - 94, 3.5, 94, fill=wood[1])
    bx, by = px - 32, py - 150
    shape = (f"M{k.num(bx + 2)},{k.num(by)} H{k.num(bx + 60)} L{k.num(bx + 86)},{k.num(by + 31)} "
             f"L{k.num(bx + 60)},{k.num(by + 62)} H{k.num(bx + 2)} Q{k.num(bx)},{k.num(by + 62)} {k.num(bx)},{k.num(by + 60)} "
             f"V{k.num(by + 2)} Q{k.num(bx)},{k.num(by)} {k.num(bx + 2)},{k.num(by)} Z")
    defs = k.clip("goalBoard", k.path(shape))
    body = (post + post_light + k.path(shape, fill=board[0])
            + k.group(k.rect(bx, by + 50, 90, 14, fill=board[2]), k.rect(bx + 4, by + 4, 52, 4, rx=2, fill=board[1]),
                      clip_path="url(#goalBoard)")
            + k.path(shape, line=board[3]) + s.star(bx + 32, by + 32, 19))
    return defs, body


def title(zh):
    parts, defs = [], []
    cx, cy = -95, 160
    if zh:
        chars = "脑洞小车"
        tones = ["car", "orange", "green", "blue"]
        size = 100
        step = 108
        OUTER, INNER = 22, 10
        for i, (ch, tn) in enumerate(zip(chars, tones)):
            fill, hi, shade, line = k.tone(tn)
            x = cx + (i - 1.5) * step
            y = cy + (6 if i % 2 else -4)
            tx, ty = at(x, y)
            turn = (-5, 4, -3, 5)[i]
            base = s.baseline(ty, size, "zh")
            glyph = dict(font_weight="bold", stroke_linejoin="round", paint_order="stroke",
                         transform=f"rotate({turn} {k.num(tx)} {k.num(ty)})")
            parts.append(k.text(tx, base + 7, ch, size, "zh", fill=line, stroke=line, stroke_width=OUTER, **glyph))
            parts.append(k.text(tx, base, ch, size, "zh", fill=line, stroke=line, stroke_width=OUTER, **glyph))
            parts.append(k.text(tx, base, ch, size, "zh", fill=fill, stroke=k.WHITE, stroke_width=INNER, **glyph))
            parts.append(k.text(tx, base, ch, size, "zh", fill=fill, stroke=hi, stroke_width=2.5, **glyph))
        ribbon_text, ribbon_lang, ribbon_size, ribbon_w = "KNOTWORK", "en", 30, 250
    else:
        word = "Knotwork"
        tones = ["car", "orange", "lamp", "green", "blue", "car", "orange", "green"]
        size = 94
        OUTER, INNER = 17, 8
        total = s.text_width(word, size, "en") + 6 * (len(word) - 1)
        x = cx - total / 2
        for i, (ch, tn) in enumerate(zip(word, tones)):
            fill, hi, shade, line = k.tone(tn)
            w = s.text_width(ch, size, "en")
            y = cy + (5 if i % 2 else -4)
            tx, ty = at(x + w / 2, y)
            turn = (-4, 3, -3, 4, -3, 3, -4, 4)[i]
            base = s.baseline(ty, size, "en")
            glyph = dict(font_weight="bold", stroke_linejoin="round", paint_order="stroke",
                         transform=f"rotate({turn} {k.num(tx)} {k.num(ty)})")
            parts.append(k.text(tx, base + 7, ch, size, "en", fill=line, stroke=line, stroke_width=OUTER, **glyph))
            parts.append(k.text(tx, base, ch, size, "en", fill=line, stroke=line, stroke_width=OUTER, **glyph))
            parts.append(k.text(tx, base, ch, size, "en", fill=fill, stroke=k.WHITE, stroke_width=INNER, **glyph))
            x += w + 6
        ribbon_text, ribbon_lang, ribbon_size, ribbon_w = "Tricky Road Puzzles", "en", 26, 300
    rx, ry = at(cx, 88)
    rdefs, rbody = s.ribbon(rx, ry, ribbon_w, 40, "red", "titleRibbon")
    defs.append(rdefs)
    line = k.tone("red")[3]
    size = s.fit(ribbon_text, ribbon_lang, ribbon_size, ribbon_w - 30)
    rbody += k.text(rx, s.baseline(ry - 3, size, ribbon_lang), ribbon_text, size, ribbon_lang, fill=k.WHITE,
                    stroke=line, stroke_width=4, stroke_linejoin="round", paint_order="stroke", font_weight="bold",
                    letter_spacing="2" if zh else None)
    return "".join(defs), rbody + "".join(parts)


def painting(zh):
    defs, parts = [], []
    # Behind the road: a meadow with small trees, and bushes along the verge.
    parts.append(band(-58, 6, 0.4, k.HILL_MID, "#6fae72", period=1.6))
    for x, y, sc, t in ((-650, -62, 1.0, "leaf"), (-360, -58, 0.8, "lime"), (-300, -62, 1.1, "leaf"),
                        (60, -60, 0.9, "lime"), (520, -58, 1.0, "leaf"), (560, -62, 0.8, "lime")):
        parts.append(little_tree(x, y, sc, t))
    parts.append(band(-80, 4, 1.7, k.HILL_NEAR, "#5f9f55", period=1.2))

    # Trees standing behind the road, their feet under it.
    fir = trees.fir(196, 252, 252 / 2 + 112.5, "fgFir")
    fx, fy = at(-560, ROAD)
    parts.append(s.embed(fir, fx - 98 * 0.82, fy - (252 / 2 + 112.5) * 0.82, "fa", scale=0.82))
    tree1 = trees.round_tree(150, 212, 212 / 2 + 98.5, [(0.3, 0.55, 0.2), (0.5, 0.3, 0.26), (0.72, 0.5, 0.21),
                                                         (0.5, 0.68, 0.22), (0.3, 0.78, 0.14), (0.72, 0.8, 0.15)],
                             "fgTree1", "leaf")
    tx, ty = at(-430, ROAD)
    parts.append(s.embed(tree1, tx - 75 * 0.8, ty - (212 / 2 + 98.5) * 0.8, "fb", scale=0.8))
    tree2 = trees.round_tree(124, 162, 162 / 2 + 70.5, [(0.32, 0.58, 0.22), (0.55, 0.36, 0.27), (0.74, 0.62, 0.2),
                                                        (0.5, 0.78, 0.2)], "fgTree2", "lime", trunk_w=18)
    tx, ty = at(600, ROAD)
    parts.append(s.embed(tree2, tx - 62, ty - (162 / 2 + 70.5), "fc"))
    for i, (x, r, t) in enumerate(((-40, 20, "leaf"), (110, 16, "lime"), (330, 18, "leaf"))):
        d, b = bush(x, ROAD + 2, r, t, f"verge{i}")
        defs.append(d)
        parts.append(b)

    # The stone, the goal signpost.
    sc = 0.72
    sx, sy = at(238, ROAD)
    parts.append(s.embed(stone.draw(ident="fgStone"), sx - stone.W * sc / 2, sy - 121 * sc, "fs", scale=sc))
    d, b = signpost(440)
    defs.append(d)
    parts.append(b)

    # The road and a strip of its earth, as in the levels.
    ox, oy = -LEFT, TOP - ROAD + road.ROAD_Y
    edefs, earth = road.earth(LEFT - 5, LEFT + W + 5, ox, oy, "fgEarth")
    defs.append(edefs)
    parts.append(earth)

    # The meadow in front of the road, where the buttons stand.
    grass = k.tone("grass")
    parts.append(band(-150, 7, 2.4, grass[2], grass[3], period=1.4))
    parts.append(band(-160, 6, 0.9, grass[0], None, period=1.1))
    parts.append(band(-250, 8, 3.3, "#94d477", None, period=1.7))
    for i in range(46):
        x = LEFT + 20 + i * 31 + 14 * k.hash01(i, 1)
        y = -180 - 170 * k.hash01(i, 2)
        parts.append(tuft(x, y, 0.8 + 0.5 * k.hash01(i, 3), grass[2]))
    for i, (x, y, sc2, petal) in enumerate(((-600, -200, 1.1, k.WHITE), (-520, -260, 1.0, "#ffb3c1"),
                                            (-440, -215, 0.9, "#ffe066"), (-300, -290, 1.1, k.WHITE),
                                            (-210, -235, 0.9, "#ffb3c1"), (170, -225, 1.0, k.WHITE),
                                            (250, -200, 0.9, "#ffe066"), (420, -215, 1.1, "#ffb3c1"),
                                            (520, -250, 1.0, k.WHITE), (620, -205, 0.9, "#ffe066"),
                                            (-680, -290, 1.0, "#ffe066"), (680, -300, 1.1, "#ffb3c1"))):
        parts.append(flower(x, y, sc2, petal))
    # Bushes at the bottom corners: their tops stand a good 25 units inside the window (its bottom
    # edge is at -320), so they read as bushes rather than as stray outline arcs along the edge.
    for i, (x, y, r, t) in enumerate(((-640, -295, 40, "leaf"), (-520, -300, 30, "lime"), (620, -300, 42, "leaf"),
                                      (470, -302, 28, "lime"))):
        d, b = bush(x, y, r, t, f"front{i}")
        defs.append(d)
        parts.append(b)

    tdefs, tbody = title(zh)
    defs.append(tdefs)
    parts.append(tbody)
    return k.document(W, H, "".join(parts), "".join(defs))


k.main({"main-fg.png": lambda: painting(True), "main-fg_en.png": lambda: painting(False)})
