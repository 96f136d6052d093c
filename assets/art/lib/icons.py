"""Pictograms for buttons: each is drawn in one colour inside a square of side s centred on
(cx, cy), with round joins and ends, so that any of them can sit on any button face.

    icons.draw("home", 40, 30, 32, "#ffffff")

A few carry a second colour of their own (the coin's gold, the bulb's glow); those take it from
ACCENTS. `names()` lists every pictogram.
"""

import math

import artkit as k

GOLD = ("#ffd23f", "#fff0a6", "#f2a81e", "#9a6412")   # fill, light, shade, line of a coin

_ICONS = {}


def _icon(fn):
    _ICONS[fn.__name__.rstrip("_")] = fn
    return fn


def names():
    return sorted(_ICONS)


def draw(name, cx, cy, s, colour):
    if name not in _ICONS:
        raise ValueError(f"unknown pictogram {name}")
    return _ICONS[name](cx, cy, s, colour)


def _pts(cx, cy, s, pts):
    """Points given in a unit square (-0.5..0.5) as picture points."""
    return [(cx + x * s, cy + y * s) for x, y in pts]


def _poly(cx, cy, s, pts, closed=True):
    return k.poly(_pts(cx, cy, s, pts), closed).d()


def _line(cx, cy, s, pts, colour, w):
    return k.path(_poly(cx, cy, s, pts, False), line=colour, width=w * s)


def coin(cx, cy, r, face=GOLD, mark=True):
    """A gold coin of radius r (not a pictogram: it is always gold)."""
    fill, hi, shade, line = face
    lw = max(1.5, r * 0.16)
    parts = [k.circle(cx, cy, r, fill=shade, line=line, width=lw),
             k.circle(cx - r * 0.06, cy - r * 0.08, r * 0.8, fill=fill),
             k.circle(cx, cy, r * 0.58, line=shade, width=max(1.0, r * 0.1))]
    if mark:
        # A raised star in the middle, catching the light.
        pts = []
        for i in range(10):
            a = math.radians(i * 36 - 90)
            rr = r * (0.36 if i % 2 == 0 else 0.16)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        parts.append(k.path(k.poly(pts).d(), fill=shade))
    parts.append(k.path(f"M{k.num(cx - r * 0.62)},{k.num(cy - r * 0.1)} A{k.num(r * 0.62)},{k.num(r * 0.62)} 0 0 1 "
                        f"{k.num(cx - r * 0.1)},{k.num(cy - r * 0.62)}", line=hi, width=max(1.2, r * 0.14)))
    return "".join(parts)


@_icon
def home(cx, cy, s, c):
    roof = _poly(cx, cy, s, [(-0.46, -0.02), (0, -0.42), (0.46, -0.02)], False)
    body = _poly(cx, cy, s, [(-0.32, -0.1), (-0.32, 0.42), (0.32, 0.42), (0.32, -0.1)], False)
    door = k.rect(cx - 0.09 * s, cy + 0.14 * s, 0.18 * s, 0.28 * s, rx=0.06 * s, fill=c)
    return (k.path(roof, line=c, width=0.14 * s) + k.path(body, line=c, width=0.12 * s)
            + k.rect(cx + 0.16 * s, cy - 0.38 * s, 0.1 * s, 0.2 * s, fill=c) + door)


@_icon
def levels(cx, cy, s, c):
    """The level map: a grid of nine tiles."""
    parts = []
    t = 0.24
    for i in range(3):
        for j in range(3):
            x = cx + (i - 1) * 0.33 * s - t * s / 2
            y = cy + (j - 1) * 0.33 * s - t * s / 2
            parts.append(k.rect(x, y, t * s, t * s, rx=0.06 * s, fill=c))
    return "".join(parts)


@_icon
def music(cx, cy, s, c):
    stems = _poly(cx, cy, s, [(-0.16, 0.26), (-0.16, -0.34), (0.34, -0.44), (0.34, 0.16)], False)
    beam = _poly(cx, cy, s, [(-0.16, -0.2), (0.34, -0.3)], False)
    return (k.path(stems, line=c, width=0.1 * s) + k.path(beam, line=c, width=0.12 * s)
            + k.ellipse(cx - 0.28 * s, cy + 0.28 * s, 0.15 * s, 0.12 * s, fill=c,
                        transform=f"rotate(-20 {k.num(cx - 0.28 * s)} {k.num(cy + 0.28 * s)})")
            + k.ellipse(cx + 0.22 * s, cy + 0.18 * s, 0.15 * s, 0.12 * s, fill=c,
                        transform=f"rotate(-20 {k.num(cx + 0.22 * s)} {k.num(cy + 0.18 * s)})"))


