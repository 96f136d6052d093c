"""Pieces shared by the pictures of the screens around the levels (title, level map, about screen,
ending, start show): title lettering, banners, stars, padlocks, puffs, a few pictograms the button
kit lacks, buttons on the kit's faces (lib/controls.py), and pictures of the road world placed
inside bigger ones. Text is measured with lib/lettering.py.

    import screens as s
    svg = s.icon_button(80, 76, "blue", s.icon_info, pressed=False, ident="info")
    s.fit("Next Stop", "en", 40, max_width=150)       # the largest size up to 40 that fits

Everything is drawn in the road world's hand (artkit): flat fills, a light from the top left, soft
outlines in a darker shade of the fill.
"""

import math
import re

import artkit as k
import controls
import icons
import lettering as t


def text_width(s, size, lang="en"):
    return t.width(s, lang, size)


def fit(s, lang, size, max_width):
    """The largest font size up to `size` at which every line of s is at most max_width wide."""
    return min(t.fit(line, lang, max_width, size) for line in s.split("\n"))


def baseline(cy, size, lang="en"):
    """Baseline that puts the ink of a line of text in the middle of cy."""
    return cy + size * t.MIDDLE[lang]


def lettering(cx, cy, s, size, lang, fill, line, width=None, shadow=None, max_width=None, **kw):
    """A line of display text centred on (cx, cy): fill over a rounded outline of the fill's darker
    shade, and a drop of the outline colour below it, like the lit faces of the buttons."""
    if max_width:
        size = fit(s, lang, size, max_width)
    width = width if width is not None else max(3.0, size * 0.14)
    y = baseline(cy, size, lang)
    weight = "bold"
    common = dict(stroke_linejoin="round", paint_order="stroke", font_weight=weight, **kw)
    parts = []
    drop = size * 0.07
    parts.append(k.text(cx, y + drop, s, size, lang, fill=shadow or line, stroke=shadow or line,
                        stroke_width=width, **common))
    parts.append(k.text(cx, y, s, size, lang, fill=fill, stroke=line, stroke_width=width, **common))
    return "".join(parts)


def text(cx, cy, s, size, lang, fill=k.INK, max_width=None, anchor="middle", **kw):
    """Plain text (one line) with its ink centred on cy; shrinks to max_width if given."""
    if max_width:
        size = fit(s, lang, size, max_width)
    return k.text(cx, baseline(cy, size, lang), s, size, lang, fill=fill, anchor=anchor, **kw)


def embed(svg, x, y, prefix, scale=1.0, rotate=0.0, flip=False):
    """A whole picture (an artkit document) drawn with its top-left corner at (x, y), scaled and
    turned about its centre; its ids are renamed so that several can share one document."""
    svg = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', svg)
    svg = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', svg)
    w = float(re.search(r'width="([0-9.]+)"', svg).group(1))
    h = float(re.search(r'height="([0-9.]+)"', svg).group(1))
    t = f"translate({k.num(x)},{k.num(y)}) scale({k.num(scale) if scale == round(scale, 2) else scale})"
    if rotate:
        t += f" rotate({k.num(rotate)} {k.num(w / 2)} {k.num(h / 2)})"
    if flip:
        t += f" translate({k.num(w)},0) scale(-1,1)"
    return k.group(svg.replace("\n", ""), transform=t)


def embed_centred(svg, cx, cy, prefix, scale=1.0, rotate=0.0, flip=False):
    w = float(re.search(r'width="([0-9.]+)"', svg).group(1))
    h = float(re.search(r'height="([0-9.]+)"', svg).group(1))
    return embed(svg, cx - w * scale / 2, cy - h * scale / 2, prefix, scale, rotate, flip)


def star_points(cx, cy, r, inner=0.48, turn=0.0, n=5):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n - 90)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star(cx, cy, r, tone_name="lamp", turn=0.0, width=k.LINE):
    """A plump five-pointed star with a glint."""
    fill, hi, shade, line = k.tone(tone_name)
    pts = star_points(cx, cy, r, 0.52, turn)
    shape = k.smooth(pts, tension=0.12).d()
    glint = k.ellipse(cx - r * 0.22, cy - r * 0.26, r * 0.2, r * 0.12, fill=k.WHITE, opacity="0.85",
                      transform=f"rotate(-35 {k.num(cx - r * 0.22)} {k.num(cy - r * 0.26)})")
    lower = k.smooth(star_points(cx + r * 0.06, cy + r * 0.1, r * 0.9, 0.52, turn), tension=0.12).d()
    cid = f"star{int(cx * 7 + cy * 13 + r * 17) & 0xFFFFFF:x}"
    return (k.clip(cid, k.path(shape))
            + k.path(shape, fill=hi)
            + k.group(k.path(lower, fill=fill), clip_path=f"url(#{cid})")
            + k.path(shape, line=line, width=width) + glint)


