"""People and hands: the driver standing on foot (the lack-of-coins dialog's figure), a pointing
hand and a phone (the guide's pictures). Same hand as the car: flat fills, light from the top left,
soft dark outlines, and the driver's blue cap.
"""

import math

import artkit as k

SKIN = ("#ffd7b0", "#ffe6cc", "#f2bb8c", "#b9825a")
CAP = ("#5b6cff", "#8a96ff", "#4453d6", "#33409e")
SHIRT = k.tone("car")
JEANS = ("#4d6fb8", "#7190d4", "#3b5796", "#26396a")
SHOE = ("#454b57", "#656c7a", "#30343d", "#23262d")
POCKET = ("#ffffff", "#ffffff", "#e4e8ee", "#7d8592")


def limb(points, tone_name_or_tone, width, line_width=k.LINE):
    """A thick round stroke along points with a soft outline: an arm or a leg."""
    fill, hi, shade, line = tone_name_or_tone
    d = k.smooth(points, closed=False, tension=0.5).d() if len(points) > 2 else k.poly(points, closed=False).d()
    return k.path(d, line=line, width=width + 2 * line_width) + k.path(d, line=fill, width=width)


def driver(pose, ident):
    """The driver on foot, shrugging at an empty pocket. pose 0: hands on the pockets turned
    out; 1: a shrug; 2: the full shrug, head tilted, a moth escaping. 120 x 150."""
    w, h = 120, 150
    lift = (0, 4, 7)[pose]            # shoulders rise with the shrug
    tilt = (0, -4, -9)[pose]
    cx = 60
    hip_y = 106
    sh_y = 74 - lift
    parts = []
    # Legs and shoes.
    for side in (-1, 1):
        parts.append(limb([(cx + side * 11, hip_y - 2), (cx + side * 12, 136)], JEANS, 15))
        sx = cx + side * 13
        heel, toe = sx - side * 8, sx + side * 13
        parts.append(k.path(f"M{k.num(heel)},145 L{k.num(heel)},139 Q{k.num(heel)},134 {k.num(sx)},134 "
                            f"Q{k.num(toe)},135 {k.num(toe)},145 Z", fill=SHOE[0], line=SHOE[3], width=2.5))
    # Hips (jeans) and the two pockets turned out, hanging like white flags.
    parts.append(k.rect(cx - 21, hip_y - 14, 42, 22, rx=8, fill=JEANS[0], line=JEANS[3], width=2.5))
    flap = (0, 3, 6)[pose]
    for side in (-1, 1):
        px = cx + side * 20
        d = (f"M{k.num(px - 7)},{k.num(hip_y - 8)} L{k.num(px + 7)},{k.num(hip_y - 8)} "
             f"L{k.num(px + 5 + side * flap)},{k.num(hip_y + 10)} Q{k.num(px + side * flap)},{k.num(hip_y + 15)} "
             f"{k.num(px - 5 + side * flap)},{k.num(hip_y + 10)} Z")
        parts.append(k.path(d, fill=POCKET[0], line=POCKET[3], width=2))
    # Torso.
    torso = k.Path().M(cx - 20, hip_y - 10).C((cx - 24, sh_y + 18), (cx - 24, sh_y + 2), (cx - 14, sh_y))
    torso.L(cx + 14, sh_y).C((cx + 24, sh_y + 2), (cx + 24, sh_y + 18), (cx + 20, hip_y - 10)).Z()
    parts.append(k.path(torso.d(), fill=SHIRT[0], line=SHIRT[3]))
    parts.append(k.path(f"M{k.num(cx - 14)},{k.num(sh_y + 8)} Q{k.num(cx - 16)},{k.num(sh_y + 18)} "
                        f"{k.num(cx - 15)},{k.num(hip_y - 14)}", line=SHIRT[1], width=4))
    # Arms: hands at the pockets, then lifted, palms up, out to the sides.
    for side in (-1, 1):
        shoulder = (cx + side * 17, sh_y + 6)
        if pose == 0:
            pts = [shoulder, (cx + side * 27, sh_y + 22), (cx + side * 23, hip_y - 8)]
        elif pose == 1:
            pts = [shoulder, (cx + side * 32, sh_y + 18), (cx + side * 42, sh_y + 2)]
        else:
            pts = [shoulder, (cx + side * 34, sh_y + 14), (cx + side * 46, sh_y - 8)]
        parts.append(limb(pts, SHIRT, 10))
        hx, hy = pts[-1]
        if pose == 0:
            parts.append(k.circle(hx, hy, 6.5, fill=SKIN[0], line=SKIN[3], width=2.2))
        else:
            # An open palm turned up and out: a flat mitten.
            parts.append(k.ellipse(hx + side * 2, hy - 1, 8.5, 5.5, fill=SKIN[0], line=SKIN[3], width=2.2,
                                   transform=f"rotate({side * -25} {k.num(hx + side * 2)} {k.num(hy - 1)})"))
    # Head, tilted as the shrug grows.
    hx, hy = cx, sh_y - 26 + lift * 0.6
    head = [k.circle(hx, hy, 25, fill=SKIN[0], line=SKIN[3]),
            k.ellipse(hx - 9, hy - 9, 6, 3.5, fill=SKIN[1], transform=f"rotate(-30 {k.num(hx - 9)} {k.num(hy - 9)})")]
    # The cap, visor to the right like the driver in the car.
    cap = k.Path().M(hx - 25, hy - 4).C((hx - 25, hy - 30), (hx + 25, hy - 30), (hx + 25, hy - 4)).Z()
    head.append(k.path(cap.d(), fill=CAP[0], line=CAP[3]))
    head.append(k.path(f"M{k.num(hx + 8)},{k.num(hy - 5)} Q{k.num(hx + 26)},{k.num(hy - 9)} "
                       f"{k.num(hx + 36)},{k.num(hy - 3)} "
                       f"Q{k.num(hx + 24)},{k.num(hy + 1)} {k.num(hx + 8)},{k.num(hy - 1)} "
                       f"Z", fill=CAP[2], line=CAP[3], width=2.4))
    head.append(k.circle(hx - 4, hy - 22, 3.5, fill=CAP[1], line=CAP[3], width=1.5))
    # A worried face: brows up in the middle, a wobbly mouth, a drop of sweat.
    ink = k.INK
    for side in (-1, 1):
        ex = hx + side * 9
        head.append(k.ellipse(ex, hy + 6, 3, 3.6, fill=ink))
        head.append(k.circle(ex + 1, hy + 4.8, 1, fill=k.WHITE))
        head.append(k.path(f"M{k.num(ex - side * 5)},{k.num(hy - 1 - (pose * 0.6))} "
                           f"L{k.num(ex + side * 4)},{k.num(hy + 1.5)}",
                           line=ink, width=2))
    mouth_open = (2, 3.5, 4.5)[pose]
    head.append(k.path(f"M{k.num(hx - 6)},{k.num(hy + 16)} Q{k.num(hx - 3)},{k.num(hy + 16 - mouth_open)} {k.num(hx)},"
                       f"{k.num(hy + 16)} Q{k.num(hx + 3)},{k.num(hy + 16 + mouth_open * 0.4)} "
                       f"{k.num(hx + 6)},{k.num(hy + 15)}",
                       line=ink, width=2))
    for side in (-1, 1):
        head.append(k.ellipse(hx + side * 16, hy + 12, 4.5, 2.6, fill=k.BLUSH, opacity="0.7"))
    drop_y = hy - 4 + pose * 2
    head.append(k.path(f"M{k.num(hx - 27)},{k.num(drop_y - 7)} "
                       f"q5,8 0,11 q-5,-3 0,-11 Z", fill="#9fd8f5", line="#3f6f8c",
                       width=1.4))
    parts.append(k.group("".join(head), transform=f"rotate({tilt} {k.num(hx)} {k.num(sh_y)})"))
    # At the top of the shrug a moth flutters out of an empty pocket.
    if pose == 2:
        mx, my = cx + 36, hip_y - 2
        for a in (-35, 35):
            parts.append(k.ellipse(mx + (a / 35) * 4, my, 5, 3.4, fill="#ece6d8", line="#8a8272", width=1.2,
                                   transform=f"rotate({a} {k.num(mx + (a / 35) * 4)} {k.num(my)})"))
        parts.append(k.path(f"M{k.num(mx - 16)},{k.num(my + 10)} q6,-8 12,-6", line="#8a8272", width=1.2,
                            stroke_dasharray="2 3"))
    if pose == 1:
        parts.append(k.path(f"M{k.num(cx + 26)},{k.num(hip_y + 10)} l4,3 M{k.num(cx - 26)},{k.num(hip_y + 10)} l-4,3",
                            line="#8a8272", width=1.6))
    return k.document(w, h, "".join(parts))


