"""The car: one drawing for the standing car, the two drive frames and the eight crash frames.

Every picture is 220 x 118 and faces right (rear at the left edge, front at the right edge); the
crash frames are played on the car sprite in place, so they keep the size and the wheel line.
The wheels sit on image row 103.5, which is the road line when the car stands at (-316, -123).
Damage is drawn by bending the same outlines through a function, so the wrecked car is visibly the
car the player drove.
"""

import math

import artkit as k

W, H = 220, 118
ROAD = 103.5          # image row of the road surface
WHEEL_R = 19.5
WHEEL_Y = ROAD - WHEEL_R + 4.5
REAR_WHEEL, FRONT_WHEEL = 54, 166


def arc(p, cx, cy, r, a0, a1):
    """Append an arc (degrees, y down, clockwise for a1 > a0) to path p as cubic pieces."""
    steps = max(1, int(math.ceil(abs(a1 - a0) / 45)))
    da = (a1 - a0) / steps
    for i in range(steps):
        t0 = math.radians(a0 + da * i)
        t1 = math.radians(a0 + da * (i + 1))
        kk = 4 / 3 * math.tan((t1 - t0) / 4)
        p0 = (cx + r * math.cos(t0), cy + r * math.sin(t0))
        p3 = (cx + r * math.cos(t1), cy + r * math.sin(t1))
        c1 = (p0[0] - kk * r * math.sin(t0), p0[1] + kk * r * math.cos(t0))
        c2 = (p3[0] + kk * r * math.sin(t1), p3[1] - kk * r * math.cos(t1))
        p.C(c1, c2, p3)
    return p


def body_outline():
    arch = WHEEL_R + 5.5
    base = 90
    p = k.Path().M(14, base)
    p.C((8, base), (5, 84), (5, 76))          # rear face
    p.L(5, 62).C((5, 54), (9, 50), (17, 49))  # rear corner
    p.L(40, 47)                                # boot lid
    p.C((46, 34), (56, 18), (66, 13))          # rear window slope
    p.C((76, 9), (120, 8), (132, 11))          # roof
    p.C((146, 16), (160, 34), (170, 46))       # windscreen
    p.C((186, 48), (202, 50), (209, 54))       # bonnet
    p.C((214, 58), (215, 66), (215, 72))       # nose
    p.L(215, 80).C((215, 86), (212, base), (206, base))
    p.L(FRONT_WHEEL + arch, base)
    arc(p, FRONT_WHEEL, base, arch, 0, -180)
    p.L(REAR_WHEEL + arch, base)
    arc(p, REAR_WHEEL, base, arch, 0, -180)
    p.L(14, base)
    return p.Z()


def windows():
    rear = k.Path().M(48, 46).C((54, 32), (62, 22), (70, 19)).C((78, 16), (90, 15), (97, 15)).L(97, 46).Z()
    front = k.Path().M(105, 15).C((114, 15), (124, 15), (130, 17)).C((141, 21), (152, 34), (160, 46)) \
        .L(105, 46).Z()
    return rear, front


def star(cx, cy, r, turn=0):
    pts = []
    for i in range(10):
        a = math.radians(turn + i * 36 - 90)
        rr = r if i % 2 == 0 else r * 0.48
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    fill, hi, shade, line = k.tone("lamp")
    return k.path(k.poly(pts).d(), fill=fill, line=line, width=2)


def wheel(cx, cy, angle, squash=1.0, tilt=0.0):
    tyre = k.tone("tyre")
    hub = k.tone("hub")
    r = WHEEL_R
    parts = [k.ellipse(0, 0, r, r * squash, fill=tyre[0], line=tyre[3]),
             k.ellipse(-r * 0.2, -r * 0.25 * squash, r * 0.55, r * 0.35 * squash, fill=tyre[1], opacity="0.5"),
             k.ellipse(0, 0, r * 0.52, r * 0.52 * squash, fill=hub[0], line=hub[3], width=k.DETAIL)]
    for i in range(4):
        a = math.radians(angle + i * 90)
        parts.append(k.circle(r * 0.3 * math.cos(a), r * 0.3 * squash * math.sin(a), 2.0, fill=hub[3]))
    parts.append(k.circle(0, 0, 2.4, fill=hub[2]))
    return k.group(*parts, transform=f"translate({k.num(cx)},{k.num(cy)}) rotate({k.num(tilt)})")


