"""The lightning-stone level's bolt, loose files on one 140 x 300 canvas hung by its top centre
from the thunder cloud's centre (the game anchors it there): the bolt leaves the cloud's belly
(36 down; the cloud is 178 x 104) and reaches 292 down, past the road line, which lies 283.5
below the cloud at its start height, so it strikes whatever stands on the road under the cloud.
"thunder1.png" the first flicker, the top half; "thunder2.png" the whole bolt, glowing;
"thunder3.png" the bolt with branches and a flash where it strikes."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402

W, H = 140, 300
BOLT = [(70, 36), (56, 92), (82, 120), (60, 182), (88, 212), (66, 262), (72, 292)]
BRANCHES = [[(82, 120), (106, 146), (100, 170)], [(60, 182), (36, 204), (42, 230)]]


def stroke(points, scale=1.0):
    """A jagged bolt that narrows to a point: each corner widened sideways, thick at the top."""
    fill, hi, _shade, line = k.tone("lamp")
    n = len(points)
    left, right = [], []
    for i, (x, y) in enumerate(points):
        w = (11 * (1 - i / (n - 1)) + 1) * scale
        left.append((x - w, y + w * 0.4))
        right.append((x + w, y - w * 0.4))
    outline = k.poly(left + list(reversed(right))).d()
    core = k.poly(points, closed=False).d()
    return (k.path(outline, line="#fff5c2", width=16 * scale, opacity="0.35") +
            k.path(outline, fill=fill, line=line) + k.path(core, line=hi, width=3 * scale))


def flash(cx, cy, r):
    fill, hi, _shade, line = k.tone("lamp")
    pts = []
    for i in range(16):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(i * 22.5 - 90)
        pts.append((cx + rr * math.cos(a), cy + rr * 0.6 * math.sin(a)))
    return k.path(k.poly(pts).d(), fill=fill, line=line, width=2.5) + k.circle(cx, cy, r * 0.22, fill=hi)


def bolt(frame):
    if frame == 1:
        body = stroke(BOLT[:4], 0.8)
    elif frame == 2:
        body = stroke(BOLT)
    else:
        body = "".join(stroke(b, 0.6) for b in BRANCHES) + stroke(BOLT) + flash(72, 290, 30)
    return k.document(W, H, body)


k.main({f"thunder{n}.png": (lambda n=n: bolt(n)) for n in (1, 2, 3)})
