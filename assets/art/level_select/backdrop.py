"""The level map's backdrop: the level tiles are clouds in the sky, joined in order by a dotted
trail through their places (window-centre offsets of the tiles 1..25)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import backdrops as b  # noqa: E402

TILES = [(-318, 156), (-179, 160), (-82, 134), (55, 134), (199, 124), (345, 106), (227, 71), (93, 57),
         (-51, 65), (-187, 60), (-326, 49), (-334, -9), (-204, -28), (-75, -33), (50, -43), (174, -25),
         (234, -94), (109, -115), (-52, -115), (-228, -121), (-329, -194), (-224, -262), (-112, -261),
         (11, -236), (132, -203)]


def background():
    defs, sky = b.sky("#7ccaf0", "#dff4fc")
    trail = k.smooth([b.at(x, y) for x, y in TILES], closed=False).d()
    body = (sky + b.sun(520, 230, 48) + b.rolling_hills(-330)
            + k.path(trail, line="#ffffff", width=14, opacity="0.55")
            + k.path(trail, line="#f0a94b", width=5, stroke_dasharray="2 14"))
    for x, y in ((-560, 240), (470, -20), (-520, -120), (560, 120)):
        sx, sy = b.at(x, y)
        body += k.path(f"M{k.num(sx - 8)},{k.num(sy)} Q{k.num(sx - 4)},{k.num(sy - 6)} {k.num(sx)},{k.num(sy)} "
                       f"Q{k.num(sx + 4)},{k.num(sy - 6)} {k.num(sx + 8)},{k.num(sy)}", line="#5a7a99", width=2.2)
    return k.document(b.W, b.H, body, defs)


k.main({"background.png": background})
