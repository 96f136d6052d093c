"""The road world's backdrop: sky, sun, hills and a meadow behind the road.

1440 x 640, so that even a 2.25:1 screen (visible width 1440 at height 640) shows no edge. Below
the road line the sides continue the road of the ground halves; the middle, normally covered by
them, is a dark pit that shows when the halves part, tilt or sink.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import road  # noqa: E402

W, H = 1440, 640
OX, OY = W / 2, H / 2


def at(x, y):
    return (x + OX, OY - y)


def ridge(points, fill, line, ident=None):
    """A hill range: a smooth top edge through world points, filled down to the road."""
    top = k.smooth([at(x, y) for x, y in points], closed=False)
    d = top.d() + f" L{k.num(at(points[-1][0], road.ROAD_Y - 4)[0])},{k.num(OY - road.ROAD_Y + 4)}" \
        f" L{k.num(at(points[0][0], 0)[0])},{k.num(OY - road.ROAD_Y + 4)} Z"
    return k.path(d, fill=fill) + k.path(top.d(), line=line, width=2.5, opacity="0.5")


def little_tree(x, y, s, tone_name):
    fill, hi, shade, line = k.tone(tone_name)
    tx, ty = at(x, y)
    trunk = k.rect(tx - 2 * s, ty - 4 * s, 4 * s, 10 * s, rx=1.5 * s, fill=k.tone("trunk")[0],
                   line=k.tone("trunk")[3], width=1.5)
    crown = k.circle(tx, ty - 12 * s, 9 * s, fill=fill, line=line, width=2)
    glint = k.circle(tx - 3 * s, ty - 15 * s, 3 * s, fill=hi)
    return trunk + crown + glint


def background():
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{k.SKY_TOP}"/><stop offset="1" stop-color="{k.SKY_LOW}"/>'
            '</linearGradient>')
    parts = [k.rect(0, 0, W, H, fill="url(#sky)")]

    sx, sy = at(468, 226)
    parts.append(k.circle(sx, sy, 74, fill=k.WHITE, opacity="0.18"))
    parts.append(k.circle(sx, sy, 60, fill=k.WHITE, opacity="0.28"))
    parts.append(k.circle(sx, sy, 44, fill=k.SUN, line="#f2b84b", width=k.LINE))
    parts.append(k.circle(sx - 14, sy - 14, 12, fill="#fff3c9"))

    far = [(-740, -40), (-600, -10), (-470, -48), (-330, -22), (-170, -60), (-20, -30), (130, -58),
           (290, -20), (450, -52), (600, -26), (740, -50)]
    parts.append(ridge(far, k.HILL_FAR, "#8fbfa6"))
    mid = [(-740, -92), (-610, -70), (-470, -98), (-300, -80), (-120, -106), (60, -84), (230, -110),
           (400, -86), (560, -104), (740, -84)]
    parts.append(ridge(mid, k.HILL_MID, "#6fae72"))
    for x, y, s, t in ((-560, -78, 1.0, "leaf"), (-530, -82, 0.8, "lime"), (-250, -86, 0.9, "leaf"),
                       (40, -90, 0.8, "lime"), (300, -92, 1.0, "leaf"), (330, -95, 0.75, "lime"),
                       (620, -96, 0.9, "leaf")):
        parts.append(little_tree(x, y, s, t))
    near = [(-740, -134), (-560, -124), (-380, -138), (-200, -128), (-20, -140), (160, -128),
            (340, -138), (520, -126), (740, -136)]
    parts.append(ridge(near, k.HILL_NEAR, "#5f9f55"))

    # The verge right behind the road: a darker grass strip with tufts.
    grass = k.tone("grass")
    verge_top = road.SHOWN_ROAD_Y + 9
    parts.append(k.rect(0, OY - verge_top, W, 10, fill=grass[2]))
    for i in range(0, W, 22):
        h = 4 + 5 * k.hash01(i, 3)
        x = i + 11 * k.hash01(i, 4)
        parts.append(k.path(f"M{k.num(x - 4)},{k.num(OY - verge_top + 1)} Q{k.num(x)},"
                            f"{k.num(OY - verge_top - h)} {k.num(x + 4)},{k.num(OY - verge_top + 1)} Z",
                            fill=grass[2]))

    # The road where the ground halves show theirs (see road.SHOWN_ROAD_Y): its picture origin
    # is moved so that the road line falls there.
    earth_defs, earth = road.earth(-OX, OX, OX, OY - (road.SHOWN_ROAD_Y - road.ROAD_Y), "backgroundEarth",
                                   chasm=(-414, 434))
    parts.append(earth)
    return k.document(W, H, "".join(parts), defs + earth_defs)


k.main({"background.png": background})
