"""The rain of the rain-wears-the-stone level (18), loose files "rain1.png" and "rain2.png"
(120 x 190), two frames that alternate so the drops seem to fall.

The game hangs the rain by its top centre at the weeping cloud's centre (128 above the window
centre). The cloud's body reaches 46 below its centre, so the top 44 rows stay empty and the drops
start under the cloud. The stone's picture begins 174.5 below the cloud's centre and its outline
7 rows lower, so 182 rows down the drops meet the stone and splash there.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402

W, H = 120, 190
TOP = 44         # under the cloud's body
SPLASH = 182     # the top of the stone's outline
WATER = ("#8fd0f5", "#4f8fc0")  # the wet pits of the worn stone share these
COLUMNS = [12, 31, 50, 70, 89, 108]
PERIOD = 32      # rows between two drops of a column


def drop(x, y, s=1.0):
    """A falling tear: round at the bottom, pointed at the top."""
    fill, line = WATER
    d = (f"M{k.num(x)},{k.num(y - 9 * s)} Q{k.num(x + 5 * s)},{k.num(y - 1 * s)} {k.num(x + 4 * s)},{k.num(y + 2 * s)} "
         f"Q{k.num(x)},{k.num(y + 7 * s)} {k.num(x - 4 * s)},{k.num(y + 2 * s)} "
         f"Q{k.num(x - 5 * s)},{k.num(y - 1 * s)} {k.num(x)},{k.num(y - 9 * s)} Z")
    return k.path(d, fill=fill, line=line, width=1.6)


def splash(x, y):
    fill, line = WATER
    return (k.path(f"M{k.num(x - 8)},{k.num(y)} Q{k.num(x - 10)},{k.num(y - 6)} {k.num(x - 12)},{k.num(y - 7)} "
                   f"M{k.num(x + 8)},{k.num(y)} Q{k.num(x + 10)},{k.num(y - 6)} {k.num(x + 12)},{k.num(y - 7)}",
                   line=line, width=1.8)
            + k.ellipse(x, y + 1, 7, 2.4, fill=fill, line=line, width=1.4))


def rain(frame):
    parts = []
    for i, x in enumerate(COLUMNS):
        # Neighbouring columns are half a period apart; the second frame moves every drop half a
        # period down, so the two frames alternate into a steady fall.
        phase = (i % 2) * PERIOD / 2 + (frame - 1) * PERIOD / 2 + k.hash01(i, 18) * 6
        y = TOP + 10 + phase
        while y < SPLASH - 6:
            parts.append(drop(x, y, 1.1 + 0.25 * k.hash01(i, int(y))))
            y += PERIOD
        if (i + frame) % 2 == 0:
            parts.append(splash(x, SPLASH))
    return k.document(W, H, "".join(parts))


k.main({
    "rain1.png": lambda: rain(1),
    "rain2.png": lambda: rain(2),
})
