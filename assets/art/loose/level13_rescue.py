"""The two hidden figures of the rescue-monkey level, loose files:

  monk.png, chanting_sutras.png   48 x 110, the monk standing with his palms together, eyes shut,
                                  and chanting (mouth open, his beads swinging, sound marks). He
                                  stands at (-60, -118) behind the big fir, whose boughs hide
                                  x -130...-36 down to the road: 48 is the widest he can be
  monk1.png, monk2.png            48 x 110, walking right, stride and beads swapping
  monkey1.png, monkey2.png        72 x 92, the monkey standing and walking right; at (68, -124) it
                                  lies wholly behind the 127 x 131 stone until the stone bursts

Both stand on the road line: their bottom 5 rows (monk) and 2 rows (monkey) are below it, behind
the ground.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import figures  # noqa: E402

SKIN = figures.SKIN
ROBE = k.tone("orange")
SASH = ("#d9534f", "#ef8a86", "#b83d3a", "#7a2422")
BEAD = ("#7a4a26", "#a06a42", "#5e3a20", "#40261a")
FUR = ("#b9824f", "#d6a374", "#96643a", "#5e3a20")
FACE = ("#f3d2a8", "#fbe6c9", "#dcb283", "#96643a")


def monk(pose):
    """pose "stand", "chant", "walk1" or "walk2"."""
    w, h = 48, 110
    cx = 24
    parts = []
    walk = pose.startswith("walk")
    stride = {"walk1": 7, "walk2": -7}.get(pose, 0)
    # Feet (sandals) under the hem.
    for side in (-1, 1):
        fx = cx + side * 6 + (stride * side if walk else 0)
        parts.append(k.ellipse(fx + 3, 105, 7, 3.5, fill=BEAD[1], line=BEAD[3], width=2))
    # The robe: a long bell from the shoulders to the ankles, swinging with the stride.
    swing = stride * 0.6
    robe = k.Path().M(cx - 10, 34).C((cx - 16, 60), (cx - 20 + swing, 88), (cx - 20 + swing, 102))
    robe.L(cx + 20 + swing, 102).C((cx + 20 + swing, 88), (cx + 16, 60), (cx + 10, 34)).Z()
    parts.append(k.path(robe.d(), fill=ROBE[0], line=ROBE[3]))
    parts.append(k.path(f"M{cx + 12},{44} Q{cx + 16 + swing},{80} {cx + 15 + swing},{100}",
                        line=ROBE[2], width=4))
    parts.append(k.path(f"M{cx - 8},{40} Q{cx - 12},{60} {cx - 13 + swing * 0.5},{84}", line=ROBE[1], width=3))
    # The sash across the chest, from the left shoulder to the right hip.
    parts.append(k.path(f"M{cx - 10},{35} L{cx + 17 + swing * 0.5},{78} L{cx + 11 + swing * 0.5},{82} "
                        f"L{cx - 12},{44} Z", fill=SASH[0], line=SASH[3], width=2.2))
    # Beads round the neck; they swing out while he chants or walks.
    bead_dx = {"chant": 4, "walk1": 2, "walk2": -2}.get(pose, 0)
    for i in range(7):
        t = i / 6.0
        bx = cx - 9 + 18 * t + bead_dx * (1 - abs(2 * t - 1))
        by = 38 + 9 * (1 - (2 * t - 1) ** 2)
        parts.append(k.circle(bx, by, 2.4, fill=BEAD[0], line=BEAD[3], width=1.2))
    # Palms together before the chest (standing, chanting), or one arm swinging (walking).
    if walk:
        parts.append(figures.limb([(cx + 6, 40), (cx + 10 + stride * 0.4, 56), (cx + 12 + stride * 0.6, 66)],
                                  ROBE, 7, line_width=2.2))
        parts.append(k.circle(cx + 12 + stride * 0.6, 68, 4, fill=SKIN[0], line=SKIN[3], width=2))
    else:
        parts.append(k.path(f"M{cx - 4},{62} L{cx},{46} L{cx + 4},{62} Z", fill=SKIN[0], line=SKIN[3], width=2))
        parts.append(k.path(f"M{cx - 9},{66} Q{cx - 4},{58} {cx},{62} Q{cx + 4},{58} {cx + 9},{66}",
                            line=ROBE[3], width=2.6))
    # The shaven head, turned a little to the right when walking.
    hx, hy = cx + (2 if walk else 0), 19
    parts.append(k.circle(hx, hy, 14, fill=SKIN[0], line=SKIN[3]))
    parts.append(k.ellipse(hx - 5, hy - 7, 5, 3, fill=SKIN[1], transform=f"rotate(-30 {hx - 5} {hy - 7})"))
    for row in (0, 1):
        for i in range(3):
            parts.append(k.circle(hx - 4 + i * 4 + row * 2, hy - 10 + row * 3, 0.9, fill=SKIN[3]))
    ink = k.INK
    for side in (-1, 1):
        ex = hx + side * 5 + (2 if walk else 0)
        if pose == "chant" or pose == "stand":
            parts.append(k.path(f"M{ex - 2.6},{hy + 2} Q{ex},{hy + 4} {ex + 2.6},{hy + 2}", line=ink, width=1.8))
        else:
            parts.append(k.ellipse(ex, hy + 2, 1.8, 2.2, fill=ink))
        parts.append(k.ellipse(hx + side * 9, hy + 7, 3, 1.8, fill=k.BLUSH, opacity="0.7"))
    if pose == "chant":
        parts.append(k.ellipse(hx, hy + 9, 2.6, 3.2, fill=ink))
        for i, (mx, my) in enumerate(((hx + 14, hy - 8), (hx - 16, hy - 4), (hx + 15, hy + 6))):
            parts.append(k.path(f"M{mx},{my} q3,-3 6,0 q3,3 6,0" if i != 1 else f"M{mx},{my} q-3,-3 -6,0",
                                line=ROBE[3], width=2))
    else:
        parts.append(k.path(f"M{hx - 3},{hy + 9} Q{hx},{hy + 11} {hx + 3},{hy + 9}", line=ink, width=1.8))
    return k.document(w, h, "".join(parts))


def monkey(step):
    """The monkey facing right: step 1 standing, step 2 mid-stride with the tail up."""
    w, h = 72, 92
    parts = []
    walk = step == 2
    # The tail curls up behind it.
    tail = [(24, 70), (10, 64), (8, 46), (16, 36)] if not walk else [(24, 70), (8, 70), (2, 52), (10, 40)]
    parts.append(figures.limb(tail, FUR, 5, line_width=2.2))
    # Legs and feet.
    for side, lead in ((-1, 0), (1, 1)):
        fx = 32 + side * 8 + ((6 if lead else -6) if walk else 0)
        parts.append(figures.limb([(32 + side * 6, 70), (fx, 86)], FUR, 9, line_width=2.2))
        parts.append(k.ellipse(fx + 3, 88, 6, 3, fill=FACE[0], line=FACE[3], width=2))
    # Body.
    parts.append(k.ellipse(33, 62, 16, 17, fill=FUR[0], line=FUR[3]))
    parts.append(k.ellipse(36, 65, 9, 11, fill=FACE[0]))
    # Arms: one waving up when standing (free at last), swinging when walking.
    if walk:
        parts.append(figures.limb([(40, 52), (50, 60), (54, 70)], FUR, 7, line_width=2.2))
    else:
        parts.append(figures.limb([(42, 52), (54, 42), (58, 28)], FUR, 7, line_width=2.2))
        parts.append(k.circle(58, 26, 4, fill=FACE[0], line=FACE[3], width=2))
    parts.append(figures.limb([(24, 52), (20, 62), (22, 70)], FUR, 7, line_width=2.2))
    # Head with big ears, a pale face mask and a grin.
    hx, hy = 38, 28
    for ex in (hx - 17, hx + 15):
        parts.append(k.circle(ex, hy + 2, 7, fill=FUR[0], line=FUR[3], width=2.4))
        parts.append(k.circle(ex, hy + 2, 3.6, fill=FACE[2]))
    parts.append(k.circle(hx, hy, 17, fill=FUR[0], line=FUR[3]))
    parts.append(k.ellipse(hx - 6, hy - 9, 5, 3, fill=FUR[1], transform=f"rotate(-30 {hx - 6} {hy - 9})"))
    mask = k.Path().M(hx - 12, hy).C((hx - 12, hy - 10), (hx - 1, hy - 10), (hx, hy - 4))
    mask.C((hx + 1, hy - 10), (hx + 13, hy - 10), (hx + 13, hy)).C((hx + 14, hy + 14), (hx - 12, hy + 14),
                                                                   (hx - 12, hy)).Z()
    parts.append(k.path(mask.d(), fill=FACE[0], line=FACE[3], width=2))
    ink = k.INK
    for ex in (hx - 5, hx + 6):
        parts.append(k.ellipse(ex, hy - 1, 2.4, 3, fill=ink))
        parts.append(k.circle(ex + 0.8, hy - 2, 0.8, fill=k.WHITE))
    parts.append(k.path(f"M{hx - 5},{hy + 6} Q{hx + 1},{hy + 12} {hx + 7},{hy + 6}", fill=k.WHITE, line=ink,
                        width=1.8))
    return k.document(w, h, "".join(parts))


k.main({
    "monk.png": lambda: monk("stand"),
    "chanting_sutras.png": lambda: monk("chant"),
    "monk1.png": lambda: monk("walk1"),
    "monk2.png": lambda: monk("walk2"),
    "monkey1.png": lambda: monkey(1),
    "monkey2.png": lambda: monkey(2),
})
