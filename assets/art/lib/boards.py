"""Dialog boards: a coloured frame around a cream panel, on a soft shadow, with a ribbon across the
top. A dialog lies over a dark veil (black at 200/255), so the frame is bright and thick enough to
read as the edge of the dialog even on a small phone.

Boards are drawn in the game's own coordinates: a `Sheet` is placed at its offset from the window
centre, and `Sheet.at(dx, dy)` turns another offset (y up) into a point of the picture, so each board
is drawn around the buttons the dialog puts on it, at the places the dialog puts them.
"""

import re

import artkit as k
import controls

PANEL = ("#fffaf0", "#ffffff", "#fbe8c8", "#e39a3b")  # the cream of the title card


class Sheet:
    """A picture of size w x h whose centre sits at (cx, cy) from the window centre."""

    def __init__(self, w, h, cx, cy):
        self.w, self.h, self.cx, self.cy = w, h, cx, cy

    def at(self, dx, dy):
        return dx - self.cx + self.w / 2, self.h / 2 - (dy - self.cy)

    def box(self, left, bottom, right, top):
        """A rectangle given by its edges in window offsets, as (x, y, w, h) of the picture."""
        x0, y0 = self.at(left, top)
        x1, y1 = self.at(right, bottom)
        return x0, y0, x1 - x0, y1 - y0


def frame(x, y, w, h, tone_name, ident, r=30, border=13):
    """The board: shadow, frame (lit along its top), and the cream panel set into it."""
    fill, hi, shade, line = controls.tone(tone_name)
    parts = [k.rect(x + 3, y + 9, w, h, rx=r, fill="#1c2330", opacity="0.35"),
             k.rect(x, y + 5, w, h, rx=r, fill=shade, line=line),
             k.rect(x, y, w, h, rx=r, fill=fill, line=line)]
    defs = [k.clip(ident, k.rect(x, y, w, h, rx=r))]
    parts.append(k.group(k.rect(x, y, w, border + 6, fill=hi, opacity="0.6"), clip_path=f"url(#{ident})"))
    parts.append(k.rect(x + r * 0.8, y + 4, w * 0.18, 5, rx=2.5, fill=k.WHITE, opacity="0.75"))
    px, py, pw, ph = x + border, y + border, w - 2 * border, h - 2 * border
    pr = max(8.0, r - border * 0.7)
    parts.append(k.rect(px, py, pw, ph, rx=pr, fill=PANEL[0], line=line, width=2.5))
    defs.append(k.clip(ident + "Panel", k.rect(px, py, pw, ph, rx=pr)))
    # The panel's lower edge a shade warmer, and a stitched line inside its rim: paper, not plastic.
    parts.append(k.group(k.rect(px, py + ph - 16, pw, 16, fill=PANEL[2], opacity="0.8"),
                         k.rect(px, py, pw, 6, fill=PANEL[2], opacity="0.9"),
                         clip_path=f"url(#{ident}Panel)"))
    parts.append(k.rect(px + 6, py + 6, pw - 12, ph - 12, rx=max(4.0, pr - 5), line="#f6c98a", width=1.6,
                        stroke_dasharray="6 5"))
    # Rivets at the frame's corners.
    for rx_, ry_ in ((x + border * 0.55, y + border * 0.55), (x + w - border * 0.55, y + border * 0.55),
                     (x + border * 0.55, y + h - border * 0.55), (x + w - border * 0.55, y + h - border * 0.55)):
        parts.append(k.circle(rx_ + (4 if rx_ < x + w / 2 else -4), ry_ + (4 if ry_ < y + h / 2 else -4), 3,
                              fill=hi, line=line, width=1.5))
    return "".join(defs), "".join(parts), (px, py, pw, ph)


