"""The moving parts of the title screen, laid over the title painting ("main-fg.png"):

- "car.png" at (-160, -66): the road world's car at 0.85, so its wheels stand on the painting's
  road line (y -103.8 on screen);
- "exhaust1.png", "exhaust2.png" at (-205, -112), over the car: puffs from the exhaust pipe and
  dust from the spinning rear wheel, the car revving to go;
- "thunderCloud-1.png", "thunderCloud-2.png" at (225, 10): the grumpy cloud over the stone; its
  second frame drops a bolt onto the stone (the loop runs 2, 1);
- "gas-1.png" to "gas-3.png" at (90, 12): the cloud huffing at the car, three puffs that swell and
  drift away from its mouth.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import car  # noqa: E402
import clouds  # noqa: E402
import screens as s  # noqa: E402

CAR_SCALE = 0.85
CAR_W, CAR_H = round(car.W * CAR_SCALE), round(car.H * CAR_SCALE)  # 187 x 100


def title_car():
    body = s.embed(car.draw(), 0, 0, "c", scale=CAR_SCALE)
    return k.document(CAR_W, CAR_H, body)


# Exhaust: 270 x 90 centred at (-205, -112), so the image spans x -340..-70 and y -157..-67.
EX_W, EX_H = 270, 90
EX_LEFT, EX_TOP = -340, -67
PIPE = (-253, -90)          # the pipe's mouth on screen
WHEEL = (-207.6, -103.8)    # the rear wheel's foot on the road


def ex_at(x, y):
    return x - EX_LEFT, EX_TOP - y


def exhaust(frame):
    parts, defs = [], []
    px, py = ex_at(*PIPE)
    wx, wy = ex_at(*WHEEL)
    # Pipe puffs: small at the pipe, bigger and paler further out; frame 2 blows them on.
    trail = ([(px - 10, py - 2, 8, "0.95"), (px - 28, py - 7, 11, "0.85"), (px - 50, py - 13, 12, "0.6")]
             if frame == 1 else
             [(px - 14, py - 3, 10, "0.95"), (px - 36, py - 10, 12.5, "0.8"), (px - 62, py - 17, 10, "0.5")])
    for i, (x, y, r, op) in enumerate(trail):
        d, b = s.puff(x, y, r, "smoke", f"exhaustPuff{frame}{i}")
        defs.append(d)
        parts.append(k.group(b, opacity=op))
    # Dust kicked up behind the rear wheel, low on the road.
    dust = [(wx - 26, wy - 6, 8), (wx - 44, wy - 10, 6.5), (wx - 14, wy - 2, 5.5)] if frame == 1 else \
        [(wx - 32, wy - 10, 9), (wx - 54, wy - 14, 6), (wx - 18, wy - 4, 6.5)]
    for i, (x, y, r) in enumerate(dust):
        d, b = s.puff(x, y, r, "gravel", f"exhaustDust{frame}{i}")
        defs.append(d)
        parts.append(k.group(b, opacity="0.9"))
    # Speed marks under the dust.
    for i, (x0, y0, length) in enumerate(((wx - 70, wy - 4, 26), (wx - 84, wy - 18, 18))):
        off = 0 if frame == 1 else 8
        parts.append(k.path(f"M{k.num(x0 - off)},{k.num(y0)} h{k.num(-length)}", line=k.tone("smoke")[3],
                            width=k.DETAIL, opacity="0.6"))
    return k.document(EX_W, EX_H, "".join(parts), "".join(defs))


# Thunder cloud: 196 x 236 centred at (225, 10): x 127..323, y -108..128.
TC_W, TC_H = 196, 236
TC_LEFT, TC_TOP = 127, 128
THUNDER = [(16, 44, 15), (33, 27, 20), (57, 20, 23), (81, 27, 19), (94, 43, 13), (61, 45, 17),
           (36, 49, 13), (79, 49, 12)]
STONE_TOP = (238, -23)  # the top of the stone in the title painting, where the bolt lands


def tc_at(x, y):
    return x - TC_LEFT, TC_TOP - y


def bolt(x0, y0, x1, y1):
    """A zig-zag lightning bolt from (x0, y0) down to (x1, y1), in picture coordinates."""
    fill, hi, shade, line = k.tone("lamp")
    n = 4
    pts_l, pts_r = [], []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t + (9 if i % 2 else -9) * (0 < i < n)
        y = y0 + (y1 - y0) * t
        half = 9 * (1 - t) + 2
        pts_l.append((x - half, y))
        pts_r.append((x + half, y))
    shape = k.poly(pts_l + list(reversed(pts_r))).d()
    return k.path(shape, fill=fill, line=line, width=2.5) + k.path(
        k.poly([(x - 1.5, y) for x, y in pts_l[:-1]], closed=False).d(), line=hi, width=2.5)


def thunder_cloud(frame):
    bw, bh = 190, 112
    circles = clouds.fit(THUNDER, bw, bh)
    ox = (TC_W - bw) / 2
    circles = [(x + ox, y, r) for x, y, r in circles]
    defs, body = k.blob(circles, "thundercloud", f"thunderCloud{frame}")
    parts = []
    if frame == 2:
        sx, sy = tc_at(*STONE_TOP)
        parts.append(bolt(TC_W * 0.52, bh - 22, sx, sy))
        # Sparks where it lands.
        for i in range(6):
            a = i * 60 + 20
            import math
            r0, r1 = 8, 18
            parts.append(k.path(f"M{k.num(sx + r0 * math.cos(math.radians(a)))},{k.num(sy - 4 + r0 * math.sin(math.radians(a)))} "
                                f"L{k.num(sx + r1 * math.cos(math.radians(a)))},{k.num(sy - 4 + r1 * math.sin(math.radians(a)))}",
                                line=k.tone("lamp")[2], width=3))
    parts.append(body)
    # A face turned to the left, towards the car: frowning, and blowing (frame 1) or shouting
    # with the bolt (frame 2).
    ink = k.INK
    fx, fy = TC_W * 0.4, bh * 0.52
    for side, dx in ((-1, -15), (1, 13)):
        x = fx + dx
        parts.append(k.ellipse(x, fy, 4, 4.6 if frame == 1 else 3.2, fill=ink))
        parts.append(k.path(f"M{k.num(x - 8)},{k.num(fy - 11 + side * 3)} L{k.num(x + 7)},{k.num(fy - 11 - side * 3)}",
                            line=ink, width=3))
    if frame == 1:
        parts.append(k.ellipse(fx - 24, fy + 14, 6, 5.5, fill=ink))          # puckered, blowing
        parts.append(k.ellipse(fx - 25, fy + 13, 2.6, 2.2, fill="#5d6677"))
    else:
        parts.append(k.path(f"M{k.num(fx - 16)},{k.num(fy + 10)} Q{k.num(fx - 2)},{k.num(fy + 26)} "
                            f"{k.num(fx + 12)},{k.num(fy + 10)} Z", fill=ink, line=ink, width=2.2))
    for x in (fx - 30, fx + 28):
        parts.append(k.ellipse(x, fy + 6, 6, 3.4, fill="#c58a9b", opacity="0.6"))
    return k.document(TC_W, TC_H, "".join(parts), defs)


# Gas: 120 x 84 centred at (90, 12): x 30..150, y -30..54. The cloud's mouth is at about x 141.
G_W, G_H = 120, 84


def gas(frame):
    # Three puffs leave the mouth one after the other, growing and fading as they go: each frame
    # moves them a third of the way to the next one's place, so the loop runs on without a jump.
    parts, defs = [], []
    for i in range(3):
        u = (i + (frame - 1) / 3) / 3
        x, y, r = 108 - u * 84, 46 - u * 14, 8 + u * 12
        d, b = s.puff(x, y, r, "raincloud", f"gas{frame}{i}")
        defs.append(d)
        parts.append(k.group(b, opacity=k.num(1 - u * 0.6)))
    # Wind lines.
    line = k.tone("raincloud")[3]
    for j, (y, length) in enumerate(((20, 40), (62, 32))):
        x0 = 108 - ((frame - 1) * 10) - j * 8
        parts.append(k.path(f"M{k.num(x0)},{k.num(y)} q{k.num(-length / 2)},{-5} {k.num(-length)},0",
                            line=line, width=k.DETAIL, opacity="0.7"))
    return k.document(G_W, G_H, "".join(parts), "".join(defs))


k.main({
    "car.png": title_car,
    "exhaust1.png": lambda: exhaust(1),
    "exhaust2.png": lambda: exhaust(2),
    "thunderCloud-1.png": lambda: thunder_cloud(1),
    "thunderCloud-2.png": lambda: thunder_cloud(2),
    "gas-1.png": lambda: gas(1),
    "gas-2.png": lambda: gas(2),
    "gas-3.png": lambda: gas(3),
})
