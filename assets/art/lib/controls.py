"""Buttons of the panel, the dialogs, the store and the share bar, in the hand of lib/buttons.py:
the face stands on a darker lip 5 units high and is lit along its top; pressed, it sinks onto the
lip, turns a shade darker, loses its glint, and its content moves down with it. Normal and pressed
pictures of a button always have the same size.

A button is one row of a table (see `table`):

    ("pause-home-1.png", "pause-home-2.png", 92, 92, "orange", ("icon", "home"))
    ("go_01.png", "go_02.png", 104, 56, "green", ("text", "去商城", "zh"))
    ("tip-40-money-1.png", "tip-40-money-2.png", 78, 72, "sky", ("top", "bulb", "提示", "zh", 40))
    ("weixin-1.png", "weixin-2.png", 70, 70, "wechat", ("round", "moments"))
    ("hang1.png", "hang2.png", 68, 108, "orange", ("hang", "商城", "zh"))

Every text is measured (lib/lettering.py) and set as large as its place allows, up to a size that
keeps the family even; a text that would be too small to read stops the build.
"""

import artkit as k
import icons
import lettering as t

LIP = 5
MIN_TEXT = 13          # smallest readable size of a button text, in design units

# Colours beyond the road world's, in the same (fill, light, shade, line) form.
TONES = {
    "sky": ("#46c1f6", "#8edaff", "#2a9fdc", "#17628f"),
    "grape": ("#a67cf2", "#c7a9ff", "#8457d9", "#4a2d8c"),
    "teal": ("#33c9b4", "#7fe3d4", "#1fa794", "#11675c"),
    "gold": icons.GOLD,
    "cream": ("#fff6e0", "#ffffff", "#f5dfb4", "#b7773a"),
    "qzone": ("#ffc234", "#ffdf85", "#f0a316", "#8f5a0e"),
    "wechat": ("#3fc46a", "#7ee096", "#2aa353", "#1b6b37"),
    "weibo": ("#ff6a57", "#ff9d90", "#e54a3a", "#8a2a20"),
    "qweibo": ("#3ba0f2", "#86c7ff", "#2280d6", "#164f87"),
    "facebook": ("#4f73d6", "#8aa5ee", "#3657b8", "#223a80"),
    "twitter": ("#4cbcf3", "#93dbff", "#2b9ad6", "#186790"),
}


def tone(name):
    return TONES[name] if name in TONES else k.tone(name)


def face(w, h, tone_name, pressed, ident, radius=None, circle=False):
    """The button's face and lip. Returns (defs, body, (cx, cy) of the face, face height)."""
    fill, hi, shade, line = tone(tone_name)
    inset = k.LINE / 2 + 0.5
    fw = w - 2 * inset
    fh = h - 2 * inset - LIP
    top = inset + (LIP if pressed else 0)
    r = fh / 2 if circle else (radius if radius is not None else min(fh * 0.3, 18))
    parts = []
    if not pressed:
        parts.append(k.rect(inset, inset + LIP, fw, fh, rx=r, fill=shade, line=line))
    parts.append(k.rect(inset, top, fw, fh, rx=r, fill=shade if pressed else fill, line=line))
    if not pressed:
        parts.append(k.group(k.rect(inset, top, fw, fh * 0.46, fill=hi, opacity="0.55"),
                             clip_path=f"url(#{ident})"))
        gw = max(8.0, fw * 0.22)
        parts.append(k.rect(inset + min(r * 0.7, fw * 0.2), top + 4, gw, 4, rx=2, fill=k.WHITE, opacity="0.8"))
    else:
        # A pressed face is lit from inside its rim, so it reads as sunk rather than dirty.
        parts.append(k.rect(inset + 2.5, top + 2.5, fw - 5, fh - 5, rx=max(0.0, r - 2.5), line=fill,
                            width=2, opacity="0.6"))
    defs = k.clip(ident, k.rect(inset, top, fw, fh, rx=r))
    return defs, "".join(parts), (w / 2, top + fh / 2), fh


def sticker(draw, line, drop=2.0):
    """Content in white with a soft shadow of the button's line colour under it."""
    return k.group(draw(line), opacity="0.35", transform=f"translate(0,{k.num(drop)})") + draw(k.WHITE)


def text_fit(text, lang, max_w, max_size, name):
    size = t.fit(text, lang, max_w, max_size)
    if size < MIN_TEXT:
        raise SystemExit(f"art: {name}: \"{text}\" does not fit its button ({size:.1f} < {MIN_TEXT})")
    return size


def price_coin(cx, cy, r, amount):
    """A big coin stamped with a price."""
    label = str(amount)
    size = t.fit(label, "en", r * 1.5, r * 0.95)
    gold = tone("gold")
    return (k.circle(cx, cy + 1.5, r, fill=gold[3], opacity="0.35")
            + icons.coin(cx, cy, r, mark=False)
            + t.line(cx, cy + 0.5, label, size, "en", fill="#7a3d0c"))