def coin(cx, cy, r):
    """The gold coin of the store and the panel (lib/icons.py)."""
    return icons.coin(cx, cy, r)


def coin_stack(cx, bottom, r, n):
    """Coins seen from the side, stacked from `bottom` up."""
    fill, hi, shade, line = k.tone("lamp")
    parts = []
    for i in range(n):
        y = bottom - i * r * 0.36
        parts.append(k.ellipse(cx, y - r * 0.18, r, r * 0.36, fill=shade, line=line, width=2.2))
        parts.append(k.ellipse(cx, y - r * 0.3, r, r * 0.34, fill=fill, line=line, width=2.2))
    top = bottom - (n - 1) * r * 0.36 - r * 0.3
    parts.append(k.ellipse(cx, top, r * 0.62, r * 0.18, line=shade, width=1.6))
    return "".join(parts)


def padlock(cx, cy, s, tone_name="stone"):
    """A padlock about s high (shackle included), centred on (cx, cy)."""
    fill, hi, shade, line = k.tone(tone_name)
    bw, bh = s * 0.78, s * 0.56
    bx, by = cx - bw / 2, cy - s / 2 + s * 0.44
    shackle = (f"M{k.num(cx - bw * 0.3)},{k.num(by + 1)} V{k.num(by - s * 0.14)} "
               f"A{k.num(bw * 0.3)},{k.num(bw * 0.3)} 0 0 1 {k.num(cx + bw * 0.3)},{k.num(by - s * 0.14)} "
               f"V{k.num(by + 1)}")
    return (k.path(shackle, line=line, width=s * 0.2) + k.path(shackle, line=hi, width=s * 0.09)
            + k.rect(bx, by, bw, bh, rx=s * 0.12, fill=fill, line=line, width=max(2.0, s * 0.08))
            + k.rect(bx + bw * 0.12, by + bh * 0.14, bw * 0.22, bh * 0.5, rx=s * 0.05, fill=hi, opacity="0.8")
            + k.circle(cx, by + bh * 0.42, s * 0.07, fill=line)
            + k.rect(cx - s * 0.03, by + bh * 0.42, s * 0.06, bh * 0.3, rx=s * 0.03, fill=line))


# Icons for icon buttons: f(cx, cy, s, colour) with s about the icon's height.

def icon_info(cx, cy, s, colour):
    return (k.circle(cx, cy - s * 0.36, s * 0.11, fill=colour)
            + k.path(f"M{k.num(cx - s * 0.13)},{k.num(cy - s * 0.1)} H{k.num(cx + s * 0.03)} "
                     f"V{k.num(cy + s * 0.38)} M{k.num(cx - s * 0.14)},{k.num(cy + s * 0.4)} "
                     f"H{k.num(cx + s * 0.2)}", line=colour, width=s * 0.16))


def icon_star(cx, cy, s, colour):
    return k.path(k.smooth(star_points(cx, cy + s * 0.04, s * 0.55, 0.48), tension=0.12).d(), fill=colour,
                  line=colour, width=s * 0.08)


def _speaker(cx, cy, s, colour):
    return k.path(f"M{k.num(cx - s * 0.5)},{k.num(cy - s * 0.17)} H{k.num(cx - s * 0.28)} "
                  f"L{k.num(cx - s * 0.02)},{k.num(cy - s * 0.42)} V{k.num(cy + s * 0.42)} "
                  f"L{k.num(cx - s * 0.28)},{k.num(cy + s * 0.17)} H{k.num(cx - s * 0.5)} Z",
                  fill=colour, line=colour, width=s * 0.1)


def icon_sound(cx, cy, s, colour):
    waves = "".join(
        k.path(f"M{k.num(cx + s * r * 0.55)},{k.num(cy - s * r)} "
               f"A{k.num(s * r * 1.15)},{k.num(s * r * 1.15)} 0 0 1 {k.num(cx + s * r * 0.55)},{k.num(cy + s * r)}",
               line=colour, width=s * 0.11) for r in (0.22, 0.42))
    return _speaker(cx - s * 0.05, cy, s, colour) + waves


def icon_sound_off(cx, cy, s, colour, cross="#ff6b6b"):
    x0, x1 = cx + s * 0.12, cx + s * 0.5
    cross_d = (f"M{k.num(x0)},{k.num(cy - s * 0.19)} L{k.num(x1)},{k.num(cy + s * 0.19)} "
               f"M{k.num(x1)},{k.num(cy - s * 0.19)} L{k.num(x0)},{k.num(cy + s * 0.19)}")
    return (_speaker(cx - s * 0.05, cy, s, colour) + k.path(cross_d, line=colour, width=s * 0.2)
            + k.path(cross_d, line=cross, width=s * 0.11))