def ribbon(cx, cy, w, h, tone_name, ident):
    """A banner across the top of a board, its tails folded behind it."""
    fill, hi, shade, line = controls.tone(tone_name)
    tail = h * 0.8
    drop = h * 0.28
    parts = []
    for side in (-1, 1):
        x_in = cx + side * (w / 2 - 10)
        x_out = cx + side * (w / 2 + tail * 0.6)
        y0 = cy - h / 2 + drop
        y1 = cy + h / 2 + drop
        notch = cx + side * (w / 2 + tail * 0.28)
        d = (f"M{k.num(x_in)},{k.num(y0)} L{k.num(x_out)},{k.num(y0)} L{k.num(notch)},{k.num((y0 + y1) / 2)} "
             f"L{k.num(x_out)},{k.num(y1)} L{k.num(x_in)},{k.num(y1)} Z")
        parts.append(k.path(d, fill=shade, line=line))
        # The fold where the tail turns under the band.
        fold = (f"M{k.num(cx + side * (w / 2 - 10))},{k.num(cy + h / 2)} L{k.num(cx + side * (w / 2))},"
                f"{k.num(cy + h / 2 + drop)} L{k.num(cx + side * (w / 2 - 10))},{k.num(cy + h / 2 + drop)} Z")
        parts.append(k.path(fold, fill=line, opacity="0.6"))
    band = (f"M{k.num(cx - w / 2)},{k.num(cy - h / 2)} Q{k.num(cx)},{k.num(cy - h / 2 - 8)} {k.num(cx + w / 2)},"
            f"{k.num(cy - h / 2)} L{k.num(cx + w / 2)},{k.num(cy + h / 2)} Q{k.num(cx)},{k.num(cy + h / 2 - 8)} "
            f"{k.num(cx - w / 2)},{k.num(cy + h / 2)} Z")
    defs = k.clip(ident, k.path(band))
    parts.append(k.path(band, fill=fill, line=line))
    parts.append(k.group(k.rect(cx - w / 2, cy - h / 2 - 10, w, h * 0.5, fill=hi, opacity="0.55"),
                         clip_path=f"url(#{ident})"))
    parts.append(k.path(band, line=line))
    return defs, "".join(parts)


_ROOT = re.compile(r'^<svg[^>]*width="([\d.]+)" height="([\d.]+)"[^>]*>')


def embed(doc, x, y, scale=1.0, flip=False, rotate=0.0, opacity=None):
    """Another picture's document placed with its top-left corner at (x, y) (scaled, mirrored,
    turned about its centre). The picture's clip names must not clash with the host's."""
    m = _ROOT.match(doc)
    if not m:
        raise ValueError("not one of our documents")
    w, h = float(m.group(1)), float(m.group(2))
    inner = doc[m.end():doc.rindex("</svg>")]
    transform = f"translate({k.num(x)},{k.num(y)}) scale({scale})"
    if rotate:
        transform += f" rotate({k.num(rotate)} {k.num(w / 2)} {k.num(h / 2)})"
    if flip:
        transform += f" translate({k.num(w)},0) scale(-1,1)"
    kw = {"opacity": opacity} if opacity else {}
    return k.group(inner, transform=transform, **kw), (w * scale, h * scale)


def embed_centred(doc, cx, cy, scale=1.0, **kw):
    m = _ROOT.match(doc)
    w, h = float(m.group(1)), float(m.group(2))
    body, _ = embed(doc, cx - w * scale / 2, cy - h * scale / 2, scale, **kw)
    return body


def confetti(x, y, w, h, n, seed, colours=("#ff6b6b", "#ffd23f", "#4fb6ff", "#5fd068", "#a67cf2")):
    """Little paper strips and dots scattered over a box, the same every time."""
    out = []
    for i in range(n):
        px = x + w * k.hash01(seed, i, 1)
        py = y + h * k.hash01(seed, i, 2)
        c = colours[int(k.hash01(seed, i, 3) * len(colours)) % len(colours)]
        a = 180 * k.hash01(seed, i, 4)
        if i % 3 == 0:
            out.append(k.circle(px, py, 3.2, fill=c))
        else:
            out.append(k.rect(px - 5, py - 2.2, 10, 4.4, rx=1.5, fill=c,
                              transform=f"rotate({k.num(a)} {k.num(px)} {k.num(py)})"))
    return "".join(out)
