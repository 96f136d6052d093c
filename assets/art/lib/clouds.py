"""Clouds: the plain white cloud, the rain cloud (with a face that changes with its mood) and the
thunder cloud. The rain cloud is 151 x 93 because its mad and weeping pictures replace it whole."""

import artkit as k

# Lumps of a cloud in a 100 x 60 box; fit() scales them into the picture.
LUMPS = [(22, 40, 17), (42, 26, 21), (66, 24, 19), (82, 38, 15), (56, 42, 17), (34, 46, 13), (72, 46, 13)]


def fit(lumps, w, h, margin=1.5):
    x0 = min(x - r for x, y, r in lumps)
    x1 = max(x + r for x, y, r in lumps)
    y0 = min(y - r for x, y, r in lumps)
    y1 = max(y + r for x, y, r in lumps)
    pad = k.LINE + margin
    sx = (w - 2 * pad) / (x1 - x0)
    sy = (h - 2 * pad) / (y1 - y0)
    s = min(sx, sy)
    ox = (w - (x1 - x0) * s) / 2 - x0 * s
    oy = (h - (y1 - y0) * s) / 2 - y0 * s
    return [(ox + x * s, oy + y * s, r * s) for x, y, r in lumps]


def face(cx, cy, mood, s=1.0):
    """Eyes and mouth centred on (cx, cy)."""
    ink = k.INK
    ex = 14 * s
    parts = []
    if mood == "calm":
        for side in (-1, 1):
            x = cx + side * ex
            parts.append(k.path(f"M{k.num(x - 5 * s)},{k.num(cy)} Q{k.num(x)},{k.num(cy - 6 * s)} "
                                f"{k.num(x + 5 * s)},{k.num(cy)}", line=ink, width=2.6))
        parts.append(k.path(f"M{k.num(cx - 5 * s)},{k.num(cy + 8 * s)} Q{k.num(cx)},{k.num(cy + 13 * s)} "
                            f"{k.num(cx + 5 * s)},{k.num(cy + 8 * s)}", line=ink, width=2.4))
        for side in (-1, 1):
            parts.append(k.ellipse(cx + side * (ex + 7 * s), cy + 7 * s, 5 * s, 3 * s, fill=k.BLUSH,
                                   opacity="0.75"))
    elif mood == "grumpy":
        for side in (-1, 1):
            x = cx + side * ex
            parts.append(k.ellipse(x, cy + 1 * s, 3.2 * s, 3.6 * s, fill=ink))
            parts.append(k.path(f"M{k.num(x - 6 * s)},{k.num(cy - 6 * s + side * 2.5 * s)} "
                                f"L{k.num(x + 6 * s)},{k.num(cy - 6 * s - side * 2.5 * s)}",
                                line=ink, width=2.6))
        parts.append(k.path(f"M{k.num(cx - 6 * s)},{k.num(cy + 12 * s)} Q{k.num(cx)},{k.num(cy + 8 * s)} "
                            f"{k.num(cx + 6 * s)},{k.num(cy + 12 * s)}", line=ink, width=2.4))
    elif mood in ("mad", "mad2"):
        lean = 1.0 if mood == "mad" else 1.4
        for side in (-1, 1):
            x = cx + side * ex
            parts.append(k.ellipse(x, cy + 2 * s, 3.4 * s, 3.0 * s, fill=ink))
            parts.append(k.path(f"M{k.num(x - 7 * s)},{k.num(cy - 7 * s + side * 3.5 * lean * s)} "
                                f"L{k.num(x + 7 * s)},{k.num(cy - 7 * s - side * 3.5 * lean * s)}",
                                line=ink, width=3.0))
            parts.append(k.ellipse(cx + side * (ex + 8 * s), cy + 8 * s, 6 * s, 3.4 * s, fill="#ff6b6b",
                                   opacity="0.8"))
        mw = 8 * s
        parts.append(k.rect(cx - mw, cy + 8 * s, 2 * mw, 7 * s, rx=3 * s, fill=k.WHITE, line=ink, width=2.2))
        parts.append(k.path(f"M{k.num(cx - mw)},{k.num(cy + 11.5 * s)} H{k.num(cx + mw)} "
                            f"M{k.num(cx - mw / 3)},{k.num(cy + 8 * s)} V{k.num(cy + 15 * s)} "
                            f"M{k.num(cx + mw / 3)},{k.num(cy + 8 * s)} V{k.num(cy + 15 * s)}",
                            line=ink, width=1.4))
    elif mood == "weep":
        for side in (-1, 1):
            x = cx + side * ex
            parts.append(k.path(f"M{k.num(x - 5 * s)},{k.num(cy - 1 * s)} Q{k.num(x)},{k.num(cy + 4 * s)} "
                                f"{k.num(x + 5 * s)},{k.num(cy - 1 * s)}", line=ink, width=2.6))
            parts.append(k.path(f"M{k.num(x - 5 * s)},{k.num(cy - 8 * s - side * 2 * s)} "
                                f"L{k.num(x + 5 * s)},{k.num(cy - 8 * s + side * 2 * s)}", line=ink, width=2.2))
            tx, ty = x + side * 3 * s, cy + 5 * s
            parts.append(k.path(f"M{k.num(tx)},{k.num(ty)} Q{k.num(tx + 4 * s)},{k.num(ty + 8 * s)} "
                                f"{k.num(tx)},{k.num(ty + 10 * s)} Q{k.num(tx - 4 * s)},{k.num(ty + 8 * s)} "
                                f"{k.num(tx)},{k.num(ty)} Z", fill="#7cc8ff", line="#2f86c9", width=1.6))
        parts.append(k.path(f"M{k.num(cx - 6 * s)},{k.num(cy + 14 * s)} Q{k.num(cx)},{k.num(cy + 8 * s)} "
                            f"{k.num(cx + 6 * s)},{k.num(cy + 14 * s)}", line=ink, width=2.4))
    return "".join(parts)


def cloud(w, h, tone_name, ident, mood=None, lumps=LUMPS):
    circles = fit(lumps, w, h)
    defs, body = k.blob(circles, tone_name, ident)
    if mood:
        body += face(w * 0.52, h * 0.52, mood, s=min(w / 151, h / 93))
    return k.document(w, h, body, defs)