def icon_home(cx, cy, s, colour):
    roof = (f"M{k.num(cx - s * 0.56)},{k.num(cy - s * 0.02)} L{k.num(cx)},{k.num(cy - s * 0.5)} "
            f"L{k.num(cx + s * 0.56)},{k.num(cy - s * 0.02)}")
    body = (f"M{k.num(cx - s * 0.36)},{k.num(cy - s * 0.1)} V{k.num(cy + s * 0.46)} H{k.num(cx - s * 0.1)} "
            f"V{k.num(cy + s * 0.18)} H{k.num(cx + s * 0.1)} V{k.num(cy + s * 0.46)} H{k.num(cx + s * 0.36)} "
            f"V{k.num(cy - s * 0.1)} L{k.num(cx)},{k.num(cy - s * 0.38)} Z")
    return k.path(body, fill=colour, line=colour, width=s * 0.08) + k.path(roof, line=colour, width=s * 0.15)


def icon_map(cx, cy, s, colour):
    """Three tiles joined by a path: the level map."""
    parts = [k.path(f"M{k.num(cx - s * 0.4)},{k.num(cy + s * 0.3)} Q{k.num(cx - s * 0.1)},{k.num(cy + s * 0.4)} "
                    f"{k.num(cx)},{k.num(cy)} T{k.num(cx + s * 0.4)},{k.num(cy - s * 0.3)}",
                    line=colour, width=s * 0.09, stroke_dasharray=f"{k.num(s * 0.12)} {k.num(s * 0.12)}")]
    for x, y in ((-0.4, 0.3), (0, 0), (0.4, -0.3)):
        parts.append(k.rect(cx + x * s - s * 0.17, cy + y * s - s * 0.17, s * 0.34, s * 0.34, rx=s * 0.08,
                            fill=colour))
    return "".join(parts)


def icon_play(cx, cy, s, colour):
    return k.path(f"M{k.num(cx - 0.36 * s)},{k.num(cy - 0.48 * s)} L{k.num(cx + 0.5 * s)},{k.num(cy)} "
                  f"L{k.num(cx - 0.36 * s)},{k.num(cy + 0.48 * s)} Z", fill=colour, line=colour, width=s * 0.18)


def icon_button(w, h, tone_name, icon, pressed, ident, scale=0.56, dx=0.0):
    """A button of the shared family (lib/controls.py) carrying one of the icons above, white
    over a soft shadow of the outline colour."""
    defs, body, (cx, cy), fh = controls.face(w, h, tone_name, pressed, ident)
    line = controls.tone(tone_name)[3]
    sz = fh * scale
    content = controls.sticker(lambda c: icon(cx + dx, cy, sz, c), line)
    return k.document(w, h, body + content, defs)


def label_button(w, h, tone_name, label, lang, pressed, ident, icon=None, size=None):
    """A button of the shared family with a text (measured to fit) and an optional icon on its
    left; the pair is centred on the face."""
    defs, body, (cx, cy), fh = controls.face(w, h, tone_name, pressed, ident)
    line = controls.tone(tone_name)[3]
    parts = [body]
    pad, gap = 14.0, 7.0
    isz = fh * 0.52 if icon else 0.0
    room = w - 2 * pad - (isz + gap if icon else 0.0)
    size = controls.text_fit(label, lang, room, size or fh * (0.5 if lang == "zh" else 0.44), ident)
    tw = t.width(label, lang, size)
    x0 = cx - (tw + (isz + gap if icon else 0.0)) / 2
    if icon:
        parts.append(controls.sticker(lambda c: icon(x0 + isz / 2, cy, isz, c), line))
        x0 += isz + gap
    parts.append(t.heavy(x0 + tw / 2, cy, label, size, lang, fill=k.WHITE, outline=line))
    return k.document(w, h, "".join(parts), defs)


def board(x, y, w, h, tone_name="board", r=18, ident="board", lip=6):
    """A flat card with a darker lip under it and a lit top band, the same build as a button
    face: used for signs, panels and plates."""
    fill, hi, shade, line = k.tone(tone_name)
    defs = k.clip(ident, k.rect(x, y, w, h, rx=r))
    body = (k.rect(x, y + lip, w, h, rx=r, fill=shade, line=line)
            + k.rect(x, y, w, h, rx=r, fill=fill, line=line)
            + k.group(k.rect(x, y, w, h * 0.16, fill=hi, opacity="0.7"), clip_path=f"url(#{ident})")
            + k.rect(x, y, w, h, rx=r, line=line))
    return defs, body


