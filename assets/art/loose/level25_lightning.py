"""The angry rain cloud's lightning (hit-ten-times level), loose files shown one after the
other under the cloud: "thunder1.png" a first thin crack of light, "thunder2.png" the full
bolt, "thunder3.png" the bolt flaring with two side forks and a glow.

96 x 200: the level hangs it by a point 1.2 heights above its bottom, at the cloud's centre,
so its top is 40 under the cloud's middle (inside the cloud's lower half) and its tip 200
lower, level with the middle of a car on the road: a car beneath it is plainly struck.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402

W, H = 96, 200
# The bolt's zigzag, top to tip, as a band: the left edge down, then the right edge up.
LEFT = [(40, 4), (30, 70), (46, 72), (28, 140), (42, 142), (46, 196)]
RIGHT = [(58, 4), (54, 58), (70, 60), (56, 124), (70, 126), (46, 196)]
FORKS = [[(34, 70), (12, 96), (20, 98), (6, 124)], [(62, 126), (84, 150), (76, 152), (90, 176)]]


def bolt(scale_x=1.0, grow=1.0):
    """The band, squeezed towards its centre line and cut off at `grow` of its length."""
    def fit(pts):
        return [(48 + (x - 48) * scale_x, y) for x, y in pts if y <= H * grow + 1]
    pts = fit(LEFT) + list(reversed(fit(RIGHT)))
    return k.poly(pts).d()


def frame(n):
    fill, light, shade, line = k.tone("lamp")
    parts = []
    if n == 3:
        parts.append(k.path(bolt(1.7), fill=k.WHITE, opacity=0.5))
        for fork in FORKS:
            d = k.poly(fork, closed=False).d()
            parts.append(k.path(d, line=line, width=7))
            parts.append(k.path(d, line=fill, width=3.5))
    if n == 1:
        parts.append(k.path(bolt(0.55, 0.62), fill=light, line=line, width=k.LINE))
    else:
        parts.append(k.path(bolt(), fill=fill, line=line, width=k.LINE))
        # The light from the top left: a pale streak down the bolt's left side.
        parts.append(k.path(bolt(0.35), fill=light, transform="translate(-3,0)"))
    return k.document(W, H, "".join(parts))


k.main({f"thunder{n}.png": (lambda n=n: frame(n)) for n in (1, 2, 3)})
