"""The bomb of the explosive-charge level, loose files played on one sprite:

  bomb.png                     80 x 92, a round iron bomb with a rope fuse; it lies half under the
                               screen's bottom edge, so the fuse and the top of the body must read
                               on their own (the body's centre is the picture's centre)
  bombIgnite1.png, ...2.png    80 x 92, the same bomb, the fuse burning down (two sparks that swap)
  bombBlast1.png, ...2.png     200 x 200, the blast: a flash, then a ball of fire and smoke; wide
                               enough to swallow the 127 x 131 stone it is dropped on

The blast frames are centred on the same point as the bomb, so the sprite does not jump when the
animation changes the frame size.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402

W, H = 80, 92
IRON = ("#4a5260", "#7a8494", "#343a45", "#1f242c")
ROPE = ("#e0c48a", "#f3e2b8", "#b99a5e", "#6e5630")
FIRE = ("#ffd23f", "#fff3b0", "#ff9a1f", "#c0501a")


def body(burn):
    """The iron ball, its collar and a fuse burnt down by `burn` (0..1)."""
    cx, cy, r = 40, 60, 28
    fill, hi, shade, line = IRON
    parts = [k.circle(cx, cy, r, fill=fill, line=line),
             k.path(f"M{cx + 6},{cy + r - 2} A{r - 2},{r - 2} 0 0 0 {cx + r - 2},{cy + 4} "
                    f"Q{cx + 14},{cy + 16} {cx + 6},{cy + r - 2} Z", fill=shade),
             k.ellipse(cx - 11, cy - 12, 9, 5, fill=hi, transform=f"rotate(-40 {cx - 11} {cy - 12})"),
             k.circle(cx - 17, cy - 2, 2.5, fill=hi),
             k.rect(cx - 9, cy - r - 8, 18, 11, rx=3, fill=k.tone("chrome")[0], line=IRON[3], width=2.4),
             k.path(f"M{cx - 6},{cy - r - 5} L{cx + 6},{cy - r - 5}", line=k.tone("chrome")[1], width=2)]
    # The fuse: a rope curling up and right from the collar; it shortens as it burns.
    rope = [(40, 24), (44, 15), (52, 11), (60, 13), (64, 6)]
    keep = max(2, int(round(len(rope) - burn * 2)))
    pts = rope[:keep]
    d = k.smooth(pts, closed=False, tension=0.5).d()
    parts.append(k.path(d, line=ROPE[3], width=7))
    parts.append(k.path(d, line=ROPE[0], width=4))
    parts.append(k.path(d, line=ROPE[2], width=4, stroke_dasharray="2 3"))
    return "".join(parts), pts[-1]


def spark(x, y, turn, size):
    rays = []
    for i in range(8):
        a = math.radians(turn + i * 45)
        r = size * (1.0 if i % 2 == 0 else 0.55)
        rays.append(f"M{k.num(x)},{k.num(y)} L{k.num(x + r * math.cos(a))},{k.num(y + r * math.sin(a))}")
    return (k.path(" ".join(rays), line=FIRE[2], width=3.4) + k.path(" ".join(rays), line=FIRE[0], width=1.8) +
            k.circle(x, y, size * 0.35, fill=FIRE[1], line=FIRE[2], width=1.6))


def bomb():
    drawn, _ = body(0)
    return k.document(W, H, drawn)


def ignite(step):
    drawn, tip = body(step / 2.0)
    return k.document(W, H, drawn + spark(tip[0], tip[1], 22 * step, 9 + 3 * step))


def blast(step):
    """A star of fire inside a ring of smoke; the second frame is bigger and more smoke than fire."""
    size = 200
    c = size / 2
    if step == 1:
        lumps = [(c, c, 46), (c - 30, c + 18, 30), (c + 32, c + 14, 30), (c, c - 30, 30)]
    else:
        lumps = [(c, c, 54), (c - 44, c + 22, 38), (c + 44, c + 20, 38), (c - 22, c - 40, 36),
                 (c + 26, c - 38, 34), (c, c + 44, 34)]
    smoke_defs, smoke = k.blob(lumps, "smoke", f"blast{step}Smoke")
    outer = 78 if step == 1 else 92
    inner = 40 if step == 1 else 52
    pts = []
    for i in range(24):
        a = math.radians(i * 15 + 7 * step)
        r = (outer if i % 2 == 0 else inner) * (0.85 + 0.3 * k.hash01(i, step))
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    star = k.path(k.poly(pts).d(), fill=FIRE[2], line=FIRE[3])
    core_pts = [(c + (x - c) * 0.6, c + (y - c) * 0.6) for x, y in pts]
    core = k.path(k.poly(core_pts).d(), fill=FIRE[0], line=FIRE[2], width=2)
    flash = k.circle(c, c, 18 if step == 1 else 12, fill=FIRE[1])
    bits = "".join(k.circle(c + 84 * math.cos(math.radians(a)), c + 84 * math.sin(math.radians(a)), 5,
                            fill=IRON[0], line=IRON[3], width=2) for a in (30, 150, 260) if step == 2)
    if step == 1:
        return k.document(size, size, star + core + flash, "")
    return k.document(size, size, k.group(smoke, opacity="0.95") + star + core + flash + bits, smoke_defs)


k.main({
    "bomb.png": bomb,
    "bombIgnite1.png": lambda: ignite(1),
    "bombIgnite2.png": lambda: ignite(2),
    "bombBlast1.png": lambda: blast(1),
    "bombBlast2.png": lambda: blast(2),
})