@_icon
def restart(cx, cy, s, c):
    """A circular arrow, most of a turn, clockwise."""
    r = 0.3 * s
    a0, a1 = math.radians(-70), math.radians(205)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    arc = f"M{k.num(x1)},{k.num(y1)} A{k.num(r)},{k.num(r)} 0 1 0 {k.num(x0)},{k.num(y0)}"
    # The head at (x0, y0), pointing along the turn (clockwise on screen: angle increasing).
    tx, ty = -math.sin(a0), math.cos(a0)
    nx, ny = math.cos(a0), math.sin(a0)
    tip = (x0 + tx * 0.2 * s, y0 + ty * 0.2 * s)
    b1 = (x0 + nx * 0.17 * s - tx * 0.02 * s, y0 + ny * 0.17 * s - ty * 0.02 * s)
    b2 = (x0 - nx * 0.17 * s - tx * 0.02 * s, y0 - ny * 0.17 * s - ty * 0.02 * s)
    return k.path(arc, line=c, width=0.13 * s) + k.path(k.poly([tip, b1, b2]).d(), fill=c, line=c, width=0.06 * s)


@_icon
def next_(cx, cy, s, c):
    tri = _poly(cx, cy, s, [(-0.3, -0.36), (0.22, 0), (-0.3, 0.36)])
    return k.path(tri, fill=c, line=c, width=0.12 * s) + k.rect(cx + 0.24 * s, cy - 0.36 * s, 0.13 * s,
                                                               0.72 * s, rx=0.06 * s, fill=c)


@_icon
def back(cx, cy, s, c):
    return (_line(cx, cy, s, [(0.4, 0.02), (-0.34, 0.02)], c, 0.16)
            + _line(cx, cy, s, [(-0.02, -0.34), (-0.38, 0.02), (-0.02, 0.38)], c, 0.16))


@_icon
def pause(cx, cy, s, c):
    return (k.rect(cx - 0.3 * s, cy - 0.36 * s, 0.2 * s, 0.72 * s, rx=0.07 * s, fill=c)
            + k.rect(cx + 0.1 * s, cy - 0.36 * s, 0.2 * s, 0.72 * s, rx=0.07 * s, fill=c))


@_icon
def play(cx, cy, s, c):
    return k.path(_poly(cx, cy, s, [(-0.26, -0.38), (0.38, 0), (-0.26, 0.38)]), fill=c, line=c, width=0.14 * s)


@_icon
def skip(cx, cy, s, c):
    """Fast forward to a bar: skip the level."""
    a = _poly(cx, cy, s, [(-0.44, -0.32), (-0.06, 0), (-0.44, 0.32)])
    b = _poly(cx, cy, s, [(-0.08, -0.32), (0.3, 0), (-0.08, 0.32)])
    return (k.path(a, fill=c, line=c, width=0.1 * s) + k.path(b, fill=c, line=c, width=0.1 * s)
            + k.rect(cx + 0.3 * s, cy - 0.34 * s, 0.12 * s, 0.68 * s, rx=0.05 * s, fill=c))


@_icon
def bulb(cx, cy, s, c):
    glass = k.Path().M(cx - 0.12 * s, cy + 0.16 * s)
    glass.C((cx - 0.14 * s, cy + 0.02 * s), (cx - 0.3 * s, cy - 0.04 * s), (cx - 0.3 * s, cy - 0.18 * s))
    glass.C((cx - 0.3 * s, cy - 0.36 * s), (cx - 0.16 * s, cy - 0.46 * s), (cx, cy - 0.46 * s))
    glass.C((cx + 0.16 * s, cy - 0.46 * s), (cx + 0.3 * s, cy - 0.36 * s), (cx + 0.3 * s, cy - 0.18 * s))
    glass.C((cx + 0.3 * s, cy - 0.04 * s), (cx + 0.14 * s, cy + 0.02 * s), (cx + 0.12 * s, cy + 0.16 * s)).Z()
    lamp = k.tone("lamp")
    parts = [k.path(glass.d(), fill=lamp[0], line=c, width=0.08 * s),
             k.path(f"M{k.num(cx - 0.14 * s)},{k.num(cy - 0.24 * s)} Q{k.num(cx - 0.12 * s)},{k.num(cy - 0.36 * s)} "
                    f"{k.num(cx)},{k.num(cy - 0.37 * s)}", line=k.WHITE, width=0.06 * s),
             k.rect(cx - 0.13 * s, cy + 0.2 * s, 0.26 * s, 0.09 * s, rx=0.04 * s, fill=c),
             k.rect(cx - 0.1 * s, cy + 0.32 * s, 0.2 * s, 0.09 * s, rx=0.04 * s, fill=c)]
    for a in (-150, -115, -65, -30):
        t = math.radians(a)
        parts.append(k.path(f"M{k.num(cx + 0.38 * s * math.cos(t))},{k.num(cy - 0.18 * s + 0.38 * s * math.sin(t))} "
                            f"L{k.num(cx + 0.5 * s * math.cos(t))},{k.num(cy - 0.18 * s + 0.5 * s * math.sin(t))}",
                            line=c, width=0.07 * s))
    return "".join(parts)


