"""The credits board ("staffs.png") at (58, -51): the game's name in both languages, who made it
(the Knotwork team, with its four crafts as badges, each naming the team under it) and a thank-you: both
languages on the Chinese board ("staffs.png"), every line set twice: Chinese in Kai, English in
Quicksand. The English board ("staffs_en.png") is in English only, but for the game's Chinese name
beside its English one in the title, as on the game's icon.

The board is a dialog board of the launch atlas's family (lib/boards.py), 560 x 430, with its
ribbon over the top edge; the picture is 572 x 478, so it spans x -228..344 and y -290..188 on
screen, right of the little car on its cloud and under the top row of buttons.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import boards as b  # noqa: E402
import controls  # noqa: E402
import icons  # noqa: E402
import lettering as t  # noqa: E402
import screens as s  # noqa: E402

W, H = 572, 478
FX, FY, FW, FH = 4, 34, 560, 430
TEAM = "the Knotwork team"
INK = "#5b3a1e"          # brown ink on the cream paper
SOFT = "#9a7350"


def pair(cx, cy, zh, en, zh_size, en_size, gap=10, zh_fill=INK, en_fill=INK):
    """A Chinese and an English phrase side by side, the pair centred on cx."""
    wz = t.width(zh, "zh", zh_size)
    we = t.width(en, "en", en_size)
    x0 = cx - (wz + gap + we) / 2
    return (t.line(x0 + wz / 2, cy, zh, zh_size, "zh", fill=zh_fill)
            + t.line(x0 + wz + gap + we / 2, cy, en, en_size, "en", fill=en_fill))


def pencil(cx, cy, sz, c):
    d = (f"M{k.num(cx - sz * 0.34)},{k.num(cy + sz * 0.34)} L{k.num(cx - sz * 0.26)},{k.num(cy + sz * 0.1)} "
         f"L{k.num(cx + sz * 0.2)},{k.num(cy - sz * 0.36)} L{k.num(cx + sz * 0.36)},{k.num(cy - sz * 0.2)} "
         f"L{k.num(cx - sz * 0.1)},{k.num(cy + sz * 0.26)} Z")
    return k.path(d, fill=c, line=c, width=sz * 0.06)


def code(cx, cy, sz, c):
    w = sz * 0.11
    return (k.path(f"M{k.num(cx - sz * 0.16)},{k.num(cy - sz * 0.26)} L{k.num(cx - sz * 0.4)},{k.num(cy)} "
                   f"L{k.num(cx - sz * 0.16)},{k.num(cy + sz * 0.26)}", line=c, width=w)
            + k.path(f"M{k.num(cx + sz * 0.16)},{k.num(cy - sz * 0.26)} L{k.num(cx + sz * 0.4)},{k.num(cy)} "
                     f"L{k.num(cx + sz * 0.16)},{k.num(cy + sz * 0.26)}", line=c, width=w)
            + k.path(f"M{k.num(cx + sz * 0.07)},{k.num(cy - sz * 0.34)} L{k.num(cx - sz * 0.07)},{k.num(cy + sz * 0.34)}",
                     line=c, width=w))


def palette(cx, cy, sz, c, dots=("#ff6b6b", "#ffd23f", "#4fb6ff", "#5fd068")):
    body = k.Path().M(cx, cy - sz * 0.38)
    body.C((cx + sz * 0.3, cy - sz * 0.38), (cx + sz * 0.44, cy - sz * 0.14), (cx + sz * 0.42, cy + sz * 0.06))
    body.C((cx + sz * 0.4, cy + sz * 0.22), (cx + sz * 0.14, cy + sz * 0.12), (cx + sz * 0.1, cy + sz * 0.26))
    body.C((cx + sz * 0.06, cy + sz * 0.4), (cx - sz * 0.1, cy + sz * 0.4), (cx - sz * 0.2, cy + sz * 0.34))
    body.C((cx - sz * 0.42, cy + sz * 0.22), (cx - sz * 0.44, cy - sz * 0.2), (cx - sz * 0.22, cy - sz * 0.32))
    body.C((cx - sz * 0.14, cy - sz * 0.36), (cx - sz * 0.08, cy - sz * 0.38), (cx, cy - sz * 0.38)).Z()
    out = k.path(body.d(), fill=c, line=c, width=sz * 0.04)
    if c == k.WHITE:
        for (dx, dy), colour in zip(((-0.2, -0.1), (0.0, -0.22), (0.2, -0.12), (-0.18, 0.14)), dots):
            out += k.circle(cx + dx * sz, cy + dy * sz, sz * 0.08, fill=colour)
    return out


CRAFTS = [("游戏策划", "Game design", "blue", pencil), ("程序", "Programming", "green", code),
          ("美术", "Art", "orange", palette),
          ("音乐", "Music", "grape", lambda cx, cy, sz, c: icons.draw("music", cx, cy, sz, c))]
# Who did each craft: the whole team did them all, so every badge names the team, in both languages.
TEAM_ZH = "Knotwork 团队"


def badge(cx, cy, r, tone_name, draw):
    fill, hi, shade, line = controls.tone(tone_name)
    return (k.circle(cx, cy + 4, r, fill=shade, line=line)
            + k.circle(cx, cy, r, fill=fill, line=line)
            + k.ellipse(cx - r * 0.36, cy - r * 0.5, r * 0.32, r * 0.14, fill=hi, opacity="0.9",
                        transform=f"rotate(-30 {k.num(cx - r * 0.36)} {k.num(cy - r * 0.5)})")
            + controls.sticker(lambda c: draw(cx, cy, r * 1.2, c), line))


def both_or_english(cx, cy, zh, en, zh_size, en_size, lang, gap=10, fill=INK):
    """The Chinese board says each line in both languages; the English one in English only."""
    if lang == "zh":
        return pair(cx, cy, zh, en, zh_size, en_size, gap=gap, zh_fill=fill, en_fill=fill)
    return t.line(cx, cy, en, en_size * 1.15, "en", fill=fill)


def staffs(lang):
    defs, body, (px, py, pw, ph) = b.frame(FX, FY, FW, FH, "sky", "staffsFrame")
    parts = [body]
    cx = FX + FW / 2
    r_defs, r_body = b.ribbon(cx, FY + 2, 300, 50, "gold", "staffsRibbon")
    defs += r_defs
    parts.append(r_body)
    gold_line = controls.tone("gold")[3]
    if lang == "zh":
        wz, we = t.width("制作团队", "zh", 26), t.width("Credits", "en", 24)
        x0 = cx - (wz + 14 + we) / 2
        parts.append(t.heavy(x0 + wz / 2, FY, "制作团队", 26, "zh", fill=k.WHITE, outline=gold_line))
        parts.append(t.heavy(x0 + wz + 14 + we / 2, FY, "Credits", 24, "en", fill=k.WHITE, outline=gold_line))
    else:
        parts.append(t.heavy(cx, FY, "Credits", 28, "en", fill=k.WHITE, outline=gold_line))

    # The game's name: both of its names on both boards, as on its icon.
    y = py + 60
    zh_size, en_size, gap = 46, 40, 22
    wz, we = t.width("脑洞小车", "zh", zh_size), t.width("Knotwork", "en", en_size)
    x0 = cx - (wz + gap + we) / 2
    for i, ch in enumerate("脑洞小车"):
        tone = ("car", "orange", "green", "blue")[i]
        fill, hi, shade, line = k.tone(tone)
        parts.append(t.heavy(x0 + zh_size * (i + 0.5), y, ch, zh_size, "zh", fill=fill, outline=line,
                             outline_width=8))
    blue = k.tone("blue")
    parts.append(t.heavy(x0 + wz + gap + we / 2, y + 2, "Knotwork", en_size, "en", fill=blue[0], outline=blue[3],
                         outline_width=7))

    # Who made it.
    y += 52
    parts.append(both_or_english(cx, y, "出品", "Made by", 22, 18, lang, fill=SOFT))
    y += 38
    red = k.tone("red")
    size = t.fit(TEAM, "en", pw - 60, 40)
    parts.append(t.heavy(cx, y, TEAM, size, "en", fill=red[0], outline=red[3], outline_width=6))

    # The crafts, one badge each, its name and under it who did it.
    y += 70
    step = 124
    room = step - 10
    team_en = t.fit(TEAM, "en", room, 14)
    team_zh = t.fit(TEAM_ZH, "zh", room, 16)
    for i, (zh, en, tone, draw) in enumerate(CRAFTS):
        bx = cx + (i - 1.5) * step
        parts.append(badge(bx, y, 25, tone, draw))
        if lang == "zh":
            parts.append(t.line(bx, y + 42, zh, t.fit(zh, "zh", room, 20), "zh", fill=INK))
            parts.append(t.line(bx, y + 63, en, t.fit(en, "en", room, 16), "en", fill=INK))
            parts.append(t.line(bx, y + 86, TEAM_ZH, team_zh, "zh", fill=SOFT))
            parts.append(t.line(bx, y + 104, TEAM, team_en, "en", fill=SOFT))
        else:
            parts.append(t.line(bx, y + 50, en, t.fit(en, "en", room, 19), "en", fill=INK))
            parts.append(t.line(bx, y + 80, TEAM, t.fit(TEAM, "en", room, 16), "en", fill=SOFT))

    # Thanks.
    y += 154
    parts.append(k.path(f"M{k.num(px + 40)},{k.num(y - 32)} H{k.num(px + pw - 40)}", line="#f0c890", width=2,
                        stroke_dasharray="2 8"))
    parts.append(both_or_english(cx, y, "感谢游玩！", "Thanks for playing!", 26, 22, lang, gap=12))
    for sx, sy in ((px + 34, y - 2), (px + pw - 34, y - 2)):
        parts.append(s.star(sx, sy, 11, width=2.2))
    return k.document(W, H, "".join(parts), defs)


k.main({"staffs.png": lambda: staffs("zh"), "staffs_en.png": lambda: staffs("en")})