def button(w, h, tone_name, content, pressed, ident, name=""):
    kind = content[0]
    line = tone(tone_name)[3]
    if kind == "named":
        return named_round(w, h, tone_name, content, pressed, ident, name)
    circle = kind == "round"
    radius = None
    if kind == "top":
        radius = 16
    defs, body, (cx, cy), fh = face(w, h, tone_name, pressed, ident, radius=radius, circle=circle)
    parts = [body]
    if kind in ("icon", "round"):
        s = fh * (0.6 if kind == "round" else 0.56)
        parts.append(sticker(lambda c: icons.draw(content[1], cx, cy, s, c), line))
    elif kind == "text":
        text, lang = content[1], content[2]
        pad = 12
        size = text_fit(text, lang, w - 2 * pad, fh * (0.5 if lang == "zh" else 0.44), name)
        parts.append(t.heavy(cx, cy, text, size, lang, fill=k.WHITE, outline=line))
    elif kind == "icon_text":
        # A pictogram in front of a word: wide buttons of the store and the dialogs.
        icon, text, lang = content[1], content[2], content[3]
        s = fh * 0.56
        gap = 6
        size = text_fit(text, lang, w - 24 - s - gap, fh * (0.46 if lang == "zh" else 0.4), name)
        tw = t.width(text, lang, size)
        x0 = cx - (s + gap + tw) / 2
        parts.append(sticker(lambda c: icons.draw(icon, x0 + s / 2, cy, s, c), line))
        parts.append(t.heavy(x0 + s + gap + tw / 2, cy, text, size, lang, fill=k.WHITE, outline=line))
    elif kind == "top":
        # The top row: a pictogram over a word, and the price of the service on a gold tag.
        icon, text, lang = content[1], content[2], content[3]
        price = content[4] if len(content) > 4 else None
        top = cy - fh / 2
        icon_y = top + fh * 0.36
        s = fh * 0.46
        ix = cx - (10 if price else 0)
        parts.append(sticker(lambda c: icons.draw(icon, ix, icon_y, s, c), line))
        label_y = top + fh * 0.8
        size = text_fit(text, lang, w - 14, 18 if lang == "zh" else 16, name)
        parts.append(t.heavy(cx, label_y, text, size, lang, fill=k.WHITE, outline=line,
                             outline_width=3.2))
        if price:
            r = fh * 0.22
            parts.append(price_coin(w - 4 - r, top + r + 2, r, price))
    else:
        raise ValueError(f"unknown button content {kind}")
    return k.document(w, h, "".join(parts), defs)


def named_round(w, h, tone_name, content, pressed, ident, name=""):
    """A round button with its name on a tag across its foot: the share row, where a pictogram
    alone leaves the platform to be guessed (a star could be the rating button)."""
    icon, text, lang = content[1], content[2], content[3]
    fill, hi, shade, line = tone(tone_name)
    defs, body, (cx, cy), fh = face(w, w, tone_name, pressed, ident, circle=True)
    s = fh * 0.5
    parts = [body, sticker(lambda c: icons.draw(icon, cx, cy - fh * 0.08, s, c), line)]
    tag_h = 19
    top = h - tag_h - 1.5
    size = text_fit(text, lang, w - 6, 14 if lang == "zh" else 13.5, name)
    parts.append(k.rect(1.5, top + 1.5, w - 3, tag_h, rx=tag_h / 2, fill=line, opacity="0.35"))
    parts.append(k.rect(1.5, top, w - 3, tag_h, rx=tag_h / 2, fill=k.WHITE, line=line, width=2))
    parts.append(t.line(w / 2, top + tag_h / 2, text, size, lang, fill=line))
    return k.document(w, h, "".join(parts), defs)


