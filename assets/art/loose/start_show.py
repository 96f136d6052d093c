"""The start show's recommendation picture, "activate_recommend_bg.jpg": a full-screen poster
the player may tap (the whole picture is the button), shown for a few seconds before the title
screen. The Chinese poster sets its words in both languages; the English one
("activate_recommend_bg_en.jpg") in English only.

1440 x 640, flattened to JPEG; everything that matters stays within x -520..520, so a 16:9
screen (1138 wide) loses only sky and clouds. Left: a phone tipped on its side showing a level
of the game; right: the headline, a line of invitation and a big "tap" pill.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import boards  # noqa: E402
import car  # noqa: E402
import clouds  # noqa: E402
import controls  # noqa: E402
import lettering as t  # noqa: E402
import screens as s  # noqa: E402
import stone  # noqa: E402

W, H = 1440, 640


def at(x, y):
    return x + W / 2, H / 2 - y


def sky():
    defs = ('<radialGradient id="posterSky" cx="0.5" cy="0.45" r="0.75">'
            '<stop offset="0" stop-color="#fff3c4"/><stop offset="0.45" stop-color="#ffc86b"/>'
            '<stop offset="1" stop-color="#ff8f6b"/></radialGradient>')
    parts = [k.rect(0, 0, W, H, fill="url(#posterSky)")]
    cx, cy = at(-60, 20)
    for i in range(18):
        a = 360 / 18 * i
        parts.append(k.path(f"M{k.num(cx)},{k.num(cy)} L{k.num(cx + 1600)},{k.num(cy - 90)} L{k.num(cx + 1600)},{k.num(cy + 90)} Z",
                            fill=k.WHITE, opacity="0.16", transform=f"rotate({k.num(a)} {k.num(cx)} {k.num(cy)})"))
    return defs, "".join(parts)


def phone_screen(x, y, w, h, ident):
    """A level of the game in miniature: sky, sun, a hill, the road, the car, the stone, the goal."""
    parts = [k.rect(x, y, w, h, fill=k.SKY_LOW),
             k.rect(x, y, w, h * 0.6, fill=k.SKY_TOP, opacity="0.6"),
             k.circle(x + w * 0.84, y + h * 0.2, 18, fill=k.SUN, line="#f2b84b", width=2.5),
             k.ellipse(x + w * 0.3, y + h * 0.74, w * 0.5, h * 0.3, fill=k.HILL_MID),
             k.ellipse(x + w * 0.85, y + h * 0.78, w * 0.4, h * 0.26, fill=k.HILL_NEAR)]
    road_y = y + h * 0.74
    parts.append(k.rect(x, road_y, w, h - (road_y - y), fill=k.tone("soil")[0]))
    parts.append(k.rect(x, road_y, w, 12, fill=k.tone("asphalt")[0]))
    for i in range(8):
        parts.append(k.rect(x + 8 + i * 44, road_y + 5, 20, 2.6, rx=1.3, fill="#f3efe2"))
    parts.append(s.embed(car.draw(ident="posterCar"), x + w * 0.1, road_y - car.ROAD * 0.42 + 2, "pc", scale=0.42))
    parts.append(s.embed(stone.draw(ident="posterStone"), x + w * 0.55, road_y - 121 * 0.4, "ps", scale=0.4))
    parts.append(s.embed(clouds.cloud(74, 44, "thundercloud", "posterCloud", mood="grumpy"),
                         x + w * 0.53, y + h * 0.1, "pt"))
    parts.append(k.path(f"M{k.num(x + w * 0.64)},{k.num(y + h * 0.32)} l-8,18 h8 l-6,16 l16,-22 h-8 l6,-12 Z",
                        fill=k.tone("lamp")[0], line=k.tone("lamp")[3], width=2))
    post_x = x + w * 0.88
    parts.append(k.rect(post_x - 2.5, road_y - 34, 5, 36, fill=k.tone("wood")[0], line=k.tone("wood")[3], width=1.5))
    parts.append(k.path(f"M{k.num(post_x - 14)},{k.num(road_y - 50)} h22 l8,9 l-8,9 h-22 Z", fill=k.tone("board")[0],
                        line=k.tone("board")[3], width=2))
    return k.group(*parts, clip_path=f"url(#{ident})"), k.clip(ident, k.rect(x, y, w, h, rx=10))


def phone(cx, cy, turn):
    w, h = 430, 236
    x, y = at(cx, cy)
    x0, y0 = x - w / 2, y - h / 2
    screen, defs = phone_screen(x0 + 22, y0 + 16, w - 44, h - 32, "posterScreen")
    body = (k.rect(x0 + 8, y0 + 14, w, h, rx=30, fill="#7a3d2c", opacity="0.3")
            + k.rect(x0, y0, w, h, rx=30, fill="#3a4657", line="#1f2630", width=3)
            + k.rect(x0 + 5, y0 + 5, w - 10, 8, rx=4, fill="#5c6b80")
            + screen
            + k.rect(x0 + 22, y0 + 16, w - 44, h - 32, rx=10, line="#1f2630", width=2.5)
            + k.circle(x0 + 11, y0 + h / 2, 4.5, fill="#5c6b80"))
    # A finger tapping the screen, with rings.
    tx, ty = x0 + w * 0.62, y0 + h * 0.62
    rings = "".join(k.circle(tx, ty, r, line=k.WHITE, width=3, opacity=op) for r, op in ((16, "0.9"), (28, "0.6"), (40, "0.3")))
    return k.group(body, rings, transform=f"rotate({turn} {k.num(x)} {k.num(y)})"), defs


def pill(cx, cy, w, h, lang):
    """A big green "tap" pill: the picture itself is the button, this says so."""
    x, y = at(cx, cy)
    fill, hi, shade, line = controls.tone("green")
    x0, y0 = x - w / 2, y - h / 2
    parts = [k.rect(x0, y0 + 7, w, h, rx=h / 2, fill=shade, line=line),
             k.rect(x0, y0, w, h, rx=h / 2, fill=fill, line=line),
             k.rect(x0 + h * 0.4, y0 + 6, w * 0.3, 6, rx=3, fill=k.WHITE, opacity="0.8")]
    ax = x0 + w - h * 0.55
    room_left, room_right = x0 + h * 0.4, ax - h * 0.32 - 8
    if lang == "zh":
        wz, we, gap = t.width("点击查看", "zh", 32), t.width("Tap to see", "en", 26), 16
        left = (room_left + room_right) / 2 - (wz + gap + we) / 2
        parts.append(t.heavy(left + wz / 2, y, "点击查看", 32, "zh", fill=k.WHITE, outline=line))
        parts.append(t.heavy(left + wz + gap + we / 2, y + 1, "Tap to see", 26, "en", fill=k.WHITE, outline=line))
    else:
        parts.append(t.heavy((room_left + room_right) / 2, y + 1, "Tap to see", 32, "en", fill=k.WHITE, outline=line))
    # An arrow at the right end.
    parts.append(k.circle(ax, y, h * 0.32, fill=k.WHITE, line=line, width=2.5))
    parts.append(k.path(f"M{k.num(ax - 5)},{k.num(y - 9)} l10,9 l-10,9", line=line, width=4))
    return "".join(parts)


def cloud_bank():
    lumps = []
    for i in range(22):
        x = -40 + i * 72 + 20 * k.hash01(i, 1)
        r = 50 + 36 * k.hash01(i, 2)
        lumps.append((x, H + 30 - r * 0.35, r))
    return k.blob(lumps, "cloud", "posterBank")


def poster(lang):
    defs, body = sky()
    parts = [body]
    # Confetti over the sky, kept off the words on the right.
    parts.append(boards.confetti(80, 30, 560, 470, 34, 7))
    parts.append(boards.confetti(640, 20, 720, 70, 14, 8))
    parts.append(boards.confetti(1180, 100, 200, 380, 12, 9))
    for x, y, r in ((-560, 220, 16), (-420, 250, 10), (520, 240, 14), (600, 120, 10), (60, 260, 12), (-90, -190, 9)):
        parts.append(s.star(*at(x, y), r, width=2.2))
    ph, pdefs = phone(-290, 10, -8)
    defs += pdefs
    parts.append(ph)

    # Headline and invitation.
    red = k.tone("red")
    hx = 250
    x, y = at(hx, 150)
    if lang == "zh":
        chars = "精彩推荐"
        size = 92
        for i, ch in enumerate(chars):
            tone = ("car", "orange", "green", "blue")[i]
            fill, hi, shade, line = k.tone(tone)
            cx = x + (i - 1.5) * size * 1.04
            turn = (-5, 4, -3, 5)[i]
            parts.append(k.group(t.heavy(cx, y + 6, ch, size, "zh", fill=line, outline=line, outline_width=20),
                                 t.heavy(cx, y, ch, size, "zh", fill=fill, outline=k.WHITE, outline_width=10),
                                 transform=f"rotate({turn} {k.num(cx)} {k.num(y)})"))
    else:
        # The English poster's headline: a word a letter-tone at a time, as the Chinese one.
        word = "New games!"
        size = 76
        wx = x - t.width(word, "en", size) / 2
        for i, ch in enumerate(word):
            cw = t.width(ch, "en", size)
            cx = wx + cw / 2
            wx += cw
            if ch == " ":
                continue
            fill, hi, shade, line = k.tone(("car", "orange", "green", "blue")[i % 4])
            turn = (-5, 4, -3, 5)[i % 4]
            parts.append(k.group(t.heavy(cx, y + 6, ch, size, "en", fill=line, outline=line, outline_width=18),
                                 t.heavy(cx, y, ch, size, "en", fill=fill, outline=k.WHITE, outline_width=9),
                                 transform=f"rotate({turn} {k.num(cx)} {k.num(y)})"))
    x, y = at(hx, 62)
    rdefs, rbody = s.ribbon(x, y, 330, 46, "red", "posterRibbon")
    parts.append(rbody)
    parts.append(t.heavy(x, y - 3, "Featured for you", 30, "en", fill=k.WHITE, outline=red[3], outline_width=5))
    ink = "#7a3d0c"
    if lang == "zh":
        x, y = at(hx, -18)
        parts.append(t.line(x, y, "更多好玩的小游戏，等你来挑战！", t.fit("更多好玩的小游戏，等你来挑战！", "zh", 520, 30), "zh",
                            fill=ink))
        x, y = at(hx, -62)
        line_en, size_en = "More fun little games are waiting for you!", 24
    else:
        x, y = at(hx, -40)
        line_en, size_en = "More fun little games are waiting for you!", 30
    parts.append(t.line(x, y, line_en, t.fit(line_en, "en", 520, size_en), "en", fill=ink))
    parts.append(pill(hx, -150, 420, 78, lang))
    cdefs, cbody = cloud_bank()
    defs += cdefs
    parts.append(cbody)
    return k.document(W, H, "".join(parts), defs)


k.main({"activate_recommend_bg.jpg": lambda: poster("zh"), "activate_recommend_bg_en.jpg": lambda: poster("en")})