def face(hx, hy, mood):
    """The driver's eye and mouth, looking ahead (to the right)."""
    ink = k.INK
    if mood == "dizzy":
        eye = k.path(f"M{k.num(hx + 4)},{k.num(hy - 1)} L{k.num(hx + 8)},{k.num(hy + 3)} M{k.num(hx + 8)},"
                     f"{k.num(hy - 1)} L{k.num(hx + 4)},{k.num(hy + 3)}", line=ink, width=1.5)
        mouth = k.path(f"M{k.num(hx + 2)},{k.num(hy + 8)} Q{k.num(hx + 5)},{k.num(hy + 6)} {k.num(hx + 7)},"
                       f"{k.num(hy + 8)} T{k.num(hx + 11)},{k.num(hy + 8)}", line=ink, width=1.5)
    elif mood == "shock":
        eye = k.circle(hx + 6, hy + 1, 2.4, fill=k.WHITE, line=ink, width=1.3)
        mouth = k.ellipse(hx + 7, hy + 8, 2.2, 2.8, fill=ink)
    else:
        eye = k.circle(hx + 6, hy + 1, 1.9, fill=ink)
        mouth = k.path(f"M{k.num(hx + 3)},{k.num(hy + 7)} Q{k.num(hx + 7)},{k.num(hy + 10)} "
                       f"{k.num(hx + 10)},{k.num(hy + 6)}", line=ink, width=1.6)
    return eye + mouth


def crack_lines(points_list, colour="#ffffff", width=1.6):
    return "".join(k.path(k.poly(pts, closed=False).d(), line=colour, width=width) for pts in points_list)


def draw(**kw):
    """The car as a whole picture; see parts() for the arguments."""
    defs, body = parts(**kw)
    return k.document(W, H, body, defs)