@_icon
def noads(cx, cy, s, c):
    """"AD" in a ring with a slash: no more advertisements."""
    r = 0.42 * s
    text = k.text(cx, cy + 0.145 * s, "AD", 0.42 * s, "en", fill=c, stroke=c, stroke_width=0.025 * s)
    slash = _line(cx, cy, s, [(-0.3, 0.3), (0.3, -0.3)], c, 0.1)
    return k.circle(cx, cy, r, line=c, width=0.1 * s) + text + slash


@_icon
def coins(cx, cy, s, c):
    """A coin with a plus: more coins."""
    return (coin(cx - 0.06 * s, cy + 0.04 * s, 0.34 * s)
            + k.circle(cx + 0.28 * s, cy - 0.26 * s, 0.17 * s, fill=c)
            + _line(cx, cy, s, [(0.2, -0.26), (0.36, -0.26)], k.tone("green")[2], 0.07)
            + _line(cx, cy, s, [(0.28, -0.34), (0.28, -0.18)], k.tone("green")[2], 0.07))


@_icon
def book(cx, cy, s, c):
    left = _poly(cx, cy, s, [(-0.02, -0.3), (-0.2, -0.38), (-0.44, -0.34), (-0.44, 0.32), (-0.2, 0.28),
                             (-0.02, 0.36)])
    right = _poly(cx, cy, s, [(0.02, -0.3), (0.2, -0.38), (0.44, -0.34), (0.44, 0.32), (0.2, 0.28),
                              (0.02, 0.36)])
    return (k.path(left, fill=c, line=c, width=0.06 * s) + k.path(right, fill=c, line=c, width=0.06 * s)
            + k.text(cx + 0.23 * s, cy + 0.1 * s, "?", 0.36 * s, "en", fill=k.tone("blue")[2]))


@_icon
def share(cx, cy, s, c):
    pts = [(0.26, -0.3), (-0.26, 0), (0.26, 0.3)]
    out = [k.path(_poly(cx, cy, s, pts, False), line=c, width=0.08 * s)]
    for x, y in pts:
        out.append(k.circle(cx + x * s, cy + y * s, 0.14 * s, fill=c))
    return "".join(out)


@_icon
def help_(cx, cy, s, c):
    """A speech bubble with a question mark: ask friends for help."""
    bubble = k.Path().M(cx - 0.3 * s, cy + 0.26 * s)
    bubble.L(cx - 0.34 * s, cy + 0.44 * s).L(cx - 0.1 * s, cy + 0.3 * s)
    bubble.C((cx + 0.3 * s, cy + 0.32 * s), (cx + 0.46 * s, cy + 0.12 * s), (cx + 0.46 * s, cy - 0.06 * s))
    bubble.C((cx + 0.46 * s, cy - 0.3 * s), (cx + 0.24 * s, cy - 0.44 * s), (cx, cy - 0.44 * s))
    bubble.C((cx - 0.26 * s, cy - 0.44 * s), (cx - 0.46 * s, cy - 0.28 * s), (cx - 0.46 * s, cy - 0.06 * s))
    bubble.C((cx - 0.46 * s, cy + 0.08 * s), (cx - 0.4 * s, cy + 0.2 * s), (cx - 0.3 * s, cy + 0.26 * s)).Z()
    return (k.path(bubble.d(), fill=c)
            + k.text(cx, cy + 0.09 * s, "?", 0.56 * s, "en", fill=k.tone("blue")[2]))


@_icon
def cart(cx, cy, s, c):
    basket = _poly(cx, cy, s, [(-0.46, -0.32), (-0.3, -0.32), (-0.2, 0.16), (0.32, 0.16), (0.42, -0.18),
                               (-0.26, -0.18)], False)
    return (k.path(basket, line=c, width=0.1 * s) + k.circle(cx - 0.14 * s, cy + 0.32 * s, 0.08 * s, fill=c)
            + k.circle(cx + 0.26 * s, cy + 0.32 * s, 0.08 * s, fill=c))