def hand(x, y, s=1.0, angle=0.0, tap=False):
    """A pointing hand whose fingertip is at (x, y), the arm coming from below right (turned by
    angle). With tap, rings spread from the fingertip."""
    fill, hi, shade, line = SKIN
    g = []
    # Drawn with the fingertip at the origin, pointing up, then placed.
    g.append(k.path("M-7,4 C-7,-4 7,-4 7,4 L7,30 L15,27 C22,25 26,30 24,36 L20,62 C18,72 10,78 0,78 "
                    "L-12,78 C-20,78 -26,72 -26,64 L-26,40 C-26,34 -20,32 -16,34 L-16,40 L-7,40 Z",
                    fill=fill, line=line, width=2.6))
    g.append(k.path("M7,34 L7,44 M15,30 L15,46", line=shade, width=2))
    g.append(k.path("M-3,6 L-3,26", line=hi, width=3))
    g.append(k.rect(-28, 76, 32, 22, rx=6, fill="#4fb6ff", line="#1d5a8c", width=2.6))
    body = k.group("".join(g), transform=f"translate({k.num(x)},{k.num(y)}) rotate({k.num(angle)}) scale({s})")
    rings = ""
    if tap:
        for r, o in ((10, "0.9"), (18, "0.55"), (26, "0.3")):
            rings += k.circle(x, y, r * s, line="#ff8a3d", width=3, opacity=o)
    return rings + body


