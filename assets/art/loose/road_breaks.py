"""The road broken open, loose files that replace the ground pictures whole:

  sunkenLeft1..4.png (492 x 153), sunkenRight1..4.png (372 x 157)
      the road knocked in one step deeper each time the stone slams down. The pit straddles the
      halves' seam under the stone and is see-through, because the stone lies behind the ground;
      its floor sits just under the stone's bottom at each step (stone centre -121, -148, -174,
      -218, so the stone stays visible in it and its foot is bedded in earth).
  tunnel0..3.png (864 x 157, at (10, -242) in place of both halves)
      untouched earth, then the bore dug from the mouth left of the stone to checkpoint 1, 2, 3
      (x 9, 248, 416); dug through, the bore rises past the stone to a mouth through the road
      before the signpost. The car drives in front of it (z 2), so the bore is a dark hollow,
      not a hole.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import road  # noqa: E402

STONE_X = 69
STONE_HALF_H = 131 / 2
STEP_CENTRES = [-121, -148, -174, -218]


def pit(step):
    floor = STEP_CENTRES[step - 1] - STONE_HALF_H + 7
    top = road.ROAD_Y + 6
    half_top, half_low = 74, 66
    wall = 10
    pts = [(STONE_X - half_top, top)]
    for i in range(1, wall):
        t = i / wall
        pts.append((STONE_X - half_top + (half_top - half_low) * t, top + (floor - top) * t))
    pts += [(STONE_X - half_low + 10, floor - 4), (STONE_X, floor - 6), (STONE_X + half_low - 10, floor - 4)]
    for i in range(wall - 1, 0, -1):
        t = i / wall
        pts.append((STONE_X + half_top - (half_top - half_low) * t, top + (floor - top) * t))
    pts.append((STONE_X + half_top, top))
    return k.smooth(road.jagged(pts, 3.0, 11 + step), tension=0.2)


def cracks(step):
    """Cracks in the asphalt running out from the pit, more with every step."""
    def overlay(tx, ty):
        out = []
        for side in (-1, 1):
            for i in range(step + 1):
                x0 = STONE_X + side * 72
                y0 = road.ROAD_Y - 4 - (i % 3) * 6
                pts = [(x0, y0)]
                x, y = x0, y0
                for j in range(3):
                    x += side * (8 + 10 * k.hash01(step, i, j, side + 2))
                    y += (k.hash01(i, j, step) - 0.5) * 10
                    y = min(max(y, road.ROAD_Y - road.ASPHALT + 2), road.ROAD_Y - 2)
                    pts.append((x, y))
                out.append(k.path(k.poly([(tx(px), ty(py)) for px, py in pts], closed=False).d(),
                                  line=k.tone("asphalt")[3], width=k.DETAIL))
        return "".join(out)
    return overlay


def bore(end_x):
    """The tunnel's hollow: a mouth through the road ahead of the car, sloping down to a bore just
    under the road's base course, reaching end_x."""
    top = road.ROAD_Y - road.ASPHALT - road.GRAVEL - 4
    bottom = road.BOTTOM_Y
    p = k.Path().M(-250, road.ROAD_Y + 2).L(-136, road.ROAD_Y + 2)
    p.C((-112, top + 4), (-90, top), (-60, top)).L(end_x - 34, top)
    p.C((end_x - 8, top), (end_x + 4, top - 30), (end_x + 4, (top + bottom) / 2 - 20))
    p.C((end_x + 4, bottom + 40), (end_x, bottom), (end_x - 10, bottom)).L(-205, bottom)
    p.C((-215, -260), (-236, -200), (-250, road.ROAD_Y + 2)).Z()
    return p.flattened(8).mapped(lambda x, y: (x + (k.hash01(int(x), int(y), 5) - 0.5) * 2.2, y))


def bore_through():
    """The bore dug to its end: past the stone its floor rises to a mouth through the road
    before the signpost (x 265...330), where the car climbs back out onto the road."""
    top = road.ROAD_Y - road.ASPHALT - road.GRAVEL - 4
    bottom = road.BOTTOM_Y
    p = k.Path().M(-250, road.ROAD_Y + 2).L(-136, road.ROAD_Y + 2)
    p.C((-112, top + 4), (-90, top), (-60, top)).L(170, top)
    p.C((215, top), (245, road.ROAD_Y + 2), (265, road.ROAD_Y + 2)).L(330, road.ROAD_Y + 2)
    p.C((300, road.ROAD_Y - 20), (220, bottom + 5), (160, bottom)).L(-205, bottom)
    p.C((-215, -260), (-236, -200), (-250, road.ROAD_Y + 2)).Z()
    return p.flattened(8).mapped(lambda x, y: (x + (k.hash01(int(x), int(y), 5) - 0.5) * 2.2, y))


images = {}
for step in range(1, 5):
    images[f"sunkenLeft{step}.png"] = lambda s=step: road.piece(road.GROUND_LEFT, f"sunkenLeft{s}", hole=pit(s),
                                                                 overlay=cracks(s))
    images[f"sunkenRight{step}.png"] = lambda s=step: road.piece(road.GROUND_RIGHT, f"sunkenRight{s}",
                                                                  hole=pit(s), overlay=cracks(s))
images["tunnel0.png"] = lambda: road.piece(road.TUNNEL, "tunnel0")
for n, end in ((1, 9 + 40), (2, 248 + 40)):
    images[f"tunnel{n}.png"] = lambda e=end, n=n: road.piece(road.TUNNEL, f"tunnel{n}", cavity=bore(e))
images["tunnel3.png"] = lambda: road.piece(road.TUNNEL, "tunnel3", cavity=bore_through())
k.main(images)