@_icon
def moments(cx, cy, s, c):
    """The friends' circle: a ring of six petals around a hub, like an aperture."""
    out = []
    for i in range(6):
        a = i * 60
        out.append(k.ellipse(cx, cy - 0.22 * s, 0.12 * s, 0.22 * s, fill=c, opacity="0.95",
                             transform=f"rotate({a} {k.num(cx)} {k.num(cy)})"))
    return "".join(out) + k.circle(cx, cy, 0.1 * s, fill=c)


@_icon
def chat(cx, cy, s, c):
    """Two chat bubbles, one over the other (the messaging app's circle share)."""
    big = (k.ellipse(cx - 0.08 * s, cy - 0.06 * s, 0.32 * s, 0.26 * s, fill=c)
           + k.path(_poly(cx, cy, s, [(-0.3, 0.1), (-0.36, 0.28), (-0.14, 0.16)]), fill=c))
    small_fill = k.ellipse(cx + 0.2 * s, cy + 0.16 * s, 0.26 * s, 0.21 * s, fill=c)
    eyes = "".join(k.circle(cx + x * s, cy + y * s, 0.045 * s, fill="#2aa353") for x, y in
                   ((-0.2, -0.1), (0.02, -0.1)))
    eyes2 = "".join(k.circle(cx + x * s, cy + y * s, 0.035 * s, fill="#2aa353") for x, y in
                    ((0.11, 0.13), (0.29, 0.13)))
    return big + eyes + k.ellipse(cx + 0.2 * s, cy + 0.16 * s, 0.29 * s, 0.24 * s, fill="#2aa353") + small_fill + eyes2


@_icon
def eye(cx, cy, s, c):
    """A watching eye with two signal arcs (the microblog share)."""
    body = k.ellipse(cx - 0.08 * s, cy + 0.1 * s, 0.34 * s, 0.24 * s, fill=c)
    pupil = k.ellipse(cx - 0.06 * s, cy + 0.12 * s, 0.13 * s, 0.11 * s, fill="#e03c33")
    glint = k.circle(cx - 0.01 * s, cy + 0.08 * s, 0.035 * s, fill=c)
    arcs = (k.path(f"M{k.num(cx + 0.16 * s)},{k.num(cy - 0.36 * s)} A{k.num(0.2 * s)},{k.num(0.2 * s)} 0 0 1 "
                   f"{k.num(cx + 0.38 * s)},{k.num(cy - 0.12 * s)}", line=c, width=0.07 * s)
            + k.path(f"M{k.num(cx + 0.16 * s)},{k.num(cy - 0.5 * s)} A{k.num(0.34 * s)},{k.num(0.34 * s)} 0 0 1 "
                     f"{k.num(cx + 0.5 * s)},{k.num(cy - 0.12 * s)}", line=c, width=0.07 * s))
    return body + pupil + glint + arcs


@_icon
def star(cx, cy, s, c):
    pts = []
    for i in range(10):
        a = math.radians(i * 36 - 90)
        rr = 0.46 if i % 2 == 0 else 0.2
        pts.append((rr * math.cos(a), rr * math.sin(a) + 0.03))
    return k.path(_poly(cx, cy, s, pts), fill=c, line=c, width=0.08 * s)


@_icon
def chatter(cx, cy, s, c, dots="#2280d6"):
    """A round speech bubble with three dots (the other microblog share)."""
    bubble = k.Path().M(cx - 0.24 * s, cy + 0.26 * s)
    bubble.L(cx - 0.36 * s, cy + 0.42 * s).L(cx - 0.04 * s, cy + 0.32 * s)
    bubble.C((cx + 0.3 * s, cy + 0.32 * s), (cx + 0.44 * s, cy + 0.12 * s), (cx + 0.44 * s, cy - 0.04 * s))
    bubble.C((cx + 0.44 * s, cy - 0.28 * s), (cx + 0.24 * s, cy - 0.4 * s), (cx, cy - 0.4 * s))
    bubble.C((cx - 0.24 * s, cy - 0.4 * s), (cx - 0.44 * s, cy - 0.28 * s), (cx - 0.44 * s, cy - 0.04 * s))
    bubble.C((cx - 0.44 * s, cy + 0.1 * s), (cx - 0.36 * s, cy + 0.2 * s), (cx - 0.24 * s, cy + 0.26 * s)).Z()
    dot = "".join(k.circle(cx + x * s, cy - 0.04 * s, 0.065 * s, fill=dots) for x in (-0.2, 0, 0.2))
    return k.path(bubble.d(), fill=c) + (dot if c == k.WHITE else "")


