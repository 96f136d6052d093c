"""The ending's information page: the terminal-station board ("terminate-info.png", English
"terminate-info_en.png") at (0, -10) and its next-station button ("nextStation-1/2.png", English
"nextStation_1/2_en.png") at (200, -240).

The board is made like a station sign: the station's name on a blue plate (the Chinese sign
carries the English name under it, as real signs there do; the English sign says "End of the
line", so the English ending shows no Chinese), the route of the 25 levels with every stop passed and the terminal
ahead, a word of congratulation, and along the bottom the stop before, on a direction sign. At its top left a ticket
is left blank: the game writes "life: N" there (20 pt, black, centred at (-348, 175)). The
next-station button (180 x 68, so y -274..-206) stands on the board's bottom strip at the right,
beside the stop before: the board reaches down past the button, so the button sits inside it.

Board picture 890 x 604 (frame 880 x 521): x -445..445 and y -312..292 on screen. The picture is
centred where the game puts it, so the frame's top edge (y 219) leaves the upper 73 rows clear.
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

W, H = 890, 604
CX, CY = 0, -10                # where the game puts the picture's centre
FX, FY, FW, FH = 4, 73, 880, 521
NEXT = (200, -240)             # where the game centres the next-station button
LIFE = (-348, 175)             # where the game centres the "life: N" label
INK = "#5b3a1e"
SOFT = "#9a7350"

TEXTS = {
    "zh": {"name": ("终点站", "zh"), "under": ("Terminal Station", "en"),
           "cheer": "恭喜你！全部关卡都通过了", "line2": "小车一路开到了尽头……前面还有路吗？",
           "prev": "上一站：第二十五关", "stop1": "第一关", "end": "终点"},
    "en": {"name": ("Terminal Station", "en"), "under": ("End of the line", "en"),
           "cheer": "You made it through all 25 levels!", "line2": "The road ends here... or does it?",
           "prev": "Previous stop: Level 25", "stop1": "Level 1", "end": "The End"},
}


def at(x, y):
    return x - CX + W / 2, H / 2 - (y - CY)


def ticket(cx, cy, w, h):
    """A blank ticket with notched ends and a stub line, for the life count."""
    cream = controls.tone("cream")
    red = k.tone("red")
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    n = 7
    d = (f"M{k.num(x0)},{k.num(y0)} H{k.num(x1)} V{k.num(cy - n)} A{n},{n} 0 0 0 {k.num(x1)},{k.num(cy + n)} "
         f"V{k.num(y1)} H{k.num(x0)} V{k.num(cy + n)} A{n},{n} 0 0 0 {k.num(x0)},{k.num(cy - n)} Z")
    return (k.path(d, fill=red[2], line=red[3], transform="translate(2,3)")
            + k.path(d, fill=k.WHITE, line=red[3])
            + k.path(f"M{k.num(x0 + 16)},{k.num(y0 + 5)} V{k.num(y1 - 5)}", line=red[1], width=2, stroke_dasharray="3 3")
            + k.circle(x0 + 8, cy, 2.2, fill=red[0])
            + k.rect(x0 + 20, y0 + 3, w - 26, 3, rx=1.5, fill=cream[2]))


def route(x0, x1, y, lang):
    """The line of the 25 stops, all passed (ticked green), and the terminal ahead."""
    green = k.tone("green")
    blue = k.tone("blue")
    end_x = x1
    last = x1 - 70
    parts = [k.path(f"M{k.num(x0)},{k.num(y)} H{k.num(end_x)}", line=blue[3], width=12),
             k.path(f"M{k.num(x0)},{k.num(y)} H{k.num(end_x)}", line=blue[0], width=7),
             k.path(f"M{k.num(last)},{k.num(y)} H{k.num(end_x)}", line="#fffaf0", width=3, stroke_dasharray="6 6")]
    for i in range(25):
        x = x0 + (last - x0) * i / 24
        r = 8 if i in (0, 24) else 6
        parts.append(k.circle(x, y, r, fill=green[0], line=green[3], width=2.2))
        if r == 8:
            parts.append(k.path(f"M{k.num(x - 3.5)},{k.num(y)} l2.5,3 l4.5,-5.5", line=k.WHITE, width=2.2))
    parts.append(k.circle(end_x, y, 20, fill=icons.GOLD[2], line=icons.GOLD[3]))
    parts.append(s.star(end_x, y, 15, width=2.2))
    texts = TEXTS[lang]
    parts.append(t.line(x0, y + 30, texts["stop1"], 16 if lang == "en" else 18, lang, fill=SOFT))
    parts.append(t.line(last, y + 30, "25", 16, "en", fill=SOFT))
    parts.append(t.line(end_x, y + 38, texts["end"], 18 if lang == "en" else 20, lang, fill=INK))
    # The little car at the last stop, about to drive off the end of the line.
    return "".join(parts)


def info(lang):
    texts = TEXTS[lang]
    defs, body, (px, py, pw, ph) = b.frame(FX, FY, FW, FH, "blue", f"infoFrame{lang}")
    parts = [body]
    lx, ly = at(*LIFE)
    parts.append(ticket(lx, ly, 128, 36))

    # The station's name plate.
    blue = controls.tone("blue")
    plate_x0, plate_x1 = lx + 90, W - 110
    pcx = (plate_x0 + plate_x1) / 2
    pdefs, pbody = s.board(plate_x0, py + 14, plate_x1 - plate_x0, 124, "blue", ident=f"namePlate{lang}", r=16, lip=6)
    defs += pdefs
    parts.append(pbody)
    name, name_lang = texts["name"]
    under, under_lang = texts["under"]
    size = t.fit(name, name_lang, plate_x1 - plate_x0 - 60, 74 if name_lang == "zh" else 50)
    parts.append(t.heavy(pcx, py + 62, name, size, name_lang, fill=k.WHITE, outline=blue[3],
                         outline_width=7, letter_spacing="10" if name_lang == "zh" else None))
    usize = t.fit(under, under_lang, plate_x1 - plate_x0 - 80, 24 if under_lang == "en" else 28)
    parts.append(t.line(pcx, py + 112, under, usize, under_lang, fill="#e4f4ff"))
    # Pillars of the sign either side of the plate.
    for x in (plate_x0 - 16, plate_x1 + 16):
        parts.append(k.circle(x, py + 74, 7, fill=blue[1], line=blue[3], width=2))

    # The route, the cheer.
    parts.append(route(px + 70, px + pw - 70, py + 196, lang))
    red = k.tone("red")
    csize = t.fit(texts["cheer"], lang, pw - 120, 36 if lang == "zh" else 30)
    parts.append(t.heavy(W / 2, py + 282, texts["cheer"], csize, lang, fill=red[0], outline=red[3], outline_width=5))
    lsize = t.fit(texts["line2"], lang, pw - 140, 24 if lang == "zh" else 22)
    parts.append(t.line(W / 2, py + 330, texts["line2"], lsize, lang, fill=INK))
    for sx in (px + 50, px + pw - 50):
        parts.append(s.star(sx, py + 282, 12, width=2.2))

    # The bottom: the stop before, on a station's direction sign pointing back down the line (an
    # arrow-shaped plate on two posts, bolts, no lip or glint), so it reads as a sign, not as a
    # field to type in nor as a button beside the real one.
    bar_y = at(*NEXT)[1]
    bw = pw * 0.52
    x0, x1 = px + 20, px + 20 + bw
    tip = 26
    for postx in (x0 + tip + 40, x1 - 40):
        parts.append(k.rect(postx - 5, bar_y + 8, 10, 30, rx=2, fill=blue[2], line=blue[3], width=2))
    plate = (f"M{k.num(x0)},{k.num(bar_y)} L{k.num(x0 + tip)},{k.num(bar_y - 20)} H{k.num(x1)} "
             f"V{k.num(bar_y + 20)} H{k.num(x0 + tip)} Z")
    parts.append(k.path(plate, fill=blue[2], line=blue[3], width=2.5, transform="translate(0,3)"))
    parts.append(k.path(plate, fill=blue[0], line=blue[3], width=2.5))
    for bx in (x0 + tip + 8, x1 - 10):
        parts.append(k.circle(bx, bar_y, 3, fill="#e4f4ff", line=blue[3], width=1.2))
    psize = t.fit(texts["prev"], lang, bw - tip - 40, 22 if lang == "zh" else 19)
    parts.append(t.line((x0 + tip + x1) / 2, bar_y, texts["prev"], psize, lang, fill=k.WHITE))
    return k.document(W, H, "".join(parts), defs)


def next_station(lang, pressed):
    label = "下一站" if lang == "zh" else "Next Stop"
    ident = f"nextStation{lang}{int(pressed)}"

    def arrow(cx, cy, sz, c):
        return icons.draw("next", cx, cy, sz, c)
    return s.label_button(180, 68, "green", label, lang, pressed, ident, icon=arrow)


k.main({
    "terminate-info.png": lambda: info("zh"),
    "terminate-info_en.png": lambda: info("en"),
    "nextStation-1.png": lambda: next_station("zh", False),
    "nextStation-2.png": lambda: next_station("zh", True),
    "nextStation_1_en.png": lambda: next_station("en", False),
    "nextStation_2_en.png": lambda: next_station("en", True),
})