def ribbon(cx, cy, w, h, tone_name="red", ident="ribbon"):
    """A banner with folded ends, centred on (cx, cy); returns (defs, body)."""
    fill, hi, shade, line = k.tone(tone_name)
    x0, x1 = cx - w / 2, cx + w / 2
    top, bot = cy - h / 2, cy + h / 2
    tail = h * 0.9
    parts = []
    for side in (-1, 1):
        ex = x0 if side < 0 else x1
        outer = ex + side * tail
        d = (f"M{k.num(ex)},{k.num(top + h * 0.22)} L{k.num(outer)},{k.num(top + h * 0.22)} "
             f"L{k.num(outer - side * h * 0.32)},{k.num(cy + h * 0.36)} L{k.num(outer)},{k.num(bot + h * 0.5)} "
             f"L{k.num(ex)},{k.num(bot + h * 0.5)} Z")
        parts.append(k.path(d, fill=shade, line=line))
        fold = (f"M{k.num(ex)},{k.num(bot)} L{k.num(ex + side * h * 0.001)},{k.num(bot + h * 0.5)} "
                f"L{k.num(ex - side * h * 0.42)},{k.num(bot)} Z")
        parts.append(k.path(fold, fill=line, line=line, width=2))
    band = (f"M{k.num(x0)},{k.num(top)} Q{k.num(cx)},{k.num(top - h * 0.22)} {k.num(x1)},{k.num(top)} "
            f"L{k.num(x1)},{k.num(bot)} Q{k.num(cx)},{k.num(bot - h * 0.22)} {k.num(x0)},{k.num(bot)} Z")
    light = (f"M{k.num(x0 + 6)},{k.num(top + 5)} Q{k.num(cx)},{k.num(top - h * 0.22 + 5)} "
             f"{k.num(x1 - 6)},{k.num(top + 5)}")
    parts.append(k.path(band, fill=fill, line=line))
    parts.append(k.path(light, line=hi, width=3.5, opacity="0.9"))
    return "", "".join(parts)


def puff(cx, cy, r, tone_name="smoke", ident="puff", lumps=None):
    """A round puff of smoke or dust, a small cloud of a few lumps; returns (defs, body)."""
    lumps = lumps or [(-0.45, 0.15, 0.6), (0.0, -0.2, 0.75), (0.48, 0.12, 0.58), (0.05, 0.3, 0.55)]
    circles = [(cx + x * r, cy + y * r, rr * r) for x, y, rr in lumps]
    return k.blob(circles, tone_name, ident, width=2.4)


def icon_gamepad(cx, cy, s, colour, buttons=("#ff6b6b", "#ffd23f")):
    """A game pad: rounded body, a cross on the left, two round buttons on the right."""
    w, h = s * 1.0, s * 0.62
    body = k.Path().M(cx - w * 0.32, cy - h * 0.5)
    body.L(cx + w * 0.32, cy - h * 0.5)
    body.C((cx + w * 0.5, cy - h * 0.5), (cx + w * 0.56, cy + h * 0.2), (cx + w * 0.5, cy + h * 0.42))
    body.C((cx + w * 0.44, cy + h * 0.62), (cx + w * 0.28, cy + h * 0.6), (cx + w * 0.18, cy + h * 0.3))
    body.L(cx - w * 0.18, cy + h * 0.3)
    body.C((cx - w * 0.28, cy + h * 0.6), (cx - w * 0.44, cy + h * 0.62), (cx - w * 0.5, cy + h * 0.42))
    body.C((cx - w * 0.56, cy + h * 0.2), (cx - w * 0.5, cy - h * 0.5), (cx - w * 0.32, cy - h * 0.5)).Z()
    ink = controls.tone("grape")[3]
    dx, dy, a = cx - w * 0.26, cy - h * 0.04, s * 0.085
    cross = (f"M{k.num(dx - 2.2 * a)},{k.num(dy)} H{k.num(dx + 2.2 * a)} M{k.num(dx)},{k.num(dy - 2.2 * a)} "
             f"V{k.num(dy + 2.2 * a)}")
    parts = [k.path(body.d(), fill=colour, line=colour, width=s * 0.05)]
    if colour == k.WHITE:
        parts.append(k.path(cross, line=ink, width=a * 1.5))
        parts.append(k.circle(cx + w * 0.2, cy - h * 0.12, a * 1.2, fill=buttons[0]))
        parts.append(k.circle(cx + w * 0.33, cy + h * 0.06, a * 1.2, fill=buttons[1]))
    return "".join(parts)