@_icon
def letter_f(cx, cy, s, c):
    return k.text(cx + 0.04 * s, cy + 0.34 * s, "f", 0.92 * s, "en", fill=c)


@_icon
def bird(cx, cy, s, c):
    b = k.Path().M(cx - 0.44 * s, cy + 0.28 * s)
    b.C((cx - 0.16 * s, cy + 0.34 * s), (cx + 0.14 * s, cy + 0.22 * s), (cx + 0.26 * s, cy - 0.06 * s))
    b.L(cx + 0.4 * s, cy - 0.22 * s).L(cx + 0.28 * s, cy - 0.22 * s)
    b.C((cx + 0.24 * s, cy - 0.36 * s), (cx + 0.04 * s, cy - 0.42 * s), (cx - 0.04 * s, cy - 0.26 * s))
    b.C((cx - 0.08 * s, cy - 0.18 * s), (cx - 0.06 * s, cy - 0.12 * s), (cx - 0.06 * s, cy - 0.1 * s))
    b.C((cx - 0.22 * s, cy - 0.12 * s), (cx - 0.36 * s, cy - 0.2 * s), (cx - 0.42 * s, cy - 0.3 * s))
    b.C((cx - 0.46 * s, cy - 0.14 * s), (cx - 0.38 * s, cy - 0.02 * s), (cx - 0.3 * s, cy + 0.02 * s))
    b.C((cx - 0.34 * s, cy + 0.04 * s), (cx - 0.38 * s, cy + 0.03 * s), (cx - 0.4 * s, cy + 0.02 * s))
    b.C((cx - 0.36 * s, cy + 0.14 * s), (cx - 0.26 * s, cy + 0.2 * s), (cx - 0.2 * s, cy + 0.2 * s))
    b.C((cx - 0.28 * s, cy + 0.26 * s), (cx - 0.36 * s, cy + 0.28 * s), (cx - 0.44 * s, cy + 0.28 * s)).Z()
    return k.path(b.d(), fill=c, line=c, width=0.03 * s)


@_icon
def shop(cx, cy, s, c):
    """A market stall: awning and counter."""
    awning = _poly(cx, cy, s, [(-0.44, -0.12), (-0.36, -0.4), (0.36, -0.4), (0.44, -0.12)])
    return (k.path(awning, fill=c, line=c, width=0.06 * s)
            + k.rect(cx - 0.36 * s, cy - 0.06 * s, 0.72 * s, 0.44 * s, rx=0.05 * s, line=c, width=0.1 * s))


@_icon
def plane(cx, cy, s, c):
    """A paper plane: send a post (the other microblog share)."""
    wing = _poly(cx, cy, s, [(-0.44, -0.02), (0.42, -0.36), (0.16, 0.4), (0.0, 0.1)])
    fold = _poly(cx, cy, s, [(0.0, 0.1), (0.42, -0.36), (-0.06, 0.38)])
    return (k.path(wing, fill=c, line=c, width=0.06 * s)
            + k.path(fold, fill=c, line=c, width=0.06 * s, opacity="0.75")
            + k.path(_poly(cx, cy, s, [(0.0, 0.1), (0.42, -0.36)], False), line="#2280d6", width=0.05 * s))


@_icon
def mail(cx, cy, s, c, heart="#ff6b6b"):
    """An envelope with a heart on its flap: tell us what you think."""
    body = k.rect(cx - 0.44 * s, cy - 0.3 * s, 0.88 * s, 0.62 * s, rx=0.08 * s, fill=c)
    flap = _poly(cx, cy, s, [(-0.4, -0.26), (0, 0.06), (0.4, -0.26)], False)
    out = body + k.path(flap, line="#9aa4b4" if c == k.WHITE else c, width=0.06 * s)
    if c == k.WHITE:
        hx, hy = cx, cy + 0.1 * s
        out += k.path(f"M{k.num(hx)},{k.num(hy + 0.1 * s)} C{k.num(hx - 0.2 * s)},{k.num(hy - 0.04 * s)} "
                      f"{k.num(hx - 0.1 * s)},{k.num(hy - 0.18 * s)} {k.num(hx)},{k.num(hy - 0.08 * s)} "
                      f"C{k.num(hx + 0.1 * s)},{k.num(hy - 0.18 * s)} {k.num(hx + 0.2 * s)},{k.num(hy - 0.04 * s)} "
                      f"{k.num(hx)},{k.num(hy + 0.1 * s)} Z", fill=heart)
    return out
