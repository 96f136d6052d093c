"""The stone on the road, 127 x 131: the crack, shatter and erosion pictures replace it whole, so
they share its size and its outline. The road line crosses it at image row 121; the rows below are
hidden behind the ground."""

import artkit as k

W, H = 127, 131

OUTLINE = [(12, 128), (4, 96), (7, 62), (22, 34), (46, 14), (78, 7), (104, 15), (119, 38), (124, 74),
           (119, 108), (100, 129), (56, 131)]


def draw(extra="", ident="stone"):
    defs, body = parts(ident)
    return k.document(W, H, body + extra, defs)


def parts(ident="stone"):
    """The stone as (defs, body), for pictures that cut it up or wear it away."""
    fill, hi, shade, line = k.tone("stone")
    shape = k.smooth(OUTLINE, tension=0.38).d()
    light = k.smooth([(14, 60), (28, 32), (52, 16), (80, 12), (66, 26), (44, 40), (30, 58), (20, 84)], tension=0.4).d()
    dark = k.smooth([(126, 52), (124, 112), (100, 131), (30, 131), (66, 118), (96, 102), (108, 76)], tension=0.4).d()
    facets = [
        [(46, 58), (58, 66), (56, 84)],
        [(84, 40), (92, 52), (104, 54)],
        [(30, 92), (42, 98)],
        [(78, 92), (86, 104), (84, 114)],
    ]
    body = [k.path(shape, fill=fill),
            k.group(k.path(dark, fill=shade), k.path(light, fill=hi),
                    "".join(k.path(k.smooth(f, closed=False).d(), line=line, width=k.DETAIL, opacity="0.55")
                            for f in facets),
                    "".join(k.circle(x, y, r, fill=shade) for x, y, r in
                            ((36, 76, 2.5), (64, 48, 2), (96, 80, 2.5), (56, 106, 2), (104, 30, 1.8))),
                    k.ellipse(40, 30, 7, 4, fill=k.WHITE, opacity="0.7", transform="rotate(-35 40 30)"),
                    clip_path=f"url(#{ident})"),
            k.path(shape, line=line)]
    return k.clip(ident, k.path(shape)), "".join(body)


def shape_d():
    return k.smooth(OUTLINE, tension=0.38).d()
