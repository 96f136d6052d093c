"""The car's eight crash frames, loose files played on the car sprite in place (same 220 x 118,
same facing, same wheel line):

  carCrackUp1/2   front crushed (the stone was ahead)       carCrackUp3/4  rear crushed
  carFracture1/2  broken from below (the stone underneath)  carSmash1/2    flattened from above

The first frame of each pair is the blow, the second the wreck a moment later.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import car  # noqa: E402

GROUND = car.WHEEL_Y + car.WHEEL_R   # tyre bottoms


def rotate_about(cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return lambda x, y: (cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)


def zigzag(u):
    """A triangle wave between -1 and 1 with period 1."""
    return 4 * abs(u - math.floor(u + 0.5)) - 1


def crumple(end, depth, front=True):
    """Squeeze the car's front (or rear) end towards the middle, fold its bonnet (or boot) up into a
    ridge and crinkle the squeezed metal."""
    start = 146 if front else 74

    def f(x, y):
        t = (x - start) / (end - start) if front else (start - x) / (start - end)
        if t <= 0:
            return x, y
        t = min(t, 1.2)
        nx = start + (x - start) * (1 - depth) if front else start - (start - x) * (1 - depth)
        fold = 22 * depth * math.sin(math.pi * min(t, 1.0)) if y < 72 else 6 * depth * t
        crinkle = 3.2 * t * zigzag(y / 9.0) if t > 0.35 else 0
        wave = 3.0 * t * zigzag(x / 10.0) if y < 72 else 0
        return nx + (-crinkle if front else crinkle), y - fold + wave
    return f


def creases(f, x0, sign):
    """Dents pressed into the squeezed panel."""
    line = k.tone("car")[3]
    out = []
    for i, (y0, y1) in enumerate(((58, 76), (62, 84))):
        x = x0 + sign * i * 14
        pts = [f(x, y0), f(x + sign * 5, (2 * y0 + y1) / 3), f(x - sign * 2, (y0 + 2 * y1) / 3), f(x + sign * 4, y1)]
        out.append(k.path(k.poly(pts, closed=False).d(), line=line, width=k.DETAIL))
    return "".join(out)


def then(*maps):
    def f(x, y):
        for m in maps:
            x, y = m(x, y)
        return x, y
    return f


def bang(points):
    """Impact stars."""
    return "".join(car.star(x, y, r, turn) for x, y, r, turn in points)


def smoke(circles, ident):
    defs, body = k.blob(circles, "smoke", ident, width=2)
    return defs, body


def glass_cracks(f, centre, rays):
    cx, cy = centre
    lines = []
    for dx, dy in rays:
        pts = [f(cx, cy), f(cx + dx * 0.5 + dy * 0.15, cy + dy * 0.5), f(cx + dx, cy + dy)]
        lines.append(pts)
    return car.crack_lines(lines)


def front(stage):
    depth = (0.26, 0.4)[stage]
    tilt = (4, 0)[stage]
    bend = then(crumple(216, depth), rotate_about(car.FRONT_WHEEL, GROUND, tilt))

    def extras(f):
        out = [glass_cracks(f, (150, 30), [(-14, -12), (-18, 6), (4, 14), (-6, -16), (8, -6)]),
               creases(f, 176, 1)]
        defs = ""
        if stage == 0:
            out.append(bang([(204, 34, 11, 0), (214, 60, 7, 20), (196, 18, 6, 10)]))
        else:
            d, b = smoke([(186, 36, 10), (198, 26, 12), (210, 16, 9), (204, 36, 8)], "frontSmoke")
            defs += d
            out.append(b)
            out.append(bang([(214, 50, 6, 15)]))
        return defs, "".join(out)
    return car.draw(bend=bend, extras=extras, broken_lamp="front",
                    driver=("shock", "dizzy")[stage], ident=f"crackFront{stage}")


def rear(stage):
    depth = (0.26, 0.4)[stage]
    tilt = (-4, 0)[stage]
    bend = then(crumple(4, depth, front=False), rotate_about(car.REAR_WHEEL, GROUND, tilt))

    def extras(f):
        out = [glass_cracks(f, (62, 30), [(14, -12), (18, 6), (-4, 14), (8, -14)]), creases(f, 44, -1)]
        defs = ""
        if stage == 0:
            out.append(bang([(16, 34, 11, 0), (6, 60, 7, 20), (26, 18, 6, 10)]))
        else:
            d, b = smoke([(30, 38, 10), (18, 28, 12), (10, 16, 9), (14, 40, 8)], "rearSmoke")
            defs += d
            out.append(b)
            out.append(bang([(6, 50, 6, 15)]))
        return defs, "".join(out)
    return car.draw(bend=bend, extras=extras, broken_lamp="rear",
                    driver=("shock", "dizzy")[stage], ident=f"crackRear{stage}")


def fracture(stage):
    """Pushed up from below: the body buckles into a roof and, in the second frame, breaks in two."""
    rise = 9

    def buckle(x, y):
        y = GROUND - (GROUND - y) * 0.9
        t = 1 - ((x - 104) / 110) ** 2
        return x, y - rise * max(t, 0) * (1.0 if y < GROUND - 6 else 0.6)

    wheels = [(car.REAR_WHEEL, car.WHEEL_Y + 1, 1.0, -14), (car.FRONT_WHEEL, car.WHEEL_Y + 1, 1.0, 14)]
    if stage == 0:
        def extras(f):
            zig = [f(104, 12), f(100, 30), f(108, 46), f(100, 64), f(106, 88)]
            out = car.crack_lines([zig], colour=k.tone("car")[3], width=2.4)
            out += glass_cracks(f, (100, 30), [(-16, -10), (14, -12), (-12, 14), (12, 12)])
            out += bang([(104, 100, 9, 0), (84, 104, 6, 18), (126, 104, 6, 30)])
            return "", out
        return car.draw(bend=buckle, wheels=wheels, extras=extras, driver="shock", ident="fracture0")

    halves = []
    zig = [(104, -10), (100, 30), (108, 46), (100, 64), (106, 120)]
    left_clip = k.poly([(-10, -10)] + zig + [(-10, 120)]).d()
    right_clip = k.poly([(230, -10)] + zig + [(230, 120)]).d()
    for side, clip_d, turn, shift in (("L", left_clip, -6, -1), ("R", right_clip, 6, 1)):
        d, b = car.parts(bend=buckle, wheels=wheels, driver="dizzy", ident=f"fracture1{side}")
        halves.append((d + k.clip(f"half{side}", k.path(clip_d)),
                       k.group(k.group(b, clip_path=f"url(#half{side})"),
                               transform=f"translate({shift},0) rotate({turn} 104 {k.num(GROUND)})")))
    sd, sb = smoke([(104, 96, 12), (90, 100, 9), (118, 100, 9)], "fractureDust")
    defs = "".join(d for d, _ in halves) + sd
    body = "".join(b for _, b in halves) + sb + bang([(104, 40, 8, 10), (90, 24, 5, 0)])
    return k.document(car.W, car.H, body, defs)


def smash(stage):
    """Flattened from above: squashed towards the road and spread a little sideways."""
    s = (0.62, 0.42)[stage]

    def squash(x, y):
        return 110 + (x - 110) * (1 + (1 - s) * 0.1), GROUND - (GROUND - y) * s

    r = car.WHEEL_R
    wheels = [(car.REAR_WHEEL, GROUND - r * s, s, -6 * stage), (car.FRONT_WHEEL, GROUND - r * s, s, 6 * stage)]

    def extras(f):
        out = [glass_cracks(f, (100, 30), [(-20, -10), (22, -12), (-16, 14), (14, 14), (0, -16)])]
        out.append(bang([(70, GROUND - 118 * s - 10, 8, 0), (110, GROUND - 118 * s - 20, 10, 20),
                         (150, GROUND - 118 * s - 8, 7, 40)]))
        defs = ""
        if stage == 1:
            defs, b = smoke([(16, 96, 10), (6, 102, 7), (204, 96, 10), (214, 102, 7)], "smashDust")
            out.append(b)
        return defs, "".join(out)

    return car.draw(bend=squash, wheels=wheels, extras=extras, driver=("shock", "dizzy")[stage],
                    ident=f"smash{stage}")


k.main({
    "carCrackUp1.png": lambda: front(0),
    "carCrackUp2.png": lambda: front(1),
    "carCrackUp3.png": lambda: rear(0),
    "carCrackUp4.png": lambda: rear(1),
    "carFracture1.png": lambda: fracture(0),
    "carFracture2.png": lambda: fracture(1),
    "carSmash1.png": lambda: smash(0),
    "carSmash2.png": lambda: smash(1),
})
