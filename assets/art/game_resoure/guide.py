"""The guide picture ("guidance_c.png" in Chinese, "guidance_e.png" in English): how to play, in
four cards: tap the car, think sideways, tilt and shake, hints and skips.

The game shows it at (0, -10), scaled 1.1, and writes its own pulsing caption (28 pt, black) at
(49, -255) with the back button at (-280, -250): both land on the plain cream strip along the
picture's bottom, which is why the cards stop above it. The strip is deep enough for the whole
button, 4 units clear of the panel's stitched inner border, so nothing breaks the border.
880 x 560 (968 x 616 as shown, its edges on whole pixels) keeps the picture on a 640-high screen.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import boards as b  # noqa: E402
import car  # noqa: E402
import clouds  # noqa: E402
import controls  # noqa: E402
import figures  # noqa: E402
import icons  # noqa: E402
import lettering as t  # noqa: E402
import stone  # noqa: E402

W, H = 880, 560
CARD_Y, CARD_W, CARD_H = 94, 193, 362
CARD_X = (33, 240, 447, 654)
ILLUS = (10, 10, 173, 178)         # illustration box inside a card
INK = "#5a3414"
ACCENT = "#ff8a3d"

TEXTS = {
    "zh": {
        "title": "怎么玩",
        "cards": [
            ("点一点小车", ["小车出发，", "开到路牌就过关！"]),
            ("换个思路", ["石头挡路？", "拖一拖，捏一捏，", "点点看！"]),
            ("歪一歪，摇一摇", ["手机本身", "也是谜题的一部分"]),
            ("提示与跳关", ["卡住了？", "提示 40 金币", "跳关 100 金币"]),
        ],
        "hint": ("提示", "跳关"),
    },
    "en": {
        "title": "How to play",
        "cards": [
            ("Tap the car", ["Drive it to the", "signpost to win!"]),
            ("Think sideways", ["Stone in the way?", "Drag it, pinch it,", "poke it, move it!"]),
            ("Tilt and shake", ["Your phone is", "part of the puzzle."]),
            ("Hints and skips", ["Stuck? A hint", "costs 40 coins,", "a skip 100."]),
        ],
        "hint": ("Hint", "Skip"),
    },
}


def the_car(ident, driver="happy"):
    defs, body = car.parts(driver=driver, ident=ident)
    return k.document(car.W, car.H, body, defs)


def mini_road(x, y, w, h, ident):
    """Sky, a hill and the road, filling (x, y, w, h); returns (defs, body, road row)."""
    defs = (f'<linearGradient id="{ident}Sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8fd6f7"/>'
            f'<stop offset="1" stop-color="#e2f6fd"/></linearGradient>' + k.clip(ident, k.rect(x, y, w, h, rx=14)))
    road_y = y + h - 30
    asphalt = k.tone("asphalt")
    soil = k.tone("soil")
    body = (k.rect(x, y, w, h, fill=f"url(#{ident}Sky)")
            + k.path(k.smooth([(x - 10, road_y - 26), (x + w * 0.35, road_y - 46), (x + w * 0.7, road_y - 28),
                               (x + w + 10, road_y - 40)], closed=False).d()
                     + f" L{k.num(x + w + 10)},{k.num(road_y)} L{k.num(x - 10)},{k.num(road_y)} Z", fill=k.HILL_MID)
            + k.rect(x, road_y, w, 12, fill=asphalt[0]) + k.rect(x, road_y, w, 2.5, fill=asphalt[1])
            + "".join(k.rect(x + 6 + i * 30, road_y + 5, 14, 2.5, rx=1.2, fill=k.WHITE) for i in range(int(w / 30) + 1))
            + k.rect(x, road_y + 12, w, h, fill=soil[0]))
    return defs, body, road_y


def signpost(x, road_y, s=0.7):
    wood = k.tone("wood")
    board = k.tone("board")
    return (k.rect(x - 4 * s, road_y - 66 * s, 8 * s, 68 * s, rx=2, fill=wood[0], line=wood[3], width=2)
            + k.path(f"M{k.num(x - 24 * s)},{k.num(road_y - 86 * s)} H{k.num(x + 14 * s)} L{k.num(x + 28 * s)},"
                     f"{k.num(road_y - 70 * s)} L{k.num(x + 14 * s)},{k.num(road_y - 54 * s)} H{k.num(x - 24 * s)} Z",
                     fill=board[0], line=board[3], width=2.2))


def arrow(points, colour=ACCENT, width=3.5):
    """A dashed curve with a head at its end."""
    p = k.smooth(points, closed=False).d()
    (x0, y0), (x1, y1) = points[-2], points[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    hx, hy = x1, y1
    head = [(hx + 9 * math.cos(a), hy + 9 * math.sin(a)),
            (hx + 8 * math.cos(a + 2.3), hy + 8 * math.sin(a + 2.3)),
            (hx + 8 * math.cos(a - 2.3), hy + 8 * math.sin(a - 2.3))]
    return (k.path(p, line=colour, width=width, stroke_dasharray="7 6")
            + k.path(k.poly(head).d(), fill=colour, line=colour, width=2))


def card_tap(x, y, w, h, ident):
    defs, back, road_y = mini_road(x, y, w, h, ident)
    parts = [back]
    car_cx = x + 48
    parts.append(signpost(x + w - 28, road_y + 2))
    parts.append(b.embed_centred(the_car(ident + "Car"), car_cx, road_y - 24, 0.42))
    parts.append(arrow([(car_cx + 20, road_y - 62), (x + w * 0.62, road_y - 86), (x + w - 40, road_y - 78)]))
    parts.append(figures.hand(car_cx + 6, road_y - 30, 0.62, angle=-18, tap=True))
    return defs, k.group("".join(parts), clip_path=f"url(#{ident})")


def card_think(x, y, w, h, ident):
    defs, back, road_y = mini_road(x, y, w, h, ident)
    parts = [back]
    sx = x + w / 2 + 6
    parts.append(b.embed_centred(stone.draw(ident=ident + "Stone"), sx, road_y - 28, 0.46))
    # Ways round the stone: over it, and a pinch that shrinks it.
    parts.append(arrow([(x + 20, road_y - 30), (x + 40, road_y - 96), (sx - 6, road_y - 112), (x + w - 34, road_y - 72),
                        (x + w - 24, road_y - 40)]))
    parts.append(figures.hand(sx + 22, road_y - 34, 0.5, angle=-28, tap=True))
    bulb_x, bulb_y = x + 34, y + 34
    parts.append(k.circle(bulb_x, bulb_y, 24, fill="#fff3a6", opacity="0.7"))
    parts.append(icons.draw("bulb", bulb_x, bulb_y + 2, 40, "#9a6b12"))
    return defs, k.group("".join(parts), clip_path=f"url(#{ident})")


def card_tilt(x, y, w, h, ident):
    defs = k.clip(ident, k.rect(x, y, w, h, rx=14))
    parts = [k.rect(x, y, w, h, fill="#e2f6fd")]
    # The phone's screen shows the level, tilted with the phone.
    sw, sh = 122, 58
    road = sh - 14
    scr = (k.rect(0, 0, sw, sh, fill="#bfe8fb")
           + k.rect(0, road, sw, sh - road, fill=k.tone("soil")[0]) + k.rect(0, road, sw, 4, fill=k.tone("asphalt")[0])
           + b.embed_centred(the_car(ident + "Car"), 30, road - 11, 0.2)
           + b.embed_centred(stone.draw(ident=ident + "Stone"), 78, road - 12, 0.2))
    cx, cy = x + w / 2, y + h / 2 + 4
    p_defs, p_body = figures.phone(cx, cy, sw + 20, sh + 14, angle=-14, screen_body=scr, ident=ident + "Phone")
    defs += p_defs
    parts.append(figures.motion_marks(cx, cy, 86, 200, 235))
    parts.append(figures.motion_marks(cx, cy, 86, 20, 55))
    parts.append(p_body)
    # Shake lines at the corners.
    for sx_, sy_, d in ((x + 16, y + 22, 1), (x + w - 16, y + h - 22, -1)):
        for i in range(3):
            parts.append(k.path(f"M{k.num(sx_ + d * i * 7)},{k.num(sy_ - 8 + i * 2)} l{k.num(d * 4)},10", line=ACCENT,
                                width=3))
    return defs, k.group("".join(parts), clip_path=f"url(#{ident})")


def card_help(x, y, w, h, ident, lang):
    defs = k.clip(ident, k.rect(x, y, w, h, rx=14))
    hint, skip = TEXTS[lang]["hint"]
    parts = [k.rect(x, y, w, h, fill="#eaf7ff")]
    cy = y + h / 2 + 2
    hint_doc = controls.button(78, 72, "sky", ("top", "bulb", hint, lang, 40), False, ident + "Hint")
    skip_doc = controls.button(78, 72, "grape", ("top", "skip", skip, lang, 100), False, ident + "Skip")
    parts.append(b.embed_centred(hint_doc, x + w / 2 - 42, cy, 1.0))
    parts.append(b.embed_centred(skip_doc, x + w / 2 + 42, cy, 1.0))
    for i in range(5):
        parts.append(icons.coin(x + w / 2 - 48 + i * 24, y + h - 24 - 5 * (i % 2), 11))
    parts.append(controls.sparkle(x + w - 20, y + 24, 8, "#ffd23f"))
    parts.append(controls.sparkle(x + 22, y + 30, 6, "#ffd23f"))
    parts.append(icons.draw("help", x + w / 2, y + 30, 34, "#4fb6ff"))
    return defs, k.group("".join(parts), clip_path=f"url(#{ident})")


def badge(cx, cy, n):
    orange = k.tone("orange")
    return (k.circle(cx + 1.5, cy + 3, 17, fill="#1c2330", opacity="0.2")
            + k.circle(cx, cy, 17, fill=orange[0], line=orange[3], width=3)
            + k.ellipse(cx - 4, cy - 7, 8, 4, fill=orange[1], opacity="0.9")
            + t.heavy(cx, cy + 1, str(n), 22, "en", fill=k.WHITE, outline=orange[3], outline_width=3.5))


def guide(lang):
    texts = TEXTS[lang]
    defs, body, panel = b.frame(6, 46, 868, 505, "sky", "guideFrame" + lang)
    parts = [body]
    all_defs = [defs]
    painters = (card_tap, card_think, card_tilt, lambda *a: card_help(*a, lang))
    for i, (cx0, paint, (title, lines)) in enumerate(zip(CARD_X, painters, texts["cards"])):
        x, y = cx0, CARD_Y
        parts.append(k.rect(x + 2, y + 5, CARD_W, CARD_H, rx=20, fill="#1c2330", opacity="0.12"))
        parts.append(k.rect(x, y, CARD_W, CARD_H, rx=20, fill=k.WHITE, line="#f0cf98", width=2.5))
        ix, iy, iw, ih = x + ILLUS[0], y + ILLUS[1], ILLUS[2], ILLUS[3]
        d, pic = paint(ix, iy, iw, ih, f"guide{lang}{i}")
        all_defs.append(d)
        parts.append(pic)
        parts.append(k.rect(ix, iy, iw, ih, rx=14, line="#9ccbe6", width=2))
        parts.append(badge(x + 14, y + 12, i + 1))
        ts = t.fit(title, lang, CARD_W - 16, 27 if lang == "zh" else 23)
        parts.append(t.heavy(x + CARD_W / 2, y + 214, title, ts, lang, fill=ACCENT, outline="#7a3d0c",
                             outline_width=3.6))
        ds = t.fit_block(lines, lang, CARD_W - 20, 21 if lang == "zh" else 18, 100, leading=1.3)
        parts.append(t.block(x + CARD_W / 2, y + 284, lines, ds, lang, leading=1.3, fill=INK))
    r_defs, r_body = b.ribbon(W / 2, 50, 270, 52, "orange", "guideRibbon" + lang)
    all_defs.append(r_defs)
    parts.append(r_body)
    title = texts["title"]
    size = t.fit(title, lang, 230, 32 if lang == "zh" else 28)
    parts.append(t.heavy(W / 2, 50, title, size, lang, fill=k.WHITE, outline=k.tone("orange")[3], outline_width=5))
    return k.document(W, H, "".join(parts), "".join(all_defs))


k.main({"guidance_c.png": lambda: guide("zh"), "guidance_e.png": lambda: guide("en")})
