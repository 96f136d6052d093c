"""Trees of the road world. They stand behind the road: each trunk reaches below the road line
(given as an image row), where the ground hides its foot."""

import artkit as k


def trunk(cx, top, bottom, w, ident):
    fill, hi, shade, line = k.tone("trunk")
    p = k.Path().M(cx - w * 0.42, top).C((cx - w * 0.4, (top + bottom) / 2), (cx - w * 0.55, bottom - 8),
                                         (cx - w * 0.75, bottom + 2))
    p.L(cx + w * 0.75, bottom + 2).C((cx + w * 0.55, bottom - 8), (cx + w * 0.4, (top + bottom) / 2),
                                     (cx + w * 0.42, top)).Z()
    light = k.rect(cx - w * 0.38, top, w * 0.22, bottom - top, fill=hi)
    return (k.clip(ident, k.path(p.d())),
            k.path(p.d(), fill=fill) + k.group(light, clip_path=f"url(#{ident})") + k.path(p.d(), line=line))


def round_tree(w, h, road_row, lumps, ident, tone_name="leaf", trunk_w=22):
    """A leafy tree: a canopy of lumps (in a 0..1 box over the top part) on a trunk."""
    canopy_h = h * 0.68
    circles = [(x * w, y * canopy_h, r * w) for x, y, r in lumps]
    t_defs, t_body = trunk(w / 2, canopy_h * 0.6, h, trunk_w, ident + "Trunk")
    c_defs, c_body = k.blob(circles, tone_name, ident + "Crown")
    fill, hi, shade, line = k.tone(tone_name)
    # A few leaf marks give the crown its texture without noise.
    marks = "".join(
        k.path(f"M{k.num(x - 5)},{k.num(y)} Q{k.num(x)},{k.num(y + 5)} {k.num(x + 5)},{k.num(y)}",
               line=shade, width=k.DETAIL)
        for x, y in ((w * 0.34, canopy_h * 0.52), (w * 0.62, canopy_h * 0.36), (w * 0.7, canopy_h * 0.66),
                     (w * 0.46, canopy_h * 0.78)))
    return k.document(w, h, t_body + c_body + marks, t_defs + c_defs)


def fir(w, h, road_row, ident, tiers=4):
    """A fir: tiers of scalloped boughs, widest at the bottom, low enough to hide whoever stands
    behind it."""
    fill, hi, shade, line = k.tone("pine")
    low = road_row - 10  # the lowest boughs stop just above the road
    t_defs, t_body = trunk(w / 2, low - 30, h, 26, ident + "Trunk")
    tiers_svg = []
    defs = [t_defs]
    top = 6
    for i in range(tiers):
        f0 = i / tiers
        f1 = (i + 1) / tiers
        apex = top + (low - top) * (f0 * 0.78)
        base = top + (low - top) * (0.3 + 0.7 * f1)
        half = (w / 2 - 5) * (0.42 + 0.58 * f1)
        cx = w / 2
        p = k.Path().M(cx, apex)
        p.C((cx + half * 0.3, apex + (base - apex) * 0.35), (cx + half * 0.8, base - 16), (cx + half, base - 4))
        # Scalloped lower edge, from right to left.
        n = 3 + i
        for j in range(n):
            x0 = cx + half - 2 * half * j / n
            x1 = cx + half - 2 * half * (j + 1) / n
            p.Q(((x0 + x1) / 2, base + 8), (x1, base - 4 if j < n - 1 else base - 4))
        p.C((cx - half * 0.8, base - 16), (cx - half * 0.3, apex + (base - apex) * 0.35), (cx, apex)).Z()
        cid = f"{ident}Tier{i}"
        defs.append(k.clip(cid, k.path(p.d())))
        shade_band = k.Path().M(cx + half * 0.1, base - 30).L(cx + half + 4, base - 30).L(cx + half + 4, base + 12) \
            .L(cx - half - 4, base + 12).L(cx - half - 4, base - 6).Z()
        light = k.Path().M(cx - 2, apex + 6).C((cx - half * 0.3, apex + (base - apex) * 0.4),
                                               (cx - half * 0.6, base - 22), (cx - half * 0.78, base - 12)) \
            .L(cx - half * 0.5, base - 14).C((cx - half * 0.3, base - 24), (cx - 8, apex + (base - apex) * 0.5),
                                             (cx - 2, apex + 6)).Z()
        tiers_svg.append(k.path(p.d(), fill=fill)
                         + k.group(k.path(shade_band.d(), fill=shade, opacity="0.8"), k.path(light.d(), fill=hi),
                                   clip_path=f"url(#{cid})")
                         + k.path(p.d(), line=line))
    # Each tier hangs over the one below it.
    return k.document(w, h, t_body + "".join(reversed(tiers_svg)), "".join(defs))