def phone(cx, cy, w, h, angle=0.0, screen_body="", ident="phone"):
    """A phone held flat (landscape), turned by angle about its centre; screen_body is drawn on its
    screen in the phone's own coordinates (origin at the screen's top-left)."""
    x0, y0 = cx - w / 2, cy - h / 2
    sx, sy, sw, sh = x0 + 10, y0 + 7, w - 20, h - 14
    parts = [k.rect(x0 + 3, y0 + 5, w, h, rx=14, fill="#1c2330", opacity="0.2"),
             k.rect(x0, y0, w, h, rx=14, fill="#3a4657", line="#1f2630", width=3),
             k.rect(sx, sy, sw, sh, rx=5, fill="#bfe8fb"),
             k.group(screen_body, transform=f"translate({k.num(sx)},{k.num(sy)})",
                     clip_path=f"url(#{ident})"),
             k.rect(sx, sy, sw, sh, rx=5, line="#1f2630", width=1.5),
             k.circle(x0 + w - 5, cy, 2.2, fill="#5c6b80")]
    defs = k.clip(ident, k.rect(0, 0, sw, sh, rx=5))
    return defs, k.group("".join(parts), transform=f"rotate({k.num(angle)} {k.num(cx)} {k.num(cy)})")


def motion_marks(cx, cy, r, a0, a1, colour="#ff8a3d"):
    """Two curved strokes around a point, showing something rocking between angles a0 and a1."""
    out = []
    for rr in (r, r + 10):
        t0, t1 = math.radians(a0), math.radians(a1)
        x0, y0 = cx + rr * math.cos(t0), cy + rr * math.sin(t0)
        x1, y1 = cx + rr * math.cos(t1), cy + rr * math.sin(t1)
        out.append(f'<path d="M{k.num(x0)},{k.num(y0)} A{k.num(rr)},{k.num(rr)} 0 0 1 {k.num(x1)},{k.num(y1)}" '
                   f'fill="none" stroke="{colour}" stroke-width="3.5" stroke-linecap="round"/>')
    return "".join(out)
