"""Full-screen backdrops of the menu screens, in the road world's hand: a sky, a sun and rolling
hills. 1440 x 640 so that no screen up to 2.25:1 shows an edge."""

import artkit as k

W, H = 1440, 640


def at(x, y):
    """A window-centre offset (y up) as a picture point."""
    return x + W / 2, H / 2 - y


def hills(points, fill, line, bottom=H):
    top = k.smooth([at(x, y) for x, y in points], closed=False)
    d = top.d() + f" L{k.num(W + 40)},{bottom} L-40,{bottom} Z"
    return k.path(d, fill=fill) + k.path(top.d(), line=line, width=2.5, opacity="0.5")


def sky(top, low, ident="sky"):
    defs = (f'<linearGradient id="{ident}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{low}"/></linearGradient>')
    return defs, k.rect(0, 0, W, H, fill=f"url(#{ident})")


def sun(x, y, r, fill=k.SUN, line="#f2b84b"):
    sx, sy = at(x, y)
    return (k.circle(sx, sy, r * 1.68, fill=k.WHITE, opacity="0.18") + k.circle(sx, sy, r * 1.36, fill=k.WHITE, opacity="0.28")
            + k.circle(sx, sy, r, fill=fill, line=line)
            + k.circle(sx - r * 0.32, sy - r * 0.32, r * 0.27, fill="#fff3c9"))


def rays(x, y, n, colour, opacity="0.25"):
    sx, sy = at(x, y)
    parts = []
    for i in range(n):
        a0 = 360 / n * i
        parts.append(k.path(f"M{k.num(sx)},{k.num(sy)} L{k.num(sx + 2000)},{k.num(sy - 60)} "
                            f"L{k.num(sx + 2000)},{k.num(sy + 60)} Z", fill=colour, opacity=opacity,
                            transform=f"rotate({k.num(a0)} {k.num(sx)} {k.num(sy)})"))
    return "".join(parts)


def rolling_hills(base=-150):
    far = [(-760, base + 150), (-560, base + 185), (-330, base + 150), (-90, base + 195), (140, base + 160),
           (380, base + 190), (600, base + 150), (760, base + 175)]
    mid = [(-760, base + 80), (-520, base + 110), (-260, base + 78), (0, base + 112), (240, base + 84),
           (480, base + 110), (760, base + 80)]
    near = [(-760, base + 10), (-500, base + 34), (-220, base + 6), (60, base + 38), (330, base + 8),
            (560, base + 30), (760, base + 12)]
    return (hills(far, k.HILL_FAR, "#8fbfa6") + hills(mid, k.HILL_MID, "#6fae72")
            + hills(near, k.HILL_NEAR, "#5f9f55"))