def parts(angle=0.0, bob=0.0, bend=None, extras=None, wheels=None, broken_lamp=None, driver="happy",
          ident="car"):
    """The car's SVG as (defs, body). bend maps image points (after the bob); extras(f) returns
    (defs, body) drawn on top, given the same point map; wheels overrides the wheel placement with
    [(x, y, squash, tilt), ...] in final picture coordinates; driver is "happy", "shock" or "dizzy"."""
    def f(x, y):
        y += bob if y < WHEEL_Y else 0
        return bend(x, y) if bend else (x, y)

    def bent(p):
        return (p.flattened() if bend else p).mapped(f)

    car = k.tone("car")
    glass = k.tone("glass")
    lamp = k.tone("lamp")
    tail = k.tone("taillamp")
    chrome = k.tone("chrome")
    outline = bent(body_outline())
    rear_w, front_w = windows()
    out = []
    defs = [k.clip(f"{ident}Body", k.path(outline.d()))]

    if wheels is None:
        wheels = [f(REAR_WHEEL, WHEEL_Y) + (1.0, 0.0), f(FRONT_WHEEL, WHEEL_Y) + (1.0, 0.0)]
    for x, y, squash, tilt in wheels:
        out.append(wheel(x, y, angle, squash, tilt))
    # Exhaust pipe behind the rear bumper.
    ex = k.Path().M(1, 85).L(9, 85).L(9, 90).L(1, 90).Z().mapped(f)
    out.append(k.path(ex.d(), fill=chrome[2], line=chrome[3], width=k.DETAIL))

    out.append(k.path(outline.d(), fill=car[0], line=car[3]))
    # Shade along the bottom, light along the shoulder: the same light from the top left everywhere.
    shade = k.Path().M(0, 76).L(220, 76).L(220, 118).L(0, 118).Z().mapped(f)
    shoulder = k.Path().M(12, 54).C((40, 51), (170, 50), (206, 57)).L(206, 62) \
        .C((170, 57), (40, 58), (12, 61)).Z().mapped(f)
    roof_light = k.Path().M(72, 15).C((84, 12), (116, 11), (126, 13)).L(124, 16) \
        .C((110, 14), (86, 15), (74, 18)).Z().mapped(f)
    out.append(k.group(k.path(shade.d(), fill=car[2]), k.path(shoulder.d(), fill=car[1]),
                         k.path(roof_light.d(), fill=car[1]), clip_path=f"url(#{ident}Body)"))
    out.append(k.path(outline.d(), line=car[3]))

    # Windows with a driver looking ahead and a glint.
    for i, win in enumerate((rear_w, front_w)):
        w = bent(win)
        cid = f"{ident}Win{i}"
        defs.append(k.clip(cid, k.path(w.d())))
        inner = [k.path(w.d(), fill=glass[0])]
        if i == 1:
            hx, hy = f(124, 36)
            inner.append(k.circle(hx, hy + 2, 12, fill="#ffd7b0", line="#b9825a", width=k.DETAIL))
            inner.append(k.path(f"M{k.num(hx - 12)},{k.num(hy - 3)} Q{k.num(hx)},{k.num(hy - 19)} "
                                f"{k.num(hx + 12)},{k.num(hy - 3)} Z", fill="#5b6cff", line="#33409e",
                                width=k.DETAIL))
            inner.append(face(hx, hy, driver))
        gx0, gy0 = f((60, 142)[i], 46)
        gx1, gy1 = f((80, 162)[i], 14)
        inner.append(k.path(f"M{k.num(gx0)},{k.num(gy0)} L{k.num(gx1)},{k.num(gy1)} L{k.num(gx1 + 9)},"
                            f"{k.num(gy1)} L{k.num(gx0 + 9)},{k.num(gy0)} Z", fill=glass[1], opacity="0.8"))
        out.append(k.group(*inner, clip_path=f"url(#{cid})"))
        out.append(k.path(w.d(), line=glass[3], width=k.DETAIL))

    # Door seam and handle.
    seam = k.Path().M(101, 47).L(101, 86).mapped(f)
    out.append(k.path(seam.d(), line=car[3], width=k.DETAIL, opacity="0.7"))
    handle = k.Path().M(110, 58).L(122, 58).mapped(f)
    out.append(k.path(handle.d(), line=car[3], width=3.4))

    # Lamps and bumpers.
    head = k.Path().M(203, 58).C((209, 58), (213, 62), (213, 67)).L(205, 68).C((202, 66), (201, 60), (203, 58)).Z()
    tl = k.Path().M(6, 58).L(13, 58).C((14, 61), (14, 66), (13, 69)).L(6, 69).Z()
    for shape, t, broken in ((head, lamp, broken_lamp == "front"), (tl, tail, broken_lamp == "rear")):
        fill = "#9aa3ad" if broken else t[0]
        out.append(k.path(bent(shape).d(), fill=fill, line=t[3], width=k.DETAIL))
    for bx0, bx1 in ((192, 218), (2, 26)):
        b = k.Path().M(bx0 + 3, 79).L(bx1 - 3, 79).C((bx1, 79), (bx1, 86), (bx1 - 3, 86)).L(bx0 + 3, 86) \
            .C((bx0, 86), (bx0, 79), (bx0 + 3, 79)).Z().mapped(f)
        out.append(k.path(b.d(), fill=chrome[0], line=chrome[3], width=k.DETAIL))

    if extras:
        extra_defs, extra_body = extras(f)
        defs.append(extra_defs)
        out.append(extra_body)
    return "".join(defs), "".join(out)