def hang_sign(w, h, text, lang, lit, ident, name=""):
    """The store's hanging sign: a board on two cords from a hook. Lit, it glows and carries a
    sparkle; unlit (also its pressed picture), it hangs a little lower and darker, so blinking
    between the two catches the eye."""
    orange = tone("orange")
    gold = tone("gold")
    drop = 0 if lit else 3
    hook_y = 6
    board_top = h * 0.36 + drop
    board_h = h - board_top - 3
    bw = w - 8
    bx = 4
    fill, hi, shade, line = orange if lit else (orange[2], orange[0], orange[2], orange[3])
    parts = []
    cord = "#8a5a2b"
    parts.append(k.circle(w / 2, hook_y, 4.5, fill=gold[0], line=gold[3], width=2))
    for side in (-1, 1):
        parts.append(k.path(f"M{k.num(w / 2)},{k.num(hook_y + 2)} L{k.num(w / 2 + side * bw * 0.34)},"
                            f"{k.num(board_top + 4)}", line=cord, width=2.4))
    parts.append(k.rect(bx + 1.5, board_top + 3, bw, board_h - 3, rx=12, fill="#2a3340", opacity="0.18"))
    parts.append(k.rect(bx, board_top, bw, board_h - 3, rx=12, fill=fill, line=line))
    defs = k.clip(ident, k.rect(bx, board_top, bw, board_h - 3, rx=12))
    if lit:
        parts.append(k.group(k.rect(bx, board_top, bw, (board_h - 3) * 0.45, fill=hi, opacity="0.55"),
                             clip_path=f"url(#{ident})"))
    # A little awning along the board's top edge: this board is a shop.
    stripes = []
    n = 5
    sw = bw / n
    for i in range(n):
        colour = "#ff6b6b" if i % 2 == 0 else "#fffaf0"
        stripes.append(k.rect(bx + i * sw, board_top, sw, 11, fill=colour))
    scallops = "".join(k.circle(bx + (i + 0.5) * sw, board_top + 11, sw / 2,
                                fill="#ff6b6b" if i % 2 == 0 else "#fffaf0") for i in range(n))
    parts.append(k.group("".join(stripes) + scallops, clip_path=f"url(#{ident})",
                         opacity="1" if lit else "0.8"))
    parts.append(k.rect(bx, board_top, bw, board_h - 3, rx=12, line=line))
    cy = board_top + 11 + (board_h - 3 - 11) / 2 + 2
    size = text_fit(text, lang, bw - 12, 21 if lang == "zh" else 18, name)
    parts.append(t.heavy(w / 2, cy, text, size, lang, fill=k.WHITE if lit else "#ffe9c9", outline=line))
    if lit:
        parts.append(sparkle(bx + bw - 7, board_top + 16, 7, k.WHITE))
        parts.append(sparkle(bx + 8, board_top + board_h - 12, 4.5, gold[1]))
    return k.document(w, h, "".join(parts), defs)


def sparkle(cx, cy, r, colour):
    """A four-pointed twinkle."""
    d = (f"M{k.num(cx)},{k.num(cy - r)} Q{k.num(cx + r * 0.18)},{k.num(cy - r * 0.18)} {k.num(cx + r)},{k.num(cy)} "
         f"Q{k.num(cx + r * 0.18)},{k.num(cy + r * 0.18)} {k.num(cx)},{k.num(cy + r)} "
         f"Q{k.num(cx - r * 0.18)},{k.num(cy + r * 0.18)} {k.num(cx - r)},{k.num(cy)} "
         f"Q{k.num(cx - r * 0.18)},{k.num(cy - r * 0.18)} {k.num(cx)},{k.num(cy - r)} Z")
    return k.path(d, fill=colour)


def shop_counter(w, h, pressed, ident):
    """The store button that carries the coin balance: a little shop whose counter window is left
    plain, because the game writes the number there (25 pt, dark brown, a few units below the
    middle, lower still when the store entries are hidden)."""
    line = tone("orange")[3]
    defs, body, (cx, cy), fh = face(w, h, "orange", pressed, ident, radius=14)
    top = cy - fh / 2
    inset = k.LINE / 2 + 0.5
    parts = [body]
    # Awning across the top of the face.
    n = 6
    sw = (w - 2 * inset) / n
    aw = []
    for i in range(n):
        colour = "#ff6b6b" if i % 2 == 0 else "#fffaf0"
        aw.append(k.rect(inset + i * sw, top, sw, 13, fill=colour))
        aw.append(k.circle(inset + (i + 0.5) * sw, top + 13, sw / 2, fill=colour))
    parts.append(k.group("".join(aw), clip_path=f"url(#{ident})", opacity="0.85" if pressed else "1"))
    # The counter window: cream, sunk, wide enough for four digits.
    wx, wy, ww, wh = 8, top + 21, w - 16, fh - 25
    cream = tone("cream")
    parts.append(k.rect(wx, wy, ww, wh, rx=9, fill=cream[2] if pressed else cream[0], line=line, width=2.2))
    parts.append(k.rect(wx + 2, wy + 2, ww - 4, 4, rx=2, fill=cream[2], opacity="0.9"))
    # A coin peeking over the window's corner says what the number counts.
    parts.append(icons.coin(wx + 4, wy + 1, 8))
    parts.append(k.rect(inset, top, w - 2 * inset, fh, rx=14, line=line))
    return k.document(w, h, "".join(parts), defs)


def table(rows):
    """Image functions for a table of button rows: (normal, pressed, w, h, tone, content)."""
    images = {}
    for normal, pressed, w, h, tone_name, content in rows:
        for name, is_pressed in ((normal, False), (pressed, True)):
            if not name or name in images:
                continue
            ident = name.replace(".", "_").replace("-", "_")
            if content[0] == "hang":
                # The lit picture is the first name of the row, the dim one the second.
                make = (lambda w=w, h=h, c=content, lit=not is_pressed, i=ident, n=name:
                        hang_sign(w, h, c[1], c[2], lit, i, n))
            elif content[0] == "shop":
                make = lambda w=w, h=h, p=is_pressed, i=ident: shop_counter(w, h, p, i)
            else:
                make = (lambda w=w, h=h, tn=tone_name, c=content, p=is_pressed, i=ident, n=name:
                        button(w, h, tn, c, p, i, n))
            images[name] = make
    return images
